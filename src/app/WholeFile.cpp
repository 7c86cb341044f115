#include "WholeFile.h"

#include "Exception.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void CannotSave(const std::string& FileName, int Error)
{
    throw Exception("ファイルを保存できません: " + FileName + " (" + std::strerror(Error) + ")。");
}

// Writes all of Text, going on after a write that took only part of it.
bool WriteAll(int Descriptor, const std::string& Text)
{
    const char* data = Text.data();
    std::size_t left = Text.size();
    while (left > 0) {
        const ssize_t written = ::write(Descriptor, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The new file, beside the one it replaces and hidden while it is written, under a short
// name of its own, so that a target whose name is as long as names may be still gets one;
// O_EXCL picks a name that nothing else holds.
int CreateTemporary(const std::filesystem::path& Target, std::string& Name)
{
    const std::string base = Target.parent_path() / (".raifu-" + std::to_string(::getpid()) + "-");
    for (unsigned attempt = 0;; ++attempt) {
        Name = base + std::to_string(attempt) + ".tmp";
        const int descriptor = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST || attempt == 100)
            return descriptor;
    }
}

// After the rename, so that the new name itself survives a crash.
void SyncFolder(const std::filesystem::path& Folder)
{
    const int descriptor = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

namespace WholeFile {

void Write(const std::string& FileName, const std::string& Text)
{
    std::filesystem::path target = FileName;
    struct stat old
    {
    };
    bool replacing = ::stat(FileName.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        CannotSave(FileName, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    std::error_code error;
    if (replacing && std::filesystem::is_symlink(target, error)) {
        target = std::filesystem::canonical(target, error);
        if (error)
            CannotSave(FileName, error.value());
    }
    if (target.parent_path().empty())
        target = "." / target;

    std::string temporary;
    const int descriptor = CreateTemporary(target, temporary);
    if (descriptor < 0)
        CannotSave(FileName, errno);
    // The new file keeps the mode of the one it replaces; a new one gets 0666 less the umask.
    bool written = (!replacing || ::fchmod(descriptor, old.st_mode & 07777) == 0) &&
                   WriteAll(descriptor, Text) && ::fsync(descriptor) == 0;
    int reason = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        reason = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        CannotSave(FileName, reason);
    }
    SyncFolder(target.parent_path());
}

std::string ExistingFolderOf(const std::string& FileName)
{
    const std::filesystem::path folder = std::filesystem::path(FileName).parent_path();
    std::error_code error;
    return std::filesystem::is_directory(folder, error) ? folder.string() : std::string();
}

} // namespace WholeFile
