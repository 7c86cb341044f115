#pragma once

#include "TLifeEngine.h"

// The field in the image's pixels: cell (x, y) is the 8 x 8 square at (10 + 8x, 10 + 8y);
// grid line k lies at 10 + 8k, k = 0..60.
namespace FieldLayout {

inline constexpr int Origin = 10;
inline constexpr int Pitch = 8;
inline constexpr int GridEnd = Origin + Pitch * TLifeEngine::Size; // 490

// The cell along either axis that pixel P lies in, as a press takes it: a grid line belongs to
// the cell after it; the margin before the grid, line 0 included, is before cell 0 (negative).
constexpr int CellAt(int P)
{
    const int offset = P - Origin;
    return offset > 0 ? offset / Pitch : offset / Pitch - 1;
}

} // namespace FieldLayout
