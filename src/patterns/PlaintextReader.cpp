#include "LineReader.h"
#include "Messages.h"
#include "Readers.h"

#include <algorithm>

namespace patterns {

bool IsPlaintextLine(std::string_view Line)
{
    return !Line.empty() &&
           (Line[0] == '!' || Line.find_first_not_of(".O*") == std::string_view::npos);
}

namespace {

bool IsComment(std::string_view Line)
{
    const std::string_view text = Trimmed(Line);
    return !text.empty() && text[0] == '!';
}

// The spaces and tabs that start every row, as when mail or a forum indents the pattern as a
// whole; rows indented unlike the others keep their own spaces, which are then refused.
std::size_t CommonIndent(std::string_view Text)
{
    std::string_view indent;
    bool first = true;
    LineReader lines(Text);
    TextLine line;
    while (lines.Next(line)) {
        if (IsComment(line.Text) || Trimmed(line.Text).empty())
            continue;
        const std::string_view lead = line.Text.substr(0, line.Text.find_first_not_of(" \t"));
        if (first) {
            indent = lead;
            first = false;
        } else {
            std::size_t same = 0;
            while (same < indent.size() && same < lead.size() && indent[same] == lead[same])
                ++same;
            indent = indent.substr(0, same);
        }
    }
    return indent.size();
}

// A row without the common indent; a blank row is shorter than it.
std::string_view Unindented(std::string_view Row, std::size_t Indent)
{
    return Row.substr(std::min(Indent, Row.size()));
}

} // namespace

// Rows are the lines that are not "!" comments, without the indent they all share; blank rows
// before the first cells and after the last are no part of the box, blank rows between them are
// rows of dead cells. The box is the longest row by the number of rows, found in a first pass that
// also checks every row.
Pattern ReadPlaintext(std::string_view Text, const BoundedPlane& Plane)
{
    const std::size_t indent = CommonIndent(Text);
    int first = -1, last = -1, rows = 0;
    std::size_t width = 0;
    LineReader lines(Text);
    TextLine line;
    while (lines.Next(line)) {
        if (IsComment(line.Text))
            continue;
        const std::string_view row = Unindented(TrimmedRight(line.Text), indent);
        if (!row.empty()) {
            if (const std::size_t bad = row.find_first_not_of(".O*"); bad != std::string_view::npos)
                Refuse(line.Number, "知らない文字です: " + Shown(row, bad) + " (.、O、* だけです)");
            if (first < 0)
                first = rows;
            last = rows;
            width = std::max(width, row.size());
        }
        ++rows;
    }
    const int height = first < 0 ? 0 : last - first + 1;
    if (width > static_cast<std::size_t>(Plane.Width) || height > Plane.Height)
        RefuseTooLarge(0, static_cast<std::int64_t>(width), height, Plane);

    Pattern pattern;
    pattern.Width = static_cast<int>(width);
    pattern.Height = height;
    pattern.Cells.assign(width * static_cast<std::size_t>(height), 0);
    rows = 0;
    LineReader again(Text);
    while (again.Next(line)) {
        if (IsComment(line.Text))
            continue;
        if (rows >= first && rows <= last) {
            const std::string_view row = Unindented(TrimmedRight(line.Text), indent);
            for (std::size_t x = 0; x < row.size(); ++x)
                if (row[x] != '.')
                    pattern.Cells[(rows - first) * width + x] = 1;
        }
        ++rows;
    }
    return pattern;
}

} // namespace patterns
