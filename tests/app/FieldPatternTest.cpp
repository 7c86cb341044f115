#include "FieldPattern.h"
#include "Pattern.h"
#include "TLifeEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Size = TLifeEngine::Size;

// A pattern drawn as rows, 'O' alive, '.' dead.
patterns::Pattern PatternOf(const std::vector<std::string>& Rows)
{
    patterns::Pattern pattern;
    pattern.Height = static_cast<int>(Rows.size());
    pattern.Width = Rows.empty() ? 0 : static_cast<int>(Rows.front().size());
    for (const std::string& row : Rows)
        for (char c : row)
            pattern.Cells.push_back(c == 'O' ? 1 : 0);
    return pattern;
}

// Every cell alive, so that a placement must also clear what was there.
TLifeEngine FullField()
{
    TLifeEngine life;
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            life.SetCell(x, y, 1);
    return life;
}

struct TPlaceCase
{
    const char* Name;
    patterns::Pattern Pattern;
    int Left, Top; // where the box's top left corner lands
};

class FieldPatternPlaceTest : public testing::TestWithParam<TPlaceCase>
{
};

TEST_P(FieldPatternPlaceTest, PatternReplacesTheFieldWithItsBoxCentred)
{
    const TPlaceCase& c = GetParam();
    TLifeEngine life = FullField();
    FieldPattern::Place(c.Pattern, life);
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y) {
            const int px = x - c.Left;
            const int py = y - c.Top;
            const bool inBox = px >= 0 && px < c.Pattern.Width && py >= 0 && py < c.Pattern.Height;
            const int expected = inBox && c.Pattern.Alive(px, py) ? 1 : 0;
            ASSERT_EQ(life.Cell(x, y), expected) << "cell (" << x << ", " << y << ")";
        }
    // The border ring stays dead, as the step needs.
    for (int i = 0; i < Size + 2; ++i) {
        EXPECT_EQ(life.Field[0][i] | life.Field[Size + 1][i], 0);
        EXPECT_EQ(life.Field[i][0] | life.Field[i][Size + 1], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FieldPatternPlaceTest,
    testing::Values(
        TPlaceCase{"Glider", PatternOf({".O.", "..O", "OOO"}), 28, 28},
        TPlaceCase{"OneCell", PatternOf({"O"}), 29, 29},
        // An odd width and an even height: the spare column goes right.
        TPlaceCase{"OddByEven", PatternOf({"O...O", ".....", ".....", "O...O"}), 27, 28},
        TPlaceCase{"WholeField",
                   PatternOf(std::vector<std::string>(Size, std::string(Size - 1, '.') + "O")), 0,
                   0},
        TPlaceCase{"Empty", patterns::Pattern{}, 30, 30}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FieldPattern, PatternLargerThanTheFieldIsRefusedAndChangesNothing)
{
    TLifeEngine life = FullField();
    const TLifeEngine::TCells before = life.Field;
    const std::vector<std::string> wide(1, std::string(Size + 1, 'O'));
    EXPECT_THROW(FieldPattern::Place(PatternOf(wide), life), std::invalid_argument);
    patterns::Pattern short_cells = PatternOf({"OO", "OO"});
    short_cells.Cells.pop_back();
    EXPECT_THROW(FieldPattern::Place(short_cells, life), std::invalid_argument);
    EXPECT_EQ(life.Field, before);
}

TEST(FieldPattern, FieldIsTakenWholeCellForCell)
{
    TLifeEngine life;
    life.SetCell(0, 0, 1);
    life.SetCell(59, 0, 1);
    life.SetCell(3, 59, 1);
    const patterns::Pattern pattern = FieldPattern::AsPattern(life);
    ASSERT_EQ(pattern.Width, Size);
    ASSERT_EQ(pattern.Height, Size);
    ASSERT_EQ(pattern.Cells.size(), static_cast<std::size_t>(Size * Size));
    int alive = 0;
    for (std::uint8_t cell : pattern.Cells)
        alive += cell;
    EXPECT_EQ(alive, 3);
    EXPECT_TRUE(pattern.Alive(0, 0));
    EXPECT_TRUE(pattern.Alive(59, 0));
    EXPECT_TRUE(pattern.Alive(3, 59));
}

// Field to RLE to field gives the same field, edges included.
TEST(FieldPattern, RleOfTheFieldReadsBackAsTheSameField)
{
    TLifeEngine life;
    life.FillRandom(4);
    life.SetCell(0, 0, 1);
    life.SetCell(59, 59, 1);
    const std::string rle = FieldPattern::AsRle(life);
    EXPECT_EQ(rle, patterns::WriteRle(FieldPattern::AsPattern(life), FieldPattern::Plane));
    TLifeEngine back;
    FieldPattern::Place(patterns::ReadPattern(rle, FieldPattern::Plane), back);
    EXPECT_EQ(back.Field, life.Field);
}

// The text a file gets follows its name, and every one reads back as the same field, with its
// cells where they were, even a field whose live cells sit off its centre.
TEST(FieldPattern, EachFileFormatReadsBackAsTheSameField)
{
    TLifeEngine sparse; // a glider in a corner: centring its cells' box would move it
    for (auto [x, y] : {std::pair{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}})
        sparse.SetCell(x, y, 1);
    TLifeEngine full;
    full.FillRandom(4);
    const struct
    {
        const char* Name;
        const char* Starts;
    } names[] = {{"a.rle", "#C ライフ\n#CXRLE Pos=-30,-30\n"},
                 {"a.txt", "#C ライフ\n"},
                 {"noextension", "#C ライフ\n"},
                 {"dir.cells/a", "#C ライフ\n"},
                 {"a.cells", "!Name: ライフ\n"},
                 {"A.CELLS", "!Name: ライフ\n"},
                 {"a.lif", "#Life 1.06\n#R B3/S23:P60,60\n"},
                 {"a.life", "#Life 1.06\n"}};
    for (const TLifeEngine* field : {&sparse, &full})
        for (const auto& name : names) {
            const std::string text = FieldPattern::AsFileText(*field, name.Name);
            EXPECT_TRUE(text.starts_with(name.Starts)) << name.Name << ":\n" << text.substr(0, 80);
            TLifeEngine back;
            FieldPattern::Place(patterns::ReadPattern(text, FieldPattern::Plane), back);
            EXPECT_EQ(back.Field, field->Field) << name.Name;
        }
}

// A placed pattern lands where its text put it; a place that does not fit is centred instead.
TEST(FieldPattern, APlacedPatternLandsWhereItWasPut)
{
    patterns::Pattern dot{1, 1, {1}, true, 59, 0};
    TLifeEngine life;
    FieldPattern::Place(dot, life);
    EXPECT_EQ(life.CountPopulation(), 1);
    EXPECT_EQ(life.Cell(59, 0), 1);
    dot.Left = 60;
    FieldPattern::Place(dot, life);
    EXPECT_EQ(life.Cell(29, 29), 1);
    EXPECT_EQ(life.CountPopulation(), 1);
}

} // namespace
