#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace patterns {

// Reads the items of one line left to right: words, characters and bounded whole numbers,
// each after any spaces or tabs before it.
class LineScanner
{
  public:
    LineScanner(std::string_view Text, int Line) : m_text(Text), m_line(Line) {}

    // True at the end of the line, spaces aside.
    bool AtEnd();
    // Takes Word when the line goes on with it.
    bool Take(std::string_view Word);
    // The same with letters in either case; Word is written in lower case.
    bool TakeAnyCase(std::string_view Word);
    // Takes a whole number, with a sign when Signed; false when none follows. Refuses one of
    // more than MaxDigits digits, so that nothing overflows.
    bool Number(std::int64_t& Value, bool Signed = false);
    // What is left of the line, without spaces at its ends.
    std::string_view Rest();

    static constexpr std::size_t MaxDigits = 18;

  private:
    void SkipSpace();

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line;
};

// Reads a run of digits at the start of Text, refusing more than LineScanner::MaxDigits of
// them on line Line; returns how many there were, and leaves Value as it was when none.
std::size_t ReadDigits(std::string_view Text, std::int64_t& Value, int Line);

} // namespace patterns
