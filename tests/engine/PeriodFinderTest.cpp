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

// A sequence that starts again from a field of a cycle found before has its period at once,
// from any of the cycle's fields; one that starts from an oscillator never seen repeating has
// none until it repeats.
TEST(PeriodFinderTest, ACycleFoundIsKnownAgainAtOnce)
{
    const TLifeEngine blinker = FieldOf({{9, 10}, {10, 10}, {11, 10}});
    PeriodFinder periods;
    periods.Reset(blinker);
    TLifeEngine run = blinker;
    for (int i = 0; i < 2; ++i) {
        run.NextGeneration();
        periods.Add(run);
    }
    ASSERT_EQ(periods.Period(), 2u);
    TLifeEngine upright = blinker;
    upright.NextGeneration();
    for (const TLifeEngine& phase : {blinker, upright}) {
        periods.Reset(phase);
        EXPECT_EQ(periods.Period(), 2u);
    }
    const TLifeEngine toad = FieldOf({{21, 20}, {22, 20}, {23, 20}, {20, 21}, {21, 21}, {22, 21}});
    periods.Reset(toad);
    EXPECT_EQ(periods.Period(), 0u);
}

} // namespace
