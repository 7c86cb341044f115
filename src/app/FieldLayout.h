#pragma once

#include "TLifeEngine.h"

// The field in the image's pixels: cell (x, y) is the 8 x 8 square at (10 + 8x, 10 + 8y);
// grid line k lies at 10 + 8k, k = 0..60.
namespace FieldLayout {

inline constexpr int Origin = 10;
inline constexpr int Pitch = 8;
inline constexpr int GridEnd = Origin + Pitch * TLifeEngine::Size; // 490

} // namespace FieldLayout
