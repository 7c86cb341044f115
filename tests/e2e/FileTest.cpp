// Patterns kept in files: opened and saved through the real file dialogs with real keys, a
// save that fails told in a box with the old file kept, and the list of keys on F1.
#include "AppFixture.h"
#include "FieldGeometry.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using e2e::CellList;
namespace fs = std::filesystem;

const std::string Header = "#C ライフ\n#CXRLE Pos=-30,-30\nx = 60, y = 60, rule = B3/S23:P60,60\n";

class FileTest : public AppFixture
{
  protected:
    void SetUp() override
    {
        // Only lower-case letters, digits and "/-." in the names typed, so no key needs Shift.
        Folder = fs::temp_directory_path() / ("raifu-files-" + std::to_string(::getpid()));
        fs::remove_all(Folder);
        fs::create_directory(Folder);
        AppFixture::SetUp();
        // The pointer over the image's margin, where a click changes nothing, gives the window
        // the keyboard.
        m_app.clickClient(field::kLeft + 3, field::kTop + 3);
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        if (Folder.empty())
            return; // skipped before the folder was made
        fs::permissions(Folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Folder);
    }

    void Type(const std::vector<unsigned long>& keys) { e2e::TypeChord(m_app.display(), keys); }
    // Types Text key by key; it holds lower-case letters, digits, "/", "." and "-" only.
    void TypeText(const std::string& Text)
    {
        for (char c : Text) {
            unsigned long keysym = static_cast<unsigned char>(c);
            if (c == '/')
                keysym = XK_slash;
            else if (c == '.')
                keysym = XK_period;
            else if (c == '-')
                keysym = XK_minus;
            Type({keysym});
        }
    }
    bool Shows(const CellList& cells)
    {
        return m_app.waitForCells([&](const CellList& shown) { return shown == cells; }, 10s)
            .has_value();
    }
    // In the dialog titled Title: the name typed over whatever it proposes, then Enter; for
    // a file that exists, the dialog then asks whether to replace it, and Y answers yes.
    ::testing::AssertionResult Choose(const std::string& Title, const std::string& Path,
                                      bool Replace = false)
    {
        const auto dialog = m_app.waitForDialog(Title, 10s);
        if (!dialog)
            return ::testing::AssertionFailure() << "no dialog " << Title;
        if (!e2e::waitForKeyboard(m_app.display(), *dialog, 10s))
            return ::testing::AssertionFailure()
                   << "the dialog " << Title << " never had the keyboard";
        // Typed twice: the dialog's list follows the first typing into the file's folder and
        // loads it meanwhile, and a list still loading can put its own selection over the text.
        for (int round = 0; round < 2; ++round) {
            Type({XK_Control_L, XK_a});
            TypeText(Path);
            std::this_thread::sleep_for(300ms); // the completer's list has followed the text
        }
        Type({XK_Return});
        if (Replace) {
            // The question has the dialog's title; Y is typed once it has the keyboard, however
            // long a busy machine takes to show it.
            const auto question = e2e::waitForWindow(m_app.display(), Title, 10s, *dialog);
            if (!question)
                return ::testing::AssertionFailure() << "no question whether to replace";
            if (!e2e::waitForKeyboard(m_app.display(), *question, 10s))
                return ::testing::AssertionFailure() << "the question never had the keyboard";
            Type({XK_y});
        }
        if (!e2e::waitForWindowGone(m_app.display(), *dialog, 10s))
            return ::testing::AssertionFailure() << "the dialog " << Title << " stays open";
        return ::testing::AssertionSuccess();
    }
    static std::string Contents(const fs::path& Path)
    {
        std::ifstream file(Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // The text of Path once it holds Expected, or what it holds when the time is up.
    static std::string WaitForContents(const fs::path& Path, const std::string& Expected)
    {
        std::string text;
        for (int i = 0; i < 200 && (text = Contents(Path)) != Expected; ++i)
            std::this_thread::sleep_for(50ms);
        return text;
    }
    // The warning box over the window after a failed save, closed with Escape.
    ::testing::AssertionResult BoxShownAndClosed()
    {
        const auto box = m_app.waitForDialog("ライフ", 10s);
        if (!box)
            return ::testing::AssertionFailure() << "no box";
        if (!e2e::waitForKeyboard(m_app.display(), *box, 10s))
            return ::testing::AssertionFailure() << "the box never had the keyboard";
        Type({XK_Escape});
        if (!e2e::waitForWindowGone(m_app.display(), *box, 10s))
            return ::testing::AssertionFailure() << "the box stays open after Escape";
        return ::testing::AssertionSuccess();
    }

    fs::path Folder;
};

TEST_F(FileTest, OpenReadsTheTypedFileCentredAsOneChange)
{
    std::ofstream(Folder / "glider.rle") << "#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n";
    Type({XK_Control_L, XK_o});
    ASSERT_TRUE(Choose("パターンを開く", (Folder / "glider.rle").string()));
    EXPECT_TRUE(Shows({{28, 30}, {29, 28}, {29, 30}, {30, 29}, {30, 30}}));
    Type({XK_Control_L, XK_z});
    EXPECT_TRUE(Shows({}));
}

// The field as copy writes it; a second save onto the same file replaces it once asked.
TEST_F(FileTest, SaveWritesTheFieldToTheTypedFileAndReplacesIt)
{
    for (int x : {28, 29, 30})
        m_app.clickCell(x, 29);
    ASSERT_TRUE(Shows({{28, 29}, {29, 29}, {30, 29}}));
    Type({XK_Control_L, XK_s});
    ASSERT_TRUE(Choose("盤面を保存", (Folder / "blinker.rle").string()));
    EXPECT_EQ(WaitForContents(Folder / "blinker.rle", Header + "29$28b3o!\n"),
              Header + "29$28b3o!\n");

    Type({XK_n}); // a step: the blinker stands upright
    ASSERT_TRUE(Shows({{29, 28}, {29, 29}, {29, 30}}));
    Type({XK_Control_L, XK_s});
    ASSERT_TRUE(Choose("盤面を保存", (Folder / "blinker.rle").string(), true));
    EXPECT_EQ(WaitForContents(Folder / "blinker.rle", Header + "28$29bo$29bo$29bo!\n"),
              Header + "28$29bo$29bo$29bo!\n");
    EXPECT_EQ(fs::directory_iterator(Folder)->path().filename(), "blinker.rle");
}

// A folder that is gone, and one that nobody may write into, not even root (/sys): the box,
// and no file.
TEST_F(FileTest, AFailedSaveShowsTheBox)
{
    m_app.clickCell(5, 5);
    for (const fs::path& path : {Folder / "gone" / "a.rle", fs::path("/sys/raifu.rle")}) {
        Type({XK_Control_L, XK_s});
        ASSERT_TRUE(Choose("盤面を保存", path.string())) << path;
        EXPECT_TRUE(BoxShownAndClosed()) << path;
        EXPECT_FALSE(fs::exists(path)) << path;
    }
    EXPECT_FALSE(fs::exists(Folder / "gone"));
    EXPECT_TRUE(Shows({{5, 5}}));
}

// A folder holding an old file, and the program as a user who may not write into it: the user
// nobody when the tests run as root, who writes into any folder, and otherwise the tests' own
// user with the folder's write permission taken away.
class FileTestWithoutWritePermission : public FileTest
{
  protected:
    void SetUp() override
    {
        if (::geteuid() == 0)
            m_app.runAs(65534);
        FileTest::SetUp();
        std::ofstream(Folder / "old.rle") << Old;
        if (::geteuid() != 0)
            fs::permissions(Folder, fs::perms::owner_write, fs::perm_options::remove);
    }

    const std::string Old = "x = 2, y = 1\n2o!\n";
};

// A file that cannot be replaced: the box, and the old file as it was byte for byte.
TEST_F(FileTestWithoutWritePermission, ASaveKeepsTheOldFile)
{
    m_app.clickCell(5, 5);
    Type({XK_Control_L, XK_s});
    ASSERT_TRUE(Choose("盤面を保存", (Folder / "old.rle").string(), true));
    EXPECT_TRUE(BoxShownAndClosed());
    EXPECT_EQ(Contents(Folder / "old.rle"), Old);
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 1);
}

// The program as an ordinary user beside others on a shared machine: the user nobody, as the
// tests run as root to make the other users' files. Each file it may not replace is refused
// in the box and stays byte for byte with its owner and mode; a dangling link of its own makes
// its target.
class FileTestBesideOthers : public FileTest
{
  protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to make other users' files";
        m_app.runAs(Nobody);
        FileTest::SetUp();
    }
    fs::path Made(const std::string& Name, uid_t Owner, fs::perms Mode, bool IsFolder)
    {
        const fs::path path = Folder / Name;
        if (IsFolder)
            fs::create_directory(path);
        else
            std::ofstream(path) << Old;
        EXPECT_EQ(::chown(path.c_str(), Owner, Owner), 0);
        fs::permissions(path, Mode);
        return path;
    }
    struct Owned
    {
        std::string Text;
        uid_t Owner;
        fs::perms Mode;
        bool operator==(const Owned&) const = default;
    };
    static Owned Inspect(const fs::path& Path)
    {
        struct stat status
        {
        };
        ::stat(Path.c_str(), &status);
        return {Contents(Path), status.st_uid, fs::status(Path).permissions()};
    }

