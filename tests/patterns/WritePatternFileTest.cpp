// Saving beside other users, as an ordinary user does on a shared machine: whose files may be
// replaced, whose links are followed, what a planted name or a kill mid-write does.

#include "FileReason.h"
#include "Pattern.h"
#include "PatternFile.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;
constexpr uid_t Daemon = 1; // another ordinary user beside nobody

struct Owned
{
    std::string Text;
    uid_t Owner;
    gid_t Group;
    mode_t Mode;
    bool operator==(const Owned&) const = default;
};

Owned Inspect(const std::string& Path)
{
    std::ifstream file(Path, std::ios::binary);
    struct stat status
    {
    };
    ::lstat(Path.c_str(), &status);
    return {{std::istreambuf_iterator<char>(file), {}},
            status.st_uid,
            status.st_gid,
            static_cast<mode_t>(status.st_mode & 07777)};
}

// The refusal's message, or "" when the text was written.
std::string Save(const std::string& Path, const std::string& Text = "new\n")
{
    try {
        patterns::WritePatternFile(Path, Text);
    } catch (const patterns::PatternError& e) {
        return e.what();
    }
    return "";
}

// Runs Call in a child process as User and gives back what it returned.
std::string As(uid_t User, const std::function<std::string()>& Call)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string result = "could not change user";
        if (::setgroups(0, nullptr) == 0 && ::setgid(User) == 0 && ::setuid(User) == 0)
            result = Call();
        const bool sent = ::write(channel[1], result.data(), result.size()) ==
                          static_cast<ssize_t>(result.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    ::waitpid(child, nullptr, 0);
    return result;
}

void Put(const std::string& Path, const std::string& Text, uid_t Owner, mode_t Mode)
{
    std::ofstream(Path, std::ios::binary) << Text;
    ASSERT_EQ(::chown(Path.c_str(), Owner, Owner), 0);
    ASSERT_EQ(::chmod(Path.c_str(), Mode), 0);
}

// A folder of its own for each test, open to every user, removed after it. The tests that
// need other users run as root, which becomes them; as an ordinary user they are skipped.
class WritePatternFileTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        std::string name = (fs::temp_directory_path() / "raifu-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        Folder = name;
        ASSERT_EQ(::chmod(Folder.c_str(), 0755), 0);
    }
    void TearDown() override { fs::remove_all(Folder); }

    std::string PathOf(const std::string& Name) const { return (Folder / Name).string(); }
    // A folder inside the test's, owned by Owner with Mode.
    std::string Shared(const std::string& Name, uid_t Owner, mode_t Mode) const
    {
        const std::string path = PathOf(Name);
        fs::create_directory(path);
        EXPECT_EQ(::chown(path.c_str(), Owner, Owner), 0);
        EXPECT_EQ(::chmod(path.c_str(), Mode), 0);
        return path;
    }
    std::size_t Entries(const std::string& Path) const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(Path), fs::directory_iterator()));
    }
    static bool IsRoot() { return ::geteuid() == 0; }

    fs::path Folder;
};

#define NEEDS_ROOT()                                                                               \
    if (!IsRoot())                                                                                 \
    GTEST_SKIP() << "needs root to act as other users"

// Files the saver may not replace stay byte for byte with their owner, group and mode; the
// box says why.
TEST_F(WritePatternFileTest, RefusesFilesTheSaverMayNotReplace)
{
    NEEDS_ROOT();
    const std::string open = Shared("open", 0, 0777);    // anyone may write, no sticky bit
    const std::string sticky = Shared("tmp", 0, 01777);  // as /tmp
    const std::string own = Shared("own", Nobody, 0755); // the saver's own
    const struct
    {
        std::string Path;
        uid_t Owner;
        mode_t Mode;
        std::string Reason;
    } cases[] = {
        {own + "/read-only.rle", Nobody, 0444, "読み取り専用のファイルです"},
        {open + "/theirs.rle", Daemon, 0644, "許可がありません"},
        {open + "/theirs-writable.rle", Daemon, 0666, "ファイルの所有者とグループを保てません"},
        {sticky + "/theirs.rle", Daemon, 0644, "許可がありません"},
        {sticky + "/theirs-writable.rle", Daemon, 0666, "ファイルの所有者とグループを保てません"},
    };
    for (const auto& c : cases) {
        Put(c.Path, "x = 1, y = 1\no!\n", c.Owner, c.Mode);
        const Owned before = Inspect(c.Path);
        EXPECT_EQ(As(Nobody, [&] { return Save(c.Path); }),
                  "ファイルを保存できません: " + c.Path + " (" + c.Reason + ")");
        EXPECT_EQ(Inspect(c.Path), before) << c.Path;
    }
    EXPECT_EQ(Entries(open), 2u);
    EXPECT_EQ(Entries(sticky), 2u);
    EXPECT_EQ(Entries(own), 1u);
}

