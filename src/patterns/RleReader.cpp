#include "LineReader.h"
#include "LineScanner.h"
#include "Messages.h"
#include "Readers.h"
#include "Rule.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace patterns {

bool IsRleHeader(std::string_view Line)
{
    LineScanner scanner(Line, 0);
    return scanner.TakeAnyCase("x") && scanner.Take("=");
}

bool IsRleBody(std::string_view Line)
{
    return Line.find_first_not_of("0123456789bo.A$! \t") == std::string_view::npos &&
           Line.find_first_of("bo.A$!") != std::string_view::npos;
}

namespace {

[[noreturn]] void RefuseHeader(int Line)
{
    Refuse(Line, "ヘッダーが読めません (「x = 幅, y = 高さ, rule = 規則」の形です)");
}

// The box a header declares.
struct DeclaredBox
{
    int Width = 0;
    int Height = 0;
};

// "x = m, y = n[, rule = r]", the names in either case: the box, which must fit the field,
// and the rule.
DeclaredBox ReadHeader(const TextLine& Line, bool& OnPlane, const BoundedPlane& Plane)
{
    LineScanner scanner(Line.Text, Line.Number);
    std::int64_t width = 0, height = 0;
    if (!(scanner.TakeAnyCase("x") && scanner.Take("=") && scanner.Number(width) &&
          scanner.Take(",") && scanner.TakeAnyCase("y") && scanner.Take("=") &&
          scanner.Number(height)))
        RefuseHeader(Line.Number);
    if (!scanner.AtEnd()) {
        if (!(scanner.Take(",") && scanner.TakeAnyCase("rule") && scanner.Take("=")))
            RefuseHeader(Line.Number);
        OnPlane = ReadRule(scanner.Rest(), Line.Number, Plane) || OnPlane;
    }
    if (width > Plane.Width || height > Plane.Height)
        RefuseTooLarge(Line.Number, width, height, Plane);
    return {static_cast<int>(width), static_cast<int>(height)};
}

// The "#" lines, before the header or among the rows: "#r" gives the rule, as older files
// write it, and "#CXRLE Pos=x,y" the box's place on the plane; the others ("#N", "#C", "#O",
// the rest of "#CXRLE", a bare "#", ...) are names, comments and hints, not read.
struct HashLines
{
    bool OnPlane = false; // the rule, in the header or a "#r" line, names the bounded plane
    bool Positioned = false;
    std::int64_t X = 0, Y = 0; // of "#CXRLE Pos=x,y"
    int PositionLine = 0;
};

void ReadHashLine(std::string_view Text, int Line, HashLines& Read, const BoundedPlane& Plane)
{
    if (Text.starts_with("#r"))
        Read.OnPlane = ReadRule(Text.substr(2), Line, Plane) || Read.OnPlane;
    else if (Text.starts_with("#CXRLE"))
        if (const std::size_t pos = Text.find("Pos="); pos != std::string_view::npos) {
            LineScanner scanner(Text.substr(pos + 4), Line);
            if (!(scanner.Number(Read.X, true) && scanner.Take(",") &&
                  scanner.Number(Read.Y, true)))
                Refuse(Line, "位置が読めません (「#CXRLE Pos=x,y」の形です)");
            Read.Positioned = true;
            Read.PositionLine = Line;
        }
}

// The rows: runs of dead (b, or . in the letters of patterns of more states) and live (o, or
// A) cells, row ends ($), each with an optional count, up to "!". Line ends may fall anywhere,
// inside a count too; a count must be followed by its symbol at once. The box is the declared
// one grown to hold every live cell, which must lie on the field.
class RleBody
{
  public:
    RleBody(DeclaredBox Box, HashLines& Hashes, const BoundedPlane& Plane)
        : m_box(Box), m_hashes(Hashes), m_plane(Plane),
          m_cells(static_cast<std::size_t>(Plane.Width) * static_cast<std::size_t>(Plane.Height))
    {
    }
    // Reads one line; true once it has read the "!" that ends the pattern.
    bool Read(const TextLine& Line);
    // The pattern read; refuses a count left without its symbol at the end of the text.
    Pattern Finish();

  private:
    void Run(std::int64_t Count, bool Alive, int Line);
    [[noreturn]] void RefuseCount(int Line) const;

    // Places past the field are kept up to this, which no sum of two of them overflows.
    static constexpr std::int64_t Far = 1'000'000'000'000'000'000;

