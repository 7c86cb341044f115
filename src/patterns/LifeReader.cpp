#include "LineReader.h"
#include "LineScanner.h"
#include "Messages.h"
#include "Readers.h"
#include "Rule.h"

#include <algorithm>
#include <limits>

// Life 1.05 and Life 1.06 give live cells by their coordinates, anywhere on an unbounded plane;
// the pattern's box is the smallest one around them.
namespace patterns {

namespace {

// The box around the cells, found in a first pass over the text; a second pass fills it, so
// that nothing is stored per cell.
class CellBox
{
  public:
    void Add(std::int64_t X, std::int64_t Y)
    {
        m_left = std::min(m_left, X);
        m_right = std::max(m_right, X);
        m_top = std::min(m_top, Y);
        m_bottom = std::max(m_bottom, Y);
    }
    bool Empty() const { return m_left > m_right; }
    std::int64_t Left() const { return m_left; }
    std::int64_t Top() const { return m_top; }
    // Coordinates are bounded by LineScanner::MaxDigits, so no difference overflows.
    std::int64_t Width() const { return Empty() ? 0 : m_right - m_left + 1; }
    std::int64_t Height() const { return Empty() ? 0 : m_bottom - m_top + 1; }
    void Set(Pattern& Field, std::int64_t X, std::int64_t Y) const
    {
        Field.Cells[static_cast<std::size_t>((Y - m_top) * Field.Width + (X - m_left))] = 1;
    }

  private:
    std::int64_t m_left = std::numeric_limits<std::int64_t>::max();
    std::int64_t m_right = std::numeric_limits<std::int64_t>::min();
    std::int64_t m_top = std::numeric_limits<std::int64_t>::max();
    std::int64_t m_bottom = std::numeric_limits<std::int64_t>::min();
};

// Scan(Visit) reads the whole text, calling Visit(x, y) for each live cell.
// A rule line that names the bounded plane makes the coordinates the plane's: the pattern is
// placed there.
template <typename Scan> Pattern ReadCells(Scan&& ScanText, const BoundedPlane& Plane)
{
    CellBox box;
    bool onPlane = false;
    ScanText([&box](std::int64_t X, std::int64_t Y) { box.Add(X, Y); }, onPlane);
    if (box.Width() > Plane.Width || box.Height() > Plane.Height)
        RefuseTooLarge(0, box.Width(), box.Height(), Plane);
    Pattern pattern;
    pattern.Width = static_cast<int>(box.Width());
    pattern.Height = static_cast<int>(box.Height());
    pattern.Cells.assign(static_cast<std::size_t>(pattern.Width * pattern.Height), 0);
    ScanText([&](std::int64_t X, std::int64_t Y) { box.Set(pattern, X, Y); }, onPlane);
    if (onPlane && !box.Empty())
        PlaceOnPlane(pattern, box.Left(), box.Top(), 0, Plane);
    return pattern;
}

// The "#" lines of both formats: #D and #C a description or comment, #O an author, #N the
// normal rules (B3/S23) or a name, #R a rule. Refuses any other.
void ReadHashLine(std::string_view Text, int Line, bool& OnPlane, const BoundedPlane& Plane)
{
    if (Text.starts_with("#D") || Text.starts_with("#C") || Text.starts_with("#O") ||
        Text.starts_with("#N"))
        return;
    if (Text.starts_with("#R")) {
        OnPlane = ReadRule(Text.substr(2), Line, Plane) || OnPlane;
        return;
    }
    Refuse(Line, "知らない行です: " + Excerpt(Text));
}

// Moves Lines past the first line that is not blank: the "#Life" line ReadPattern has read.
void SkipFormatLine(LineReader& Lines)
{
    TextLine line;
    while (Lines.Next(line) && Trimmed(line.Text).empty()) {
    }
}

// Life 1.05: "#P x y" starts a block of rows of "." and "*" whose top-left cell is at (x, y);
// a bare "#P", and rows before any "#P", start one at (0, 0).
template <typename Visit>
void ScanLife105(std::string_view Text, Visit&& VisitCell, bool& OnPlane, const BoundedPlane& Plane)
{
    LineReader lines(Text);
    SkipFormatLine(lines);
    TextLine line;
    bool inBlock = false;
    std::int64_t left = 0, y = 0;
    while (lines.Next(line)) {
        // Only the right end is trimmed: spaces before a row would move its cells.
        const std::string_view text = TrimmedRight(line.Text);
        if (text.starts_with("#P")) {
            LineScanner scanner(text.substr(2), line.Number);
            left = 0;
            y = 0;
            if (!scanner.AtEnd() &&
                !(scanner.Number(left, true) && scanner.Number(y, true) && scanner.AtEnd()))
                Refuse(line.Number, "「#P x y」の形が必要です");
            inBlock = true;
        } else if (text.starts_with("#")) {
            ReadHashLine(text, line.Number, OnPlane, Plane);
        } else if (text.empty()) {
            y += inBlock ? 1 : 0; // a blank line in a block is a row of dead cells
        } else {
            inBlock = true;
            for (std::size_t x = 0; x < text.size(); ++x) {
                if (text[x] == '*')
                    VisitCell(left + static_cast<std::int64_t>(x), y);
                else if (text[x] != '.')
                    Refuse(line.Number, "知らない文字です: " + Shown(text, x) + " (.、* だけです)");
            }
            ++y;
        }
    }
}

// Life 1.06: "x y" for each live cell.
template <typename Visit>
void ScanLife106(std::string_view Text, Visit&& VisitCell, bool& OnPlane, const BoundedPlane& Plane)
{
    LineReader lines(Text);
    SkipFormatLine(lines);
    TextLine line;
    while (lines.Next(line)) {
        const std::string_view text = Trimmed(line.Text);
        if (text.empty())
            continue;
        if (text[0] == '#') {
            ReadHashLine(text, line.Number, OnPlane, Plane);
            continue;
        }
        LineScanner scanner(text, line.Number);
        std::int64_t x = 0, y = 0;
        if (!(scanner.Number(x, true) && scanner.Number(y, true) && scanner.AtEnd()))
            Refuse(line.Number, "「x y」の形の座標が必要です");
        VisitCell(x, y);
    }
}

} // namespace

Pattern ReadLife105(std::string_view Text, const BoundedPlane& Plane)
{
    return ReadCells([&](auto&& Visit, bool& OnPlane) { ScanLife105(Text, Visit, OnPlane, Plane); },
                     Plane);
}

Pattern ReadLife106(std::string_view Text, const BoundedPlane& Plane)
{
    return ReadCells([&](auto&& Visit, bool& OnPlane) { ScanLife106(Text, Visit, OnPlane, Plane); },
                     Plane);
}

} // namespace patterns
