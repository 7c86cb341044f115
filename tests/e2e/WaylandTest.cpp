// The program in a Wayland session: a headless weston at output scale 1 and 2, with an X
// server beside it as a desktop's Xwayland would be. It takes Qt's Wayland platform by itself
// and its grid is crisp: every pixel of the field exactly black or white, each line of one
// pixel exactly `scale` device pixels wide. The compositor places the window, so the grid is
// looked for in the screenshot.
#include "ChildProcess.h"
#include "FieldGeometry.h"
#include "WestonSession.h"
#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
// A fresh field, in the program's pixels: the grid lines at 10 + 8k, white elsewhere.
bool isGridPixel(int x, int y)
{
    using namespace field;
    const bool onRow = y >= kGridOrigin && y <= kGridEnd && (y - kGridOrigin) % kPitch == 0 &&
                       x >= kGridOrigin && x < kGridEnd;
    const bool onColumn = x >= kGridOrigin && x <= kGridEnd && (x - kGridOrigin) % kPitch == 0 &&
                          y >= kGridOrigin && y < kGridEnd;
    return onRow || onColumn;
}

struct TFieldLook
{
    bool Found = false;
    int X = 0; // the field's top-left corner in device pixels
    int Y = 0;
    int Wrong = 0;   // pixels other than the bare grid at this scale shows
    int Blended = 0; // of those, pixels neither black nor white
    std::string FirstWrong;
};

// The grid's top line is the first row with a run of 481 x scale black pixels; from there
// the field is compared, device pixel by device pixel, with the bare grid enlarged `scale`
// times.
TFieldLook lookForField(const QImage& Shot, int Scale)
{
    TFieldLook look;
    const int run = field::kGridSize * Scale;
    for (int y = 0; y < Shot.height() && !look.Found; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(Shot.constScanLine(y));
        for (int x = 0, length = 0; x < Shot.width(); ++x) {
            length = row[x] == kBlack ? length + 1 : 0;
            if (length == run) {
                look.Found = true;
                look.X = x + 1 - run - field::kGridOrigin * Scale;
                look.Y = y - field::kGridOrigin * Scale;
                break;
            }
        }
    }
    if (!look.Found)
        return look;
    const int size = field::kSize * Scale;
    if (look.X < 0 || look.Y < 0 || look.X + size > Shot.width() || look.Y + size > Shot.height()) {
        look.Wrong = size * size;
        look.FirstWrong = "the field reaches over the output's edge";
        return look;
    }
    std::ostringstream first;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb expected = isGridPixel(x / Scale, y / Scale) ? kBlack : kWhite;
            const QRgb actual = Shot.pixel(look.X + x, look.Y + y);
            if (actual == expected)
                continue;
            look.Blended += actual != kBlack && actual != kWhite;
            if (look.Wrong++ < 5)
                first << " (" << x << ", " << y << ") #" << std::hex << (actual & 0xFFFFFF)
                      << std::dec;
        }
    look.FirstWrong = first.str();
    return look;
}

// Which of Qt's platform plugins the program has loaded.
bool hasLoaded(pid_t Pid, const std::string& Library)
{
    std::ifstream maps("/proc/" + std::to_string(Pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(Library) != std::string::npos)
            return true;
    return false;
}

std::string envOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

class WaylandTest : public testing::TestWithParam<int>
{
};

TEST_P(WaylandTest, RunsOnWaylandWithTheGridCrisp)
{
    const int scale = GetParam();
    e2e::WestonSession weston;
    ASSERT_TRUE(weston.start(800, 720, scale)) << weston.error();
    e2e::XvfbSession xvfb;
    ASSERT_TRUE(xvfb.start()) << xvfb.error();

    // What a Wayland desktop gives its programs; nothing names Qt's platform.
    std::vector<std::string> env = {"HOME=" + envOr("HOME", "/tmp"),
                                    "PATH=" + envOr("PATH", "/usr/bin:/bin"), "LANG=C.UTF-8",
                                    "XDG_SESSION_TYPE=wayland", "DISPLAY=" + xvfb.displayName()};
    const auto wayland = weston.clientEnvironment();
    env.insert(env.end(), wayland.begin(), wayland.end());
    e2e::ChildProcess app;
    ASSERT_TRUE(app.start(RAIFU_BINARY, {}, env)) << "cannot start " << RAIFU_BINARY;

    // Poll until the bare grid shows; the checks below report the last look.
    QImage shot;
    TFieldLook look;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
        shot = weston.screenshot();
        ASSERT_FALSE(shot.isNull()) << weston.error();
        look = lookForField(shot, scale);
        if (look.Found && look.Wrong == 0)
            break;
        const auto ended = app.endedStatus();
        ASSERT_FALSE(ended) << "the program ended, " << e2e::describeStatus(ended.value_or(0))
                            << "; stderr:\n"
                            << app.stderrText();
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_TRUE(hasLoaded(app.pid(), "libqwayland-"))
        << "Qt's Wayland platform is not loaded (is qt6-wayland installed?)";
    EXPECT_FALSE(hasLoaded(app.pid(), "libqxcb.so")) << "Qt's X11 platform is loaded";
    const std::string saved = "WaylandTest.Scale" + std::to_string(scale) + ".png";
    if (!look.Found || look.Wrong != 0)
        shot.save(QString::fromStdString(saved));
    ASSERT_TRUE(look.Found) << "no grid in weston's screenshot (saved as " << saved << ")";
    EXPECT_EQ(look.Wrong, 0) << look.Wrong << " pixels of the field at (" << look.X << ", "
                             << look.Y << ") differ from the bare grid at scale " << scale << ", "
                             << look.Blended << " of them blended; first:" << look.FirstWrong
                             << " (saved as " << saved << ")";
}

INSTANTIATE_TEST_SUITE_P(OutputScales, WaylandTest, testing::Values(1, 2),
                         [](const auto& Info) { return "Scale" + std::to_string(Info.param); });

} // namespace