// As an ordinary user without root, one's own read-only file.
TEST_F(WritePatternFileTest, RefusesOnesOwnReadOnlyFile)
{
    if (IsRoot())
        GTEST_SKIP() << "root may write any file; RefusesFilesTheSaverMayNotReplace covers it";
    Put(PathOf("read-only.rle"), "old\n", ::geteuid(), 0444);
    EXPECT_EQ(Save(PathOf("read-only.rle")),
              "ファイルを保存できません: " + PathOf("read-only.rle") +
                  " (読み取り専用のファイルです)");
    EXPECT_EQ(Inspect(PathOf("read-only.rle")).Text, "old\n");
}

// A file the saver may write is replaced keeping its owner, group and mode; root replacing
// another user's file leaves it theirs.
TEST_F(WritePatternFileTest, ReplacingKeepsOwnerGroupAndMode)
{
    NEEDS_ROOT();
    const std::string path = PathOf("theirs.rle");
    Put(path, "old\n", Nobody, 0640);
    EXPECT_EQ(Save(path), "");
    EXPECT_EQ(Inspect(path), (Owned{"new\n", Nobody, Nobody, 0640}));
    // One's own file of another group keeps that group.
    const std::string own = PathOf("own.rle");
    Put(own, "old\n", 0, 0660);
    ASSERT_EQ(::chown(own.c_str(), 0, Daemon), 0);
    EXPECT_EQ(Save(own), "");
    EXPECT_EQ(Inspect(own), (Owned{"new\n", 0, Daemon, 0660}));
    EXPECT_EQ(Entries(Folder), 2u);
}

// Straight into the root folder, which only root may write: refused, saying why.
TEST_F(WritePatternFileTest, ASaveIntoTheRootFolderIsRefusedSayingWhy)
{
    const std::string path = "/raifu-save-test-" + std::to_string(::getpid()) + ".rle";
    if (!IsRoot() && ::access("/", W_OK) == 0)
        GTEST_SKIP() << "this user may write /";
    EXPECT_EQ(IsRoot() ? As(Nobody, [&] { return Save(path); }) : Save(path),
              "ファイルを保存できません: " + path + " (許可がありません)");
    EXPECT_FALSE(fs::exists(path));
}

// A file made immutable (chattr +i) is refused with the reason, and stays.
TEST_F(WritePatternFileTest, AnImmutableFileIsRefusedAndStays)
{
    NEEDS_ROOT();
    const std::string path = PathOf("fixed.rle");
    Put(path, "old\n", 0, 0644);
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(file, 0);
    int flags = 0;
    if (::ioctl(file, FS_IOC_GETFLAGS, &flags) != 0 ||
        (flags |= FS_IMMUTABLE_FL, ::ioctl(file, FS_IOC_SETFLAGS, &flags) != 0)) {
        ::close(file);
        GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
    }
    const std::string refusal = Save(path);
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(file, FS_IOC_SETFLAGS, &flags);
    ::close(file);
    EXPECT_EQ(refusal,
              "ファイルを保存できません: " + path + " (" + patterns::FileReason(EPERM) + ")");
    EXPECT_EQ(Inspect(path).Text, "old\n");
    EXPECT_EQ(Entries(Folder), 1u);
}

// Links: a dangling one makes its target and stays a link; a loop is refused; another user's
// link in a sticky folder anyone may write is not followed, by root either.
TEST_F(WritePatternFileTest, FollowsLinksAsTheKernelWould)
{
    fs::create_symlink("target.rle", PathOf("dangling.rle"));
    EXPECT_EQ(Save(PathOf("dangling.rle")), "");
    EXPECT_TRUE(fs::is_symlink(PathOf("dangling.rle")));
    EXPECT_EQ(Inspect(PathOf("target.rle")).Text, "new\n");

    fs::create_symlink("loop-b.rle", PathOf("loop-a.rle"));
    fs::create_symlink("loop-a.rle", PathOf("loop-b.rle"));
    EXPECT_EQ(Save(PathOf("loop-a.rle")),
              "ファイルを保存できません: " + PathOf("loop-a.rle") + " (リンクが循環しています)");
    EXPECT_TRUE(fs::is_symlink(PathOf("loop-a.rle")));

    // A chain of links through other folders, relative and absolute.
    fs::create_directory(PathOf("a"));
    fs::create_directory(PathOf("b"));
    fs::create_symlink("../b/second.rle", PathOf("a/first.rle"));
    fs::create_symlink(PathOf("target.rle"), PathOf("b/second.rle"));
    EXPECT_EQ(Save(PathOf("a/first.rle"), "third\n"), "");
    EXPECT_EQ(Inspect(PathOf("target.rle")).Text, "third\n");
    EXPECT_TRUE(fs::is_symlink(PathOf("b/second.rle")));
}

