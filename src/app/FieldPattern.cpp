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

void Place(const patterns::Pattern& Pattern, TLifeEngine::TCells& Field)
{
    if (Pattern.Width < 0 || Pattern.Width > Size || Pattern.Height < 0 || Pattern.Height > Size ||
        Pattern.Cells.size() != static_cast<std::size_t>(Pattern.Width * Pattern.Height))
        throw std::invalid_argument("a pattern of " + std::to_string(Pattern.Width) + " x " +
                                    std::to_string(Pattern.Height) +
                                    " cells does not fit the field");
    for (int x = 0; x < Size; ++x)
        for (int y = 0; y < Size; ++y)
            CellOf(Field, x, y) = 0;
    const bool placed = Pattern.Placed && Pattern.Left >= 0 && Pattern.Top >= 0 &&
                        Pattern.Left + Pattern.Width <= Size &&
                        Pattern.Top + Pattern.Height <= Size;
    const int left = placed ? Pattern.Left : (Size - Pattern.Width) / 2;
    const int top = placed ? Pattern.Top : (Size - Pattern.Height) / 2;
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
    pattern.Placed = true; // the whole field, at (0, 0)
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

std::string AsFileText(const TLifeEngine::TCells& Field, const std::string& FileName)
{
    const std::size_t dot = FileName.rfind('.');
    const std::size_t slash = FileName.rfind('/');
    std::string extension;
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        for (const char c : FileName.substr(dot + 1))
            extension += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const patterns::Pattern pattern = AsPattern(Field);
    if (extension == "cells")
        return patterns::WritePlaintext(pattern);
    if (extension == "lif" || extension == "life")
        return patterns::WriteLife106(pattern);
    return patterns::WriteRle(pattern);
}

} // namespace FieldPattern
