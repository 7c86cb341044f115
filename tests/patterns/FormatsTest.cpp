// The formats a file's name calls for, and how the dialogs name them.

#include "Formats.h"
#include "Pattern.h"
#include "PatternRows.h"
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
    const patterns::Pattern glider = patterns::ReadPattern("x = 3, y = 3\nbo$2bo$3o!\n", Plane60);
    for (const patterns::FileFormat& format : patterns::FileFormats()) {
        patterns::Pattern placed = glider;
        placed.Placed = true;
        placed.Left = 10;
        placed.Top = 20;
        EXPECT_EQ(patterns::ReadPattern(format.Write(placed, Plane60), Plane60).Cells, glider.Cells)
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

// The plane is a value: the readers judge a text against whichever plane they are told, its
// messages naming that one, and the writers print it.
TEST(PlaneTest, IsThePlaneTheReaderIsToldOf)
{
    EXPECT_EQ(patterns::RuleName(Plane60.Rule), "B3/S23");
    const patterns::BoundedPlane small{10, 8, {1 << 3 | 1 << 6, 1 << 2 | 1 << 3}};
    EXPECT_EQ(patterns::RuleName(small.Rule), "B36/S23");
    EXPECT_NO_THROW(patterns::ReadRule("B36/S23:P10,8", 1, small));
    EXPECT_NO_THROW(patterns::ReadRule("23/36", 1, small));
    const auto refusal = [&](std::string_view Text) -> std::string {
        try {
            patterns::ReadPattern(Text, small);
        } catch (const patterns::PatternError& error) {
            return error.what();
        }
        return "read";
    };
    const struct
    {
        const char* Text;
        const char* Says;
    } refused[] = {
        {"x = 1, y = 1, rule = B3/S23\no!\n", "(B36/S23 だけです)"},
        {"x = 1, y = 1, rule = Life\no!\n", "(B36/S23 だけです)"},
        {"x = 1, y = 1, rule = B36/S23:P60,60\no!\n", "(この盤面は 10 × 8 です)"},
        {"x = 11, y = 1\n11o!\n", "(盤面は 10 × 8)"},
        {"#Life 1.06\n#R B36/S23:P10,8\n5 0\n", "x が -5 から 4 まで、y が -4 から 3 まで"},
    };
    for (const auto& r : refused)
        EXPECT_NE(refusal(r.Text).find(r.Says), std::string::npos) << r.Text << refusal(r.Text);

    // Written for the plane, read back in its place; a 10 x 8 box fits exactly.
    patterns::Pattern corner = patterns::ReadPattern("x = 10, y = 8\no8bo7$o8bo!\n", small);
    corner.Placed = true;
    for (const patterns::FileFormat& format : patterns::FileFormats()) {
        const std::string text = format.Write(corner, small);
        EXPECT_EQ(patterns::ReadPattern(text, small).Cells, corner.Cells) << text;
    }
    EXPECT_NE(patterns::WriteRle(corner, small).find("rule = B36/S23:P10,8"), std::string::npos);
    EXPECT_NE(patterns::WriteRle(corner, small).find("#CXRLE Pos=-5,-4"), std::string::npos);
    const std::string life = patterns::WriteLife106(corner, small);
    EXPECT_TRUE(life.starts_with("#Life 1.06\n#R B36/S23:P10,8\n-5 -4\n4 -4\n-5 3\n4 3\n")) << life;
}

} // namespace