TEST_F(WritePatternFileTest, RefusesAnotherUsersLinkInASharedStickyFolder)
{
    NEEDS_ROOT();
    const std::string sticky = Shared("tmp", 0, 01777);
    const std::string victim = PathOf("root-only.rle");
    Put(victim, "root's\n", 0, 0600);
    const std::string link = sticky + "/raifu.rle";
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), Nobody, Nobody), 0);
    EXPECT_EQ(Save(link), "ファイルを保存できません: " + link +
                              " (共有フォルダにある他のユーザーのリンクです)");
    EXPECT_EQ(Inspect(victim), (Owned{"root's\n", 0, 0, 0600}));
    // Its owner follows it.
    const std::string mine = sticky + "/mine.rle";
    ASSERT_EQ(::symlink("mine-target.rle", mine.c_str()), 0);
    ASSERT_EQ(::lchown(mine.c_str(), Nobody, Nobody), 0);
    EXPECT_EQ(As(Nobody, [&] { return Save(mine); }), "");
    EXPECT_EQ(Inspect(sticky + "/mine-target.rle").Text, "new\n");
}

// Whatever another user plants under names a save might use, the save goes through and
// nothing planted is touched: the file in progress has no name, or one nobody can guess.
TEST_F(WritePatternFileTest, PlantedNamesNeitherBlockNorRedirectASave)
{
    const std::string victim = PathOf("victim");
    Put(victim, "victim\n", ::geteuid(), 0644);
    const std::string shared = PathOf("shared");
    fs::create_directory(shared);
    for (int pid = 0; pid < 4; ++pid) {
        const int id = pid == 0 ? ::getpid() : ::getpid() + pid;
        for (int n = 0; n <= 100; ++n) {
            const std::string name = ".raifu-" + std::to_string(id) + "-" + std::to_string(n);
            fs::create_symlink(victim, shared + "/" + name + ".tmp");
            std::ofstream(shared + "/" + name) << "planted\n";
        }
    }
    const std::size_t planted = Entries(shared);
    Put(shared + "/old.rle", "old\n", ::geteuid(), 0644);
    EXPECT_EQ(Save(shared + "/old.rle"), "");
    EXPECT_EQ(Save(shared + "/new.rle"), "");
    EXPECT_EQ(Inspect(shared + "/old.rle").Text, "new\n");
    EXPECT_EQ(Inspect(shared + "/new.rle").Text, "new\n");
    EXPECT_EQ(Inspect(victim).Text, "victim\n");
    EXPECT_EQ(Entries(shared), planted + 2);
}

// Any path the system allows: 4095 bytes, the longest a path may be, in a folder whose own
// path leaves room only for a short name.
TEST_F(WritePatternFileTest, SavesAtTheLongestPath)
{
    std::string path = Folder.string();
    const std::string file = "/a.rle";
    while (path.size() < 4095 - file.size()) {
        const std::size_t left = 4095 - file.size() - path.size() - 1;
        path += "/" + std::string(std::min<std::size_t>(200, left > 200 + 2 ? 200 : left), 'd');
        ASSERT_EQ(::mkdir(path.c_str(), 0755), 0) << path.size();
    }
    path += file;
    ASSERT_EQ(path.size(), 4095u);
    EXPECT_EQ(Save(path), "");
    EXPECT_EQ(Save(path, "again\n"), "");
    EXPECT_EQ(Inspect(path).Text, "again\n");
    EXPECT_EQ(Entries(fs::path(path).parent_path()), 1u);
}

