/*
 * Draws a single blue pixel into an image and checks that painting and mouse reports agree on one
 * whole-number enlargement. SetUp waits until the window is exposed, and both tests then derive
 * the expected zoom from the widget's device pixel ratio.
 */
#include "ControlWidget.h"
#include "FormsTestSupport.h"
#include "TImage.h"

#include <QImage>
#include <QPixmap>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

// Runs under several screen scale factors (see CMakeLists.txt): the image is enlarged by
// whole device pixels and never smoothed, and presses report bitmap pixels.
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
        // The right and bottom edges are exclusive, so this rectangle is one pixel wide and high.
        canvas.FillRect({3, 5, 4, 6}); // one blue pixel at (3, 5)
        Form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(Form)));
    }

    int Zoom() const
    {
        // Rounds down to whole pixels: a ratio of 1.5 gives 1 and 2 gives 2. The lower bound of 1
        // keeps the divisions by zoom valid.
        return std::max(1, static_cast<int>(std::floor(WidgetOf(Image)->devicePixelRatioF())));
    }

    TTestForm Form;
    TImage* Image = nullptr;
};

TEST_F(ZoomTest, EachBitmapPixelIsASquareOfWholeDevicePixels)
{
    const QImage shot = WidgetOf(Image)->grab().toImage();
    const int zoom = Zoom();
    // Without this an empty grab would pass, as the loops below would compare nothing.
    ASSERT_GE(shot.width(), 40 * zoom);
    for (int y = 0; y < 40 * zoom && y < shot.height(); ++y)
        for (int x = 0; x < 40 * zoom && x < shot.width(); ++x) {
            // At zoom 2 the blue square covers device columns 6 and 7 and rows 10 and 11.
            const bool blue = x / zoom == 3 && y / zoom == 5;
            ASSERT_EQ(shot.pixel(x, y) & 0xFFFFFF, blue ? 0x0000FFu : 0xFFFFFFu)
                << "device pixel (" << x << ", " << y << ") at zoom " << zoom;
        }
}

TEST_F(ZoomTest, PressReportsBitmapPixels)
{
    // If the handler never ran, -1 would fail the upper bounds below.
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
    const qreal ratio = WidgetOf(Image)->devicePixelRatioF();
    const int zoom = Zoom();
    // At ratio 1.5 the zoom is 1 and x is 14 * 1.5 = 21, so bitmap column 21 is expected; at ratio
    // 2 it is 28 / 2 = 14.
    EXPECT_LE(reportedX * zoom, at.x() * ratio);
    EXPECT_LT(at.x() * ratio, (reportedX + 1) * zoom);
    EXPECT_LE(reportedY * zoom, at.y() * ratio);
    EXPECT_LT(at.y() * ratio, (reportedY + 1) * zoom);
    if (ratio == 1) {
        EXPECT_EQ(reportedX, 14);
        EXPECT_EQ(reportedY, 21);
    }
}

} // namespace
