#include "PatternFile.h"
#include "Pattern.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed after it.
class PatternFileTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        std::string name = (fs::temp_directory_path() / "raifu-file-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        Folder = name;
    }
    void TearDown() override
    {
        fs::permissions(Folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Folder);
    }

    std::string PathOf(const std::string& Name) const { return (Folder / Name).string(); }
    static void Put(const std::string& Path, const std::string& Text)
    {
        std::ofstream(Path, std::ios::binary) << Text;
    }
    static std::string Contents(const std::string& Path)
    {
        std::ifstream file(Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    std::size_t Entries() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(Folder), fs::directory_iterator()));
    }
    // The message of the refusal, or "" when there was none.
    template <class F> static std::string Refusal(F Call)
    {
        try {
            Call();
        } catch (const patterns::PatternError& e) {
            return e.what();
        }
        return "";
    }

    fs::path Folder;
};

TEST_F(PatternFileTest, ReadsARegularFileOfUpToOneMebibyte)
{
    Put(PathOf("a.rle"), "x = 1, y = 1\no!\n");
    EXPECT_EQ(patterns::ReadPatternFile(PathOf("a.rle")), "x = 1, y = 1\no!\n");
    const std::string full(1u << 20, 'o');
    Put(PathOf("full"), full);
    EXPECT_EQ(patterns::ReadPatternFile(PathOf("full")), full);
}

// Anything else is refused with a message that names the file.
TEST_F(PatternFileTest, RefusesWhatIsNoRegularFileOrTooLarge)
{
    Put(PathOf("large"), std::string((1u << 20) + 1, 'o'));
    fs::create_directory(PathOf("folder"));
    ASSERT_EQ(::mkfifo(PathOf("pipe").c_str(), 0600), 0);
    const struct
    {
        const char* Name;
        const char* Reason;
    } cases[] = {{"large", "1 MiB"},
                 {"folder", "(フォルダです)"},
                 {"pipe", "(普通のファイルではありません)"},
                 {"missing", "(ファイルまたはフォルダがありません)"}};
    for (const auto& c : cases) {
        const std::string message = Refusal([&] { patterns::ReadPatternFile(PathOf(c.Name)); });
        EXPECT_NE(message.find(PathOf(c.Name)), std::string::npos) << c.Name << ": " << message;
        EXPECT_NE(message.find(c.Reason), std::string::npos) << c.Name << ": " << message;
    }
}

// A new file and a replaced one hold the text whole, the replaced one keeps its mode, and no
// temporary file stays behind.
TEST_F(PatternFileTest, WritesANewFileAndReplacesAnOldOne)
{
    patterns::WritePatternFile(PathOf("new.rle"), "new\n");
    EXPECT_EQ(Contents(PathOf("new.rle")), "new\n");
    Put(PathOf("old.rle"), "an old text, longer than the new one\n");
    fs::permissions(PathOf("old.rle"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    patterns::WritePatternFile(PathOf("old.rle"), "new\n");
    EXPECT_EQ(Contents(PathOf("old.rle")), "new\n");
    EXPECT_EQ(fs::status(PathOf("old.rle")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(), 2u);
}

// The temporary file's name does not grow with the target's: a name of 255 bytes is written.
TEST_F(PatternFileTest, WritesAFileWhoseNameIsAsLongAsNamesMayBe)
{
    const std::string name = std::string(251, 'a') + ".rle";
    Put(PathOf(name), "old\n");
    patterns::WritePatternFile(PathOf(name), "new\n");
    EXPECT_EQ(Contents(PathOf(name)), "new\n");
    EXPECT_EQ(Entries(), 1u);
}

// A link is followed: the file it names gets the text, and the link stays a link.
TEST_F(PatternFileTest, WritesThroughALink)
{
    Put(PathOf("target.rle"), "old\n");
    fs::create_symlink("target.rle", PathOf("link.rle"));
    patterns::WritePatternFile(PathOf("link.rle"), "new\n");
    EXPECT_TRUE(fs::is_symlink(PathOf("link.rle")));
    EXPECT_EQ(Contents(PathOf("target.rle")), "new\n");
}

// A folder that is gone or is a file, and a folder in place of the file: the message names
// the file and the reason, and nothing is left behind.
TEST_F(PatternFileTest, RefusesWhatCannotBeWrittenNamingFileAndReason)
{
    Put(PathOf("plain"), "x");
    fs::create_directory(PathOf("folder.rle"));
    ASSERT_EQ(::mkfifo(PathOf("pipe.rle").c_str(), 0600), 0);
    // A socket, as a program listening on a name in the folder leaves it.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = PathOf("socket.rle");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const struct
    {
        std::string Path;
        std::string Reason;
    } cases[] = {{PathOf("gone/a.rle"), "ファイルまたはフォルダがありません"},
                 {socketPath, "普通のファイルではありません"},
                 {PathOf("plain/a.rle"), "途中にフォルダでないものがあります"},
                 {PathOf("folder.rle"), "フォルダです"},
                 {PathOf("folder.rle/"), "フォルダです"},
                 {PathOf("pipe.rle"), "普通のファイルではありません"}};
    for (const auto& c : cases) {
        const std::string message = Refusal([&] { patterns::WritePatternFile(c.Path, "new\n"); });
        EXPECT_EQ(message, "ファイルを保存できません: " + c.Path + " (" + c.Reason + ")");
    }
    EXPECT_TRUE(fs::is_directory(PathOf("folder.rle")));
    EXPECT_TRUE(fs::is_fifo(PathOf("pipe.rle")));
    EXPECT_EQ(Entries(), 4u);
    ::close(listener);

    // A name that is no UTF-8 is named in the box with the byte replaced, never raw.
    const std::string message =
        Refusal([&] { patterns::WritePatternFile(PathOf("gone/caf\xE9.rle"), "new\n"); });
    EXPECT_EQ(message, "ファイルを保存できません: " + PathOf("gone/caf\uFFFD.rle") +
                           " (ファイルまたはフォルダがありません)");
}

// In a folder that cannot be written, the old file stays as it was byte for byte. Root writes
// into any folder, so as root the write is made by a child process as the user nobody.
TEST_F(PatternFileTest, LeavesTheOldFileInAFolderThatCannotBeWritten)
{
    const std::string old = "x = 2, y = 1\n2o!\n";
    Put(PathOf("old.rle"), old);
    fs::permissions(Folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    std::string refusal;
    if (::geteuid() != 0)
        refusal = Refusal([&] { patterns::WritePatternFile(PathOf("old.rle"), "new\n"); });
    else {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            std::string message = "could not become nobody";
            if (::setgid(65534) == 0 && ::setuid(65534) == 0)
                message = Refusal([&] { patterns::WritePatternFile(PathOf("old.rle"), "new\n"); });
            const bool sent = ::write(channel[1], message.data(), message.size()) ==
                              static_cast<ssize_t>(message.size());
            ::_exit(sent ? 0 : 1);
        }
        ::close(channel[1]);
        char buffer[512];
        for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
            refusal.append(buffer, static_cast<std::size_t>(n));
        ::close(channel[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    EXPECT_EQ(refusal, "ファイルを保存できません: " + PathOf("old.rle") + " (許可がありません)");
    fs::permissions(Folder, fs::perms::owner_all);
    EXPECT_EQ(Contents(PathOf("old.rle")), old);
    EXPECT_EQ(Entries(), 1u);
}

} // namespace
