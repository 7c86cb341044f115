#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct LineCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* Name;
    std::vector<std::string> Arguments;
    bool Help;
    bool Version;
    std::optional<std::string> FileName;
    std::string Error;
};

// Found by gtest through argument-dependent lookup, so a failure shows the case's name instead of
// the struct's raw bytes.
void PrintTo(const LineCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CommandLineTest : public testing::TestWithParam<LineCase>
{
};

TEST_P(CommandLineTest, ReadsAFileHelpOrWhyNot)
{
    const CommandLine line = ReadCommandLine(GetParam().Arguments);
    EXPECT_EQ(line.Help, GetParam().Help);
    EXPECT_EQ(line.Version, GetParam().Version);
    EXPECT_EQ(line.FileName, GetParam().FileName);
    EXPECT_EQ(line.Error, GetParam().Error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    testing::Values(
        LineCase{"None", {}, false, false, std::nullopt, ""},
        LineCase{"File", {"glider.rle"}, false, false, "glider.rle", ""},
        LineCase{"FileNotUtf8", {"caf\xE9.rle"}, false, false, "caf\xE9.rle", ""},
        LineCase{"Help", {"--help"}, true, false, std::nullopt, ""},
        LineCase{"Version", {"--version"}, false, true, std::nullopt, ""},
        LineCase{"ShortHelp", {"-h"}, true, false, std::nullopt, ""},
        LineCase{"Stdin", {"-"}, false, false, "-", ""},
        LineCase{"DashedFileAfterEnd", {"--", "-x.rle"}, false, false, "-x.rle", ""},
        LineCase{"FileNamedEnd", {"--", "--"}, false, false, "--", ""},
        LineCase{
            "UnknownOption", {"--zoom"}, false, false, std::nullopt, "unknown option '--zoom'"},
        LineCase{
            "TwoFiles", {"a.rle", "b.rle"}, false, false, "a.rle", "only one file can be opened"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(UsageTest, NamesTheProgramTheFileAndTheHelpOption)
{
    const std::string usage = UsageText("raifu");
    EXPECT_TRUE(usage.starts_with("Usage: raifu [FILE]\n")) << usage;
    EXPECT_NE(usage.find("--help"), std::string::npos);
}

// --thumbnail takes the next three arguments as they are, the last a size from 1 to 1024,
// and no file besides; anything else is why not.
TEST(ThumbnailLineTest, TakesInOutAndASize)
{
    const struct
    {
        std::vector<std::string> Arguments;
        std::optional<ThumbnailRequest> Thumbnail;
        std::string Error;
    } cases[] = {
        {{"--thumbnail", "a.rle", "a.png", "128"}, ThumbnailRequest{"a.rle", "a.png", 128}, ""},
        {{"--thumbnail", "-a.rle", "--", "1"}, ThumbnailRequest{"-a.rle", "--", 1}, ""},
        {{"--thumbnail", "a.rle", "a.png", "1024"}, ThumbnailRequest{"a.rle", "a.png", 1024}, ""},
        {{"--thumbnail", "a.rle", "a.png"}, std::nullopt, "--thumbnail needs IN OUT SIZE"},
        {{"--thumbnail", "a.rle", "a.png", "0"},
         std::nullopt,
         "the size is a whole number from 1 to 1024: '0'"},
        {{"--thumbnail", "a.rle", "a.png", "1025"},
         std::nullopt,
         "the size is a whole number from 1 to 1024: '1025'"},
        {{"--thumbnail", "a.rle", "a.png", "+12"},
         std::nullopt,
         "the size is a whole number from 1 to 1024: '+12'"},
        {{"--thumbnail", "a.rle", "a.png", "99999999999"},
         std::nullopt,
         "the size is a whole number from 1 to 1024: '99999999999'"},
        {{"b.rle", "--thumbnail", "a.rle", "a.png", "64"},
         ThumbnailRequest{"a.rle", "a.png", 64},
         "--thumbnail takes no other file"},
    };
    for (const auto& c : cases) {
        const CommandLine line = ReadCommandLine(c.Arguments);
        SCOPED_TRACE(testing::PrintToString(c.Arguments));
        EXPECT_EQ(line.Error, c.Error);
        if (c.Error.empty()) {
            ASSERT_TRUE(line.Thumbnail);
            EXPECT_EQ(line.Thumbnail->In, c.Thumbnail->In);
            EXPECT_EQ(line.Thumbnail->Out, c.Thumbnail->Out);
            EXPECT_EQ(line.Thumbnail->Size, c.Thumbnail->Size);
            EXPECT_FALSE(line.FileName);
        }
    }
}

// The language of the messages, chosen as the C library chooses it; "C" and unset speak
// English.
TEST(MessageLanguageTest, IsJapaneseWhereTheLocaleChosenIs)
{
    using enum TLineLanguage;
    const struct
    {
        const char *All, *Messages, *Lang;
        TLineLanguage Language;
    } cases[] = {
        {nullptr, nullptr, nullptr, English},
        {nullptr, nullptr, "ja_JP.UTF-8", Japanese},
        {nullptr, nullptr, "C.UTF-8", English},
        {"", "", "ja_JP.eucJP", Japanese},
        {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", English},
        {nullptr, "ja_JP.UTF-8", "C", Japanese},
        {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", English},
        {"ja", nullptr, "en_US.UTF-8", Japanese},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageLanguage(c.All, c.Messages, c.Lang), c.Language)
            << (c.All ? c.All : "-") << " " << (c.Messages ? c.Messages : "-") << " "
            << (c.Lang ? c.Lang : "-");
}

// In Japanese, every text the command line gives: the refusals, the help and where to read it.
TEST(MessageLanguageTest, JapaneseTextsHaveNoEnglishSentence)
{
    const auto japanese = TLineLanguage::Japanese;
    EXPECT_EQ(ReadCommandLine({"--zoom"}, japanese).Error, "不明なオプション '--zoom' です");
    EXPECT_EQ(ReadCommandLine({"a.rle", "b.rle"}, japanese).Error, "開けるファイルは 1 つだけです");
    EXPECT_EQ(ReadCommandLine({"--thumbnail", "a"}, japanese).Error,
              "--thumbnail には 入力 出力 大きさ が要ります");
    EXPECT_EQ(ReadCommandLine({"--thumbnail", "a", "b", "x"}, japanese).Error,
              "大きさは 1 から 1024 までの整数です: 'x'");
    EXPECT_TRUE(UsageText("raifu", japanese).starts_with("使い方: raifu [ファイル]\n"));
    EXPECT_EQ(MoreHelpText("raifu", japanese), "詳しくは 'raifu --help' を実行してください。\n");
    for (const std::string& text : {UsageText("raifu", japanese), WriteFailedText(japanese)})
        for (const char* english : {"Usage", "show", "the", "cannot"})
            EXPECT_EQ(text.find(english), std::string::npos) << english << " in " << text;
}

} // namespace
