#pragma once

#include <cstdint>

// The styles of a font, or'ed together into a TFontStyles.
enum TFontStyle : std::uint8_t
{
    fsBold = 1 << 0,
    fsItalic = 1 << 1,
    fsUnderline = 1 << 2,
    fsStrikeOut = 1 << 3
};
using TFontStyles = std::uint8_t;
