#include "ChildProcess.h"
#include "FieldGeometry.h"
#include "RunningApp.h"
#include "X11Window.h"
#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using e2e::baseEnvironment;
using e2e::ChildProcess;
using e2e::Screenshot;
using e2e::WindowRect;

const std::string kTitle = "ライフ";
constexpr int kClientX = 538;
constexpr int kClientY = 115;
constexpr int kClientWidth = 619;
constexpr int kClientHeight = 559;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A fresh field: 61 horizontal lines at rows 10+8k over columns 10..489 and
// 61 vertical lines at columns 10+8k over rows 10..489, white elsewhere.
bool isGridPixel(int x, int y)
{
    using namespace field;
    const bool onRow = y >= kGridOrigin && y <= kGridEnd && (y - kGridOrigin) % kPitch == 0 &&
                       x >= kGridOrigin && x < kGridEnd;
    const bool onColumn = x >= kGridOrigin && x <= kGridEnd && (x - kGridOrigin) % kPitch == 0 &&
                          y >= kGridOrigin && y < kGridEnd;
    return onRow || onColumn;
}

struct Mismatches
{
    int count = 0;
    std::string firstFew;
};

Mismatches compareWithBareGrid(const Screenshot& shot)
{
    Mismatches m;
    std::ostringstream out;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const std::uint32_t expected = isGridPixel(x, y) ? kBlack : kWhite;
            const std::uint32_t actual = shot.at(x, y);
            if (actual == expected)
                continue;
            if (m.count < 10)
                out << "  (" << x << "," << y << ") expected #" << std::hex << expected << " got #"
                    << actual << std::dec << "\n";
            ++m.count;
        }
    m.firstFew = out.str();
    return m;
}

// Keeps a failing screenshot next to the test binary for inspection.
void savePpm(const Screenshot& shot, const std::string& name)
{
    std::ofstream file(name, std::ios::binary);
    file << "P6\n" << shot.width << " " << shot.height << "\n255\n";
    for (const std::uint32_t p : shot.pixels) {
        const char rgb[3] = {static_cast<char>((p >> 16) & 0xFF),
                             static_cast<char>((p >> 8) & 0xFF), static_cast<char>(p & 0xFF)};
        file.write(rgb, 3);
    }
}

std::string currentTestName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

class WindowTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(m_xvfb.start()) << m_xvfb.error(); }

    std::vector<std::string> appEnvironment(const std::vector<std::string>& extra = {}) const
    {
        auto env = baseEnvironment();
        env.push_back("DISPLAY=" + m_xvfb.displayName());
        env.insert(env.end(), extra.begin(), extra.end());
        return env;
    }

    // Starts the program with `args` and `extraEnv`, checks window place, size and the
    // initial field image, then closes it like a window manager would.
    // What the program wrote on stderr goes to `stderrText` if given.
    void openCheckAndClose(const std::vector<std::string>& args,
                           const std::vector<std::string>& extraEnv = {},
                           std::string* stderrText = nullptr)
    {
        Display* dpy = m_xvfb.display();
        ChildProcess app;
        ASSERT_TRUE(app.start(RAIFU_BINARY, args, appEnvironment(extraEnv)))
            << "cannot start " << RAIFU_BINARY;

        const auto window = e2e::waitForWindow(dpy, kTitle, 10s);
        app.drainStderr();
        ASSERT_TRUE(window) << "no viewable window titled " << kTitle << "; program stderr:\n"
                            << app.stderrText();
        EXPECT_EQ(e2e::windowTitle(dpy, *window), kTitle);

        // Poll until the field has been painted as expected; the checks
        // below then report whatever the last attempt saw.
        std::optional<WindowRect> rect;
        std::optional<Screenshot> shot;
        Mismatches mismatches;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        for (;;) {
            rect = e2e::clientRect(dpy, *window);
            ASSERT_TRUE(rect) << "window vanished";
            shot = e2e::grabScreen(dpy, rect->x + field::kLeft, rect->y + field::kTop, field::kSize,
                                   field::kSize);
            if (shot) {
                mismatches = compareWithBareGrid(*shot);
                if (mismatches.count == 0)
                    break;
            }
            if (std::chrono::steady_clock::now() >= deadline)
                break;
            std::this_thread::sleep_for(100ms);
        }

        EXPECT_EQ(rect->x, kClientX);
        EXPECT_EQ(rect->y, kClientY);
        EXPECT_EQ(rect->width, kClientWidth);
        EXPECT_EQ(rect->height, kClientHeight);
        ASSERT_TRUE(shot) << "field region lies off-screen: client at " << rect->x << ","
                          << rect->y;
        EXPECT_EQ(mismatches.count, 0) << "field differs from the bare grid in " << mismatches.count
                                       << " pixels, first ones:\n"
                                       << mismatches.firstFew;
        if (mismatches.count != 0)
            savePpm(*shot, currentTestName() + ".ppm");

        e2e::requestClose(dpy, *window);
        const auto status = app.waitForExit(10s);
        if (stderrText)
            *stderrText = app.stderrText();
        ASSERT_TRUE(status) << "program did not exit within 10 s of the close request (killed)";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
            << "after close: " << e2e::describeStatus(*status) << "; stderr:\n"
            << app.stderrText();
    }

    e2e::XvfbSession m_xvfb;
};

