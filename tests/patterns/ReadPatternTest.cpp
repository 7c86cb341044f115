#include "Pattern.h"
#include "PatternRows.h"
#include "ReaderFixtures.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Failures name the case rather than dump its bytes.
void PrintTo(const ReadCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

void PrintTo(const RefusalCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

namespace {

using patterns::PatternError;
using patterns::ReadPattern;

class ReadTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadTest, GivesItsPattern)
{
    const ReadCase& c = GetParam();
    const patterns::Pattern read = ReadPattern(c.Text, Plane60);
    EXPECT_EQ(RowsOf(read), c.Rows);
    EXPECT_EQ(read, FromRows(c.Rows));
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadTest, testing::ValuesIn(ReadCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class RefusalTest : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(RefusalTest, SaysWhatAndWhere)
{
    const RefusalCase& c = GetParam();
    try {
        ReadPattern(c.Text, Plane60);
        FAIL() << "read without a refusal";
    } catch (const PatternError& error) {
        const std::string message = error.what();
        EXPECT_EQ(error.Line(), c.Line) << message;
        EXPECT_NE(message.find(c.Message), std::string::npos) << message;
        if (c.Line > 0)
            EXPECT_TRUE(message.starts_with("行 " + std::to_string(c.Line) + ": ")) << message;
        else
            EXPECT_FALSE(message.starts_with("行 ")) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusalTest, testing::ValuesIn(RefusalCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A pattern of this very plane that says where it stands is placed there: an RLE by its
// "#CXRLE Pos=x,y" (the plane's top-left corner being -30,-30), Life 1.05 and 1.06 by their
// coordinates; without the plane, or without a position, it is centred as any other.
TEST(PlacedTest, APatternOfThisPlaneIsPlacedWhereItSays)
{
    const struct
    {
        const char* Name;
        std::string Text;
        bool Placed;
        int Left, Top;
    } cases[] = {
        {"TopLeft", "#CXRLE Pos=-30,-30\nx = 3, y = 3, rule = B3/S23:P60,60\nbo$2bo$3o!\n", true, 0,
         0},
        {"BottomRight", "#CXRLE Pos=27,27 Gen=4\nx = 3, y = 3, rule = B3/S23:P60,60\nbo$2bo$3o!\n",
         true, 57, 57},
        {"Centre", "#CXRLE Pos=-1,-1\nx = 3, y = 3, rule = b3/s23:p60,60\nbo$2bo$3o!\n", true, 29,
         29},
        {"PlaneInAnOldRuleLine", "#r 23/3:P60,60\n#CXRLE Pos=5,-30\nx = 1, y = 1\no!\n", true, 35,
         0},
        {"NoPlane", "#CXRLE Pos=-30,-30\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n", false, 0, 0},
        {"NoPosition", "x = 3, y = 3, rule = B3/S23:P60,60\nbo$2bo$3o!\n", false, 0, 0},
        {"Life106", "#Life 1.06\n#R B3/S23:P60,60\n-30 29\n-29 29\n", true, 0, 59},
        {"Life105", "#Life 1.05\n#R 23/3:P60,60\n#P 10 -5\n**\n", true, 40, 25},
        {"Life106NoPlane", "#Life 1.06\n-30 29\n", false, 0, 0},
    };
    for (const auto& c : cases) {
        const patterns::Pattern read = ReadPattern(c.Text, Plane60);
        EXPECT_EQ(read.Placed, c.Placed) << c.Name;
        if (c.Placed) {
            EXPECT_EQ(read.Left, c.Left) << c.Name;
            EXPECT_EQ(read.Top, c.Top) << c.Name;
        }
    }
}

// Text past the limit is refused by its length alone; text at the limit is read.
TEST(ReadLimitTest, TextOverOneMebibyteIsRefusedUnread)
{
    std::string text = "x = 1, y = 1\no!\n";
    text.resize(patterns::MaxTextBytes, '.');
    EXPECT_EQ(RowsOf(ReadPattern(text, Plane60)), std::vector<std::string>{"O"});
    text += '.';
    try {
        ReadPattern(text, Plane60);
        FAIL() << "read without a refusal";
    } catch (const PatternError& error) {
        EXPECT_STREQ(error.what(), "テキストが長すぎます: 1048577 バイト (1 MiB まで)");
        EXPECT_EQ(error.Line(), 0);
    }
}

// Long lines and many lines are read as any others: a full field as one RLE line and as
// plaintext, and a Life 1.06 list of every cell of it.
TEST(ReadLimitTest, FullFieldInEveryFormat)
{
    const std::vector<std::string> full(60, std::string(60, 'O'));
    std::string rle = "x = 60, y = 60\n";
    std::string plaintext;
    std::string life106 = "#Life 1.06\n";
    for (int y = 0; y < 60; ++y) {
        rle += Repeated("o", 60) + "$";
        plaintext += std::string(60, '*') + "\r\n";
        for (int x = 0; x < 60; ++x)
            life106 += std::to_string(x - 30) + " " + std::to_string(y - 1000) + "\n";
    }
    EXPECT_EQ(RowsOf(ReadPattern(rle, Plane60)), full);
    EXPECT_EQ(RowsOf(ReadPattern(plaintext, Plane60)), full);
    EXPECT_EQ(RowsOf(ReadPattern(life106, Plane60)), full);
}

} // namespace
