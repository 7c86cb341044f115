#include "Pattern.h"
#include "Rule.h"

#include <charconv>

namespace patterns {

namespace {

constexpr std::size_t MaxLineLength = 70;

// The rule of a text of Plane, the plane's size with it: "B3/S23:P60,60".
std::string RuleOf(const BoundedPlane& Plane)
{
    return RuleName(Plane.Rule) + ":P" + std::to_string(Plane.Width) + "," +
           std::to_string(Plane.Height);
}

// Appends items to the text, starting a new line where the next one would pass 70
// characters, so that a count always stays on the line of its tag.
class ItemWriter
{
  public:
    explicit ItemWriter(std::string& Text) : m_text(Text), m_lineStart(Text.size()) {}

    // The tag after its count, the count left out when it is 1.
    void Add(int Count, char Tag)
    {
        char item[16];
        char* end = item;
        if (Count > 1)
            end = std::to_chars(item, item + sizeof item - 1, Count).ptr;
        *end++ = Tag;
        const auto length = static_cast<std::size_t>(end - item);
        if (m_text.size() - m_lineStart + length > MaxLineLength) {
            m_text += '\n';
            m_lineStart = m_text.size();
        }
        m_text.append(item, length);
    }

  private:
    std::string& m_text;
    std::size_t m_lineStart;
};

} // namespace

std::string WriteRle(const Pattern& Field, const BoundedPlane& Plane)
{
    const auto width = static_cast<std::size_t>(Field.Width);
    // At most one character a cell, a row end of up to three each row, and the line ends.
    const std::size_t body = width * static_cast<std::size_t>(Field.Height) + 3 * Field.Height;
    std::string text;
    text.reserve(96 + body + body / MaxLineLength);
    text += "#C ライフ\n";
    if (Field.Placed)
        text += "#CXRLE Pos=" + std::to_string(Field.Left + Plane.OriginX()) + "," +
                std::to_string(Field.Top + Plane.OriginY()) + "\n";
    text += "x = ";
    text += std::to_string(Field.Width);
    text += ", y = ";
    text += std::to_string(Field.Height);
    text += ", rule = " + RuleOf(Plane);
    text += '\n';

    ItemWriter items(text);
    int row = 0; // the row the items have reached
    for (int y = 0; y < Field.Height; ++y) {
        const std::uint8_t* cells = Field.Cells.data() + y * width;
        std::size_t end = width;
        while (end > 0 && cells[end - 1] == 0)
            --end;
        if (end == 0)
            continue; // empty rows become part of the next row end's count, or nothing at the end
        if (y > row)
            items.Add(y - row, '$');
        row = y;
        for (std::size_t x = 0; x < end;) {
            const std::size_t start = x;
            const bool alive = cells[x] != 0;
            while (x < end && (cells[x] != 0) == alive)
                ++x;
            items.Add(static_cast<int>(x - start), alive ? 'o' : 'b');
        }
    }
    items.Add(1, '!');
    text += '\n';
    return text;
}

std::string WritePlaintext(const Pattern& Field, const BoundedPlane&)
{
    std::string text = "!Name: ライフ\n";
    text.reserve(text.size() + static_cast<std::size_t>((Field.Width + 1) * Field.Height));
    for (int y = 0; y < Field.Height; ++y) {
        for (int x = 0; x < Field.Width; ++x)
            text += Field.Alive(x, y) ? 'O' : '.';
        text += '\n';
    }
    return text;
}

std::string WriteLife106(const Pattern& Field, const BoundedPlane& Plane)
{
    std::string text = "#Life 1.06\n#R " + RuleOf(Plane) + "\n";
    for (int y = 0; y < Field.Height; ++y)
        for (int x = 0; x < Field.Width; ++x)
            if (Field.Alive(x, y))
                text += std::to_string(Field.Left + x + Plane.OriginX()) + " " +
                        std::to_string(Field.Top + y + Plane.OriginY()) + "\n";
    return text;
}

} // namespace patterns
