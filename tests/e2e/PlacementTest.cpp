#include "ChildProcess.h"
#include "X11Window.h"
#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using e2e::ChildProcess;

// Xvfb's screen, in device pixels.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// A window's outer rectangle, frame included, in device pixels.
struct OuterRect
{
    int x, y, width, height;

    bool onScreen() const
    {
        return x >= 0 && y >= 0 && x + width <= kScreenWidth && y + height <= kScreenHeight;
    }
    bool near(const OuterRect& Other, int Tolerance) const
    {
        return std::abs(x - Other.x) <= Tolerance && std::abs(y - Other.y) <= Tolerance &&
               std::abs(width - Other.width) <= Tolerance &&
               std::abs(height - Other.height) <= Tolerance;
    }
    std::string text() const
    {
        std::ostringstream out;
        out << width << "x" << height << " at (" << x << ", " << y << ")";
        return out.str();
    }
};

// The designed window is 619 x 559 at (538, 115) in the program's pixels; the screen is
// 1280 x 1024 device pixels, so 853 x 683 of the program's pixels at 1.5 and 640 x 512 at 2.
struct PlacementCase
{
    const char* scaleFactor;
    OuterRect expected;
    // The window manager's frame is in device pixels, the program's sizes are not; at a
    // fractional or doubled scale the two meet with a pixel or two of rounding.
    int tolerance;
};

void PrintTo(const PlacementCase& Case, std::ostream* Out)
{
    *Out << "QT_SCALE_FACTOR=" << Case.scaleFactor;
}

const PlacementCase kPlacementCases[] = {
    // Fits: exactly the designed place and size.
    {"1", {538, 115, 619, 559}, 0},
    // Too far right: moved left until its right edge meets the screen's, no further.
    {"1.5", {kScreenWidth - 929, 172, 929, 838}, 2},
    // Too tall as well: moved to the top and cut to the screen's height.
    {"2", {kScreenWidth - 1238, 0, 1238, kScreenHeight}, 3},
};

std::string envOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

class Placement : public testing::TestWithParam<PlacementCase>
{
};

// Under a window manager the whole frame lies on the screen, placed as little away from
// the designed place as the screen requires.
TEST_P(Placement, TheWholeFrameLiesOnTheScreen)
{
    const PlacementCase& c = GetParam();
    e2e::XvfbSession xvfb;
    ASSERT_TRUE(xvfb.start()) << xvfb.error();
    Display* dpy = xvfb.display();
    const std::vector<std::string> env = {
        "HOME=" + envOr("HOME", "/tmp"), "PATH=" + envOr("PATH", "/usr/bin:/bin"), "LANG=C.UTF-8",
        "DISPLAY=" + xvfb.displayName(), std::string("QT_SCALE_FACTOR=") + c.scaleFactor};

    ChildProcess manager;
    ASSERT_TRUE(manager.start(WINDOW_MANAGER, {}, env)) << WINDOW_MANAGER;
    ASSERT_TRUE(e2e::waitForWindowManager(dpy, 10s)) << "the window manager did not start";
    ChildProcess app;
    ASSERT_TRUE(app.start(RAIFU_BINARY, {}, env));
    const auto window = e2e::waitForWindow(dpy, "ライフ", 10s);
    app.drainStderr();
    ASSERT_TRUE(window) << "no window; program stderr:\n" << app.stderrText();

    // The frame is reported, and the place made good, a moment after the window maps.
    OuterRect outer{};
    std::optional<e2e::FrameExtents> frame;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        const auto client = e2e::clientRect(dpy, *window);
        ASSERT_TRUE(client) << "window vanished";
        frame = e2e::frameExtents(dpy, *window);
        if (frame) {
            outer = {client->x - frame->left, client->y - frame->top,
                     client->width + frame->left + frame->right,
                     client->height + frame->top + frame->bottom};
            if (outer.onScreen() && outer.near(c.expected, c.tolerance))
                break;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(frame) << "the window manager reported no frame";
    EXPECT_TRUE(outer.onScreen()) << "frame " << outer.text();
    EXPECT_TRUE(outer.near(c.expected, c.tolerance))
        << "frame " << outer.text() << ", expected " << c.expected.text() << " within "
        << c.tolerance << " pixels";

    e2e::requestClose(dpy, *window);
    const auto status = app.waitForExit(10s);
    ASSERT_TRUE(status) << "program did not exit within 10 s of the close request (killed)";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << e2e::describeStatus(*status);
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, Placement, testing::ValuesIn(kPlacementCases),
                         [](const auto& info) {
                             std::string name = std::string("Scale") + info.param.scaleFactor;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
