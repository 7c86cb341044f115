#include "ChildProcess.h"
#include "X11Window.h"
#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using e2e::ChildProcess;

// Xvfb's screen, in device pixels.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

struct PlacementCase
{
    const char* name;
    const char* scaleFactor;
    bool atDesignedPlace; // where the designed window fits, it stands exactly there
};

void PrintTo(const PlacementCase& Case, std::ostream* Out)
{
    *Out << "QT_SCALE_FACTOR=" << Case.scaleFactor;
}

std::string envOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

struct OuterRect
{
    int x, y, width, height;
    bool onScreen() const
    {
        return x >= 0 && y >= 0 && x + width <= kScreenWidth && y + height <= kScreenHeight;
    }
    std::string text() const
    {
        std::ostringstream out;
        out << width << "x" << height << " at (" << x << ", " << y << ")";
        return out.str();
    }
};

class Placement : public testing::TestWithParam<PlacementCase>
{
};

// Under a window manager, on a 1280 x 1024 screen seen at a scale factor, the whole frame
// of the window lies on the screen.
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
    const OuterRect designed{538, 115, 619, 559};
    const double scale = std::atof(c.scaleFactor);
    const OuterRect designedInDevicePixels{
        static_cast<int>(designed.x * scale), static_cast<int>(designed.y * scale),
        static_cast<int>(designed.width * scale), static_cast<int>(designed.height * scale)};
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
            const bool done = c.atDesignedPlace ? outer.text() == designedInDevicePixels.text()
                                                : outer.onScreen();
            if (done)
                break;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(frame) << "the window manager reported no frame";
    EXPECT_TRUE(outer.onScreen()) << "frame " << outer.text();
    if (c.atDesignedPlace) {
        EXPECT_EQ(outer.text(), designedInDevicePixels.text());
    }

    e2e::requestClose(dpy, *window);
    const auto status = app.waitForExit(10s);
    ASSERT_TRUE(status) << "program did not exit within 10 s of the close request (killed)";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << e2e::describeStatus(*status);
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, Placement,
                         testing::Values(PlacementCase{"One", "1", true},
                                         PlacementCase{"OneAndAHalf", "1.5", false},
                                         PlacementCase{"Two", "2", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
