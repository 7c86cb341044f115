#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The runs of black pixels along a line of Length pixels, PixelAt(t) giving each as 0xRRGGBB:
// each run's start and width, for counting and measuring the grid's lines on a screenshot.
template <class F> std::vector<std::pair<int, int>> BlackRuns(int Length, F&& PixelAt)
{
    std::vector<std::pair<int, int>> runs;
    for (int t = 0; t < Length; ++t) {
        if ((PixelAt(t) & 0xFFFFFFu) != 0)
            continue;
        if (!runs.empty() && runs.back().first + runs.back().second == t)
            ++runs.back().second;
        else
            runs.push_back({t, 1});
    }
    return runs;
}
