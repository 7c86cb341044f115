#include "Random.h"
#include "FieldHelpers.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The program seeds the source once before main; each test starts that sequence again.
class RandomTest : public testing::Test
{
  protected:
    void SetUp() override { SeedRandom(1); }
};

TEST_F(RandomTest, FirstDrawsAfterSeedingWithOne)
{
    constexpr std::array<std::int32_t, 12> expected{1410184549, 672584604,  1915668986, 576821944,
                                                    167078712,  174053283,  2092648556, 946840734,
                                                    1687985286, 1488660861, 1315556761, 56904044};
    for (std::int32_t value : expected)
        EXPECT_EQ(NextRandom(), value);
}

TEST_F(RandomTest, SeedingSetsOnlyTheLowWord)
{
    // Seed 0 gives state 1; one draw gives 0x0000015A00004E36, whose high word is 0x15A.
    SeedRandom(0);
    EXPECT_EQ(NextRandom(), 0x15A);
}

TEST_F(RandomTest, FirstFillAtDefaultRate)
{
    TLifeEngine engine;
    engine.FillRandom(2);
    // Draws mod 100 are 49, 4, 86, 44, 12, 83, 56, 34, 86, 61, 61, 44 down column 0.
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(engine.Cell(0, y), (y == 1 || y == 4) ? 1 : 0) << "cell (0, " << y << ")";
    EXPECT_EQ(engine.CountPopulation(), 1106);

    engine.FillRandom(2);
    EXPECT_EQ(engine.CountPopulation(), 1110);
}

TEST_F(RandomTest, FirstFillAtEveryRate)
{
    constexpr std::array<int, 10> expected{369,  722,  1106, 1452, 1791,
                                           2181, 2550, 2914, 3249, 3600};
    for (int rate = 0; rate <= 9; ++rate) {
        SeedRandom(1);
        TLifeEngine engine;
        engine.FillRandom(rate);
        EXPECT_EQ(engine.CountPopulation(), expected[rate]) << "rate " << rate;
    }
}

TEST_F(RandomTest, FullFillStillTakesEveryDrawAndOldCellsDoNotCarryOver)
{
    TLifeEngine engine;
    engine.FillRandom(9);
    EXPECT_EQ(engine.CountPopulation(), 3600);
    engine.FillRandom(2); // the second fill of the run, on a full field
    EXPECT_EQ(engine.CountPopulation(), 1110);

    SeedRandom(1);
    TLifeEngine again;
    again.FillRandom(2);
    again.FillRandom(2);
    EXPECT_EQ(LiveCells(engine), LiveCells(again));
}

} // namespace
