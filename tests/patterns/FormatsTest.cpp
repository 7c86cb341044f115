// The formats a file's name calls for, and how the dialogs name them.

#include "Formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using patterns::TFormat;

TEST(FormatsTest, ANameCallsForAFormatByItsExtensionInAnyCase)
{
    const struct
    {
        const char* Name;
        std::optional<TFormat> Format;
    } cases[] = {
        {"glider.rle", TFormat::Rle},
        {"/a/b/GLIDER.RLE", TFormat::Rle},
        {"glider.cells", TFormat::Plaintext},
        {"glider.lif", TFormat::Life},
        {"glider.Life", TFormat::Life},
        {"glider.txt", std::nullopt},
        {"glider", std::nullopt},
        {"patterns.rle/glider", std::nullopt}, // a folder's dot is no extension
        {"glider.rle.bak", std::nullopt},
        {"glider.", std::nullopt},
    };
    for (const auto& c : cases) {
        const patterns::FileFormat* format = patterns::FormatOfName(c.Name);
        EXPECT_EQ(format ? std::optional(format->Format) : std::nullopt, c.Format) << c.Name;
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
