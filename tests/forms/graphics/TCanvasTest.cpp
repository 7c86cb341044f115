/*
 * Checks what a canvas draws by comparing pixels of a small bitmap with sets of coordinates worked
 * out separately. The fixture puts a 20 x 10 image on a form, and the bitmap behind it comes into
 * being at the first access to the canvas, with the size the image has then. Tests draw with brush
 * and pen, then read the result through the canvas, or as a QImage where the channels or an
 * earlier copy matter. The last test shows the form and looks at the screen side of the same
 * image.
 */
#include "FormsTestSupport.h"
#include "TBitmap_p.h"
#include "TCanvas.h"
#include "TControl_p.h"
#include "TImage.h"
#include "TPoint.h"
#include "TRect.h"

#include <QImage>
#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

using TPixelSet = std::set<std::pair<int, int>>;

// The sizes 20 and 10 are repeated as plain numbers in ExpectPixels, RectPixels and many of the
// tests, so they have to change together.
class CanvasTest : public ::testing::Test
{
  protected:
    CanvasTest() : Image(new TImage(&Form))
    {
        Image->SetParent(&Form);
        // The size has to be set before anything asks for the canvas, because the bitmap takes its
        // size from the control at that moment.
        Image->SetBounds(0, 0, 20, 10);
    }

    // Every pixel of the bitmap is Inside when listed in Set, Outside otherwise.
    void ExpectPixels(const TPixelSet& Set, TColor Inside, TColor Outside)
    {
        // Asking for the canvas creates a white bitmap if there is none yet, so a call to this
        // helper can itself bring the bitmap into being. A wrong pixel ends the helper but not the
        // test that called it.
        TCanvas& canvas = Image->Canvas();
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(canvas.Pixels(x, y), Set.count({x, y}) ? Inside : Outside)
                    << "at " << x << "," << y;
    }

    // Declared before Image because members are initialised in this order, and Image is
    // constructed with the address of Form.
    TTestForm Form;
    TImage* Image;
};

// The reference for FillRect. The edges are cut to the bitmap before the loops start, and no width
// is ever computed, so rectangles reaching to the int limits neither overflow nor take long. {15,
// 2, 23, 10} gives x 15 to 19 and y 2 to 9, which is 40 pixels; an inverted rectangle such as {6,
// 6, 3, 3} starts past its end and gives none.
TPixelSet RectPixels(const TRect& R)
{
    TPixelSet set;
    for (int y = std::max(R.Top, 0); y < std::min(R.Bottom, 10); ++y)
        for (int x = std::max(R.Left, 0); x < std::min(R.Right, 20); ++x)
            set.insert({x, y});
    return set;
}

TEST_F(CanvasTest, FirstCanvasAccessCreatesWhiteBitmapOfControlSize)
{
    // Has to come before the first call of Canvas, which would create the bitmap.
    EXPECT_EQ(Image->Picture().Bitmap(), nullptr);
    TCanvas& canvas = Image->Canvas();
    const TBitmap* bitmap = Image->Picture().Bitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 20);
    EXPECT_EQ(bitmap->Height(), 10);
    EXPECT_EQ(&Image->Canvas(), &canvas); // the same bitmap from then on
    EXPECT_EQ(canvas.Brush().Color(), clWhite);
    EXPECT_EQ(canvas.Pen().Color(), clBlack);
    ExpectPixels({}, clBlack, clWhite);
}

// Red and blue are used because they turn into each other when the two channels are swapped, while
// black, white and green would look the same. Reading the QImage as well matters: a swap made both
// in drawing and in Pixels would cancel out. The mask drops the alpha byte.
TEST_F(CanvasTest, ColoursMapToTheRightChannels)
{
    TCanvas& canvas = Image->Canvas();
    canvas.Brush().SetColor(clBlue);
    canvas.FillRect({0, 0, 1, 1});
    canvas.Brush().SetColor(clRed);
    canvas.FillRect({1, 0, 2, 1});
    const QImage& image = ImageOf(Image->Picture().Bitmap());
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(canvas.Pixels(0, 0), clBlue);
    EXPECT_EQ(canvas.Pixels(1, 0), clRed);
}

