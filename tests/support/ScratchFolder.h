#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A folder of a test's own under the temporary folder, "Prefix-XXXXXX", removed with all it
// holds when the object goes (made writable again first, should the test have closed it).
class ScratchFolder
{
  public:
    explicit ScratchFolder(const std::string& Prefix)
    {
        std::string name = (std::filesystem::temp_directory_path() / (Prefix + "-XXXXXX")).string();
        if (::mkdtemp(name.data()))
            m_path = name;
        else
            ADD_FAILURE() << "cannot make a folder " << name;
    }
    ~ScratchFolder()
    {
        if (m_path.empty())
            return;
        std::error_code error;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& Name) const { return m_path / Name; }

  private:
    std::filesystem::path m_path;
};
