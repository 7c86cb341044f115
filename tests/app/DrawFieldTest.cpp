/*
 * Sets cells directly in the engine, has the form draw them and compares its image with the one
 * expected for those cells. Tests call Draw after changing cells, before they look at the image.
 */
#include "FieldGeometry.h"
#include "FormFixture.h"

namespace {

using namespace field;

class DrawField : public FormFixture
{
  protected:
    void Draw() { TForm1Access::DrawField(Form()); }
    void SetCell(int X, int Y, int Value = 1) { Life().SetCell(X, Y, Value); }
};

TEST_F(DrawField, EmptyFieldGivesTheStartUpImage)
{
    // A deep copy, so drawing into the form's bitmap cannot alter the image compared against.
    const QImage start = Image().copy();
    Draw();
    EXPECT_TRUE(SameImage(Image(), start));
}

TEST_F(DrawField, SingleCellsPaintExactlyTheirInterior)
{
    SetCell(0, 0);
    SetCell(kCells - 1, kCells - 1);
    Draw();
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
    // Spot checks of the geometry itself, not only of the expected image.
    const int last = kCells - 1;
    // Cell c starts at pixel 10 + 8c: offset 0 is its grid line, 1 to 7 its interior. Cell 0 thus
    // fills 11 to 17, and 18 is the next line. The mask drops alpha.
    EXPECT_EQ(Image().pixel(CellPixel(0, 1), CellPixel(0, 1)) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Image().pixel(CellPixel(0, 7), CellPixel(0, 7)) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Image().pixel(CellPixel(1, 0), CellPixel(0, 1)) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(Image().pixel(CellPixel(last, 7), CellPixel(last, 7)) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Image().pixel(kGridEnd, CellPixel(last, 7)) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(Image().pixel(CellPixel(last, 7), kGridEnd) & 0xFFFFFF, 0x000000u);
    // The closing lines stop short of their shared corner, which stays white.
    EXPECT_EQ(Image().pixel(kGridEnd, kGridEnd) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(DrawField, FullFieldKeepsLinesAndMargins)
{
    // With every cell live, a fill one pixel too large would cover a line or margin.
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y)
            SetCell(x, y);
    Draw();
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
}

TEST_F(DrawField, AnyNonZeroValueIsDrawnAsLive)
{
    // Column and row differ, so swapped indices would miss this cell.
    SetCell(30, 20, 7);
    Draw();
    EXPECT_EQ(Image().pixel(CellPixel(30, 3), CellPixel(20, 3)) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(DrawField, RedrawAfterAChangeLeavesNothingOfTheEarlierImage)
{
    SetCell(5, 7);
    SetCell(6, 7);
    Draw();
    const QImage once = Image().copy();
    Draw();
    EXPECT_TRUE(SameImage(Image(), once));

    // A redraw must also remove the blue of a cell that died, while its neighbour (6, 7) stays.
    SetCell(5, 7, 0);
    Draw();
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
}

} // namespace
