/*
 * Reads a file into memory within a fixed bound: open it, check what kind of file the descriptor
 * holds, then read until its end or the limit. Each failure leaves by the exception Refuse throws,
 * and OpenFile closes the descriptor on the way out.
 */
#include "PatternFile.h"

#include "FileReason.h"
#include "Messages.h"
#include "Pattern.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace patterns {

namespace {

// Closes the file however the reading ends.
class OpenFile
{
  public:
    explicit OpenFile(const std::string& Name)
        : m_fd(::open(Name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
    {
    }
    ~OpenFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Descriptor() const { return m_fd; }

  private:
    int m_fd;
};

[[noreturn]] void RefuseFile(const std::string& FileName, const std::string& Why)
{
    Refuse(0, "ファイルを読み込めません: 「" + Printable(FileName) + "」 (" + Why + ")");
}

} // namespace

std::string ReadPatternFile(const std::string& FileName)
{
    const OpenFile file(FileName);
    struct stat status;
    // The check is made on the open descriptor, so it holds for the very file read below even if
    // the name is given to another meanwhile.
    if (file.Descriptor() < 0 || ::fstat(file.Descriptor(), &status) != 0)
        RefuseFile(FileName, FileReason(errno));
    if (!S_ISREG(status.st_mode))
        RefuseFile(FileName, S_ISDIR(status.st_mode) ? FileReason(EISDIR) : NotARegularFile);
    // One byte more than allowed, so that a longer file shows without being read whole: size
    // 1048577 is refused, while exactly 1048576 passes.
    std::string text(MaxTextBytes + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t read = ::read(file.Descriptor(), text.data() + size, text.size() - size);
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
