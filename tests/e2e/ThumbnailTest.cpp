// raifu --thumbnail as a file manager runs it: no display of any kind, each format at the
// sizes it asks for, the picture's cells where the pattern's are; a file it cannot read or a
// place it cannot write ends with 1, says why, and leaves nothing.
#include "ChildProcess.h"
#include "ProgramCopy.h"
#include "ScratchFolder.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr uid_t Nobody = 65534;

// The same 4 x 2 box in each format, live cells (0, 0), (1, 0), (1, 1) and (3, 1): lopsided
// both ways, so that a picture turned or mirrored shows it.
const struct
{
    const char* Name;
    const char* Text;
} Formats[] = {
    {"box.rle", "#N Lopsided\nx = 4, y = 2, rule = B3/S23\n2o$bobo!\n"},
    {"box.cells", "!Name: Lopsided\nOO..\n.O.O\n"},
    {"box.lif", "#Life 1.06\n0 0\n1 0\n1 1\n3 1\n"},
    {"box.life", "#Life 1.05\n#P 0 0\n**..\n.*.*\n"},
    {"no-extension", "x = 4, y = 2\n2o$bobo!\n"},
};
constexpr bool Alive[2][4] = {{true, true, false, false}, {false, true, false, true}};

struct Outcome
{
    int Status = -1;
    std::string Said;
};

class ThumbnailTest : public testing::Test
{
  protected:
    void SetUp() override { fs::permissions(Folder, fs::perms::all); } // for another user

    std::string Put(const std::string& Name, const std::string& Text) const
    {
        const std::string path = (Folder / Name).string();
        std::ofstream(path, std::ios::binary) << Text;
        return path;
    }
    // The program with no display at all, and told to use X: were the window system started,
    // it would fail.
    Outcome Thumbnail(const std::vector<std::string>& Arguments,
                      std::optional<uid_t> User = std::nullopt,
                      const std::string& Program = RAIFU_BINARY)
    {
        std::vector<std::string> args = {"--thumbnail"};
        args.insert(args.end(), Arguments.begin(), Arguments.end());
        e2e::ChildProcess program;
        if (!program.start(Program, args, {"PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=xcb"}, User))
            return {};
        const auto status = program.waitForExit(20s);
        if (!status || !WIFEXITED(*status))
            return {};
        return {WEXITSTATUS(*status), program.stderrText()};
    }

    ScratchFolder Scratch{"raifu-thumbnail"};
    const fs::path& Folder = Scratch.Path();
};

TEST_F(ThumbnailTest, EachFormatAtEachSizeShowsItsCellsWhereThePatternHasThem)
{
    for (const auto& format : Formats) {
        const std::string in = Put(format.Name, format.Text);
        for (const int size : {32, 48, 64, 100, 128, 256, 512}) {
            SCOPED_TRACE(std::string(format.Name) + " at " + std::to_string(size));
            const std::string out = (Folder / "out.png").string();
            const Outcome ran = Thumbnail({in, out, std::to_string(size)});
            ASSERT_EQ(ran.Status, 0) << ran.Said;
            EXPECT_EQ(ran.Said, "");
            QImage picture;
            ASSERT_TRUE(picture.load(QString::fromStdString(out), "PNG"));
            // At most the size each way, at least half of it the longer way.
            EXPECT_LE(picture.width(), size);
            EXPECT_GE(picture.width(), size / 2);
            // The box's shape: one cell is as wide as high, the grid's closing line aside.
            const int pitch = (picture.width() - 1) / 4;
            ASSERT_GE(pitch, 4);
            EXPECT_EQ(picture.height(), 2 * pitch + 1);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x) {
                    const QColor inside =
                        picture.pixelColor(x * pitch + pitch / 2 + 1, y * pitch + pitch / 2 + 1);
                    EXPECT_EQ(inside, Alive[y][x] ? QColor(0, 0, 255) : QColor(255, 255, 255))
                        << "cell " << x << ", " << y;
                    // The grid's line before the cell, black.
                    EXPECT_EQ(picture.pixelColor(x * pitch, y * pitch + 1), QColor(0, 0, 0));
                }
            EXPECT_EQ(picture.pixelColor(picture.width() - 1, picture.height() - 1),
                      QColor(0, 0, 0));
            fs::remove(out);
        }
    }
}

