#pragma once

#include "Rule.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Life patterns as text: read from RLE, plaintext, Life 1.05 and Life 1.06, written as RLE,
// plaintext or Life 1.06, for a bounded plane: only its rule and at most its size are accepted.
namespace patterns {

// The bounded plane patterns are read for and written from: its size in cells and its rule.
// Its coordinates put (0, 0) at the middle: column 0 is -Width / 2, row 0 is -Height / 2.
struct BoundedPlane
{
    int Width;
    int Height;
    LifeRule Rule;

    int OriginX() const { return -Width / 2; }
    int OriginY() const { return -Height / 2; }
};

inline constexpr std::size_t MaxTextBytes = 1 << 20; // longer text is refused unread

// A pattern's box and the cells in it, row by row: cell (x, y) is Cells[y * Width + x],
// 1 alive, 0 dead. An empty pattern has a 0 x 0 box.
struct Pattern
{
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Cells;
    // Where a text of this very plane (its rule names the bounded plane of its size) puts the
    // box: its top-left cell (Left, Top) on the plane, counted from 0 at its top left corner.
    // An RLE gives it in a "#CXRLE Pos=x,y" line, Life 1.05 and 1.06 by their coordinates.
    bool Placed = false;
    int Left = 0;
    int Top = 0;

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

// Reads a pattern for Plane in any of the formats, told apart by their first lines. Throws
// PatternError.
Pattern ReadPattern(std::string_view Text, const BoundedPlane& Plane);

// The pattern as RLE: a "#C ライフ" line, for a placed pattern a "#CXRLE Pos=x,y" line, the
// header "x = w, y = h, rule = B3/S23:P60,60" (Plane's rule and size), then the rows with
// trailing dead cells left out, in lines of at most 70 characters, ending in "!".
std::string WriteRle(const Pattern& Field, const BoundedPlane& Plane);
// The pattern as plaintext: a "!Name: ライフ" line, then every row of its box whole, "." dead
// and "O" alive, so that it reads back as the same box. The format names no plane.
std::string WritePlaintext(const Pattern& Field, const BoundedPlane& Plane);
// A placed pattern as Life 1.06: the rule line "#R B3/S23:P60,60" (Plane's rule and size),
// then each live cell's plane coordinates, so that it reads back where it was.
std::string WriteLife106(const Pattern& Field, const BoundedPlane& Plane);

} // namespace patterns
