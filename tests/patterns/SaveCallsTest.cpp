// The writer's calls to the system seen and made to fail: that a file is on the disk before it
// is named, that every failure is refused leaving the old file and nothing else, that the
// fallback without unnamed files works, and that a save in progress keeps its file however
// long it takes.

#include "FileReason.h"
#include "Pattern.h"
#include "PatternFile.h"
#include "ScratchFolder.h"
#include "SystemCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Read(const fs::path& Path)
{
    std::ifstream file(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The refusal's message, or "" when the text was written.
std::string Save(const fs::path& Path, const std::string& Text = "new\n")
{
    try {
        patterns::WritePatternFile(Path.string(), Text);
    } catch (const patterns::PatternError& e) {
        return e.what();
    }
    return "";
}

class SaveCallsTest : public testing::Test
{
  protected:
    void TearDown() override { calls::Reset(); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool IsTemporary(const std::string& Name) { return Name.starts_with(".raifu-"); }

    ScratchFolder Scratch{"raifu-calls"};
    const fs::path& Folder = Scratch.Path();
};

// Where a log entry names the target: the link or rename that gives the file its name.
std::ptrdiff_t NamedAt(const std::vector<std::string>& Log, const std::string& Name)
{
    const auto named = std::find_if(Log.begin(), Log.end(), [&](const std::string& Call) {
        return Call == "linkat " + Name ||
               (Call.starts_with("renameat ") && Call.ends_with(" " + Name));
    });
    return named == Log.end() ? -1 : named - Log.begin();
}

// The text is flushed to the disk before the file takes its name, whether it is new or
// replaces another, with unnamed files or without: a crash never leaves the name on an empty
// or partial file.
TEST_F(SaveCallsTest, TheTextIsOnTheDiskBeforeTheFileIsNamed)
{
    for (const bool unnamed : {true, false}) {
        for (const bool replacing : {false, true}) {
            SCOPED_TRACE(std::string(unnamed ? "unnamed" : "named") +
                         (replacing ? ", replacing" : ", new"));
            fs::remove(Folder / "a.rle");
            if (replacing)
                std::ofstream(Folder / "a.rle") << "old\n";
            calls::Steer({.UnnamedEver = unnamed});
            ASSERT_EQ(Save(Folder / "a.rle"), "");
            const std::vector<std::string> log = calls::Log();
            calls::Reset();
            const auto flushed = std::find(log.begin(), log.end(), "fsync") - log.begin();
            const std::ptrdiff_t named = NamedAt(log, "a.rle");
            ASSERT_GE(named, 0) << testing::PrintToString(log);
            EXPECT_LT(flushed, named) << testing::PrintToString(log);
            EXPECT_EQ(Read(Folder / "a.rle"), "new\n");
            EXPECT_EQ(Names(), std::vector<std::string>{"a.rle"});
            // Without unnamed files, the file in progress had a name of its own.
            EXPECT_EQ(std::any_of(log.begin(), log.end(),
                                  [](const std::string& Call) {
                                      return Call.starts_with("openat .raifu-");
                                  }),
                      !unnamed);
        }
    }
}

// Each call that fails is refused with its reason in Japanese; the old file stays as it was,
// a new one is not made, and nothing is left in the folder.
TEST_F(SaveCallsTest, AFailingCallIsRefusedAndLeavesTheFolderAsItWas)
{
    const struct
    {
        const char* Name;
        calls::Faults Faults;
        int Error;
    } cases[] = {
        {"flush, disk full", {.Fsync = ENOSPC}, ENOSPC},
        {"flush, I/O error", {.Fsync = EIO}, EIO},
        {"rename", {.Renameat = EIO}, EIO},
        {"rename, named", {.Renameat = EXDEV, .UnnamedEver = false}, EXDEV},
        {"link", {.Linkat = ENOSPC}, ENOSPC},
        {"unnamed file", {.Unnamed = EDQUOT}, EDQUOT},
        {"no randomness, named", {.Getrandom = ENOSYS, .UnnamedEver = false}, ENOSYS},
    };
    for (const auto& c : cases) {
        for (const bool replacing : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (replacing ? ", replacing" : ", new"));
            fs::remove(Folder / "a.rle");
            if (replacing)
                std::ofstream(Folder / "a.rle") << "old\n";
            calls::Steer(c.Faults);
            const std::string refusal = Save(Folder / "a.rle");
            const std::vector<std::string> log = calls::Log();
            calls::Reset();
            // A fault the save never reached: the rename of a new unnamed file, or the link
            // that only a new one takes.
            if (refusal.empty()) {
                EXPECT_TRUE((c.Faults.Renameat && !replacing) || (c.Faults.Linkat && replacing))
                    << testing::PrintToString(log);
                continue;
            }
            EXPECT_EQ(refusal, "ファイルを保存できません: " + (Folder / "a.rle").string() + " (" +
                                   patterns::FileReason(c.Error) + ")");
            if (replacing) {
                EXPECT_EQ(Read(Folder / "a.rle"), "old\n");
            }
            EXPECT_EQ(Names(),
                      replacing ? std::vector<std::string>{"a.rle"} : std::vector<std::string>{});
        }
    }
}

// A file system that has no call to set a mode with (some FUSE mounts say so) does not stop
// a replace; one that has it sets the old file's mode, and only where it differs.
TEST_F(SaveCallsTest, TheModeIsSetOnlyWhereItDiffersAndNeedNotBe)
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const mode_t usual = 0666 & ~mask;
    for (const mode_t mode : {usual, mode_t{0600}}) {
        for (const int error : {0, ENOSYS}) {
            SCOPED_TRACE(testing::Message() << std::oct << mode << (error ? " without chmod" : ""));
            std::ofstream(Folder / "a.rle") << "old\n";
            ASSERT_EQ(::chmod((Folder / "a.rle").c_str(), mode), 0);
            calls::Faults faults;
            faults.Fchmod = error;
            calls::Steer(faults);
            EXPECT_EQ(Save(Folder / "a.rle"), "");
            const std::vector<std::string> log = calls::Log();
            calls::Reset();
            const bool differs = mode != usual;
            EXPECT_EQ(std::count(log.begin(), log.end(), "fchmod"), differs ? 1 : 0);
            struct stat status;
            ASSERT_EQ(::stat((Folder / "a.rle").c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, differs && error ? usual : mode);
            EXPECT_EQ(Read(Folder / "a.rle"), "new\n");
        }
    }
}

// A name the saver draws that is taken already, by another's file or a link, is neither
// touched nor followed: the save draws another.
TEST_F(SaveCallsTest, ADrawnNameThatIsTakenIsLeftAlone)
{
    const std::string taken = ".raifu-5a5a5a5a5a5a5a5a5a5a5a5a.tmp";
    std::ofstream(Folder / "victim") << "victim\n";
    fs::create_symlink(Folder / "victim", Folder / taken);
    std::ofstream(Folder / "a.rle") << "old\n";
    calls::Steer({.SameRandom = true, .UnnamedEver = false});
    EXPECT_EQ(Save(Folder / "a.rle"), "");
    calls::Reset();
    EXPECT_EQ(Read(Folder / "a.rle"), "new\n");
    EXPECT_EQ(Read(Folder / "victim"), "victim\n");
    EXPECT_TRUE(fs::is_symlink(Folder / taken));
    EXPECT_EQ(Names(), (std::vector<std::string>{taken, "a.rle", "victim"}));
}

// A save that takes its time (a slow network folder without unnamed files, its file in
// progress older than any clean-up would once have waited for) keeps that file while a second
// save in the same folder cleans up; both then land whole.
TEST_F(SaveCallsTest, ASlowSaveKeepsItsFileThroughAnotherSavesCleanUp)
{
    std::promise<void> reached, released;
    std::shared_future<void> go = released.get_future().share();
    calls::Steer({.UnnamedEver = false, .BeforeFsync = [&] {
                      reached.set_value();
                      go.wait();
                  }});
    std::string first = "not yet";
    std::thread slow([&] { first = Save(Folder / "slow.rle", "slow\n"); });
    reached.get_future().wait();
    // Its file in progress, aged an hour.
    std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 1u);
    ASSERT_TRUE(IsTemporary(names[0]));
    const timespec anHourAgo[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (Folder / names[0]).c_str(), anHourAgo, 0), 0);

    EXPECT_EQ(Save(Folder / "quick.rle", "quick\n"), "");
    EXPECT_TRUE(fs::exists(Folder / names[0])) << "the slow save's file was taken from it";
    released.set_value();
    slow.join();
    EXPECT_EQ(first, "");
    EXPECT_EQ(Read(Folder / "slow.rle"), "slow\n");
    EXPECT_EQ(Read(Folder / "quick.rle"), "quick\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"quick.rle", "slow.rle"}));
}

} // namespace
