#pragma once

#include <cstddef>
#include <string_view>

namespace patterns {

// One line of a text, without its line end, numbered from 1.
struct TextLine
{
    std::string_view Text;
    int Number = 0;
};

// The lines of a text ended by LF, CRLF or CR, so that text copied on any system reads alike.
// A line end at the very end of the text starts no further line.
class LineReader
{
  public:
    explicit LineReader(std::string_view Text) : m_text(Text) {}
    // Moves to the next line; false when there is none.
    bool Next(TextLine& Line);

  private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_number = 0;
};

// The text without the spaces and tabs at its ends.
std::string_view Trimmed(std::string_view Text);
std::string_view TrimmedRight(std::string_view Text);

} // namespace patterns