    static constexpr uid_t Nobody = 65534;
    static constexpr uid_t Daemon = 1;
    const std::string Old = "x = 2, y = 1\n2o!\n";
};

TEST_F(FileTestBesideOthers, FilesItMayNotReplaceAreRefusedAndKept)
{
    using fs::perms;
    Made("own", Nobody,
         perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
             perms::others_exec,
         true);
    Made("open", 0, perms::all, true);
    Made("tmp", 0, perms::all | perms::sticky_bit, true);
    const fs::path files[] = {
        Made("own/ro.rle", Nobody, perms::owner_read | perms::group_read | perms::others_read,
             false),
        Made("open/theirs.rle", Daemon,
             perms::owner_read | perms::owner_write | perms::group_read | perms::others_read,
             false),
        Made("tmp/theirs.rle", Daemon,
             perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                 perms::others_read | perms::others_write,
             false),
    };
    m_app.clickCell(5, 5);
    for (const fs::path& path : files) {
        const Owned before = Inspect(path);
        Type({XK_Control_L, XK_s});
        ASSERT_TRUE(Choose("盤面を保存", path.string(), true)) << path;
        EXPECT_TRUE(BoxShownAndClosed()) << path;
        EXPECT_EQ(Inspect(path), before) << path;
        EXPECT_EQ(
            std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1)
            << path;
    }
    fs::create_symlink("target.rle", Folder / "own" / "link.rle");
    ASSERT_EQ(::lchown((Folder / "own" / "link.rle").c_str(), Nobody, Nobody), 0);
    Type({XK_Control_L, XK_s});
    ASSERT_TRUE(Choose("盤面を保存", (Folder / "own" / "link.rle").string()));
    EXPECT_EQ(WaitForContents(Folder / "own" / "target.rle", Header + "5$5bo!\n"),
              Header + "5$5bo!\n");
    EXPECT_TRUE(fs::is_symlink(Folder / "own" / "link.rle"));
}

