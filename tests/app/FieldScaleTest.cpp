// The field as a scaled screen shows it (run by its own tests under several scale factors,
// whole and fractional; at scale 1 in the others): it fills its place, its cells all one size
// and its grid lines all one width, crisp, and a press lights the cell drawn under it.
#include "BlackRuns.h"
#include "FieldGeometry.h"
#include "TControl_p.h"
#include "TransferFixture.h"

#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

using namespace field;

using FieldScale = TransferFixture;

TEST_F(FieldScale, TheGridIsEvenAndCrispAndAPressLightsTheCellDrawnUnderIt)
{
    for (auto [x, y] : {std::pair{0, 0}, {59, 0}, {30, 17}})
        Life().SetCell(x, y, 1);
    TForm1Access::DrawField(Form());
    QWidget* image = WidgetOf(Form().Image1);
    const qreal ratio = image->devicePixelRatioF();
    const QImage shot = image->grab().toImage();
    ASSERT_GE(shot.width(), static_cast<int>(std::floor(kSize * ratio)));

    // Through the middle of the second row and column of cells.
    const auto middle = [&](int Cell) {
        return static_cast<int>(std::floor((CellPixel(Cell, 4) + 0.5) * ratio));
    };
    const bool even = std::abs(kPitch * ratio - std::round(kPitch * ratio)) < 1e-9;
    for (const bool row : {true, false}) {
        const int fixed = middle(1);
        const std::vector<std::pair<int, int>> runs =
            BlackRuns(row ? shot.width() : shot.height(),
                      [&](int T) { return row ? shot.pixel(T, fixed) : shot.pixel(fixed, T); });
        ASSERT_EQ(runs.size(), static_cast<std::size_t>(kCells + 1)) << "ratio " << ratio;
        for (std::size_t k = 1; k < runs.size(); ++k) {
            EXPECT_EQ(runs[k].second, runs[0].second) << "line " << k << " at ratio " << ratio;
            if (even) {
                EXPECT_EQ(runs[k].first - runs[k - 1].first,
                          static_cast<int>(std::round(kPitch * ratio)))
                    << "line " << k << " at ratio " << ratio;
            }
        }
    }
    // Only the field's colours.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFF || pixel == 0x0000FF)
                << "device pixel (" << x << ", " << y << ") is " << std::hex << pixel;
        }
    // A press at a drawn cell's centre toggles that cell.
    for (auto [x, y] : {std::pair{0, 0}, {59, 59}, {31, 17}}) {
        const QPoint at(static_cast<int>(std::floor(CellPixel(x, 4) + 0.5)),
                        static_cast<int>(std::floor(CellPixel(y, 4) + 0.5)));
        const int before = Life().Cell(x, y);
        QTest::mouseClick(image, Qt::LeftButton, {}, at);
        EXPECT_NE(Life().Cell(x, y), before) << "cell (" << x << ", " << y << ")";
    }
}

// The cell cursor's outline lies on exactly the device pixels that show its bitmap pixels, at
// any ratio: nothing else on the screen differs.
TEST_F(FieldScale, TheCursorsOutlineLiesOnItsOwnPixelsOnly)
{
    Click(Form().Button4);
    QWidget* image = WidgetOf(Form().Image1);
    const qreal ratio = image->devicePixelRatioF();
    const QImage before = image->grab().toImage();
    TypeKey(Qt::Key_E, Qt::NoModifier);
    const QImage shown = image->grab().toImage();
    ASSERT_EQ(shown.size(), before.size());
    const auto outline = OutlinePixels(30, 30);
    const auto source = [&](int D) { return static_cast<int>(std::floor((D + 0.5) / ratio)); };
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool onOutline = std::find(outline.begin(), outline.end(),
                                             std::pair{source(x), source(y)}) != outline.end();
            ASSERT_EQ(shown.pixel(x, y) != before.pixel(x, y), onOutline)
                << "device pixel (" << x << ", " << y << ") at ratio " << ratio;
        }
}

} // namespace
