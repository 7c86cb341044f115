// The formats a file's name calls for, and how the dialogs name them.

#include "Formats.h"
#include "Pattern.h"
#include "Rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using patterns::TFormat;

// A name calls for a format by its extension in any case; one of no format's, the first's.
TEST(FormatsTest, ANameCallsForAFormatByItsExtensionInAnyCase)
{
    const struct
    {
        const char* Name;
        TFormat Format;
    } cases[] = {
        {"glider.rle", TFormat::Rle},
        {"/a/b/GLIDER.RLE", TFormat::Rle},
        {"glider.cells", TFormat::Plaintext},
        {"glider.lif", TFormat::Life},
        {"glider.Life", TFormat::Life},
        {"glider.txt", TFormat::Rle},
        {"glider", TFormat::Rle},
        {"patterns.cells/glider", TFormat::Rle}, // a folder's dot is no extension
        {"glider.cells.bak", TFormat::Rle},
        {"glider.", TFormat::Rle},
    };
    for (const auto& c : cases)
        EXPECT_EQ(patterns::FormatOfName(c.Name).Format, c.Format) << c.Name;
    // What each writes reads back as the same pattern.
    const patterns::Pattern glider = patterns::ReadPattern("x = 3, y = 3\nbo$2bo$3o!\n");
    for (const patterns::FileFormat& format : patterns::FileFormats()) {
        patterns::Pattern placed = glider;
        placed.Placed = true;
        placed.Left = 10;
        placed.Top = 20;
        EXPECT_EQ(patterns::ReadPattern(format.Write(placed)).Cells, glider.Cells)
            << format.MimeType;
    }
}

// Each format has a type of its own, named in both languages, and extensions no other format
// claims.
TEST(FormatsTest, EachFormatIsATypeOfItsOwn)
{
    std::vector<std::string_view> types, extensions;
    for (const patterns::FileFormat& format : patterns::FileFormats()) {
        EXPECT_TRUE(format.MimeType.starts_with("application/x-life-")) << format.MimeType;
        EXPECT_FALSE(format.Comment.empty());
        EXPECT_TRUE(format.CommentJa.starts_with("Life パターン (")) << format.CommentJa;
        ASSERT_FALSE(format.Extensions.empty());
        for (const std::string_view extension : format.Extensions) {
            EXPECT_EQ(std::count(extensions.begin(), extensions.end(), extension), 0) << extension;
            extensions.push_back(extension);
        }
        EXPECT_EQ(std::count(types.begin(), types.end(), format.MimeType), 0);
        types.push_back(format.MimeType);
    }
    EXPECT_EQ(types.size(), 3u);
    EXPECT_EQ(patterns::DialogFilterOf(patterns::FileFormats()[2]),
              "Life パターン (Life 1.05/1.06)|*.lif;*.life");
}

} // namespace

namespace {

// The rule is a value: named as a header writes it, and judged against whichever rule the
// reader is told, its message naming that one.
TEST(RuleTest, TheRuleReadIsTheRuleWanted)
{
    EXPECT_EQ(patterns::RuleName(patterns::FieldRule), "B3/S23");
    const patterns::LifeRule highLife{1 << 3 | 1 << 6, 1 << 2 | 1 << 3};
    EXPECT_EQ(patterns::RuleName(highLife), "B36/S23");
    EXPECT_NO_THROW(patterns::ReadRule("B36/S23", 1, highLife));
    EXPECT_NO_THROW(patterns::ReadRule("23/36", 1, highLife));
    for (const char* other : {"B3/S23", "Life"}) {
        try {
            patterns::ReadRule(other, 4, highLife);
            ADD_FAILURE() << other << " taken for B36/S23";
        } catch (const patterns::PatternError& error) {
            EXPECT_EQ(error.Line(), 4);
            EXPECT_NE(std::string(error.what()).find("(B36/S23 だけです)"), std::string::npos)
                << error.what();
        }
    }
    EXPECT_NO_THROW(patterns::ReadRule("b3s23", 1));
    EXPECT_NO_THROW(patterns::ReadRule("Life", 1));
}

} // namespace
