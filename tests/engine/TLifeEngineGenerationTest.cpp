/*
 * Runs known patterns through the engine and compares the live cells after each generation, mostly
 * where the field's edge changes the outcome. A parameterised test steps through short evolutions
 * listed as data, and two longer tests follow a full field and a glider. Cells outside the field
 * count as dead and nothing wraps round, which decides the results at the edges.
 */
#include "FieldHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Evolution
{
    std::string Name;
    CellList Start;
    // The length sets how many steps the test runs; an empty list stands for a dead field.
    std::vector<CellList> Next; // generations 1, 2, ...
};

void PrintTo(const Evolution& E, std::ostream* Out)
{
    *Out << E.Name;
}

class GenerationTest : public testing::TestWithParam<Evolution>
{
};

TEST_P(GenerationTest, FollowsTheRuleAtTheEdges)
{
    const Evolution& e = GetParam();
    TLifeEngine engine;
    SetCells(engine, e.Start);
    for (std::size_t g = 0; g < e.Next.size(); ++g) {
        engine.NextGeneration();
        // LiveCells reports column by column, so the expected list is sorted before the two are
        // compared.
        EXPECT_EQ(LiveCells(engine), Sorted(e.Next[g])) << "generation " << g + 1;
        // Compares with the length of the list, so an expected generation must not name a cell
        // twice.
        EXPECT_EQ(engine.CountPopulation(), static_cast<int>(e.Next[g].size()));
    }
    EXPECT_TRUE(BorderIsClear(engine));
}

const CellList BlinkerH{{29, 30}, {30, 30}, {31, 30}};
const CellList BlinkerV{{30, 29}, {30, 30}, {30, 31}};
const CellList LeftEdgeH{{0, 11}, {1, 11}, {2, 11}};
const CellList LeftEdgeV{{1, 10}, {1, 11}, {1, 12}};
const CellList TopLeftBlock{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
const CellList BottomRightBlock{{58, 58}, {59, 58}, {58, 59}, {59, 59}};

// A blinker in the first column shows the edge at work: (0, 11) has two neighbours and stays, (1,
// 11) has three and is born, but the third cell would lie at x = -1. The two left have one
// neighbour each and die. The names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Patterns, GenerationTest,
    testing::Values(
        Evolution{"LoneCellDies", {{17, 42}}, {{}}},
        Evolution{"LoneCornerCellDies", {{59, 0}}, {{}}},
        Evolution{"BlockInTopLeftCorner", TopLeftBlock, {TopLeftBlock, TopLeftBlock}},
        Evolution{"BlockInBottomRightCorner",
                  BottomRightBlock,
                  {BottomRightBlock, BottomRightBlock, BottomRightBlock}},
        Evolution{"Blinker", BlinkerH, {BlinkerV, BlinkerH, BlinkerV}},
        Evolution{"BlinkerAtLeftEdge", LeftEdgeH, {LeftEdgeV, LeftEdgeH}},
        Evolution{"BlinkerInFirstColumn", {{0, 10}, {0, 11}, {0, 12}}, {{{0, 11}, {1, 11}}, {}}},
        Evolution{
            "BlinkerInLastColumn", {{59, 10}, {59, 11}, {59, 12}}, {{{58, 11}, {59, 11}}, {}}},
        Evolution{"BlinkerInTopRow", {{10, 0}, {11, 0}, {12, 0}}, {{{11, 0}, {11, 1}}, {}}}),
    [](const testing::TestParamInfo<Evolution>& info) { return info.param.Name; });

TEST(Generation, FullFieldKeepsOnlyItsCornersThenDies)
{
    TLifeEngine engine;
    for (int x = 0; x < TLifeEngine::Size; ++x)
        for (int y = 0; y < TLifeEngine::Size; ++y)
            engine.SetCell(x, y, 1);
    EXPECT_EQ(engine.CountPopulation(), 3600);

    // Inner cells have 8 live neighbours and edge cells 5, too many to survive; corners have 3 and
    // stay, then die with none.
    engine.NextGeneration();
    EXPECT_EQ(LiveCells(engine), Sorted({{0, 0}, {59, 0}, {0, 59}, {59, 59}}));
    engine.NextGeneration();
    EXPECT_EQ(engine.CountPopulation(), 0);
    EXPECT_TRUE(BorderIsClear(engine));
}

TEST(Generation, GliderTravelsToTheCornerAndBecomesABlock)
{
    TLifeEngine engine;
    SetCells(engine, {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}});

    // 228 is 4 times 57: after 57 diagonal moves the glider's lowest row has gone from 2 to 59,
    // the last one.
    for (int g = 1; g <= 228; ++g) {
        engine.NextGeneration();
        if (g % 4 == 0) {
            // Every four generations the same shape, one cell further right and down.
            const int d = g / 4;
            ASSERT_EQ(LiveCells(engine), Sorted({{1 + d, 0 + d},
                                                 {2 + d, 1 + d},
                                                 {0 + d, 2 + d},
                                                 {1 + d, 2 + d},
                                                 {2 + d, 2 + d}}))
                << "generation " << g;
        }
    }
    EXPECT_EQ(LiveCells(engine), Sorted({{57, 59}, {58, 57}, {58, 59}, {59, 58}, {59, 59}}));
    engine.NextGeneration();
    EXPECT_EQ(engine.CountPopulation(), 4); // 229
    engine.NextGeneration();
    EXPECT_EQ(engine.CountPopulation(), 3); // 230
    for (int g = 231; g <= 240; ++g) {
        engine.NextGeneration();
        ASSERT_EQ(LiveCells(engine), Sorted(BottomRightBlock)) << "generation " << g;
    }
    EXPECT_TRUE(BorderIsClear(engine));
}

} // namespace