TEST_F(WindowTest, OpensWithBareGridAndClosesWithStatusZero)
{
    openCheckAndClose({});
}

// The window carries the program's icon at every size the package installs, each larger one
// a whole enlargement of the 32 x 32 picture, as a task bar or a window switcher reads it.
TEST_F(WindowTest, CarriesTheIconAtEverySize)
{
    Display* dpy = m_xvfb.display();
    ChildProcess app;
    ASSERT_TRUE(app.start(RAIFU_BINARY, {}, appEnvironment())) << "cannot start " << RAIFU_BINARY;
    const auto window = e2e::waitForWindow(dpy, kTitle, 10s);
    app.drainStderr();
    ASSERT_TRUE(window) << "no viewable window titled " << kTitle << "; program stderr:\n"
                        << app.stderrText();
    std::vector<e2e::IconPicture> icon;
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         icon.empty() && std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(50ms))
        icon = e2e::windowIcon(dpy, *window);

    std::vector<int> sizes;
    const e2e::IconPicture* base = nullptr;
    for (const e2e::IconPicture& picture : icon) {
        EXPECT_EQ(picture.width, picture.height);
        sizes.push_back(picture.width);
        if (picture.width == 32)
            base = &picture;
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
    ASSERT_NE(base, nullptr);
    for (const e2e::IconPicture& picture : icon) {
        if (picture.width % 32 != 0 || picture.height != picture.width)
            continue;
        SCOPED_TRACE(picture.width);
        const int factor = picture.width / 32;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const std::uint32_t pixel =
                    picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
                ASSERT_EQ(pixel >> 24, 0xFFu) << x << ", " << y;
                ASSERT_EQ(pixel,
                          base->pixels[static_cast<std::size_t>(y / factor * 32 + x / factor)])
                    << x << ", " << y;
            }
    }

    e2e::requestClose(dpy, *window);
    const auto status = app.waitForExit(10s);
    ASSERT_TRUE(status) << "program did not exit within 10 s of the close request (killed)";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << e2e::describeStatus(*status);
}

// Nothing on the command line reaches the toolkit: its options are the program's unknown
// options, told on standard error with status 2 before any window opens, as are more files
// than one; --help and --version answer and end with 0. Only "--" alone leaves the window as
// it always opens.
TEST_F(WindowTest, NoArgumentReachesTheToolkit)
{
    const struct
    {
        const char* Name;
        std::vector<std::string> Args;
        int Status;
        std::string Said; // the start of standard error
    } cases[] = {
        {"QtOptions",
         {"-platform", "offscreen", "-geometry", "10x10+0+0", "-style", "windows", "--reverse"},
         2,
         "raifu: unknown option '-platform'\n"},
        {"Help", {"--help"}, 0, ""},
        {"Version", {"--version"}, 0, ""},
        // Below the system's limit of 128 kB for one argument.
        {"HundredKilobytes", {"-" + std::string(100 * 1024, 'a')}, 2, "raifu: unknown option"},
        {"InvalidUtf8",
         {"\xff\xfe", "\xc3", "caf\xe9", "\xed\xa0\x80"},
         2,
         "raifu: only one file can be opened\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ChildProcess app;
        ASSERT_TRUE(app.start(RAIFU_BINARY, c.Args, appEnvironment()));
        const auto status = app.waitForExit(10s);
        ASSERT_TRUE(status) << "the program did not end by itself";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == c.Status)
            << e2e::describeStatus(*status);
        EXPECT_TRUE(app.stderrText().starts_with(c.Said)) << app.stderrText().substr(0, 200);
        if (c.Said.empty()) {
            EXPECT_EQ(app.stderrText(), "");
        }
    }
    openCheckAndClose({"--"});
}

