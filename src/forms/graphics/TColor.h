#pragma once

#include <cstdint>

// 0x00BBGGRR, or a system colour: the high bit set and a palette role in the low byte.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;

constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clWindowText = clSystemColor | 0x08;
constexpr TColor clBtnFace = clSystemColor | 0x0F;
constexpr TColor clWindow = clSystemColor | 0x05;