TEST_F(CanvasTest, FillRectCoversRightAndBottomExclusiveAndClips)
{
    const TRect cases[] = {
        {2, 3, 5, 7},                         // inside
        {1, 1, 9, 9},                         // 8 x 8, as a field cell
        {15, 2, 23, 10},                      // 8 wide, cut by the right edge
        {-3, 0, 5, 3},                        // 8 wide, cut by the left edge
        {-5, -4, 3, 2},                       // over the top left corner
        {17, 8, 100, 100},                    // over the bottom right corner
        {-10, -10, 50, 50},                   // the whole bitmap and more
        {4, 4, 4, 9},                         // empty
        {6, 6, 3, 3},                         // inverted
        {30, 0, 40, 5},                       // wholly outside
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, // every int
        {INT_MAX, 0, INT_MIN, 5},             // inverted across every int
        {INT_MIN, 2, 3, INT_MAX},             // from far left and far below
        {INT_MAX - 1, 0, INT_MAX, 10},        // far right
    };
    for (const TRect& r : cases) {
        SCOPED_TRACE(testing::Message()
                     << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom);
        // One image serves all the rectangles, so each round starts by painting it white again;
        // otherwise blue left from the round before would count as drawn.
        TCanvas& canvas = Image->Canvas();
        canvas.Brush().SetColor(clWhite);
        canvas.FillRect({0, 0, 20, 10});
        canvas.Brush().SetColor(clBlue);
        canvas.FillRect(r);
        ExpectPixels(RectPixels(r), clBlue, clWhite);
    }
}

struct TLineCase
{
    const char* Name;
    TPoint From;
    TPoint To;
    TPixelSet Drawn;
};

