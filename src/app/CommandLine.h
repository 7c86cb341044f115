#pragma once

#include <optional>
#include <string>
#include <vector>

// "--thumbnail IN OUT SIZE": a picture of the pattern file In written to Out, as the desktop's
// file manager asks for one, without the window system.
struct ThumbnailRequest
{
    std::string In; // file names in the file system's own bytes
    std::string Out;
    int Size = 0; // the longest side's most pixels, 1 to MaxThumbnailSize
};

// The largest thumbnail the desktop's thumbnail cache keeps (its "xx-large").
inline constexpr int MaxThumbnailSize = 1024;

// What the command line asks for: "raifu [FILE]", "--help", "--version" or "--thumbnail".
// Plain C++, read before the window system is reached; nothing of it is handed to the toolkit.
struct CommandLine
{
    bool Help = false;
    bool Version = false;
    std::optional<std::string> FileName; // the file's name in the file system's own bytes
    std::optional<ThumbnailRequest> Thumbnail;
    std::string Error; // why the line cannot be followed; empty when it can
};

// The language the command line speaks: the desktop's, where it is Japanese, else English.
enum class TLineLanguage
{
    English,
    Japanese
};

// The language of messages as the C library chooses it: LC_ALL, else LC_MESSAGES, else LANG,
// each taken when set and not empty; Japanese for a locale of "ja".
TLineLanguage MessageLanguage(const char* LcAll, const char* LcMessages, const char* Lang);
// The same from the environment.
TLineLanguage MessageLanguage();

CommandLine ReadCommandLine(const std::vector<std::string>& Arguments,
                            TLineLanguage Language = TLineLanguage::English);

// The text of --help, for the program named Name.
std::string UsageText(const std::string& Name, TLineLanguage Language = TLineLanguage::English);
// What standard error says after Error: where to read more.
std::string MoreHelpText(const std::string& Name, TLineLanguage Language);
// What standard error says when the answer to --help or --version cannot be written.
std::string WriteFailedText(TLineLanguage Language);
