#pragma once

#include "ChildProcess.h"
#include "ProgramCopy.h"
#include "X11Window.h"
#include "XvfbSession.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// The environment the program gets: nothing of the test runner's (QT_QPA_PLATFORM=offscreen
// in particular) leaks into it.
std::vector<std::string> baseEnvironment();

// The buttons' centres in the client area.
inline constexpr int kButtonX = 37;
inline constexpr int kStartY = 12;
inline constexpr int kStopY = 36;
inline constexpr int kClearY = 60;
inline constexpr int kRandomY = 92;

// Live cells as field coordinates (x, y), 0..59, sorted.
using CellList = std::vector<std::pair<int, int>>;

// What the program gets besides the base environment, and the screen pixels it then draws to
// one of its own.
struct StartOptions
{
    std::vector<std::string> environment;
    int scale = 1;
    // Under a small window manager, which frames the window and so leaves less of the screen
    // for its client area.
    bool windowManager = false;
    // The program's command line after its name. With any, start waits for the window only,
    // not for the bare grid: a file named there may be on the field before it is ever seen.
    std::vector<std::string> arguments;
    // The screen's size in device pixels.
    int screenWidth = 1280;
    int screenHeight = 1024;
};

// The program on a screen scaled by Scale, as a desktop sets QT_SCALE_FACTOR, its window
// waited for as it opens (not for the bare grid at scale 1).
StartOptions ScaledStart(double Scale);
// A test's name for a scale: "Scale1_25" for 1.25, "Scale2" for 2.
std::string ScaleName(double Scale);

// The part of the field the screen shows, wherever the window's size and scrolling put it.
struct SeenField
{
    CellList seen;  // the cells whose insides lie wholly in view, sorted
    CellList alive; // those of them shown alive
};

// The real program on a private X server of its own, driven with real input.
class RunningApp
{
  public:
    // Starts Xvfb and the program, and waits until the window shows the bare grid.
    // On failure returns false and sets error().
    bool start(const StartOptions& Options = {});
    // Before start: the program runs as this user, with /tmp as its home (Xvfb, without
    // access control, takes it as any local client), from a copy that user can reach.
    void runAs(uid_t user) { m_user = user; }

    // A click of `button` (1 left, 2 middle, 3 right) at the window's client pixel (x, y).
    void clickClient(int x, int y, unsigned int button = 1);
    // A click on field cell (x, y).
    void clickCell(int x, int y, unsigned int button = 1);

    // The field as the screen shows it, or nullopt where a cell is neither blue nor white
    // (covered by the notice, or caught mid-paint).
    std::optional<CellList> shownCells();
    // Polls the screen until `accept` holds for the shown cells and returns them; nullopt when
    // the time runs out.
    std::optional<CellList> waitForCells(const std::function<bool(const CellList&)>& accept,
                                         std::chrono::milliseconds timeout);
    // The screen over the client area.
    std::optional<Screenshot> grabClient(int x, int y, int width, int height);
    // Whether the extinction notice covers its place over the field; polls until it does or
    // the time runs out.
    bool noticeShown();
    bool waitForNotice(std::chrono::milliseconds timeout);

    // The field as far as the screen shows it, found by its grid on the client area; nullopt
    // where no edge of the grid can be seen to tell which cells those are, or a cell is caught
    // mid-paint.
    std::optional<SeenField> seenField();
    std::optional<SeenField> waitForSeenField(const std::function<bool(const SeenField&)>& accept,
                                              std::chrono::milliseconds timeout);
    // A click on a field cell wherever the screen shows it; false when it is not in view.
    bool clickSeenCell(int x, int y, unsigned int button = 1);
    // The field as the program holds it: copied with Ctrl+C, the window given the keyboard
    // first, and read from the clipboard by xclip.
    std::optional<CellList> engineCells();

    // Asks the window to close and returns the exit status, or nullopt if it did not exit
    // within the timeout.
    std::optional<int> close(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Polls for a window of the program titled `title` other than the main window: a dialog
    // or a message box.
    std::optional<XWindow> waitForDialog(const std::string& title,
                                         std::chrono::milliseconds timeout);

    const std::string& error() const { return m_error; }
    // Whether start got as far as starting the program.
    bool started() const { return m_started; }
    const std::string& displayName() const { return m_xvfb.displayName(); }
    ChildProcess& process() { return m_app; }
    Display* display() const { return m_xvfb.display(); }
    XWindow window() const { return *m_window; }
    // The client area where it is now, in screen pixels.
    const WindowRect& client();

  private:
    XvfbSession m_xvfb;
    ChildProcess m_windowManager;
    ChildProcess m_app;
    std::optional<XWindow> m_window;
    WindowRect m_client;
    int m_scale = 1;
    std::string m_error;
    std::optional<uid_t> m_user;
    ProgramCopy m_copy;
    bool m_started = false;
};

} // namespace e2e
