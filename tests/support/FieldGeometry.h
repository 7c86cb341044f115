#pragma once

#include <utility>
#include <vector>

// The main form's field as the tests and benchmarks press, read and draw it: the image's
// place on the form's client area, and the grid drawn in the image's own pixels.
namespace field {

// The image: its top left corner on the form, and its size, square.
inline constexpr int kLeft = 88;
inline constexpr int kTop = 16;
inline constexpr int kSize = 505;

// The grid: kCells x kCells cells kPitch pixels apart, its lines at kGridOrigin + kPitch k for
// k = 0..kCells, so from kGridOrigin to kGridEnd; kGridSize pixels long, one line wide.
inline constexpr int kCells = 60;
inline constexpr int kGridOrigin = 10;
inline constexpr int kPitch = 8;
inline constexpr int kGridEnd = kGridOrigin + kPitch * kCells;
inline constexpr int kGridSize = kGridEnd - kGridOrigin + 1;

// The image pixel Offset past the grid line of Cell, along either axis: Offset 0 is the line,
// 1 .. kPitch - 1 the cell's inside.
constexpr int CellPixel(int Cell, int Offset)
{
    return kGridOrigin + kPitch * Cell + Offset;
}

// The image pixels of the cell cursor's outline around Cell (X, Y): the edge of the square on
// the grid lines around it, kPitch + 1 pixels a side, row by row.
inline std::vector<std::pair<int, int>> OutlinePixels(int X, int Y)
{
    std::vector<std::pair<int, int>> pixels;
    const int left = CellPixel(X, 0), top = CellPixel(Y, 0);
    for (int y = top; y <= top + kPitch; ++y)
        for (int x = left; x <= left + kPitch; ++x)
            if (x == left || x == left + kPitch || y == top || y == top + kPitch)
                pixels.emplace_back(x, y);
    return pixels;
}

} // namespace field