// Under a window manager the frame, not the client area, stands at (538, 115), and the
// outer size, frame included, is 619 x 559.
TEST_F(WindowTest, UnderAWindowManagerTheFrameHasThePlaceAndSize)
{
    Display* dpy = m_xvfb.display();
    ChildProcess manager;
    ASSERT_TRUE(manager.start(WINDOW_MANAGER, {}, appEnvironment())) << WINDOW_MANAGER;
    ASSERT_TRUE(e2e::waitForWindowManager(dpy, 10s)) << "the window manager did not start";

    ChildProcess app;
    ASSERT_TRUE(app.start(RAIFU_BINARY, {}, appEnvironment()));
    const auto window = e2e::waitForWindow(dpy, kTitle, 10s);
    ASSERT_TRUE(window) << "no window titled " << kTitle;

    // The frame is reported, and the size made good, a moment after the window maps.
    std::optional<WindowRect> rect;
    std::optional<e2e::FrameExtents> frame;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        rect = e2e::clientRect(dpy, *window);
        frame = e2e::frameExtents(dpy, *window);
        ASSERT_TRUE(rect) << "window vanished";
        if (frame && rect->width + frame->left + frame->right == kClientWidth &&
            rect->height + frame->top + frame->bottom == kClientHeight &&
            rect->x - frame->left == kClientX && rect->y - frame->top == kClientY)
            break;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(frame) << "the window manager reported no frame";
    EXPECT_GT(frame->top, 0);
    EXPECT_EQ(rect->x - frame->left, kClientX);
    EXPECT_EQ(rect->y - frame->top, kClientY);
    EXPECT_EQ(rect->width + frame->left + frame->right, kClientWidth);
    EXPECT_EQ(rect->height + frame->top + frame->bottom, kClientHeight);

    e2e::requestClose(dpy, *window);
    const auto status = app.waitForExit(10s);
    ASSERT_TRUE(status) << "program did not exit within 10 s of the close request (killed)";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << e2e::describeStatus(*status);
}

// Runs the program where no display can be used and checks it fails politely:
// exit status 1 and a single line of explanation on stderr, Line where it is given.
void expectOneLineAndStatusOne(const std::vector<std::string>& env, const std::string& Line = "")
{
    ChildProcess app;
    ASSERT_TRUE(app.start(RAIFU_BINARY, {}, env)) << "cannot start " << RAIFU_BINARY;
    const auto status = app.waitForExit(10s);
    ASSERT_TRUE(status) << "program did not exit within 10 s (killed)";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << e2e::describeStatus(*status);

    const std::string& err = app.stderrText();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "stderr:\n" << err;
    EXPECT_TRUE(err.size() > 1 && err.back() == '\n') << "stderr is not one non-empty line:\n"
                                                      << err;
    if (!Line.empty()) {
        EXPECT_EQ(err, Line + "\n");
    }
}

TEST(NoDisplayTest, WithoutDisplayExitsOneWithOneLine)
{
    expectOneLineAndStatusOne(baseEnvironment());
}

TEST(NoDisplayTest, WithUnreachableDisplayExitsOneWithOneLine)
{
    const std::string unreachable = ":987";
    ASSERT_FALSE(e2e::displayReachable(unreachable))
        << "display " << unreachable << " unexpectedly exists on this machine";

    auto env = baseEnvironment();
    env.push_back("DISPLAY=" + unreachable);
    expectOneLineAndStatusOne(env, "raifu: cannot open the display " + unreachable);
}

// The platform chosen is the one named: Wayland without a compositor, beside an X display
// that would not have helped either, and a platform that is not installed.
TEST(NoDisplayTest, TheMessageNamesThePlatformThatFailed)
{
    auto env = baseEnvironment();
    env.insert(env.end(), {"DISPLAY=:987", "XDG_RUNTIME_DIR=/tmp", "WAYLAND_DISPLAY=wayland-gone"});
    auto wayland = env;
    wayland.push_back("QT_QPA_PLATFORM=wayland");
    expectOneLineAndStatusOne(wayland, "raifu: cannot open the Wayland display wayland-gone");
    auto missing = env;
    missing.push_back("QT_QPA_PLATFORM=nosuchplatform");
    expectOneLineAndStatusOne(
        missing, "raifu: cannot start: the platform plugin nosuchplatform is not installed");
}

