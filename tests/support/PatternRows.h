#pragma once

#include "Pattern.h"

#include <string>
#include <vector>

// The plane the tests read for and write from, as the field is: 60 x 60, B3/S23.
inline constexpr patterns::BoundedPlane Plane60{60, 60, patterns::B3S23};

// Patterns written as rows of "." (dead) and "O" (alive), the box as wide as the rows and as
// high as their number, so that tests compare them whole.
inline patterns::Pattern FromRows(const std::vector<std::string>& Rows)
{
    patterns::Pattern pattern;
    pattern.Height = static_cast<int>(Rows.size());
    pattern.Width = Rows.empty() ? 0 : static_cast<int>(Rows[0].size());
    for (const std::string& row : Rows)
        for (char c : row)
            pattern.Cells.push_back(c == 'O' ? 1 : 0);
    return pattern;
}

inline std::vector<std::string> RowsOf(const patterns::Pattern& Pattern)
{
    std::vector<std::string> rows;
    for (int y = 0; y < Pattern.Height; ++y) {
        std::string row;
        for (int x = 0; x < Pattern.Width; ++x)
            row += Pattern.Alive(x, y) ? 'O' : '.';
        rows.push_back(row);
    }
    return rows;
}

inline std::string Repeated(const std::string& Text, int Times)
{
    std::string repeated;
    for (int i = 0; i < Times; ++i)
        repeated += Text;
    return repeated;
}
