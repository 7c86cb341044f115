#include "RunningApp.h"

#include "FieldGeometry.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace e2e {

namespace {

using namespace std::chrono_literals;

// The field image inside the client area, and its geometry (FieldGeometry.h): cell (x, y) has
// its interior at 11 + 8x .. 17 + 8x, 11 + 8y .. 17 + 8y of the image.
using namespace field;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

int cellCentre(int index)
{
    return CellPixel(index, 4);
}

// Runs of `scale` neighbouring lines (columns or rows of the screenshot) mostly black, by where
// each run starts: the grid's lines, one pixel of the image wide. A line across the grid is
// black where it crosses the grid's other lines, an eighth of it; one along a grid line is
// black all along, and nothing else in the window is black for as long.
std::vector<int> gridLines(const std::vector<int>& blackCounts, int scale)
{
    if (blackCounts.empty())
        return {};
    const int longest = *std::max_element(blackCounts.begin(), blackCounts.end());
    const int minimum = std::max(40 * scale, longest / 2);
    std::vector<int> starts;
    const int size = static_cast<int>(blackCounts.size());
    for (int i = 0; i < size;) {
        if (blackCounts[static_cast<std::size_t>(i)] < minimum) {
            ++i;
            continue;
        }
        int end = i;
        while (end < size && blackCounts[static_cast<std::size_t>(end)] >= minimum)
            ++end;
        if (end - i == scale)
            starts.push_back(i);
        i = end;
    }
    return starts;
}

// Where image pixel 0 lies along one axis of the screenshot, from the grid lines across it:
// the image's white margin before line 0 is 10 pixels wide and the one after line 60 is 14,
// wider than any cell, and whichever of the two is in view tells which lines the others are.
// `along(i)` is the screenshot's pixel i along the axis, on a line through the grid.
std::optional<int> imageOrigin(const std::vector<int>& lines, int scale, int size,
                               const std::function<std::uint32_t(int)>& along)
{
    if (lines.empty())
        return std::nullopt;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i] - lines[i - 1] != kPitch * scale)
            return std::nullopt;
    const auto whiteFrom = [&](int from, int count) {
        for (int i = from; i < from + count; ++i)
            if (i < 0 || i >= size || along(i) != kWhite)
                return false;
        return true;
    };
    const int first = lines.front();
    constexpr int endMargin = kSize - kGridEnd - 1;
    if (whiteFrom(first - kGridOrigin * scale, kGridOrigin * scale))
        return first - kGridOrigin * scale;
    if (whiteFrom(lines.back() + scale, endMargin * scale)) {
        const int firstIndex = kCells - static_cast<int>(lines.size() - 1);
        return first - scale * CellPixel(firstIndex, 0);
    }
    return std::nullopt;
}

// The screen pixel, in the screenshot, of the image's pixel (0, 0), found from the grid lines.
std::optional<std::pair<int, int>> fieldOrigin(const Screenshot& shot, int scale)
{
    std::vector<int> columnBlacks(static_cast<std::size_t>(shot.width));
    std::vector<int> rowBlacks(static_cast<std::size_t>(shot.height));
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.at(x, y) == 0x000000) {
                ++columnBlacks[static_cast<std::size_t>(x)];
                ++rowBlacks[static_cast<std::size_t>(y)];
            }
    const std::vector<int> columns = gridLines(columnBlacks, scale);
    const std::vector<int> rows = gridLines(rowBlacks, scale);
    if (columns.empty() || rows.empty())
        return std::nullopt;
    // Along lines through the middle of the first row and column of cells in view.
    const int acrossY = rows.front() + 4 * scale;
    const int acrossX = columns.front() + 4 * scale;
    const auto x =
        imageOrigin(columns, scale, shot.width, [&](int i) { return shot.at(i, acrossY); });
    const auto y =
        imageOrigin(rows, scale, shot.height, [&](int i) { return shot.at(acrossX, i); });
    if (!x || !y)
        return std::nullopt;
    return std::pair(*x, *y);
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

StartOptions ScaledStart(double Scale)
{
    StartOptions options;
    options.environment = {"QT_SCALE_FACTOR=" + std::to_string(Scale)};
    options.arguments = {"--"}; // no file: the window as it opens, waited for by the test
    return options;
}

std::string ScaleName(double Scale)
{
    std::string name = std::to_string(Scale);
    name = name.substr(0, name.find_last_not_of('0') + 1);
    if (name.back() == '.')
        name.pop_back();
    std::replace(name.begin(), name.end(), '.', '_');
    return "Scale" + name;
}

