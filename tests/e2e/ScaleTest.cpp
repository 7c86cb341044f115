// The real window on screens scaled by fractional factors, as laptops' desktops set them: the
// field on the screen fills its place, its grid even and crisp, and a click lights the cell
// drawn under it. (At 2 the window no longer fits the test's screen; PartlySeenTest has it.)
#include "AppFixture.h"
#include "BlackRuns.h"
#include "FieldGeometry.h"
#include "X11Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

using namespace std::chrono_literals;

class ScaleTest : public ::testing::TestWithParam<double>
{
};

TEST_P(ScaleTest, TheGridOnTheScreenIsEvenAndAClickLightsTheCellUnderIt)
{
    const double scale = GetParam();
    e2e::RunningApp app;
    ASSERT_TRUE(app.start(e2e::ScaledStart(scale))) << app.error();
    const int left = static_cast<int>(std::floor(field::kLeft * scale));
    const int top = static_cast<int>(std::floor(field::kTop * scale));
    const int size = static_cast<int>(std::floor(field::kSize * scale));
    // Through the middle of the first row of cells.
    const int across = static_cast<int>(std::floor((field::CellPixel(0, 4) + 0.5) * scale));
    const int pitch = static_cast<int>(std::lround(field::kPitch * scale));

    std::vector<std::pair<int, int>> runs;
    std::optional<e2e::Screenshot> shot;
    for (int i = 0; i < 100; ++i) {
        shot = app.grabClient(left, top, size, size);
        if (shot && (runs = BlackRuns(shot->width, [&](int X) {
                         return shot->at(X, across);
                     })).size() == field::kCells + 1)
            break;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(shot);
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(field::kCells + 1)) << "scale " << scale;
    for (std::size_t k = 1; k < runs.size(); ++k) {
        EXPECT_EQ(runs[k].second, runs[0].second) << "line " << k;
        EXPECT_EQ(runs[k].first - runs[k - 1].first, pitch) << "line " << k;
    }
    for (int y = 0; y < shot->height; ++y)
        for (int x = 0; x < shot->width; ++x) {
            const std::uint32_t pixel = shot->at(x, y) & 0xFFFFFF;
            ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFF)
                << "screen pixel (" << x << ", " << y << ") of the field is " << std::hex << pixel;
        }

    // A click at the drawn centre of a cell lights exactly it: blue across its middle.
    const int cell = 17;
    const int centre = runs[cell].first + runs[cell].second + (pitch - runs[0].second) / 2;
    app.clickClient(left + centre, top + across);
    bool lit = false;
    for (int i = 0; i < 100 && !lit; ++i) {
        std::this_thread::sleep_for(50ms);
        if (const auto now = app.grabClient(left, top, size, size)) {
            lit = (now->at(centre, across) & 0xFFFFFF) == 0x0000FF;
            if (lit) {
                EXPECT_NE(now->at(centre - pitch, across) & 0xFFFFFF, 0x0000FFu);
                EXPECT_NE(now->at(centre + pitch, across) & 0xFFFFFF, 0x0000FFu);
            }
        }
    }
    EXPECT_TRUE(lit) << "the cell under the click is not lit";

    // A wheel turned over the field leaves no trace: the field's colours only, below it too.
    const e2e::WindowRect& client = app.client();
    e2e::TurnWheel(app.display(), client.x + left + size / 2, client.y + top + size / 2, 5, 5);
    e2e::TurnWheel(app.display(), client.x + left + size / 2, client.y + top + size / 2, 4, 5);
    std::this_thread::sleep_for(300ms);
    const int below = std::min(client.height - top, size + 8);
    const auto after = app.grabClient(left, top, size, below);
    ASSERT_TRUE(after);
    for (int y = 0; y < after->height; ++y)
        for (int x = 0; x < after->width; ++x) {
            const std::uint32_t pixel = after->at(x, y) & 0xFFFFFF;
            if (y == size) // the row the image's edge shares with the form
                continue;
            if (y > size) // below the field: the form's grey, as at scale 1
                ASSERT_EQ(pixel, after->at(0, after->height - 1) & 0xFFFFFF)
                    << "(" << x << ", " << y << ")";
            else
                ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFF || pixel == 0x0000FF)
                    << "screen pixel (" << x << ", " << y << ") after the wheel is " << std::hex
                    << pixel;
        }
    ExpectClosedCleanly(app);
}

INSTANTIATE_TEST_SUITE_P(Fractional, ScaleTest, ::testing::Values(1.25, 1.5, 1.75),
                         [](const auto& Info) { return e2e::ScaleName(Info.param); });

} // namespace
