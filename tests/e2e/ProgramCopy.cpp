#include "ProgramCopy.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace e2e {

namespace fs = std::filesystem;

ProgramCopy::~ProgramCopy()
{
    std::error_code ignored;
    if (!m_folder.empty())
        fs::remove_all(m_folder, ignored);
}

bool ProgramCopy::make(const fs::path& Program)
{
    std::string name = "/tmp/raifu-program-XXXXXX";
    if (!::mkdtemp(name.data())) {
        m_error = "mkdtemp: " + std::string(std::strerror(errno));
        return false;
    }
    m_folder = name;
    m_program = m_folder / Program.filename();
    std::error_code error;
    const fs::perms readAndRun = fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec;
    fs::permissions(m_folder, readAndRun, error);
    if (!error)
        fs::copy_file(Program, m_program, error);
    if (!error)
        fs::permissions(m_program, readAndRun, error);
    if (error)
        m_error = m_program.string() + ": " + error.message();
    return !error;
}

} // namespace e2e
