/*
 * Checks the engine's field both through its cell accessors and through the raw array behind them.
 * The accessors take coordinates 0 to 59 while the array has a border ring around them, so the
 * tests compare the two views and make sure that no fill, step, toggle or clear leaves anything in
 * the ring.
 */
#include "FieldHelpers.h"

#include <gtest/gtest.h>

namespace {

bool AllZero(const TLifeEngine::TCells& Cells)
{
    // Goes over the border too, which LiveCells and CountPopulation do not report.
    for (const auto& column : Cells)
        for (std::int32_t v : column)
            if (v != 0)
                return false;
    return true;
}

TEST(Field, StartsAllDeadBorderIncluded)
{
    TLifeEngine engine;
    EXPECT_TRUE(AllZero(engine.Field));
    EXPECT_EQ(engine.CountPopulation(), 0);
}

TEST(Field, CountsOnlyInteriorCells)
{
    TLifeEngine engine;
    SetCells(engine, {{0, 0}, {59, 59}, {0, 59}, {30, 1}});
    EXPECT_EQ(engine.CountPopulation(), 4);
}

TEST(Field, CellAccessorsAddressTheInteriorByFieldCoordinates)
{
    TLifeEngine engine;
    engine.SetCell(0, 0, 1);
    engine.SetCell(59, 3, 1);
    EXPECT_EQ(engine.Field[1][1], 1);
    EXPECT_EQ(engine.Field[60][4], 1); // the first index is the column
    EXPECT_EQ(engine.Cell(59, 3), 1);
    // The same numbers swapped must stay dead, which would show up a mix-up of column and row.
    EXPECT_EQ(engine.Cell(3, 59), 0);

    engine.ToggleCell(0, 0);
    EXPECT_EQ(engine.Cell(0, 0), 0);
    engine.ToggleCell(0, 0);
    EXPECT_EQ(engine.Cell(0, 0), 1);
    engine.SetCell(5, 5, 7); // any value but 0 toggles to dead
    engine.ToggleCell(5, 5);
    EXPECT_EQ(engine.Cell(5, 5), 0);
    EXPECT_TRUE(BorderIsClear(engine));

    EXPECT_TRUE(TLifeEngine::Contains(0, 59));
    // Each pair lies one step outside a different side of the field.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {60, 0}, {0, 60}})
        EXPECT_FALSE(TLifeEngine::Contains(x, y)) << x << "," << y;
}

TEST(Field, BorderStaysClearThroughStepsFillsAndClears)
{
    TLifeEngine engine;
    for (int round = 0; round < 5; ++round) {
        engine.FillRandom(round * 2); // up to the full field at rate 9 (round 4 gives 8)
        for (int step = 0; step < 7; ++step)
            engine.NextGeneration();
        engine.ToggleCell(0, 0); // toggles at the corners
        engine.ToggleCell(59, 59);
        engine.NextGeneration();
        ASSERT_TRUE(BorderIsClear(engine)) << "round " << round;
    }
    // The rounds above use rates 0, 2, 4, 6 and 8; rate 9 makes every interior cell live, so the
    // whole edge is crowded.
    engine.FillRandom(9);
    engine.NextGeneration();
    EXPECT_TRUE(BorderIsClear(engine));

    engine.ClearField();
    EXPECT_TRUE(AllZero(engine.Field));
    EXPECT_EQ(engine.CountPopulation(), 0);
}

} // namespace