    DeclaredBox m_box;
    HashLines& m_hashes;
    const BoundedPlane& m_plane;
    std::vector<std::uint8_t> m_cells; // the plane's, row by row
    int m_right = 0;                   // the columns and rows up to the last live cell
    int m_bottom = 0;
    std::int64_t m_x = 0;
    std::int64_t m_y = 0;
    // A count whose symbol has not come yet, as at a line end.
    std::int64_t m_count = 0;
    std::size_t m_digits = 0;
    int m_countLine = 0;
};

void RleBody::RefuseCount(int Line) const
{
    Refuse(Line, "数 " + std::to_string(m_count) + " の後に b、o、$ のどれかが必要です");
}

bool RleBody::Read(const TextLine& Line)
{
    const std::string_view text = Line.Text;
    // "#" lines among the rows, as comments and hints between them, are read as before the
    // header.
    if (const std::string_view trimmed = Trimmed(text); trimmed.starts_with('#')) {
        ReadHashLine(trimmed, Line.Number, m_hashes, m_plane);
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            std::int64_t value = 0;
            const std::size_t digits = ReadDigits(text.substr(i), value, Line.Number);
            if (m_digits + digits > LineScanner::MaxDigits)
                Refuse(Line.Number, "数が大きすぎます: " + std::to_string(m_count) +
                                        Excerpt(text.substr(i, digits)));
            for (std::size_t k = 0; k < digits; ++k)
                m_count *= 10;
            m_count += value;
            m_digits += digits;
            m_countLine = Line.Number;
            i += digits - 1;
            continue;
        }
        std::int64_t count = 1;
        if (m_digits > 0) {
            if (c == '!' || c == ' ' || c == '\t')
                RefuseCount(Line.Number);
            if (m_count == 0)
                Refuse(Line.Number, "数 0 は使えません");
            count = m_count;
            m_count = 0;
            m_digits = 0;
        }
        switch (c) {
        case 'b':
        case '.':
        case 'o':
        case 'A':
            Run(count, c == 'o' || c == 'A', Line.Number);
            break;
        case '$':
            m_y = std::min(m_y + count, Far);
            m_x = 0;
            break;
        case '!':
            return true;
        case ' ':
        case '\t':
            break;
        default:
            Refuse(Line.Number,
                   "知らない記号です: " + Shown(text, i) + " (b、o、.、A、$、! だけです)");
        }
    }
    return false;
}

void RleBody::Run(std::int64_t Count, bool Alive, int Line)
{
    if (Alive) {
        if (m_x + Count > m_plane.Width || m_y >= m_plane.Height)
            RefuseTooLarge(Line, std::max<std::int64_t>(m_x + Count, m_box.Width),
                           std::max<std::int64_t>(m_y + 1, m_box.Height), m_plane);
        std::fill_n(m_cells.begin() + m_y * m_plane.Width + m_x, Count, 1);
        m_right = std::max(m_right, static_cast<int>(m_x + Count));
        m_bottom = std::max(m_bottom, static_cast<int>(m_y + 1));
    }
    m_x = std::min(m_x + Count, Far);
}

Pattern RleBody::Finish()
{
    if (m_digits > 0)
        RefuseCount(m_countLine);
    Pattern pattern;
    pattern.Width = std::max(m_box.Width, m_right);
    pattern.Height = std::max(m_box.Height, m_bottom);
    pattern.Cells.resize(static_cast<std::size_t>(pattern.Width * pattern.Height));
    for (int y = 0; y < pattern.Height; ++y)
        std::copy_n(m_cells.begin() + y * m_plane.Width, pattern.Width,
                    pattern.Cells.begin() + y * pattern.Width);
    return pattern;
}

} // namespace

Pattern ReadRle(std::string_view Text, const BoundedPlane& Plane)
{
    LineReader lines(Text);
    TextLine line;
    // "#" lines and blank lines before the header; without a header the rows start at once.
    DeclaredBox box;
    HashLines hashes;
    bool header = false, rows = false;
    while (!header && !rows && lines.Next(line)) {
        const std::string_view text = Trimmed(line.Text);
        if (text.empty())
            continue;
        if (text[0] == '#')
            ReadHashLine(text, line.Number, hashes, Plane);
        else if (IsRleHeader(text)) {
            box = ReadHeader(line, hashes.OnPlane, Plane);
            header = true;
        } else if (IsRleBody(text))
            rows = true;
        else
            Refuse(line.Number, "RLE のヘッダー「x = 幅, y = 高さ」が必要です");
    }
    if (!header && !rows)
        Refuse(0, "RLE のヘッダー「x = 幅, y = 高さ」がありません");
    RleBody body(box, hashes, Plane);
    bool ended = rows && body.Read(line);
    while (!ended && lines.Next(line))
        ended = body.Read(line);
    // Rows without a header are taken as RLE only when they end as RLE does.
    if (rows && !ended)
        Refuse(0, "ヘッダーのない RLE に終わりの「!」がありません");
    Pattern pattern = body.Finish();
    // A position on this very plane places the pattern; on any other, or none, it is centred.
    if (hashes.OnPlane && hashes.Positioned)
        PlaceOnPlane(pattern, hashes.X, hashes.Y, hashes.PositionLine, Plane);
    return pattern;
}

} // namespace patterns
