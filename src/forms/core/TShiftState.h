#pragma once

#include <cstdint>

// Modifier keys and mouse buttons held during an event, and whether it was a double click.
enum TShiftFlag : std::uint16_t
{
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    ssDouble = 1 << 6
};
// A set of TShiftFlag.
using TShiftState = std::uint16_t;
