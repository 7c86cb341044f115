#include "Pattern.h"
#include "PatternRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct WriteCase
{
    const char* Name;
    std::vector<std::string> Rows;
    std::string Items; // what follows the header
};

std::string Header(int Width, int Height)
{
    return "#C ライフ\nx = " + std::to_string(Width) + ", y = " + std::to_string(Height) +
           ", rule = B3/S23:P60,60\n";
}

class WriteTest : public testing::TestWithParam<WriteCase>
{
};

TEST_P(WriteTest, WritesTheRle)
{
    const WriteCase& c = GetParam();
    const patterns::Pattern pattern = FromRows(c.Rows);
    EXPECT_EQ(patterns::WriteRle(pattern, Plane60),
              Header(pattern.Width, pattern.Height) + c.Items);
}

// Two rows of "OO." twenty times: 59 characters for the first, then the line breaks before
// the "2o" that would make it 71, not between its count and its tag.
const std::vector<std::string> TwoStripedRows(2, Repeated("OO.", 20));
const std::string TwoStripedRowsItems =
    Repeated("2ob", 19) + "2o$" + Repeated("2ob", 3) + "\n" + Repeated("2ob", 16) + "2o!\n";

INSTANTIATE_TEST_SUITE_P(
    Fields, WriteTest,
    testing::Values(
        WriteCase{"Glider", {".O.", "..O", "OOO"}, "bo$2bo$3o!\n"},
        WriteCase{"Empty", {"....", "....", "...."}, "!\n"}, WriteCase{"NoBox", {}, "!\n"},
        WriteCase{"EmptyRowsCounted", {"....", "OO..", "....", "....", "...O"}, "$2o3$3bo!\n"},
        WriteCase{"TrailingEmptyRowsLeftOut", {"O...", "....", "...."}, "o!\n"},
        WriteCase{"LeadingDeadCells", {"..OO", "O..."}, "2b2o$o!\n"},
        WriteCase{"LongRun", {"OOOOOOOOOOOO"}, "12o!\n"},
        WriteCase{"LineBreakBeforeACount", TwoStripedRows, TwoStripedRowsItems}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(WriteRleTest, FullFieldInLinesOfSeventy)
{
    const std::string text = patterns::WriteRle(FromRows({60, std::string(60, 'O')}), Plane60);
    // Seventeen rows of "60o$" make 68 characters: the next "60o" would pass 70.
    const std::string line = Repeated("60o$", 17) + "\n";
    EXPECT_EQ(text, Header(60, 60) + line + line + line + Repeated("60o$", 8) + "60o!\n");
}

} // namespace
