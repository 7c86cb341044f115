// A press on any device pixel of the field takes the cell drawn under that pixel, on screens
// scaled by whole and fractional factors: every pixel across and down two neighbouring cells
// and their grid lines, pressed through the real window (a line's pixels take the cell to
// their right, or below, as at scale 1).
#include "AppFixture.h"
#include "BlackRuns.h"
#include "FieldGeometry.h"
#include "X11Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The pixels of one line of the screen through the grid, across the lines or down them.
struct Axis
{
    bool across; // along a row of cells, pressing the columns; else down a column of cells
    int through; // the screenshot's row (or column) the presses are on
};

class PressPixelTest : public ::testing::TestWithParam<double>
{
  protected:
    // The screenshot's pixel T along the axis.
    std::uint32_t At(const e2e::Screenshot& Shot, const Axis& A, int T) const
    {
        return (A.across ? Shot.at(T, A.through) : Shot.at(A.through, T)) & 0xFFFFFF;
    }
    // The cells' colours along the axis (blue or not), cells First..Last, from their centres.
    std::vector<bool> Lit(const e2e::Screenshot& Shot, const Axis& A,
                          const std::vector<std::pair<int, int>>& Lines, int First, int Last) const
    {
        std::vector<bool> lit;
        for (int k = First; k <= Last; ++k) {
            const auto line = Lines[static_cast<std::size_t>(k)];
            const int next = Lines[static_cast<std::size_t>(k) + 1].first;
            lit.push_back(At(Shot, A, (line.first + line.second + next) / 2) == 0x0000FF);
        }
        return lit;
    }
};

TEST_P(PressPixelTest, EveryDevicePixelTakesTheCellDrawnUnderIt)
{
    const double scale = GetParam();
    e2e::RunningApp app;
    ASSERT_TRUE(app.start(e2e::ScaledStart(scale))) << app.error();
    // The image's top left corner of the screen, and enough of it for its first seven lines.
    const int left = static_cast<int>(std::floor(field::kLeft * scale));
    const int top = static_cast<int>(std::floor(field::kTop * scale));
    const int size = static_cast<int>(std::ceil(field::CellPixel(6, 4) * scale));
    const auto grab = [&] { return app.grabClient(left, top, size, size); };
    // Through the middle of cells of row (or column) 2; the presses go over cells 2 and 3 and
    // the lines before, between and after them.
    const int through = static_cast<int>(std::floor((field::CellPixel(2, 4) + 0.5) * scale));
    const int first = 1, last = 5; // the cells watched: those pressed and their neighbours

    std::ostringstream wrong;
    int pressed = 0, misses = 0;
    for (const Axis axis : {Axis{true, through}, Axis{false, through}}) {
        std::vector<std::pair<int, int>> lines;
        for (int i = 0; i < 100 && lines.size() != 7; ++i) {
            if (i > 0)
                std::this_thread::sleep_for(100ms);
            if (const auto shot = grab())
                lines = BlackRuns(size, [&](int T) { return At(*shot, axis, T); });
        }
        ASSERT_EQ(lines.size(), 7u) << "the grid's first lines are not on the screen";
        std::vector<bool> expected(last - first + 1, false);
        for (int t = lines[2].first; t < lines[4].first + lines[4].second; ++t) {
            // The cell whose pixels are drawn at t: the last whose line starts at or before it.
            int cell = 0;
            while (cell + 1 < static_cast<int>(lines.size()) &&
                   lines[static_cast<std::size_t>(cell) + 1].first <= t)
                ++cell;
            const int x = axis.across ? t : through, y = axis.across ? through : t;
            app.clickClient(left + x, top + y);
            ++pressed;
            expected[static_cast<std::size_t>(cell - first)] =
                !expected[static_cast<std::size_t>(cell - first)];
            std::vector<bool> seen;
            for (int i = 0; i < 100; ++i) {
                if (const auto now = grab())
                    seen = Lit(*now, axis, lines, first, last);
                if (seen == expected)
                    break;
                std::this_thread::sleep_for(20ms);
            }
            if (seen != expected) {
                ++misses;
                wrong << (axis.across ? " column " : " row ") << t << " (cell " << cell << ")";
                expected = seen;
            }
        }
        // Back to an empty field for the other axis: a press in each cell still lit.
        for (int k = first; k <= last; ++k)
            if (expected[static_cast<std::size_t>(k - first)]) {
                const auto line = lines[static_cast<std::size_t>(k)];
                const int middle = line.first + line.second + 1;
                app.clickClient(left + (axis.across ? middle : through),
                                top + (axis.across ? through : middle));
            }
        const std::vector<bool> none(expected.size(), false);
        bool cleared = false;
        for (int i = 0; i < 100 && !cleared; ++i) {
            std::this_thread::sleep_for(20ms);
            const auto now = grab();
            cleared = now && Lit(*now, axis, lines, first, last) == none;
        }
        ASSERT_TRUE(cleared) << "the cells are not dead again after the presses:" << wrong.str();
    }
    EXPECT_EQ(misses, 0) << misses << " of " << pressed << " device pixels at scale " << scale
                         << " took another cell than the one drawn there:" << wrong.str();
    ExpectClosedCleanly(app);
}

INSTANTIATE_TEST_SUITE_P(Scales, PressPixelTest, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 2.5),
                         [](const auto& Info) { return e2e::ScaleName(Info.param); });

} // namespace
