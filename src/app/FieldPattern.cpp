#include "FieldPattern.h"

#include <cstddef>
#include <stdexcept>

namespace FieldPattern {

namespace {

constexpr int Size = TLifeEngine::Size;

// Field cell (x, y) lives at [x + 1][y + 1], inside the border ring.
template <typename TField> auto& CellOf(TField& Field, int X, int Y)
{
    return Field[static_cast<std::size_t>(X + 1)][static_cast<std::size_t>(Y + 1)];
}

} // namespace

void PlaceCentred(const patterns::Pattern& Pattern, TLifeEngine::TCells& Field)
{
    if (Pattern.Width < 0 || Pattern.Width > Size || Pattern.Height < 0 || Pattern.Height > Size ||
        Pattern.Cells.size() != static_cast<std::size_t>(Pattern.Width * Pattern.Height))
        throw std::invalid_argument("a pattern of " + std::to_string(Pattern.Width) + " x " +
                                    std::to_string(Pattern.Height) +
                                    " cells does not fit the field");
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            CellOf(Field, x, y) = 0;
    const int left = (Size - Pattern.Width) / 2;
    const int top = (Size - Pattern.Height) / 2;
    for (int y = 0; y < Pattern.Height; ++y)
        for (int x = 0; x < Pattern.Width; ++x)
            if (Pattern.Alive(x, y))
                CellOf(Field, left + x, top + y) = 1;
}

patterns::Pattern AsPattern(const TLifeEngine::TCells& Field)
{
    patterns::Pattern pattern;
    pattern.Width = Size;
    pattern.Height = Size;
    pattern.Cells.resize(static_cast<std::size_t>(Size * Size));
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            pattern.Cells[static_cast<std::size_t>(y * Size + x)] =
                CellOf(Field, x, y) != 0 ? 1 : 0;
    return pattern;
}

std::string AsRle(const TLifeEngine::TCells& Field)
{
    return patterns::WriteRle(AsPattern(Field));
}

} // namespace FieldPattern
