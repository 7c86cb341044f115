#include "RunningApp.h"

#include <cstdlib>
#include <thread>

namespace e2e {

namespace {

using namespace std::chrono_literals;

// The field image inside the client area, and its geometry: cell (x, y) has its interior at
// 11 + 8x .. 17 + 8x, 11 + 8y .. 17 + 8y of the image.
constexpr int kFieldX = 88;
constexpr int kFieldY = 16;
constexpr int kFieldSize = 505;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

int cellCentre(int index)
{
    return 14 + 8 * index;
}

std::string envOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

} // namespace

std::vector<std::string> baseEnvironment()
{
    return {"HOME=" + envOr("HOME", "/tmp"), "PATH=" + envOr("PATH", "/usr/bin:/bin"),
            "LANG=C.UTF-8"};
}

bool RunningApp::start()
{
    if (!m_xvfb.start()) {
        m_error = m_xvfb.error();
        return false;
    }
    auto env = baseEnvironment();
    env.push_back("DISPLAY=" + m_xvfb.displayName());
    if (m_user)
        env.front() = "HOME=/tmp";
    if (!m_app.start(RAIFU_BINARY, {}, env, m_user)) {
        m_error = std::string("cannot start ") + RAIFU_BINARY;
        return false;
    }
    m_window = waitForWindow(display(), "ライフ", 10s);
    m_app.drainStderr();
    if (!m_window) {
        m_error = "no window; program stderr:\n" + m_app.stderrText();
        return false;
    }
    const auto rect = clientRect(display(), *m_window);
    if (!rect) {
        m_error = "the window vanished";
        return false;
    }
    m_client = *rect;
    if (!waitForCells([](const CellList& cells) { return cells.empty(); }, 10s)) {
        m_error = "the field was never shown";
        return false;
    }
    return true;
}

void RunningApp::clickClient(int x, int y, unsigned int button)
{
    ClickAt(display(), m_client.x + x, m_client.y + y, button);
}

void RunningApp::clickCell(int x, int y, unsigned int button)
{
    clickClient(kFieldX + cellCentre(x), kFieldY + cellCentre(y), button);
}

std::optional<Screenshot> RunningApp::grabClient(int x, int y, int width, int height)
{
    return grabScreen(display(), m_client.x + x, m_client.y + y, width, height);
}

std::optional<CellList> RunningApp::shownCells()
{
    const auto shot = grabClient(kFieldX, kFieldY, kFieldSize, kFieldSize);
    if (!shot)
        return std::nullopt;
    CellList cells;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 60; ++y) {
            const std::uint32_t pixel = shot->at(cellCentre(x), cellCentre(y));
            if (pixel == kBlue)
                cells.emplace_back(x, y);
            else if (pixel != kWhite)
                return std::nullopt;
        }
    return cells;
}

std::optional<CellList> RunningApp::waitForCells(const std::function<bool(const CellList&)>& accept,
                                                 std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto cells = shownCells(); cells && accept(*cells))
            return cells;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
}

bool RunningApp::noticeShown()
{
    // The notice's rectangle in the client area; the grid shows only black and white there.
    const auto shot = grabClient(248, 176, 175, 33);
    if (!shot)
        return false;
    int other = 0;
    for (const std::uint32_t p : shot->pixels)
        other += p != 0x000000 && p != 0xFFFFFF;
    return other > 175 * 33 / 2;
}

bool RunningApp::waitForNotice(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!noticeShown()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

std::optional<XWindow> RunningApp::waitForDialog(const std::string& title,
                                                 std::chrono::milliseconds timeout)
{
    return waitForWindow(display(), title, timeout, m_window.value_or(0));
}

std::optional<int> RunningApp::close(std::chrono::milliseconds timeout)
{
    if (m_window)
        requestClose(display(), *m_window);
    return m_app.waitForExit(timeout);
}

} // namespace e2e
