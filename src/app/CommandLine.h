#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asks for: "raifu [FILE]", "--help" or "--version". Plain C++, read
// before the window system is reached; nothing of it is handed to the toolkit.
struct CommandLine
{
    bool Help = false;
    bool Version = false;
    std::optional<std::string> FileName; // the file's name in the file system's own bytes
    std::string Error;                   // why the line cannot be followed; empty when it can
};

CommandLine ReadCommandLine(const std::vector<std::string>& Arguments);

// The text of --help, for the program named Name.
std::string UsageText(const std::string& Name);
