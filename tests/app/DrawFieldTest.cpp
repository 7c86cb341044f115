#include "FormFixture.h"

namespace {

class DrawField : public FormFixture
{
  protected:
    void Draw() { TForm1Access::DrawField(Form()); }
    void SetCell(int X, int Y, int Value = 1) { Life().SetCell(X, Y, Value); }
};

TEST_F(DrawField, EmptyFieldGivesTheStartUpImage)
{
    const QImage start = Image().copy();
    Draw();
    EXPECT_TRUE(SameImage(Image(), start));
}

TEST_F(DrawField, SingleCellsPaintExactlyTheirInterior)
{
    SetCell(0, 0);
    SetCell(59, 59);
    Draw();
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
    // Spot checks of the geometry itself, not only of the expected image.
    EXPECT_EQ(Image().pixel(11, 11) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Image().pixel(17, 17) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Image().pixel(18, 11) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(Image().pixel(489, 489) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Image().pixel(490, 489) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(Image().pixel(489, 490) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(Image().pixel(490, 490) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(DrawField, FullFieldKeepsLinesAndMargins)
{
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y)
            SetCell(x, y);
    Draw();
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
}

TEST_F(DrawField, AnyNonZeroValueIsDrawnAsLive)
{
    SetCell(30, 20, 7);
    Draw();
    EXPECT_EQ(Image().pixel(10 + 8 * 30 + 3, 10 + 8 * 20 + 3) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(DrawField, RedrawAfterAChangeLeavesNothingOfTheEarlierImage)
{
    SetCell(5, 7);
    SetCell(6, 7);
    Draw();
    const QImage once = Image().copy();
    Draw();
    EXPECT_TRUE(SameImage(Image(), once));

    SetCell(5, 7, 0);
    Draw();
    EXPECT_TRUE(SameImage(Image(), ExpectedFieldImage(Life())));
}

} // namespace
