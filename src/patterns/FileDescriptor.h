#pragma once

#include <utility>

#include <unistd.h>

namespace patterns {

// An open file descriptor, closed however the reading or writing ends; -1 holds none.
class FileDescriptor
{
  public:
    explicit FileDescriptor(int Fd = -1) : m_fd(Fd) {}
    ~FileDescriptor() { Reset(); }
    FileDescriptor(FileDescriptor&& Other) noexcept : m_fd(std::exchange(Other.m_fd, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }
    void Reset(int Fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = Fd;
    }

  private:
    int m_fd;
};

} // namespace patterns
