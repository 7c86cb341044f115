#include "Messages.h"

#include "Pattern.h"

#include <cstdio>
#include <utility>

namespace patterns {

void Refuse(int Line, const std::string& What)
{
    if (Line == 0)
        throw PatternError(What);
    throw PatternError("行 " + std::to_string(Line) + ": " + What, Line);
}

void RefuseTooLarge(int Line, std::int64_t Width, std::int64_t Height, const BoundedPlane& Plane)
{
    Refuse(Line, "パターンが大きすぎます: 幅 " + std::to_string(Width) + "、高さ " +
                     std::to_string(Height) + " (盤面は " + std::to_string(Plane.Width) + " × " +
                     std::to_string(Plane.Height) + ")");
}

namespace {

// The length of the printable character at Pos: 1 for visible ASCII, 2 to 4 for a well-formed
// UTF-8 sequence, 0 for a control character or a byte that starts no sequence.
std::size_t PrintableLength(std::string_view Text, std::size_t Pos)
{
    const auto lead = static_cast<unsigned char>(Text[Pos]);
    if (lead < 0x80)
        return lead >= 0x20 && lead < 0x7f ? 1 : 0;
    if (lead < 0xc2 || lead > 0xf4)
        return 0;
    const std::size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    if (Pos + length > Text.size())
        return 0;
    // The second byte's range also excludes overlong forms, surrogates and code points past
    // U+10FFFF.
    unsigned char low = 0x80, high = 0xbf;
    if (lead == 0xe0)
        low = 0xa0;
    else if (lead == 0xed)
        high = 0x9f;
    else if (lead == 0xf0)
        low = 0x90;
    else if (lead == 0xf4)
        high = 0x8f;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(Text[Pos + i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xbf))
            return 0;
    }
    return length;
}

std::string ByteCode(unsigned char Byte)
{
    char code[8];
    std::snprintf(code, sizeof code, Byte < 0x80 ? "U+%04X" : "0x%02X", Byte);
    return code;
}

// The code point of the well-formed UTF-8 sequence of Length bytes at Text's start.
char32_t CodePoint(std::string_view Text, std::size_t Length)
{
    const auto lead = static_cast<unsigned char>(Text[0]);
    char32_t code = Length == 1   ? lead
                    : Length == 2 ? lead & 0x1f
                    : Length == 3 ? lead & 0x0f
                                  : lead & 0x07;
    for (std::size_t i = 1; i < Length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(Text[i]) & 0x3f);
    return code;
}

// Spaces other than the ASCII one, and characters that show nothing: quoted, they would look
// like an empty quote or a plain space.
bool IsInvisible(char32_t Code)
{
    constexpr std::pair<char32_t, char32_t> Ranges[] = {
        {0x0080, 0x00A0}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},
        {0x115F, 0x1160}, {0x1680, 0x1680}, {0x180E, 0x180E}, {0x2000, 0x200F},
        {0x2028, 0x202F}, {0x205F, 0x206F}, {0x3000, 0x3000}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F}, {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF9, 0xFFFB}};
    for (const auto& [first, last] : Ranges)
        if (Code >= first && Code <= last)
            return true;
    return false;
}

} // namespace

std::string Shown(std::string_view Text, std::size_t Pos)
{
    const std::size_t length = PrintableLength(Text, Pos);
    if (length == 0)
        return ByteCode(static_cast<unsigned char>(Text[Pos]));
    if (const char32_t code = CodePoint(Text.substr(Pos), length); IsInvisible(code)) {
        char shown[12];
        std::snprintf(shown, sizeof shown, "U+%04X", static_cast<unsigned>(code));
        return shown;
    }
    return "'" + std::string(Text.substr(Pos, length)) + "'";
}

std::string Printable(std::string_view Text)
{
    std::string printable;
    for (std::size_t pos = 0; pos < Text.size();) {
        const std::size_t length = PrintableLength(Text, pos);
        if (length == 0) {
            printable += "\xEF\xBF\xBD";
            ++pos;
        } else {
            printable += Text.substr(pos, length);
            pos += length;
        }
    }
    return printable;
}

std::string Excerpt(std::string_view Text)
{
    constexpr int MaxCharacters = 24;
    std::string excerpt;
    std::size_t pos = 0;
    for (int count = 0; pos < Text.size() && count < MaxCharacters; ++count) {
        const std::size_t length = PrintableLength(Text, pos);
        if (length == 0) {
            excerpt += '?';
            ++pos;
        } else {
            excerpt += Text.substr(pos, length);
            pos += length;
        }
    }
    if (pos < Text.size())
        excerpt += "…";
    return excerpt;
}

} // namespace patterns
