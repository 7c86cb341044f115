#pragma once

#include <string>

// A pattern file's picture for the desktop's file manager: the pattern's box in the field's
// colours, live cells blue on white, with the grid where its cells are large enough to show
// it. Drawn and written without the window system.
namespace Thumbnail {

// The picture's size and how its cells are drawn, for a box of Columns x Rows cells and at
// most Size pixels on the longest side, at least half of them: Pitch pixels a cell, with a
// black line before each and after the last where Grid; where Size is less than the cells,
// Pitch is 0 and each pixel shows how much of its share of the box is alive.
struct Layout
{
    int Pitch;
    bool Grid;
    int Width;
    int Height;
};
Layout LayoutOf(int Columns, int Rows, int Size);

// Reads the pattern file In as a dropped file is read, and writes its picture to Out as a PNG,
// whole or not at all. Throws patterns::PatternError naming the file and why.
void Write(const std::string& In, const std::string& Out, int Size);

} // namespace Thumbnail
