#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Xlib's macros (None, Bool, Status...) clash with GoogleTest, so tests see
// only these forward declarations; Xlib itself stays in the .cpp files.
using Display = struct _XDisplay;

namespace e2e {

using XWindow = unsigned long; // Xlib's Window (an XID)

// Screen rectangle of a window's client area.
struct WindowRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Pixels of a screen region as 0xRRGGBB, row-major.
struct Screenshot
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// _NET_WM_NAME of a window as UTF-8, or nullopt if it has none.
std::optional<std::string> windowTitle(Display* display, XWindow window);

// One picture of a window's icon (_NET_WM_ICON): its pixels as 0xAARRGGBB, row-major.
struct IconPicture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The pictures of a window's icon in the order the property holds them; empty if it has none.
std::vector<IconPicture> windowIcon(Display* display, XWindow window);

// Polls the window tree until a viewable window titled `title` appears, other than `except`.
std::optional<XWindow> waitForWindow(Display* display, const std::string& title,
                                     std::chrono::milliseconds timeout, XWindow except = 0);

// Polls until `window` or a window inside it has the keyboard focus, so that keys typed next
// reach it: every test that types into a box or dialog waits for this first.
bool waitForKeyboard(Display* display, XWindow window, std::chrono::milliseconds timeout);

// Polls until `window` is no longer viewable (unmapped or destroyed).
bool waitForWindowGone(Display* display, XWindow window, std::chrono::milliseconds timeout);

// Client area in root coordinates (no window manager: no frame to account for).
std::optional<WindowRect> clientRect(Display* display, XWindow window);

// Copies a region of the root window; nullopt if the region is off-screen.
std::optional<Screenshot> grabScreen(Display* display, int x, int y, int width, int height);

// The frame a window manager put around a window (_NET_FRAME_EXTENTS), or nullopt if none
// is reported yet.
struct FrameExtents
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};
std::optional<FrameExtents> frameExtents(Display* display, XWindow window);

// Polls until a window manager has announced itself on the root window.
bool waitForWindowManager(Display* display, std::chrono::milliseconds timeout);

// Sends the window manager's close request (WM_PROTOCOLS / WM_DELETE_WINDOW).
void requestClose(Display* display, XWindow window);

// True if an X server answers on `name` (e.g. ":987").
bool displayReachable(const std::string& name);

// Moves the pointer to root (x, y) and clicks `button` (1 = left) via XTest.
void ClickAt(Display* display, int x, int y, unsigned int button);

// Presses `button` at the first root point, moves the pointer to each of the others in turn
// and releases it at the last, via XTest: a stroke of the pointer as a hand makes it.
void DragAlong(Display* display, const std::vector<std::pair<int, int>>& points,
               unsigned int button = 1);

// Presses the keys given by their keysyms in order and releases them in reverse, via XTest:
// {XK_Control_L, XK_v} types Ctrl+V into the window with the keyboard focus.
void TypeChord(Display* display, const std::vector<unsigned long>& keysyms);

// Resizes a window's client area, as a person dragging its edge does (no window manager:
// the size is taken as it is).
void ResizeWindow(Display* display, XWindow window, int width, int height);

// Unmaps or maps a window again, as a window manager does on minimising and restoring it,
// and waits until it is so.
void SetMapped(Display* display, XWindow window, bool mapped);

// Gives a window the keyboard, as a click on it does, wherever the pointer is.
void FocusWindow(Display* display, XWindow window);

// Turns the mouse wheel `clicks` times at root (x, y): button 5 scrolls down, 7 right.
void TurnWheel(Display* display, int x, int y, unsigned int button, int clicks);

} // namespace e2e
