#pragma once

// Colour conversions inside the component library; not for the program.

#include "TColor.h"

#include <QColor>
#include <optional>
#include <string_view>

// The colour a TColor stands for now: system colours come from the application's palette.
QColor ToQColor(TColor Color);
// The pixel value of a system colour, from the palette.
QRgb SystemColorRgb(TColor Color);
// The same as a pixel value. A plain colour is only unpacked, inline, since every drawing
// call converts its colour.
inline QRgb ToRgb(TColor Color)
{
    if (Color & clSystemColor)
        return SystemColorRgb(Color);
    return qRgb(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

// A pixel value as a plain colour, 0x00BBGGRR.
inline TColor ColorOfRgb(QRgb Rgb)
{
    return static_cast<TColor>(qRed(Rgb) | (qGreen(Rgb) << 8) | (qBlue(Rgb) << 16));
}
// The plain colour a TColor stands for now: a system colour is looked up in the palette.
inline TColor PlainColor(TColor Color)
{
    return Color & clSystemColor ? ColorOfRgb(SystemColorRgb(Color)) : Color;
}

// clBtnFace, clBlue, ... by name, as the form description writes them.
std::optional<TColor> ColorFromName(std::string_view Name);
