#include "Pattern.h"
#include "PatternRows.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Any text either reads as a pattern that fits the field, and that written as RLE reads back
// the same, or is refused with a message in valid UTF-8 that names no line past the text's
// last. Anything else aborts.
namespace {

[[noreturn]] void Fault(const char* What)
{
    std::fprintf(stderr, "pattern reader: %s\n", What);
    std::abort();
}

bool IsUtf8(std::string_view Text)
{
    for (std::size_t i = 0; i < Text.size();) {
        const auto lead = static_cast<unsigned char>(Text[i]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xc2 ? 0
                                   : lead < 0xe0 ? 2
                                   : lead < 0xf0 ? 3
                                   : lead < 0xf5 ? 4
                                                 : 0;
        if (length == 0 || i + length > Text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(Text[i + k]) & 0xc0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// The lines of the text as the reader numbers them: ended by LF, CRLF or CR, a line end at the
// very end starting no further line.
int LineCount(std::string_view Text)
{
    int lines = 0;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')
            ++i;
        if (Text[i] == '\n' || Text[i] == '\r')
            ++lines;
    }
    const char last = Text.empty() ? '\n' : Text.back();
    return lines + (last == '\n' || last == '\r' ? 0 : 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view text(reinterpret_cast<const char*>(Data), Size);
    patterns::Pattern pattern;
    try {
        pattern = patterns::ReadPattern(text, Plane60);
    } catch (const patterns::PatternError& error) {
        const std::string_view message = error.what();
        if (message.empty() || !IsUtf8(message))
            Fault("a refusal without a readable message");
        if (error.Line() < 0 || error.Line() > LineCount(text))
            Fault("a refusal that names a line the text does not have");
        return 0;
    }
    if (pattern.Width < 0 || pattern.Width > Plane60.Width || pattern.Height < 0 ||
        pattern.Height > Plane60.Height ||
        pattern.Cells.size() != static_cast<std::size_t>(pattern.Width * pattern.Height))
        Fault("a pattern that does not fit the field");
    try {
        if (patterns::ReadPattern(patterns::WriteRle(pattern, Plane60), Plane60) != pattern)
            Fault("the written pattern reads back otherwise");
    } catch (const patterns::PatternError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        Fault("the written pattern is refused");
    }
    return 0;
}
