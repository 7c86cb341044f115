#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Life patterns as text: read from RLE, plaintext, Life 1.05 and Life 1.06, written as RLE.
// Only the rule of this program (birth with 3, survival with 2 or 3) on a bounded plane of at
// most 60 x 60 is accepted.
namespace patterns {

inline constexpr int MaxWidth = 60;
inline constexpr int MaxHeight = 60;
inline constexpr std::size_t MaxTextBytes = 1 << 20; // longer text is refused unread

// A pattern's box and the cells in it, row by row: cell (x, y) is Cells[y * Width + x],
// 1 alive, 0 dead. An empty pattern has a 0 x 0 box.
struct Pattern
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Cells;

    bool Alive(int X, int Y) const { return Cells[static_cast<std::size_t>(Y * Width + X)] != 0; }
    friend bool operator==(const Pattern&, const Pattern&) = default;
};

// A refusal: what.what() says, in Japanese, what was wrong and where (the line, from 1, when
// the fault lies on one).
class PatternError : public std::runtime_error
{
  public:
    PatternError(const std::string& Message, int Line = 0)
        : std::runtime_error(Message), m_line(Line)
    {
    }
    int Line() const { return m_line; } // 0 when the fault is the text as a whole
  private:
    int m_line;
};

// Refuses a text of Size bytes when it is longer than MaxTextBytes, as ReadPattern does, for
// callers that learn the size before they hold the text.
void CheckTextSize(std::size_t Size);

// Reads a pattern in any of the formats, told apart by their first lines. Throws PatternError.
Pattern ReadPattern(std::string_view Text);

// The pattern as RLE: a "#C ライフ" line, the header "x = w, y = h, rule = B3/S23:P60,60", then
// the rows with trailing dead cells left out, in lines of at most 70 characters, ending in "!".
std::string WriteRle(const Pattern& Field);

} // namespace patterns