TEST_F(FileTest, F1ShowsTheKeysAndEscapeClosesThem)
{
    Type({XK_F1});
    EXPECT_TRUE(BoxShownAndClosed());
    m_app.clickCell(7, 7); // the window takes clicks again
    EXPECT_TRUE(Shows({{7, 7}}));
}

// On a small screen, 800 x 600 and the same logical size at scale 2, the list F1 shows stands
// wholly on the screen, its button too: Enter closes it.
TEST(KeyListOnASmallScreen, StandsWithinTheScreen)
{
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        e2e::RunningApp app;
        e2e::StartOptions options = e2e::ScaledStart(scale);
        options.screenWidth = 800 * scale;
        options.screenHeight = 600 * scale;
        ASSERT_TRUE(app.start(options)) << app.error();
        app.clickClient((field::kLeft + 3) * scale, (field::kTop + 3) * scale);
        e2e::TypeChord(app.display(), {XK_F1});
        const auto box = app.waitForDialog("ライフ", 10s);
        ASSERT_TRUE(box) << "no list";
        const auto rect = e2e::clientRect(app.display(), *box);
        ASSERT_TRUE(rect);
        EXPECT_GE(rect->x, 0);
        EXPECT_GE(rect->y, 0);
        EXPECT_LE(rect->x + rect->width, options.screenWidth) << rect->width << " wide";
        EXPECT_LE(rect->y + rect->height, options.screenHeight)
            << rect->height << " tall" << (app.process().drainStderr(), app.process().stderrText());
        ASSERT_TRUE(e2e::waitForKeyboard(app.display(), *box, 10s));
        e2e::TypeChord(app.display(), {XK_Return});
        EXPECT_TRUE(e2e::waitForWindowGone(app.display(), *box, 10s));
        ExpectClosedCleanly(app);
    }
}

} // namespace
