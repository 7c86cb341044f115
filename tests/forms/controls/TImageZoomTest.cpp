#include "FormsTestSupport.h"
#include "TControl_p.h"
#include "TImage.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

// Runs under several screen scale factors (see CMakeLists.txt), whole and fractional: the image
// fills its place, never smoothed, and presses report the bitmap pixel drawn under them.
namespace {

class ZoomTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        Image = new TImage(&Form);
        Image->SetParent(&Form);
        Image->SetBounds(0, 0, 40, 40);
        TCanvas& canvas = Image->Canvas();
        canvas.Brush().SetColor(clBlue);
        canvas.FillRect({3, 5, 4, 6}); // one blue pixel at (3, 5)
        Form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form)));
    }

    qreal Ratio() const { return WidgetOf(Image)->devicePixelRatioF(); }
    // The bitmap pixel drawn at device pixel D: at a whole ratio D divided by it, at any other
    // the one under the device pixel's centre.
    int SourceOf(int D) const
    {
        const qreal ratio = Ratio();
        if (ratio == std::round(ratio))
            return D / static_cast<int>(ratio);
        return static_cast<int>(std::floor((D + 0.5) / ratio));
    }

    // Every device pixel of the image on the screen shows the bitmap pixel under it.
    testing::AssertionResult ScreenShowsTheBitmap()
    {
        QWidget* window = WidgetOf(Form)->window();
        const QImage screen = window->screen()
                                  ->grabWindow(window->winId())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
        const qreal ratio = Ratio();
        const QPoint origin = WidgetOf(Image)->mapTo(window, QPoint(0, 0)) * ratio;
        const int drawn = static_cast<int>(std::floor(40 * ratio));
        if (screen.width() < origin.x() + drawn || screen.height() < origin.y() + drawn)
            return testing::AssertionFailure() << "the window is cut";
        TCanvas& canvas = Image->Canvas();
        for (int y = 0; y < drawn; ++y)
            for (int x = 0; x < drawn; ++x) {
                const TColor color = canvas.Pixels(SourceOf(x), SourceOf(y));
                const QRgb expected = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
                if (screen.pixel(origin.x() + x, origin.y() + y) != expected)
                    return testing::AssertionFailure()
                           << "device pixel (" << x << ", " << y << ") at ratio " << ratio;
            }
        return testing::AssertionSuccess();
    }

    TTestForm Form;
    TImage* Image = nullptr;
};

// The bitmap fills its place at the screen's ratio, every pixel one of its own colours: at a
// whole ratio a square of whole device pixels, at any other the pixel under each device
// pixel's centre.
TEST_F(ZoomTest, TheBitmapFillsItsPlaceInItsOwnColours)
{
    const QImage shot = WidgetOf(Image)->grab().toImage();
    const int drawn = static_cast<int>(std::floor(40 * Ratio()));
    ASSERT_GE(shot.width(), drawn);
    for (int y = 0; y < drawn && y < shot.height(); ++y)
        for (int x = 0; x < drawn && x < shot.width(); ++x) {
            const bool blue = SourceOf(x) == 3 && SourceOf(y) == 5;
            ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, blue ? 0x0000FFu : 0xFFFFFFu)
                << "device pixel (" << x << ", " << y << ") at ratio " << Ratio();
        }
}

// Changes that come faster than the frames are painted only where they changed, at the end of
// each interval; on the screen the image ends up as a paint of all of it would show it.
TEST_F(ZoomTest, PaintsOfWhatChangedLeaveTheScreenAsAWholePaint)
{
    QTest::qWait(100); // the first paints are over
    TCanvas& canvas = Image->Canvas();
    const TColor colors[] = {clRed, clLime, clBlack, clBlue, clWhite};
    // A redraw of 64 tiles of 5 x 5 pixels, told again and again with a few of them
    // recoloured: after the first rounds each frame paints only the tiles that changed.
    for (int round = 0; round < 40; ++round) {
        for (int tile = 0; tile < 64; ++tile) {
            const bool recoloured = (tile * 7 + round * 3) % 23 == 0;
            canvas.Brush().SetColor(recoloured ? colors[(tile + round) % 5] : clWhite);
            canvas.FillRect(
                {5 * (tile % 8), 5 * (tile / 8), 5 * (tile % 8) + 5, 5 * (tile / 8) + 5});
        }
        QCoreApplication::processEvents();
        QTest::qWait(2);
    }
    QTest::qWait(100); // the last frame is painted
    EXPECT_TRUE(ScreenShowsTheBitmap());
}

// A change after a quiet period, as a click on a cell makes, is painted in the same pass of
// the event loop, only where it changed: a pixel, a cell, a line, at the bitmap's edges too.
TEST_F(ZoomTest, AChangeAfterAQuietPeriodIsShownWhereItChangedAtOnce)
{
    QTest::qWait(100); // the first paints are over
    TCanvas& canvas = Image->Canvas();
    const TRect changes[] = {{0, 0, 1, 1},    {39, 39, 40, 40}, {17, 9, 25, 17},
                             {0, 20, 40, 21}, {31, 0, 32, 40},  {38, 2, 41, 3}};
    int k = 0;
    for (const TRect& change : changes) {
        QTest::qWait(60); // longer than a frame interval: the next change comes after a quiet one
        canvas.Brush().SetColor(k++ % 2 ? clRed : clBlack);
        canvas.FillRect(change);
        QCoreApplication::processEvents();
        EXPECT_TRUE(ScreenShowsTheBitmap())
            << "after the change " << change.Left << "," << change.Top;
    }
}

TEST_F(ZoomTest, PressReportsBitmapPixels)
{
    int reportedX = -1;
    int reportedY = -1;
    Image->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        reportedX = X;
        reportedY = Y;
    });
    // The bitmap pixel reported is the one drawn under the pressed device pixel.
    const QPoint at(14, 21);
    QTest::mousePress(WidgetOf(Image), Qt::LeftButton, {}, at);
    QTest::mouseRelease(WidgetOf(Image), Qt::LeftButton, {}, at);
    const qreal ratio = Ratio();
    EXPECT_EQ(reportedX, SourceOf(static_cast<int>(std::floor(at.x() * ratio))));
    EXPECT_EQ(reportedY, SourceOf(static_cast<int>(std::floor(at.y() * ratio))));
    if (ratio == 1) {
        EXPECT_EQ(reportedX, 14);
        EXPECT_EQ(reportedY, 21);
    }
}

} // namespace
