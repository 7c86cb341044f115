/*
 * Moves sorted lists of live cells into and out of an engine, and checks the border ring around
 * its 60 by 60 interior.
 */
#pragma once

#include "TLifeEngine.h"

#include <algorithm>
#include <utility>
#include <vector>

// Cells as field coordinates (x, y), 0..59, in sorted order so that lists compare whole.
using CellList = std::vector<std::pair<int, int>>;

inline void SetCells(TLifeEngine& Engine, const CellList& Cells)
{
    for (auto [x, y] : Cells)
        Engine.SetCell(x, y, 1);
}

inline CellList LiveCells(const TLifeEngine& Engine)
{
    CellList cells;
    for (int x = 0; x < TLifeEngine::Size; ++x)
        for (int y = 0; y < TLifeEngine::Size; ++y)
            if (Engine.Cell(x, y) != 0)
                cells.emplace_back(x, y);
    return cells;
}

inline CellList Sorted(CellList Cells)
{
    std::sort(Cells.begin(), Cells.end());
    return Cells;
}

inline bool BorderIsClear(const TLifeEngine& Engine)
{
    // The array is 62 by 62: cell (x, y) lies at [x + 1][y + 1], so indices 0 and 61 are border.
    for (int i = 0; i < TLifeEngine::Size + 2; ++i)
        if (Engine.Field[0][i] || Engine.Field[61][i] || Engine.Field[i][0] || Engine.Field[i][61])
            return false;
    return true;
}
