#pragma once

#include "TColor.h"
#include "TRect.h"

#include <algorithm>
#include <cstdint>

// A rectangle of a bitmap's pixels, already clipped to it: Left <= x < Right, Top <= y < Bottom.
// Every empty one is all zeros, so that two calls that draw nothing compare equal.
// No member has an initialiser, here, in CallArea or in RecordedCall, so that room for thousands of
// them is reserved without being written: PixelArea{} is the empty one.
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

// One call of a recorded sequence: its area, and the colour it was last given. Area and colour
// lie side by side, so that a repeated call reaches both through one pointer.
struct RecordedCall
{
    CallArea Area;
    TColor Color;
};

// The rectangle round A and B, either of which may be empty.
inline TRect Bounds(const TRect& A, const TRect& B)
{
    if (A.Left >= A.Right || A.Top >= A.Bottom)
        return B;
    if (B.Left >= B.Right || B.Top >= B.Bottom)
        return A;
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
            std::max(A.Bottom, B.Bottom)};
}
