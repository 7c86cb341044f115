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
    return !Line.empty() && Line[0] == '!';
}

} // namespace

// Rows are the lines that are not "!" comments; blank rows before the first cells and after
// the last are no part of the box, blank rows between them are rows of dead cells. The box is
// the longest row by the number of rows, found in a first pass that also checks every row.
Pattern ReadPlaintext(std::string_view Text)
{
    int first = -1, last = -1, rows = 0;
    std::size_t width = 0;
    LineReader lines(Text);
    TextLine line;
    while (lines.Next(line)) {
        if (IsComment(line.Text))
            continue;
        const std::string_view row = TrimmedRight(line.Text);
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
    if (width > MaxWidth || height > MaxHeight)
        RefuseTooLarge(0, static_cast<std::int64_t>(width), height);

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
            const std::string_view row = TrimmedRight(line.Text);
            for (std::size_t x = 0; x < row.size(); ++x)
                if (row[x] != '.')
                    pattern.Cells[(rows - first) * width + x] = 1;
        }
        ++rows;
    }
    return pattern;
}

} // namespace patterns
