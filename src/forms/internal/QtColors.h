#pragma once

// Colour conversions inside the component library; not for the program.

#include "TColor.h"

#include <QColor>
#include <optional>
#include <string_view>

// The colour a TColor stands for now: system colours come from the application's palette.
QColor ToQColor(TColor Color);
// The same as a pixel value; a plain colour is only unpacked, which drawing relies on.
QRgb ToRgb(TColor Color);

// clBtnFace, clBlue, ... by name, as the form description writes them.
std::optional<TColor> ColorFromName(std::string_view Name);
