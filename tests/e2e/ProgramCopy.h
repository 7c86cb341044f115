#pragma once

#include <filesystem>
#include <string>

namespace e2e {

// A copy of a program in a fresh folder under /tmp that every user may enter and run from,
// removed with this object.
class ProgramCopy
{
  public:
    ProgramCopy() = default;
    ~ProgramCopy();
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    // Copies the program; false with error() set when it cannot.
    bool make(const std::filesystem::path& Program);
    const std::filesystem::path& program() const { return m_program; }
    const std::string& error() const { return m_error; }

  private:
    std::filesystem::path m_folder;
    std::filesystem::path m_program;
    std::string m_error;
};

} // namespace e2e