// A Wayland compositor named in the environment that no longer answers, in the ways a
// session leaves one behind.
enum class TGoneWayland
{
    NoSocket,           // the name, in the runtime directory, of a socket that is not there
    StaleSocket,        // a socket file left by a compositor that is gone: nothing listens
    AbsolutePath,       // a full path to a socket that is not there
    NoRuntimeDirectory, // a name, and no XDG_RUNTIME_DIR to find it in
};

struct TGoneWaylandCase
{
    const char* Name;
    TGoneWayland Kind;
};

void PrintTo(const TGoneWaylandCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const TGoneWaylandCase kGoneWaylandCases[] = {
    {"NoSocket", TGoneWayland::NoSocket},
    {"StaleSocket", TGoneWayland::StaleSocket},
    {"AbsolutePath", TGoneWayland::AbsolutePath},
    {"NoRuntimeDirectory", TGoneWayland::NoRuntimeDirectory},
};

// A runtime directory of the test's own, and the environment that names a gone compositor
// in it, as a Wayland session sets it (XDG_SESSION_TYPE too, which makes Qt try Wayland).
class GoneWaylandEnvironment
{
  public:
    explicit GoneWaylandEnvironment(TGoneWayland Kind)
    {
        char pattern[] = "/tmp/raifu-runtime-XXXXXX";
        if (::mkdtemp(pattern))
            m_directory = pattern;
        const std::string socket = m_directory + "/wayland-gone";
        switch (Kind) {
        case TGoneWayland::NoSocket:
            m_env = {"XDG_RUNTIME_DIR=" + m_directory, "WAYLAND_DISPLAY=wayland-gone"};
            break;
        case TGoneWayland::StaleSocket:
            m_stale = bindWithoutListening(socket);
            m_env = {"XDG_RUNTIME_DIR=" + m_directory, "WAYLAND_DISPLAY=wayland-gone"};
            break;
        case TGoneWayland::AbsolutePath:
            m_env = {"WAYLAND_DISPLAY=" + socket};
            break;
        case TGoneWayland::NoRuntimeDirectory:
            m_env = {"WAYLAND_DISPLAY=wayland-0"};
            break;
        }
        m_env.push_back("XDG_SESSION_TYPE=wayland");
    }
    ~GoneWaylandEnvironment()
    {
        if (!m_directory.empty())
            std::filesystem::remove_all(m_directory);
    }
    GoneWaylandEnvironment(const GoneWaylandEnvironment&) = delete;
    GoneWaylandEnvironment& operator=(const GoneWaylandEnvironment&) = delete;

    bool ready() const { return !m_directory.empty() && m_stale; }
    const std::vector<std::string>& env() const { return m_env; }

  private:
    // The socket file stays when the socket is closed; connecting to it is then refused.
    static bool bindWithoutListening(const std::string& Path)
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return false;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        Path.copy(address.sun_path, sizeof address.sun_path - 1);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }

    std::string m_directory;
    bool m_stale = true;
    std::vector<std::string> m_env;
};

class GoneWaylandTest : public WindowTest, public ::testing::WithParamInterface<TGoneWaylandCase>
{
};

// With an X display at hand the program opens there as it always does, and says nothing.
TEST_P(GoneWaylandTest, OpensOnX11AsBefore)
{
    const GoneWaylandEnvironment wayland(GetParam().Kind);
    ASSERT_TRUE(wayland.ready()) << "cannot prepare the gone compositor's runtime directory";
    auto env = wayland.env();
#ifdef RAIFU_SANITIZE
    // The leak check lists the suppressions it used at exit; that is not the program speaking.
    env.push_back("LSAN_OPTIONS=print_suppressions=0");
#endif
    std::string err;
    openCheckAndClose({}, env, &err);
    EXPECT_EQ(err, "") << "the program wrote on stderr";
}

// With no X display either, it fails as without any display: one line and status 1.
TEST_P(GoneWaylandTest, WithoutAnXDisplayExitsOneWithOneLine)
{
    const GoneWaylandEnvironment wayland(GetParam().Kind);
    ASSERT_TRUE(wayland.ready()) << "cannot prepare the gone compositor's runtime directory";
    auto env = baseEnvironment();
    env.insert(env.end(), wayland.env().begin(), wayland.env().end());
    expectOneLineAndStatusOne(env);
}

INSTANTIATE_TEST_SUITE_P(Ways, GoneWaylandTest, ::testing::ValuesIn(kGoneWaylandCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
