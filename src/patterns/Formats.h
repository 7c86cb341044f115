#pragma once

#include "Pattern.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The pattern file formats as the desktop and the dialogs name them (Formats.def).
namespace patterns {

enum class TFormat
{
    Rle,
    Plaintext,
    Life // Life 1.05 and 1.06, written as 1.06
};

struct FileFormat
{
    TFormat Format;
    // The text of a file of this format.
    std::string (*Write)(const Pattern& Field, const BoundedPlane& Plane);
    std::string_view MimeType;  // the shared MIME database's name, "application/x-life-rle"
    std::string_view Comment;   // the type's name in English
    std::string_view CommentJa; // and in Japanese, as the dialogs show it
    std::string_view Name;      // as the key list names the formats read: "Life 1.05/1.06"
    std::string_view WrittenAs; // and what a save writes: "Life 1.06"
    std::vector<std::string_view> Extensions; // lower case, without the dot, the saved one first
};

// Every format, in the order of Formats.def: the first is what a save writes for a name of no
// other.
std::span<const FileFormat> FileFormats();

// The format a file's name calls for by its extension, in any case, among Formats; the first
// of them for a name of none.
const FileFormat& FormatOfName(std::string_view FileName,
                               std::span<const FileFormat> Formats = FileFormats());

// Format's extensions, each after Before, Between between them: (".", " と ") gives
// ".lif と .life".
std::string JoinedExtensions(const FileFormat& Format, std::string_view Before,
                             std::string_view Between);
// The dialogs' "Name|*.a;*.b" choice of files of Format.
std::string DialogFilterOf(const FileFormat& Format);

} // namespace patterns