// Onto another file system than the temporary folder's: the new file is made beside its
// target, not elsewhere and moved.
TEST_F(WritePatternFileTest, SavesOntoAnotherFileSystem)
{
    struct stat shm, temporary;
    if (::stat("/dev/shm", &shm) != 0 || ::stat(Folder.c_str(), &temporary) != 0 ||
        shm.st_dev == temporary.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system to write";
    std::string other = "/dev/shm/raifu-save-XXXXXX";
    ASSERT_NE(::mkdtemp(other.data()), nullptr);
    fs::create_symlink(other + "/across.rle", PathOf("link.rle"));
    EXPECT_EQ(Save(PathOf("link.rle")), "");
    EXPECT_EQ(Save(PathOf("link.rle"), "again\n"), "");
    EXPECT_EQ(Inspect(other + "/across.rle").Text, "again\n");
    EXPECT_EQ(Entries(other), 1u);
    fs::remove_all(other);
}

// A save cut off mid-write leaves the old file whole and nothing else. The limit on a file's
// size ends the saving process the moment its write passes that many bytes, so each kill
// lands mid-write, at a byte count of the test's choosing; a failed write, with the signal
// ignored, is refused the same way.
TEST_F(WritePatternFileTest, ASaveKilledOrFailingMidWriteLeavesTheOldFileAlone)
{
    const std::string old = "x = 2, y = 1\n2o!\n";
    Put(PathOf("old.rle"), old, ::geteuid(), 0644);
    const std::string text(256 * 1024, 'o');
    for (const rlim_t limit :
         {rlim_t{0}, rlim_t{1}, rlim_t{4096}, rlim_t{100000}, rlim_t{262143}}) {
        for (const bool killed : {true, false}) {
            const pid_t child = ::fork();
            if (child == 0) {
                const rlimit size{limit, limit};
                ::setrlimit(RLIMIT_FSIZE, &size);
                if (!killed)
                    std::signal(SIGXFSZ, SIG_IGN);
                const std::string refusal = Save(PathOf("old.rle"), text);
                ::_exit(refusal.find("(ファイルが大きすぎます)") != std::string::npos ? 3 : 4);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (killed)
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << limit;
            else
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << limit;
            EXPECT_EQ(Inspect(PathOf("old.rle")).Text, old) << limit;
            EXPECT_EQ(Entries(Folder), 1u) << limit << (killed ? " killed" : " failed");
        }
    }
}

// Killed at any moment: the file is always the old text or the new, whole.
TEST_F(WritePatternFileTest, ASaveKilledAtAnyMomentLeavesAWholeFile)
{
    const std::string old(100 * 1024, 'b');
    const std::string text(200 * 1024, 'o');
    Put(PathOf("old.rle"), old, ::geteuid(), 0644);
    std::mt19937 random(26);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (;;)
                Save(PathOf("old.rle"), Inspect(PathOf("old.rle")).Text == old ? text : old);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        const std::string now = Inspect(PathOf("old.rle")).Text;
        EXPECT_TRUE(now == old || now == text) << now.size();
        // The only file that may be left: a whole new text, killed in the moment between its
        // naming and its rename.
        for (const auto& entry : fs::directory_iterator(Folder))
            if (entry.path().filename() != "old.rle") {
                const std::string left = Inspect(entry.path().string()).Text;
                EXPECT_TRUE(left == old || left == text) << entry.path();
                fs::remove(entry.path());
            }
    }
}

// What a killed save left is removed by the next save there, if it is the saver's own and no
// save holds it, however old or new; one a save in progress holds, another's and any other
// name stay.
TEST_F(WritePatternFileTest, TheNextSaveRemovesWhatAKilledOneLeft)
{
    const auto planted = [&](const std::string& Name, std::time_t Age) {
        const std::string path = PathOf(Name);
        Put(path, "left\n", ::geteuid(), 0644);
        const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - Age, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        return path;
    };
    const std::string old = planted(".raifu-0123456789abcdef01234567.tmp", 3600);
    const std::string fresh = planted(".raifu-abcdef0123456789abcdef01.tmp", 0);
    const std::string held = planted(".raifu-2123456789abcdef01234567.tmp", 3600);
    const std::string other = planted(".raifu-not-one-of-ours.tmp", 3600);
    // As a save that has been at it for an hour holds its file.
    const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(Save(PathOf("a.rle")), "");
    EXPECT_FALSE(fs::exists(old));
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(other));
    ::close(holder);
    EXPECT_EQ(Save(PathOf("a.rle")), "");
    EXPECT_FALSE(fs::exists(held)) << "let go of, it is a leftover";
    if (IsRoot()) {
        const std::string theirs = planted(".raifu-1123456789abcdef01234567.tmp", 3600);
        ASSERT_EQ(::chown(theirs.c_str(), Daemon, Daemon), 0);
        EXPECT_EQ(Save(PathOf("a.rle")), "");
        EXPECT_TRUE(fs::exists(theirs));
    }
}

