#pragma once

#include "TFont.h"

#include <QFont>

// The Qt font that draws text in Font: its families, pixel size and style. A family that is
// not installed is replaced by an installed Japanese one, so that Japanese text never shows
// as boxes.
QFont ToQFont(const TFont& Font);
