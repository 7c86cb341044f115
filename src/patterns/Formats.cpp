#include "Formats.h"

#include <algorithm>

namespace patterns {

namespace {

// "a;b" as {"a", "b"}.
std::vector<std::string_view> Split(std::string_view List)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0; start <= List.size();) {
        const std::size_t end = std::min(List.find(';', start), List.size());
        parts.push_back(List.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

char Lower(char C)
{
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}

} // namespace

std::span<const FileFormat> FileFormats()
{
#define FORMAT(Id, Writer, Type, Comment, CommentJa, Name, WrittenAs, Extensions)                  \
    FileFormat{TFormat::Id, Writer, Type, Comment, CommentJa, Name, WrittenAs, Split(Extensions)},
#define MAGIC(Id, First, Second, Offsets)
    static const std::vector<FileFormat> formats{
#include "Formats.def"
    };
#undef FORMAT
#undef MAGIC
    return formats;
}

const FileFormat& FormatOfName(std::string_view FileName, std::span<const FileFormat> Formats)
{
    const std::size_t dot = FileName.rfind('.');
    const std::size_t slash = FileName.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return Formats.front();
    std::string extension;
    for (const char c : FileName.substr(dot + 1))
        extension += Lower(c);
    for (const FileFormat& format : Formats)
        if (std::find(format.Extensions.begin(), format.Extensions.end(), extension) !=
            format.Extensions.end())
            return format;
    return Formats.front();
}

std::string JoinedExtensions(const FileFormat& Format, std::string_view Before,
                             std::string_view Between)
{
    std::string text;
    for (std::size_t i = 0; i < Format.Extensions.size(); ++i) {
        if (i > 0)
            text += Between;
        text += Before;
        text += Format.Extensions[i];
    }
    return text;
}

std::string DialogFilterOf(const FileFormat& Format)
{
    return std::string(Format.CommentJa) + "|" + JoinedExtensions(Format, "*.", ";");
}

} // namespace patterns