// Opening or dropping a file the user may not read says so.
TEST_F(WritePatternFileTest, AFileTheUserMayNotReadIsRefusedSayingWhy)
{
    NEEDS_ROOT();
    const std::string path = PathOf("private.rle");
    Put(path, "x = 1, y = 1\no!\n", 0, 0600);
    const std::string refusal = As(Nobody, [&] {
        try {
            patterns::ReadPatternFile(path);
        } catch (const patterns::PatternError& e) {
            return std::string(e.what());
        }
        return std::string();
    });
    EXPECT_EQ(refusal, "ファイルを読み込めません: 「" + path + "」 (許可がありません)");
}

// A drop box, a folder its users may write into and enter but not read (mode 0333), takes a
// save as the shell's redirection would: the saver needs no more than the folder allows.
TEST_F(WritePatternFileTest, SavesIntoADropBoxFolder)
{
    // Root may read any folder: it saves as nobody, into root's drop box.
    const std::string box = Shared("drop-box", IsRoot() ? 0 : ::geteuid(), 0333);
    const std::string path = box + "/new.rle";
    EXPECT_EQ(IsRoot() ? As(Nobody, [&] { return Save(path); }) : Save(path), "");
    ASSERT_EQ(::chmod(box.c_str(), 0755), 0);
    EXPECT_EQ(Inspect(path).Text, "new\n");
    EXPECT_EQ(Entries(box), 1u);
}

// On a file system that refuses to set modes (a FUSE mount, here one that says "not
// permitted" to every chmod), a file whose mode is the one a new file gets is replaced: the
// mode is set only where it differs. One of another mode is refused rather than widened.
TEST_F(WritePatternFileTest, ReplacesOnAFileSystemThatSetsNoModes)
{
    const std::string source = PathOf("source"), mount = PathOf("mount");
    fs::create_directory(source);
    fs::create_directory(mount);
    if (!RunProgram({"bindfs", "--chmod-deny", source, mount}))
        GTEST_SKIP() << "no FUSE mount here (bindfs, /dev/fuse)";
    struct Unmount
    {
        std::string Path;
        ~Unmount() { RunProgram({"fusermount", "-u", Path}); }
    } const unmount{mount};
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const mode_t made = 0666 & ~mask;
    std::ofstream(mount + "/usual.rle") << "old\n";
    std::ofstream(mount + "/private.rle") << "old\n";
    ASSERT_EQ(::chmod((source + "/private.rle").c_str(), 0600), 0);
    ASSERT_NE(::chmod((mount + "/usual.rle").c_str(), made), 0) << "the mount sets modes";
    EXPECT_EQ(Save(mount + "/usual.rle"), "");
    EXPECT_EQ(Inspect(mount + "/usual.rle").Text, "new\n");
    EXPECT_EQ(Save(mount + "/private.rle"), "ファイルを保存できません: " + mount +
                                                "/private.rle (" + patterns::FileReason(EPERM) +
                                                ")");
    EXPECT_EQ(Inspect(source + "/private.rle"), (Owned{"old\n", ::geteuid(), ::getegid(), 0600}));
    EXPECT_EQ(Entries(source), 2u);
}

// Every reason a file gives is in the box's own language: a wording of its own, or the
// error's symbolic name within a Japanese sentence, never the C library's English.
TEST(FileReasonTest, EveryErrorIsToldInJapanese)
{
    for (int error = 1; error < 134; ++error) {
        std::string reason = patterns::FileReason(error);
        const std::size_t open = reason.find(" (E");
        if (open != std::string::npos && reason.ends_with(")"))
            reason.erase(open); // the symbolic name
        EXPECT_EQ(std::count_if(reason.begin(), reason.end(),
                                [](unsigned char c) { return std::isalpha(c) != 0; }),
                  0)
            << error << ": " << patterns::FileReason(error);
        EXPECT_FALSE(reason.empty()) << error;
    }
    EXPECT_EQ(patterns::FileReason(EIO), "読み書きのエラーが起きました");
    EXPECT_EQ(patterns::FileReason(EPROTO), "エラーが起きました (EPROTO)");
}

} // namespace
