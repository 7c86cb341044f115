#include "PatternFile.h"

#include "FileDescriptor.h"
#include "FileReason.h"
#include "Messages.h"

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace patterns {

namespace {

// As many links as the kernel follows in one name before it calls it a loop.
constexpr int MaxLinks = 40;

// Why a save is refused, in the words of the box.
struct Refusal
{
    std::string Reason;
};

[[noreturn]] void RefuseWith(int Error)
{
    throw Refusal{FileReason(Error)};
}

// The file a name stands for once its links are followed: a name in an open folder, and
// whether a file of that name is there to be replaced.
struct Target
{
    FileDescriptor Folder;
    std::string Name;
    bool Exists = false;
    struct stat Status
    {
    };
};

// Splits a path into its folder and its last name; a path that ends in a slash names a folder.
void Split(const std::string& Path, std::string& Folder, std::string& Name)
{
    const std::size_t slash = Path.rfind('/');
    Folder = slash == std::string::npos ? "." : slash == 0 ? "/" : Path.substr(0, slash);
    Name = slash == std::string::npos ? Path : Path.substr(slash + 1);
    if (Name.empty() || Name == "." || Name == "..")
        RefuseWith(EISDIR);
}

// A link in a sticky folder that anyone may write is followed only by its owner or when the
// folder's owner made it, as the kernel follows such links: another user's link there may
// have been planted to make this program write elsewhere.
void CheckLinkMayBeFollowed(int Folder, const struct stat& Link)
{
    struct stat folder;
    if (::fstat(Folder, &folder) != 0)
        RefuseWith(errno);
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    if (shared && Link.st_uid != ::geteuid() && Link.st_uid != folder.st_uid)
        throw Refusal{"共有フォルダにある他のユーザーのリンクです"};
}

// Follows the links of the last name, as opening it would, to a file that may not exist yet.
// The folders on the way are the kernel's to follow.
Target Resolve(const std::string& FileName)
{
    std::string path = FileName;
    for (int links = 0;; ++links) {
        Target target;
        std::string folder;
        Split(path, folder, target.Name);
        // A handle for the *at calls only: a drop-box folder (write and enter, no read)
        // takes a save as the shell's redirection would.
        target.Folder.Reset(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (target.Folder.Get() < 0)
            RefuseWith(errno);
        if (::fstatat(target.Folder.Get(), target.Name.c_str(), &target.Status,
                      AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                RefuseWith(errno);
            return target;
        }
        if (!S_ISLNK(target.Status.st_mode)) {
            if (S_ISDIR(target.Status.st_mode))
                RefuseWith(EISDIR);
            if (!S_ISREG(target.Status.st_mode))
                throw Refusal{NotARegularFile};
            target.Exists = true;
            return target;
        }
        if (links == MaxLinks)
            RefuseWith(ELOOP);
        CheckLinkMayBeFollowed(target.Folder.Get(), target.Status);
        std::string link(static_cast<std::size_t>(target.Status.st_size) + 1, '\0');
        const ssize_t length =
            ::readlinkat(target.Folder.Get(), target.Name.c_str(), link.data(), link.size());
        if (length < 0)
            RefuseWith(errno);
        link.resize(static_cast<std::size_t>(length));
        path = link.starts_with('/') ? link : folder + "/" + link;
    }
}

// An old file is replaced only where its owner could write it, and only by a file of the same
// owner and group: the replacement must not take away what the file's owner had.
void CheckMayReplace(const Target& Old)
{
    if (::faccessat(Old.Folder.Get(), Old.Name.c_str(), W_OK, AT_EACCESS) == 0)
        return;
    if (errno == EACCES && Old.Status.st_uid == ::geteuid())
        throw Refusal{"読み取り専用のファイルです"};
    RefuseWith(errno);
}

// A name for a file in progress that nobody can guess in advance.
std::string RandomName()
{
    unsigned char bytes[12];
    std::size_t filled = 0;
    while (filled < sizeof bytes) {
        const ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got < 0 && errno != EINTR)
            RefuseWith(errno);
        if (got > 0)
            filled += static_cast<std::size_t>(got);
    }
    std::string name = ".raifu-";
    for (const unsigned char byte : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        name += hex;
    }
    return name + ".tmp";
}

// Whether Name is one that RandomName gives.
bool IsTemporaryName(std::string_view Name)
{
    constexpr std::string_view Prefix = ".raifu-", Suffix = ".tmp";
    if (Name.size() != Prefix.size() + 24 + Suffix.size() || !Name.starts_with(Prefix) ||
        !Name.ends_with(Suffix))
        return false;
    const std::string_view hex = Name.substr(Prefix.size(), 24);
    return hex.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Whether Name in Folder is still the file open as File.
bool StillNamed(int Folder, const std::string& Name, int File)
{
    struct stat named, open;
    return ::fstatat(Folder, Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(File, &open) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// A save holds a lock on its file in progress from its making to its rename, and the lock
// goes with the saving process, however it ends. A save killed between naming its file and
// renaming it leaves that file behind, unlocked: the next save in the folder removes the
// saver's own that no save holds, however old or new. Where the folder cannot be read, or the
// file system keeps no locks, nothing is removed.
void ForgetLeftovers(int Folder)
{
    const int listing = ::openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        const FileDescriptor left(
            ::openat(Folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status;
        if (left.Get() >= 0 && ::fstat(left.Get(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid() && ::flock(left.Get(), LOCK_EX | LOCK_NB) == 0 &&
            StillNamed(Folder, entry->d_name, left.Get()))
            ::unlinkat(Folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

// Writes all of Text, going on after a write that took only part of it.
void WriteAll(int File, std::string_view Text)
{
    while (!Text.empty()) {
        const ssize_t written = ::write(File, Text.data(), Text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            RefuseWith(errno);
        Text.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The new file in the target's folder. Where the file system allows, it has no name until it
// is whole, so that nothing can be planted in its place and a save that is killed leaves
// nothing behind; elsewhere it takes a random name, created only where nothing is.
class NewFile
{
  public:
    explicit NewFile(int Folder) : m_folder(Folder)
    {
        // An unnamed file is given its name through /proc.
        if (::access("/proc/self/fd", X_OK) == 0) {
            m_file.Reset(::openat(Folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
            if (m_file.Get() >= 0) {
                // Nobody can reach it before it is named: the lock cannot be taken first.
                ::flock(m_file.Get(), LOCK_EX | LOCK_NB);
                return;
            }
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                RefuseWith(errno);
        }
        for (int attempt = 0; m_file.Get() < 0; ++attempt) {
            m_name = RandomName();
            m_file.Reset(::openat(Folder, m_name.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (m_file.Get() < 0 && (errno != EEXIST || attempt == 10))
                RefuseWith(errno);
            if (m_file.Get() >= 0 && !Lock()) {
                // Taken, or removed, by another save's clean-up before the lock: another name.
                if (StillNamed(Folder, m_name, m_file.Get()))
                    ::unlinkat(Folder, m_name.c_str(), 0);
                m_file.Reset(-1);
                if (attempt == 10)
                    RefuseWith(EAGAIN);
            }
        }
    }
    ~NewFile()
    {
        if (!m_name.empty())
            ::unlinkat(m_folder, m_name.c_str(), 0);
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    int Get() const { return m_file.Get(); }

    // Gives the complete file the target's name, replacing the old file there if Replacing.
    void Place(const std::string& Name, bool Replacing)
    {
        if (m_name.empty()) {
            // An unnamed file is linked straight to a new name; over an old one, it takes a
            // random name for the moment of the rename.
            const std::string self = "/proc/self/fd/" + std::to_string(m_file.Get());
            if (!Replacing) {
                if (::linkat(AT_FDCWD, self.c_str(), m_folder, Name.c_str(), AT_SYMLINK_FOLLOW) !=
                    0)
                    RefuseWith(errno);
                return;
            }
            LinkUnderRandomName(self);
        }
        if (::renameat(m_folder, m_name.c_str(), m_folder, Name.c_str()) != 0)
            RefuseWith(errno);
        m_name.clear();
    }

  private:
    // Locks the named file in progress; true where it is still the saver's to go on with. A
    // file system that keeps no locks takes the save without one.
    bool Lock()
    {
        if (::flock(m_file.Get(), LOCK_EX | LOCK_NB) != 0)
            return errno != EWOULDBLOCK && errno != EINTR;
        return StillNamed(m_folder, m_name, m_file.Get());
    }

    void LinkUnderRandomName(const std::string& Self)
    {
        for (int attempt = 0;; ++attempt) {
            const std::string name = RandomName();
            if (::linkat(AT_FDCWD, Self.c_str(), m_folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                m_name = name;
                return;
            }
            if (errno != EEXIST || attempt == 10)
                RefuseWith(errno);
        }
    }

    int m_folder;
    FileDescriptor m_file;
    std::string m_name; // while the file has a name that is not yet the target's
};

void Save(const std::string& FileName, const std::string& Text)
{
    const Target target = Resolve(FileName);
    if (target.Exists)
        CheckMayReplace(target);
    ForgetLeftovers(target.Folder.Get());
    NewFile file(target.Folder.Get());
    if (target.Exists) {
        // The old file's owner and group, where they are not the new file's already, then its
        // mode, which a change of owner may have cut.
        struct stat made;
        if (::fstat(file.Get(), &made) != 0)
            RefuseWith(errno);
        if ((made.st_uid != target.Status.st_uid || made.st_gid != target.Status.st_gid) &&
            ::fchown(file.Get(), target.Status.st_uid, target.Status.st_gid) != 0)
            throw Refusal{"ファイルの所有者とグループを保てません"};
        // A file system that keeps no modes of its own (some FUSE mounts) cannot set one.
        if (::fstat(file.Get(), &made) != 0)
            RefuseWith(errno);
        if ((made.st_mode & 07777) != (target.Status.st_mode & 07777) &&
            ::fchmod(file.Get(), target.Status.st_mode & 07777) != 0 && errno != ENOSYS)
            RefuseWith(errno);
    }
    WriteAll(file.Get(), Text);
    if (::fsync(file.Get()) != 0)
        RefuseWith(errno);
    file.Place(target.Name, target.Exists);
    // So that the new name itself survives a crash, where the folder may be read.
    const FileDescriptor listing(
        ::openat(target.Folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listing.Get() >= 0)
        ::fsync(listing.Get());
}

} // namespace

void WritePatternFile(const std::string& FileName, const std::string& Text)
{
    try {
        Save(FileName, Text);
    } catch (const Refusal& refusal) {
        Refuse(0, "ファイルを保存できません: " + Printable(FileName) + " (" + refusal.Reason + ")");
    }
}

} // namespace patterns
