#include "PeriodFinder.h"
#include "FieldHelpers.h"

#include <gtest/gtest.h>

namespace {

TLifeEngine FieldOf(const CellList& Cells)
{
    TLifeEngine engine;
    SetCells(engine, Cells);
    return engine;
}

// A field that comes back as it was, but not by running: no period is claimed for it, since
// stepping it does not give it back, and the search goes on from there.
TEST(PeriodFinderTest, AFieldPutBackByHandIsNoRepeat)
{
    const TLifeEngine dot = FieldOf({{5, 5}});
    const TLifeEngine glider = FieldOf({{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}});
    PeriodFinder periods;
    periods.Reset(glider);
    periods.Add(dot);
    periods.Add(glider);
    EXPECT_EQ(periods.Period(), 0u);

    // Then a real repeat is still found: the dot dies, and the empty field stays.
    TLifeEngine run = dot;
    periods.Add(run);
    run.NextGeneration();
    periods.Add(run);
    EXPECT_EQ(periods.Period(), 0u);
    run.NextGeneration();
    periods.Add(run);
    EXPECT_EQ(periods.Period(), 1u);
}

} // namespace