void PrintTo(const TLineCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The parameter comes through WithParamInterface because CanvasTest already derives from Test;
// TestWithParam would bring in a second Test base.
class CanvasLineTest : public CanvasTest, public ::testing::WithParamInterface<TLineCase>
{
};

// The pen goes to the end point as given, even outside the bitmap: from (18, 5) to (25, 5) the
// pixels at x 18 and 19 are drawn and the pen rests at x 25.
TEST_P(CanvasLineTest, LineToStopsShortOfEndPointAndMovesPen)
{
    const TLineCase& c = GetParam();
    TCanvas& canvas = Image->Canvas();
    canvas.MoveTo(c.From.X, c.From.Y);
    canvas.LineTo(c.To.X, c.To.Y);
    EXPECT_EQ(canvas.PenPos().X, c.To.X);
    EXPECT_EQ(canvas.PenPos().Y, c.To.Y);
    ExpectPixels(c.Drawn, clBlack, clWhite);
}

// Drawn lists just the pixels that lie in the bitmap. From (6, -3) to (6, 2) the line covers y -3
// to 1, of which 0 and 1 remain. The leftward and upward rows show that the start is the end that
// is drawn, whatever the direction.
INSTANTIATE_TEST_SUITE_P(
    Lines, CanvasLineTest,
    ::testing::Values(TLineCase{"Horizontal", {1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
                      TLineCase{"HorizontalLeftwards", {5, 2}, {2, 2}, {{5, 2}, {4, 2}, {3, 2}}},
                      TLineCase{"Vertical", {2, 0}, {2, 4}, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
                      TLineCase{"VerticalUpwards", {3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}}},
                      TLineCase{"VerticalFromAbove", {6, -3}, {6, 2}, {{6, 0}, {6, 1}}},
                      TLineCase{"VerticalLeavingTheBitmap", {7, 8}, {7, 14}, {{7, 8}, {7, 9}}},
                      TLineCase{"VerticalBesideTheBitmap", {-1, 0}, {-1, 5}, {}},
                      TLineCase{"HorizontalAboveTheBitmap", {0, -1}, {5, -1}, {}},
                      TLineCase{"Diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
                      TLineCase{"ToItself", {4, 4}, {4, 4}, {}},
                      TLineCase{"LeavingTheBitmap", {18, 5}, {25, 5}, {{18, 5}, {19, 5}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(CanvasTest, LinesContinueFromThePenAndMoveToDrawsNothing)
{
    TCanvas& canvas = Image->Canvas();
    canvas.Pen().SetColor(clBlue);
    canvas.MoveTo(1, 1);
    ExpectPixels({}, clBlue, clWhite);
    canvas.LineTo(4, 1);
    canvas.LineTo(4, 3); // starts where the last line stopped, so (4, 1) is drawn now
    canvas.MoveTo(10, 8);
    EXPECT_EQ(canvas.PenPos().X, 10);
    EXPECT_EQ(canvas.PenPos().Y, 8);
    // The first line gives x 1 to 3 and the second y 1 and 2 at x 4. The point (4, 3) stays white,
    // as no line continues from it.
    ExpectPixels({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}}, clBlue, clWhite);
}

// The canvas draws straight into pixels it took once; a copy handed out after that must not
// see what is drawn next.
TEST_F(CanvasTest, DrawingLeavesACopyOfTheImageAlone)
{
    TCanvas& canvas = Image->Canvas();
    canvas.Brush().SetColor(clRed);
    canvas.FillRect({0, 0, 20, 10}); // the canvas holds the pixels as its own now
    // Copies of a QImage share their pixels until one of them detaches, so drawing through a
    // pointer taken earlier would show up in this copy too.
    const QImage before = ImageOf(Image->Picture().Bitmap());
    canvas.Brush().SetColor(clBlue);
    canvas.FillRect({0, 0, 8, 8});
    canvas.MoveTo(0, 9);
    canvas.LineTo(20, 9);
    canvas.MoveTo(19, 0);
    canvas.LineTo(19, 10);
    // One point for each way of drawing used above: the filled rectangle, the horizontal line and
    // the vertical line. The last two lie outside the 8 x 8 rectangle, so nothing but the lines
    // can have changed them.
    for (const TPoint p : {TPoint{0, 0}, TPoint{5, 9}, TPoint{19, 3}})
        EXPECT_EQ(before.pixel(p.X, p.Y) & 0xFFFFFF, 0xFF0000u) << p.X << "," << p.Y;
    EXPECT_EQ(canvas.Pixels(0, 0), clBlue);
    EXPECT_EQ(canvas.Pixels(5, 9), clBlack);
    EXPECT_EQ(canvas.Pixels(19, 3), clBlack);
}

// Each point lies one step beyond a different edge; 20 and 10 are the first coordinates outside.
// Black is also a real colour, so a caller cannot tell from the result that a point was outside.
TEST_F(CanvasTest, PixelsOutsideTheBitmapReadBlack)
{
    TCanvas& canvas = Image->Canvas();
    for (const TPoint p : {TPoint{-1, 0}, TPoint{0, -1}, TPoint{20, 0}, TPoint{0, 10}})
        EXPECT_EQ(canvas.Pixels(p.X, p.Y), clBlack) << p.X << "," << p.Y;
}

// The image paints its whole rectangle itself: where the bitmap does not reach, and before
// there is one, the form's colour shows.
TEST_F(CanvasTest, ImageShowsTheFormColourWhereTheBitmapDoesNotReach)
{
    Form.SetColor(clRed);
    Form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form)));
    QWidget* widget = WidgetOf(Image);
    // Grabs through the parent, so the picture holds what appears at the image's place on the
    // form. The geometry is asked for at each call, which lets the second shot follow the new
    // size.
    const auto shot = [&] { return widget->parentWidget()->grab(widget->geometry()).toImage(); };
    QImage before = shot();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(before.pixel(x, y) & 0xFFFFFF, 0xFF0000u)
                << "no bitmap, at " << x << "," << y;

    // Must come before the resize: the bitmap is created at 20 x 10 and stays so when the control
    // grows to 30 x 15, which leaves the strip at the right and the bottom for the form's red.
    // After the resize it would have been created large enough to cover everything.
    Image->Canvas(); // a white 20 x 10 bitmap
    Image->SetBounds(0, 0, 30, 15);
    QImage after = shot();
    // Checked first so that the loops below read no pixel outside the picture.
    ASSERT_EQ(after.size(), QSize(30, 15));
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(after.pixel(x, y) & 0xFFFFFF, x < 20 && y < 10 ? 0xFFFFFFu : 0xFF0000u)
                << "at " << x << "," << y;
}

} // namespace
