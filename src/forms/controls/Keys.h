#pragma once

#include <cstdint>

// Virtual-key codes, as key events report them. A letter or digit key is its upper-case
// character: 'A'..'Z', '0'..'9'.
enum : std::uint16_t
{
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D, // the main Return key and the keypad's Enter
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21, // Page Up
    VK_NEXT = 0x22,  // Page Down
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70, // VK_F1 + n - 1 for Fn, up to F12
};
