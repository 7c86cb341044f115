#include "FieldPattern.h"

#include "Formats.h"

#include <cstddef>
#include <stdexcept>

namespace FieldPattern {

namespace {

constexpr int Size = TLifeEngine::Size;

} // namespace

patterns::Pattern Read(std::string_view Text)
{
    return patterns::ReadPattern(Text, Plane);
}

void Place(const patterns::Pattern& Pattern, TLifeEngine& Life)
{
    // The sides are checked first, which keeps the product within 60 * 60 = 3600 when it is
    // compared with the cell count.
    if (Pattern.Width < 0 || Pattern.Width > Size || Pattern.Height < 0 || Pattern.Height > Size ||
        Pattern.Cells.size() != static_cast<std::size_t>(Pattern.Width * Pattern.Height))
        throw std::invalid_argument("a pattern of " + std::to_string(Pattern.Width) + " x " +
                                    std::to_string(Pattern.Height) +
                                    " cells does not fit the field");
    Life.ClearField();
    // A placed pattern that would stick out is centred instead: Left 55 with Width 10 ends at 65,
    // past 60, so left becomes 25.
    const bool placed = Pattern.Placed && Pattern.Left >= 0 && Pattern.Top >= 0 &&
                        Pattern.Left + Pattern.Width <= Size &&
                        Pattern.Top + Pattern.Height <= Size;
    const int left = placed ? Pattern.Left : (Size - Pattern.Width) / 2;
    const int top = placed ? Pattern.Top : (Size - Pattern.Height) / 2;
    for (int y = 0; y < Pattern.Height; ++y)
        for (int x = 0; x < Pattern.Width; ++x)
            if (Pattern.Alive(x, y))
                Life.SetCell(left + x, top + y, 1);
}

void Merge(const patterns::Pattern& Pattern, TLifeEngine& Life, int X, int Y)
{
    const int left = X - (Pattern.Width - 1) / 2;
    const int top = Y - (Pattern.Height - 1) / 2;
    for (int y = 0; y < Pattern.Height; ++y)
        for (int x = 0; x < Pattern.Width; ++x)
            if (Pattern.Alive(x, y) && !TLifeEngine::Contains(left + x, top + y))
                throw patterns::PatternError(
                    "パターンのセルが盤面の外に出ます (" + std::to_string(Pattern.Width) + " × " +
                    std::to_string(Pattern.Height) + " のパターンを列 " + std::to_string(X + 1) +
                    "、行 " + std::to_string(Y + 1) + " に置くと)");
    for (int y = 0; y < Pattern.Height; ++y)
        for (int x = 0; x < Pattern.Width; ++x)
            if (Pattern.Alive(x, y))
                Life.SetCell(left + x, top + y, 1);
}

patterns::Pattern AsPattern(const TLifeEngine& Life)
{
    patterns::Pattern pattern;
    pattern.Width = Size;
    pattern.Height = Size;
    pattern.Placed = true; // the whole field, at (0, 0)
    pattern.Cells.resize(static_cast<std::size_t>(Size * Size));
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            pattern.Cells[static_cast<std::size_t>(y * Size + x)] = Life.Cell(x, y) != 0 ? 1 : 0;
    return pattern;
}

std::string AsRle(const TLifeEngine& Life)
{
    return patterns::WriteRle(AsPattern(Life), Plane);
}

std::string AsFileText(const TLifeEngine& Life, const std::string& FileName)
{
    return patterns::FormatOfName(FileName).Write(AsPattern(Life), Plane);
}

} // namespace FieldPattern
