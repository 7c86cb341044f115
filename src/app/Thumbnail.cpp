#include "Thumbnail.h"

#include "FieldPattern.h"
#include "Pattern.h"
#include "PatternFile.h"
#include "TBitmap.h"
#include "TColor.h"
#include "TPngImage.h"

#include <algorithm>

namespace Thumbnail {

namespace {

// From this many pixels a cell, one of them is the grid's.
constexpr int GridFrom = 4;

// White with Share (0 to 1) of it blue: a pixel over live and dead cells alike.
TColor Blend(double Share)
{
    const auto rest = static_cast<TColor>(255.0 * (1.0 - Share) + 0.5);
    return rest | rest << 8 | 0xFF0000;
}

// How much of the box's [From, To) along one side (in cells) lies in cell Cell.
double Overlap(double From, double To, int Cell)
{
    return std::max(0.0, std::min<double>(To, Cell + 1) - std::max<double>(From, Cell));
}

void Draw(TCanvas& Canvas, const patterns::Pattern& Pattern, const Layout& Shape)
{
    const int p = Shape.Pitch;
    if (p == 0) {
        // Each pixel covers Cells / Pixels of the box each way: it shows the share alive.
        const double scale = static_cast<double>(std::max(Pattern.Width, Pattern.Height)) /
                             std::max(Shape.Width, Shape.Height);
        for (int y = 0; y < Shape.Height; ++y)
            for (int x = 0; x < Shape.Width; ++x) {
                const double left = x * scale, right = (x + 1) * scale;
                const double top = y * scale, bottom = (y + 1) * scale;
                double alive = 0;
                for (int row = static_cast<int>(top); row < Pattern.Height && row < bottom; ++row)
                    for (int column = static_cast<int>(left);
                         column < Pattern.Width && column < right; ++column)
                        if (Pattern.Alive(column, row))
                            alive += Overlap(left, right, column) * Overlap(top, bottom, row);
                if (alive > 0) {
                    Canvas.Brush().SetColor(Blend(alive / (scale * scale)));
                    Canvas.FillRect({x, y, x + 1, y + 1});
                }
            }
        return;
    }
    const int inset = Shape.Grid ? 1 : 0;
    Canvas.Brush().SetColor(clBlue);
    for (int y = 0; y < Pattern.Height; ++y)
        for (int x = 0; x < Pattern.Width; ++x)
            if (Pattern.Alive(x, y))
                Canvas.FillRect({x * p + inset, y * p + inset, (x + 1) * p, (y + 1) * p});
    if (!Shape.Grid)
        return;
    Canvas.Brush().SetColor(clBlack);
    for (int x = 0; x <= Pattern.Width; ++x)
        Canvas.FillRect({x * p, 0, x * p + 1, Shape.Height});
    for (int y = 0; y <= Pattern.Height; ++y)
        Canvas.FillRect({0, y * p, Shape.Width, y * p + 1});
}

} // namespace

Layout LayoutOf(int Columns, int Rows, int Size)
{
    const int cells = std::max(Columns, Rows);
    if (const int pitch = (Size - 1) / cells; pitch >= GridFrom)
        return {pitch, true, pitch * Columns + 1, pitch * Rows + 1};
    if (const int pitch = Size / cells; pitch >= 1)
        return {pitch, false, pitch * Columns, pitch * Rows};
    return {0, false, std::max(1, Columns * Size / cells), std::max(1, Rows * Size / cells)};
}

void Write(const std::string& In, const std::string& Out, int Size)
{
    patterns::Pattern pattern = FieldPattern::Read(patterns::ReadPatternFile(In));
    if (pattern.Width == 0 || pattern.Height == 0) // an empty pattern: one dead cell
        pattern = {1, 1, {0}};
    const Layout shape = LayoutOf(pattern.Width, pattern.Height, Size);
    TBitmap picture(shape.Width, shape.Height);
    Draw(picture.Canvas(), pattern, shape);
    TPngImage png;
    png.Assign(picture);
    patterns::WritePatternFile(Out, png.Bytes());
}

} // namespace Thumbnail
