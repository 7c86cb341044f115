// The program started on a file, as a file manager's "Open with" or a terminal starts it.
#include "AppFixture.h"
#include "ChildProcess.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The program started with File as its one argument.
e2e::StartOptions On(const fs::path& File)
{
    e2e::StartOptions options;
    options.arguments = {File.string()};
    return options;
}

class CommandLineTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Folder = fs::temp_directory_path() / ("raifu-line-" + std::to_string(::getpid()));
        fs::remove_all(Folder);
        fs::create_directory(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }

    fs::path Folder;
};

// A good file is on the field, centred, when the window is first seen.
TEST_F(CommandLineTest, AFileNamedIsOnTheFieldCentred)
{
    const fs::path file = Folder / "glider.rle";
    std::ofstream(file) << "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";
    e2e::RunningApp app;
    ASSERT_TRUE(app.start(On(file))) << app.error();
    const e2e::CellList glider{{28, 30}, {29, 28}, {29, 30}, {30, 29}, {30, 30}};
    EXPECT_TRUE(app.waitForCells([&](const e2e::CellList& shown) { return shown == glider; }, 10s))
        << "the glider is not on the field";
    ExpectClosedCleanly(app);
}

// A file refused, or not there: the warning over the window, and once it is closed the empty
// field.
TEST_F(CommandLineTest, AFileRefusedOrMissingIsToldOverTheWindow)
{
    std::ofstream(Folder / "other-rule.rle") << "x = 3, y = 1, rule = B36/S23\n3o!\n";
    for (const fs::path& file : {Folder / "other-rule.rle", Folder / "missing.rle"}) {
        SCOPED_TRACE(file.string());
        e2e::RunningApp app;
        ASSERT_TRUE(app.start(On(file))) << app.error();
        const auto box = app.waitForDialog("ライフ", 10s);
        ASSERT_TRUE(box) << "no warning came up";
        ASSERT_TRUE(e2e::waitForKeyboard(app.display(), *box, 10s))
            << "the warning never had the keyboard";
        e2e::TypeChord(app.display(), {XK_Escape});
        EXPECT_TRUE(e2e::waitForWindowGone(app.display(), *box, 10s));
        EXPECT_TRUE(
            app.waitForCells([](const e2e::CellList& shown) { return shown.empty(); }, 10s));
        ExpectClosedCleanly(app);
    }
}

// As command-line programs do: two files, or an option it does not know, are told on standard
// error, and the program ends with 2 before it opens any window.
TEST(CommandLineErrorTest, TwoFilesOrAnUnknownOptionEndWithTwo)
{
    const struct
    {
        std::vector<std::string> Arguments;
        std::string Said;
    } cases[] = {{{"a.rle", "b.rle"}, "raifu: only one file can be opened\n"},
                 {{"--zoom"}, "raifu: unknown option '--zoom'\n"}};
    for (const auto& c : cases) {
        e2e::ChildProcess program;
        ASSERT_TRUE(program.start(RAIFU_BINARY, c.Arguments, e2e::baseEnvironment()));
        const auto status = program.waitForExit(10s);
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2)
            << e2e::describeStatus(*status);
        EXPECT_EQ(program.stderrText(), c.Said + "Try 'raifu --help' for more.\n");
    }
}

// Under a Japanese locale the command line speaks Japanese; an answer that cannot be written
// ends with 1 and one line on standard error.
TEST(CommandLineErrorTest, SpeaksTheDesktopsLanguageAndCountsOutputErrors)
{
    const struct
    {
        std::vector<std::string> Arguments;
        const char* Lang;
        bool Full; // standard output a full disk
        int Status;
        std::string Said;
    } cases[] = {
        {{"--zoom"},
         "ja_JP.UTF-8",
         false,
         2,
         "raifu: 不明なオプション '--zoom' です\n詳しくは 'raifu --help' を実行してください。\n"},
        {{"a.rle", "b.rle"},
         "ja_JP.UTF-8",
         false,
         2,
         "raifu: 開けるファイルは 1 つだけです\n詳しくは 'raifu --help' を実行してください。\n"},
        {{"--help"}, "C.UTF-8", true, 1, "raifu: cannot write to standard output\n"},
        {{"--version"}, "ja_JP.UTF-8", true, 1, "raifu: 標準出力に書き込めません\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.front() + " " + c.Lang);
        std::vector<std::string> env = {"PATH=/usr/bin:/bin", std::string("LANG=") + c.Lang};
        e2e::ChildProcess program;
        if (c.Full) {
            // The child's standard output is /dev/null; a shell puts /dev/full in its place.
            std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" > /dev/full", RAIFU_BINARY};
            args.insert(args.end(), c.Arguments.begin(), c.Arguments.end());
            ASSERT_TRUE(program.start("/bin/sh", args, env));
        } else {
            ASSERT_TRUE(program.start(RAIFU_BINARY, c.Arguments, env));
        }
        const auto status = program.waitForExit(10s);
        ASSERT_TRUE(status);
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == c.Status)
            << e2e::describeStatus(*status);
        EXPECT_EQ(program.stderrText(), c.Said);
    }
}

} // namespace
