/*
 * Runs ReadCommandLine over a table of argument lists and compares the whole result with the
 * expected one, then checks the text from UsageText.
 */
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

// The lists leave out the program's name. The byte \xE9 alone is not UTF-8 and must come back
// unchanged; after "--" a leading dash no longer makes an option; with two files the first stays
// in FileName beside the error.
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

} // namespace
