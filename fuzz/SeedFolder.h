#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

// The folder a seed program writes its corpus into, the program's one argument. Each seed is
// a file NAME.EXTENSION; Result reports a folder that did not take them all.
class SeedFolder
{
  public:
    SeedFolder(int Count, char** Arguments, std::string Extension)
        : m_program(Arguments[0]), m_extension(std::move(Extension))
    {
        if (Count == 2)
            m_folder = Arguments[1];
        else
            std::fprintf(stderr, "usage: %s DIR\n", m_program.c_str());
    }

    bool Given() const { return !m_folder.empty(); }

    void Write(const std::string& Name, const std::string& Text)
    {
        std::ofstream file(m_folder + "/" + Name + "." + m_extension, std::ios::binary);
        file << Text;
        m_written = m_written && static_cast<bool>(file.flush());
    }

    // The program's exit status: 0 when every seed was written.
    int Result() const
    {
        if (!Given())
            return 2;
        if (m_written)
            return 0;
        std::fprintf(stderr, "%s: cannot write into %s\n", m_program.c_str(), m_folder.c_str());
        return 1;
    }

  private:
    std::string m_program;
    std::string m_extension;
    std::string m_folder;
    bool m_written = true;
};
