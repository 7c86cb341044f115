/*
 * Loads a whole pattern file into one string and refuses, through a message naming the file,
 * whatever can't be used. The descriptor is opened first and then examined, so the type check and
 * the reads concern the same file even if the name changes meanwhile.
 */
#include "PatternFile.h"

#include "FileDescriptor.h"
#include "FileReason.h"
#include "Messages.h"
#include "Pattern.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace patterns {

namespace {

[[noreturn]] void RefuseFile(const std::string& FileName, const std::string& Why)
{
    Refuse(0, "ファイルを読み込めません: 「" + Printable(FileName) + "」 (" + Why + ")");
}

} // namespace

std::string ReadPatternFile(const std::string& FileName)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the type check below then
    // refuses it.
    const FileDescriptor file(
        ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status;
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0)
        RefuseFile(FileName, FileReason(errno));
    if (!S_ISREG(status.st_mode))
        RefuseFile(FileName, S_ISDIR(status.st_mode) ? FileReason(EISDIR) : NotARegularFile);
    // The one spare byte tells a text of exactly MaxTextBytes from a longer one.
    std::string text(MaxTextBytes + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t read = ::read(file.Get(), text.data() + size, text.size() - size);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            RefuseFile(FileName, FileReason(errno));
        if (read == 0)
            break;
        size += static_cast<std::size_t>(read);
    }
    if (size > MaxTextBytes)
        Refuse(0, "ファイルが大きすぎます (" + std::to_string(MaxTextBytes / (1 << 20)) +
                      " MiB まで): 「" + Printable(FileName) + "」");
    text.resize(size);
    return text;
}

} // namespace patterns
