#pragma once

#include "TFont.h"

#include <QFont>

// The Qt font that draws text in Font: its families, pixel size and style.
QFont ToQFont(const TFont& Font);
