#include "LineReader.h"
#include "LineScanner.h"
#include "Messages.h"
#include "Readers.h"
#include "Rule.h"

#include <algorithm>
#include <string>

namespace patterns {

bool IsRleHeader(std::string_view Line)
{
    LineScanner scanner(Line, 0);
    return scanner.Take("x") && scanner.Take("=");
}

namespace {

[[noreturn]] void RefuseHeader(int Line)
{
    Refuse(Line, "ヘッダーが読めません (「x = 幅, y = 高さ, rule = 規則」の形です)");
}

[[noreturn]] void RefusePastHeight(int Line, int Height)
{
    Refuse(Line, "セルが宣言された高さ " + std::to_string(Height) + " を超えています");
}

// "x = m, y = n[, rule = r]": the box, which must fit the field and the rule's plane.
Pattern ReadHeader(const TextLine& Line)
{
    LineScanner scanner(Line.Text, Line.Number);
    std::int64_t width = 0, height = 0;
    if (!(scanner.Take("x") && scanner.Take("=") && scanner.Number(width) && scanner.Take(",") &&
          scanner.Take("y") && scanner.Take("=") && scanner.Number(height)))
        RefuseHeader(Line.Number);
    RulePlane plane;
    if (!scanner.AtEnd()) {
        if (!(scanner.Take(",") && scanner.Take("rule") && scanner.Take("=")))
            RefuseHeader(Line.Number);
        plane = ReadRule(scanner.Rest(), Line.Number);
    }
    if (width > MaxWidth || height > MaxHeight)
        RefuseTooLarge(Line.Number, width, height);
    CheckFits(plane, Line.Number, width, height);
    Pattern pattern;
    pattern.Width = static_cast<int>(width);
    pattern.Height = static_cast<int>(height);
    pattern.Cells.assign(static_cast<std::size_t>(width * height), 0);
    return pattern;
}

// The rows after the header: runs of dead (b) and live (o) cells, row ends ($), each with an
// optional count, up to "!". Every run must stay inside the declared box.
class RleBody
{
  public:
    explicit RleBody(Pattern& Field) : m_field(Field) {}
    // Reads one line; true once it has read the "!" that ends the pattern.
    bool Read(const TextLine& Line);

  private:
    void Run(std::int64_t Count, bool Alive, int Line);
    void RowEnds(std::int64_t Count, int Line);

    Pattern& m_field;
    int m_x = 0;
    int m_y = 0;
};

bool RleBody::Read(const TextLine& Line)
{
    const std::string_view text = Line.Text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::int64_t count = 1;
        if (text[i] >= '0' && text[i] <= '9') {
            i += ReadDigits(text.substr(i), count, Line.Number);
            // Any other symbol after a count is refused as unknown below.
            if (i == text.size() || text[i] == '!' || text[i] == ' ' || text[i] == '\t')
                Refuse(Line.Number,
                       "数 " + std::to_string(count) + " の後に b、o、$ のどれかが必要です");
            if (count == 0)
                Refuse(Line.Number, "数 0 は使えません");
        }
        switch (text[i]) {
        case 'b':
        case 'o':
            Run(count, text[i] == 'o', Line.Number);
            break;
        case '$':
            RowEnds(count, Line.Number);
            break;
        case '!':
            return true;
        case ' ':
        case '\t':
            break;
        default:
            Refuse(Line.Number, "知らない記号です: " + Shown(text, i) + " (b、o、$、! だけです)");
        }
    }
    return false;
}

void RleBody::Run(std::int64_t Count, bool Alive, int Line)
{
    if (m_y >= m_field.Height)
        RefusePastHeight(Line, m_field.Height);
    if (Count > m_field.Width - m_x)
        Refuse(Line, "セルが宣言された幅 " + std::to_string(m_field.Width) +
                         " を超えています (上から " + std::to_string(m_y + 1) + " 段目)");
    if (Alive)
        std::fill_n(m_field.Cells.begin() + m_y * m_field.Width + m_x, Count, 1);
    m_x += static_cast<int>(Count);
}

void RleBody::RowEnds(std::int64_t Count, int Line)
{
    // The row after the last may be reached, as by a "$" just before "!", but not passed.
    if (Count > m_field.Height - m_y)
        RefusePastHeight(Line, m_field.Height);
    m_y += static_cast<int>(Count);
    m_x = 0;
}

} // namespace

Pattern ReadRle(std::string_view Text)
{
    LineReader lines(Text);
    TextLine line;
    // Comment lines ("#N", "#C", "#O", "#CXRLE", a bare "#") and blank lines before the header.
    bool header = false;
    while (!header && lines.Next(line)) {
        const std::string_view text = Trimmed(line.Text);
        if (text.empty() || text[0] == '#')
            continue;
        if (!IsRleHeader(text))
            Refuse(line.Number, "RLE のヘッダー「x = 幅, y = 高さ」が必要です");
        header = true;
    }
    if (!header)
        Refuse(0, "RLE のヘッダー「x = 幅, y = 高さ」がありません");
    Pattern pattern = ReadHeader(line);
    RleBody body(pattern);
    while (lines.Next(line) && !body.Read(line)) {
    }
    return pattern;
}

} // namespace patterns
