#pragma once

#include <cstdint>

// A rectangle of a bitmap's pixels, already clipped to it: Left <= x < Right, Top <= y < Bottom.
// Every empty one is all zeros, so that two calls that draw nothing compare equal.
// No member has an initialiser, here or in CallArea, so that room for thousands of them is
// reserved without being written: PixelArea{} is the empty one.
struct PixelArea
{
    std::int16_t Left;
    std::int16_t Top;
    std::int16_t Right;
    std::int16_t Bottom;

    bool operator==(const PixelArea&) const = default;
    bool Empty() const { return Left >= Right || Top >= Bottom; }
};

// A rectangle as a drawing call gave it, clipped only when it is drawn.
struct CallArea
{
    int Left;
    int Top;
    int Right;
    int Bottom;
};
