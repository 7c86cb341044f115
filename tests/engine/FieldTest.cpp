/*
 * Checks the engine's field array directly: zero everywhere at the start, a population that counts
 * the interior, and a border that stays zero through fills, steps, toggles and a clear.
 */
#include "FieldHelpers.h"

#include <gtest/gtest.h>

namespace {

bool AllZero(const TLifeEngine::TCells& Cells)
{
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

TEST(Field, BorderStaysClearThroughStepsFillsAndClears)
{
    TLifeEngine engine;
    for (int round = 0; round < 5; ++round) {
        engine.FillRandom(round * 2); // up to the full field at rate 9 (round 4 gives 8)
        for (int step = 0; step < 7; ++step)
            engine.NextGeneration();
        // These are cells (0, 0) and (59, 59), which touch the border on two sides. Subtracting
        // from 1 flips a cell only while it holds 0 or 1.
        engine.Field[1][1] = 1 - engine.Field[1][1]; // a toggle at the corner
        engine.Field[60][60] = 1 - engine.Field[60][60];
        engine.NextGeneration();
        ASSERT_TRUE(BorderIsClear(engine)) << "round " << round;
    }
    // The loop stops at rate 8, so the completely full field is tried here.
    engine.FillRandom(9);
    engine.NextGeneration();
    EXPECT_TRUE(BorderIsClear(engine));

    engine.ClearField();
    EXPECT_TRUE(AllZero(engine.Field));
    EXPECT_EQ(engine.CountPopulation(), 0);
}

} // namespace