bool RunningApp::start(const StartOptions& Options)
{
    m_scale = Options.scale;
    if (!m_xvfb.start(Options.screenWidth, Options.screenHeight)) {
        m_error = m_xvfb.error();
        return false;
    }
    auto env = baseEnvironment();
    env.push_back("DISPLAY=" + m_xvfb.displayName());
    env.insert(env.end(), Options.environment.begin(), Options.environment.end());
    if (Options.windowManager && (!m_windowManager.start(WINDOW_MANAGER, {}, env) ||
                                  !waitForWindowManager(display(), 10s))) {
        m_error = "the window manager did not start";
        return false;
    }
    std::string program = RAIFU_BINARY;
    if (m_user) {
        env.front() = "HOME=/tmp";
        // The build may lie where the other user cannot go (a home of mode 0700, /root): that
        // user runs a copy of the program in a folder of its own that everyone may enter.
        if (!m_copy.make(program)) {
            m_error = "cannot copy the program where another user can run it: " + m_copy.error();
            return false;
        }
        program = m_copy.program();
    }
    if (!m_app.start(program, Options.arguments, env, m_user)) {
        m_error = "cannot start " + program;
        return false;
    }
    m_started = true;
    m_window = waitForWindow(display(), "ライフ", 10s);
    m_app.drainStderr();
    if (!m_window) {
        const auto status = m_app.endedStatus();
        m_error = "no window from " + program + " (" +
                  (status ? describeStatus(*status) : std::string("still running")) +
                  "); its standard error:\n" + m_app.stderrText();
        return false;
    }
    const auto rect = clientRect(display(), *m_window);
    if (!rect) {
        m_error = "the window vanished";
        return false;
    }
    m_client = *rect;
    if (!Options.arguments.empty())
        return true;
    const bool shown =
        m_scale == 1 && Options.environment.empty()
            ? waitForCells([](const CellList& cells) { return cells.empty(); }, 10s).has_value()
            : waitForSeenField(
                  [](const SeenField& f) { return !f.seen.empty() && f.alive.empty(); }, 10s)
                  .has_value();
    if (!shown) {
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
    clickClient(kLeft + cellCentre(x), kTop + cellCentre(y), button);
}

std::optional<Screenshot> RunningApp::grabClient(int x, int y, int width, int height)
{
    return grabScreen(display(), m_client.x + x, m_client.y + y, width, height);
}

std::optional<CellList> RunningApp::shownCells()
{
    const auto shot = grabClient(kLeft, kTop, kSize, kSize);
    if (!shot)
        return std::nullopt;
    CellList cells;
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y) {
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

const WindowRect& RunningApp::client()
{
    if (const auto rect = clientRect(display(), *m_window))
        m_client = *rect;
    return m_client;
}

std::optional<SeenField> RunningApp::seenField()
{
    const WindowRect area = client();
    const auto shot = grabScreen(display(), area.x, area.y, area.width, area.height);
    if (!shot)
        return std::nullopt;
    const auto origin = fieldOrigin(*shot, m_scale);
    if (!origin)
        return std::nullopt;
    const auto [originX, originY] = *origin;

    SeenField field;
    for (int cx = 0; cx < kCells; ++cx)
        for (int cy = 0; cy < kCells; ++cy) {
            // The cell's inside, image pixels 11 + 8x .. 17 + 8x.
            const int left = originX + m_scale * CellPixel(cx, 1);
            const int top = originY + m_scale * CellPixel(cy, 1);
            const int side = (kPitch - 1) * m_scale;
            if (left < 0 || top < 0 || left + side > shot->width || top + side > shot->height)
                continue;
            int blue = 0;
            int white = 0;
            for (int y = top; y < top + side; ++y)
                for (int x = left; x < left + side; ++x) {
                    const std::uint32_t pixel = shot->at(x, y);
                    blue += pixel == kBlue;
                    white += pixel == kWhite;
                }
            if (blue + white < side * side)
                continue; // partly under a scroll bar or the window's edge
            if (blue && white)
                return std::nullopt; // caught mid-paint
            field.seen.emplace_back(cx, cy);
            if (blue)
                field.alive.emplace_back(cx, cy);
        }
    return field;
}

std::optional<SeenField>
RunningApp::waitForSeenField(const std::function<bool(const SeenField&)>& accept,
                             std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto field = seenField(); field && accept(*field))
            return field;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
}

bool RunningApp::clickSeenCell(int x, int y, unsigned int button)
{
    const auto field = waitForSeenField([](const SeenField&) { return true; }, 10s);
    if (!field ||
        std::find(field->seen.begin(), field->seen.end(), std::pair(x, y)) == field->seen.end())
        return false;
    const WindowRect area = client();
    const auto shot = grabScreen(display(), area.x, area.y, area.width, area.height);
    const auto origin = shot ? fieldOrigin(*shot, m_scale) : std::nullopt;
    if (!origin)
        return false;
    ClickAt(display(), area.x + origin->first + m_scale * cellCentre(x),
            area.y + origin->second + m_scale * cellCentre(y), button);
    return true;
}

std::optional<CellList> RunningApp::engineCells()
{
    const std::string prefix = "DISPLAY=" + displayName() + " xclip -selection clipboard ";
    // Something that is no copy first, so that the copy is told from an older one.
    if (FILE* pipe = ::popen((prefix + "-i 2>/dev/null").c_str(), "w")) {
        std::fputs("-", pipe);
        ::pclose(pipe);
    }
    // Scrolling and mapping the window again may have left the keyboard elsewhere.
    FocusWindow(display(), *m_window);
    std::this_thread::sleep_for(100ms);
    TypeChord(display(), {XK_Control_L, XK_c});
    std::string text;
    for (int i = 0; i < 100 && text.rfind("#C ", 0) != 0; ++i) {
        std::this_thread::sleep_for(50ms);
        text.clear();
        FILE* pipe = ::popen((prefix + "-o").c_str(), "r");
        if (!pipe)
            return std::nullopt;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    if (text.rfind("#C ", 0) != 0)
        return std::nullopt;
    // The RLE's body: after the comment lines and the header line.
    std::size_t at = 0;
    while (at < text.size() && (text[at] == '#' || text[at] == 'x')) {
        at = text.find('\n', at);
        if (at == std::string::npos)
            return std::nullopt;
        ++at;
    }
    CellList cells;
    int x = 0;
    int y = 0;
    int count = 0;
    for (; at < text.size() && text[at] != '!'; ++at) {
        const char c = text[at];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            count = count * 10 + (c - '0');
            continue;
        }
        const int run = count ? count : 1;
        count = 0;
        if (c == 'b') {
            x += run;
        } else if (c == 'o') {
            for (int i = 0; i < run; ++i)
                cells.emplace_back(x++, y);
        } else if (c == '$') {
            y += run;
            x = 0;
        }
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

} // namespace e2e
