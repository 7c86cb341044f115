#pragma once

#include <cstdint>

// A rectangle of a bitmap's pixels, already clipped to it: Left <= x < Right, Top <= y < Bottom.
// Every empty one is all zeros, so that two calls that draw nothing compare equal.
struct PixelArea
{
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Right = 0;
    std::int16_t Bottom = 0;

    bool operator==(const PixelArea&) const = default;
    bool Empty() const { return Left >= Right || Top >= Bottom; }
};