// Fewer pixels than cells: each pixel shows the share of its cells alive. A field whose 31
// columns on the left live, at 32 pixels (1.875 columns each): blue to pixel 15, pixel 16
// (columns 30 to 31.875) a little more than half blue, then white.
TEST_F(ThumbnailTest, APictureSmallerThanItsCellsShowsTheirShares)
{
    std::string text = "x = 60, y = 60\n";
    for (int row = 0; row < 60; ++row)
        text += "31o" + std::string(row < 59 ? "$" : "!\n");
    const std::string in = Put("half.rle", text);
    const std::string out = (Folder / "half.png").string();
    ASSERT_EQ(Thumbnail({in, out, "32"}).Status, 0);
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString(out), "PNG"));
    ASSERT_EQ(picture.size(), QSize(32, 32));
    for (const int y : {0, 31}) {
        EXPECT_EQ(picture.pixelColor(0, y), QColor(0, 0, 255));
        EXPECT_EQ(picture.pixelColor(15, y), QColor(0, 0, 255));
        EXPECT_EQ(picture.pixelColor(17, y), QColor(255, 255, 255));
        EXPECT_EQ(picture.pixelColor(31, y), QColor(255, 255, 255));
        // 1 of its 1.875 columns alive: 0.533 blue, the rest white.
        EXPECT_EQ(picture.pixelColor(16, y), QColor(119, 119, 255));
    }
}

// What it cannot read or write: status 1, one line naming the file and why, and no picture.
TEST_F(ThumbnailTest, AFileItCannotReadOrAPlaceItCannotWriteLeavesNoPicture)
{
    const std::string glider = Put("glider.rle", "x = 3, y = 3\nbo$2bo$3o!\n");
    const std::string out = (Folder / "out.png").string();
    fs::create_directory(Folder / "folder.rle");
    const struct
    {
        const char* Name;
        std::string In;
        std::string Out;
        const char* Reason;
    } cases[] = {
        {"no pattern", Put("hello.rle", "hello\n"), out, "パターンの形式がわかりません"},
        {"too wide", Put("wide.rle", "x = 61, y = 1\n61o!\n"), out, "61"},
        {"missing", (Folder / "gone.rle").string(), out, "ファイルまたはフォルダがありません"},
        {"a folder", (Folder / "folder.rle").string(), out, "フォルダです"},
        {"nowhere to write", glider, (Folder / "gone" / "out.png").string(),
         "ファイルまたはフォルダがありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Outcome ran = Thumbnail({c.In, c.Out, "128"});
        EXPECT_EQ(ran.Status, 1);
        EXPECT_TRUE(ran.Said.starts_with("raifu: ") && ran.Said.ends_with(")\n") &&
                    ran.Said.find('\n') == ran.Said.size() - 1)
            << ran.Said;
        EXPECT_NE(ran.Said.find(c.Reason), std::string::npos) << ran.Said;
        EXPECT_FALSE(fs::exists(c.Out));
    }
    EXPECT_EQ(Thumbnail({glider, out, "0"}).Status, 2);
    EXPECT_EQ(Thumbnail({glider, out, "1025"}).Status, 2);
    EXPECT_EQ(Thumbnail({glider, out}).Status, 2);
    EXPECT_FALSE(fs::exists(out));
}

// As another user: a file that user may not read, and a folder it may not write into.
TEST_F(ThumbnailTest, AsAnotherUserAnUnreadableFileOrFolderLeavesNoPicture)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    e2e::ProgramCopy copy;
    ASSERT_TRUE(copy.make(RAIFU_BINARY)) << copy.error();
    const std::string secret = Put("secret.rle", "x = 3, y = 3\nbo$2bo$3o!\n");
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path closed = Folder / "closed";
    fs::create_directory(closed);
    fs::permissions(closed, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const std::string open = Put("open.rle", "x = 3, y = 3\nbo$2bo$3o!\n");
    for (const auto& [in, out] : {std::pair{secret, (Folder / "out.png").string()},
                                  std::pair{open, (closed / "out.png").string()}}) {
        SCOPED_TRACE(in + " -> " + out);
        const Outcome ran = Thumbnail({in, out, "128"}, Nobody, copy.program().string());
        EXPECT_EQ(ran.Status, 1);
        EXPECT_NE(ran.Said.find("許可がありません"), std::string::npos) << ran.Said;
        EXPECT_FALSE(fs::exists(out));
    }
}

} // namespace
