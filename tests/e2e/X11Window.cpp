#include "X11Window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <thread>
#include <utility>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Ignores errors from windows that vanish while the tree is being walked.
int ignoreXError(Display*, XErrorEvent*)
{
    // Xlib ignores this value; what matters is returning at all, because the default handler ends
    // the process. The failed call then shows up as a zero result at its call site.
    return 0;
}

// Depth-first search that tests a window before its children, so an ancestor wins over a
// descendant with the same title. An excluded or hidden window is not matched itself, but its
// children are still searched.
std::optional<Window> findByTitle(Display* display, Window window, const std::string& title,
                                  Window except)
{
    XWindowAttributes attrs;
    if (window != except && XGetWindowAttributes(display, window, &attrs) &&
        attrs.map_state == IsViewable) {
        if (windowTitle(display, window) == title)
            return window;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // A failed query ends only this branch; the caller's loop goes on with the siblings.
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    // A match ends the loop through its condition rather than a return, so the child list is still
    // freed below.
    for (unsigned int i = 0; i < count && !found; ++i)
        found = findByTitle(display, children[i], title, except);
    if (children)
        XFree(children);
    return found;
}

} // namespace

std::optional<std::string> windowTitle(Display* display, Window window)
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 4096 bytes of title are read. If the property is
    // missing or has another type, the call still succeeds but delivers no items, which is why the
    // type is checked afterwards.
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &items,
                           &after, &data) != Success)
        return std::nullopt;
    std::optional<std::string> result;
    if (data && type == utf8 && format == 8)
        result = std::string(reinterpret_cast<const char*>(data), items);
    if (data)
        XFree(data);
    return result;
}

namespace {

// The CARDINAL values of a window property, up to `most` of them, or nothing if it is not
// set. Xlib hands 32-bit items as longs.
std::vector<long> cardinals(Display* display, Window window, const char* name, long most = 16)
{
    const Atom property = XInternAtom(display, name, False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    // Any type is accepted, but the format must be 32: only then is the buffer an array of longs,
    // with `items` counting longs rather than bytes.
    if (XGetWindowProperty(display, window, property, 0, most, False, AnyPropertyType, &type,
                           &format, &items, &after, &data) == Success &&
        data && format == 32)
        values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + items);
    if (data)
        XFree(data);
    return values;
}

} // namespace

std::vector<IconPicture> windowIcon(Display* display, Window window)
{
    // Room for every size up to 512 pixels.
    const std::vector<long> values = cardinals(display, window, "_NET_WM_ICON", 1L << 20);
    std::vector<IconPicture> pictures;
    // The property is a run of records: width, height, then width * height pixels. A 2x2 picture
    // at index 0 has its pixels at 2 to 5, and the next record starts at 6.
    for (std::size_t i = 0; i + 2 <= values.size();) {
        IconPicture picture{static_cast<int>(values[i]), static_cast<int>(values[i + 1]), {}};
        // Computed before the signs are checked; a negative size merely wraps in unsigned
        // arithmetic, and the test below rejects it before the count is used.
        const auto count =
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
        i += 2;
        // A malformed or cut-off record ends the parsing but keeps the pictures already read. The
        // subtraction cannot wrap, since the loop condition guaranteed both header values that `i`
        // has just passed.
        if (picture.width <= 0 || picture.height <= 0 || count > values.size() - i)
            break;
        // Where long has 64 bits, the cast keeps the low 32, dropping any sign extension of pixels
        // whose alpha is 0x80 or more.
        for (std::size_t k = 0; k < count; ++k)
            picture.pixels.push_back(static_cast<std::uint32_t>(values[i + k]));
        i += count;
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

std::optional<FrameExtents> frameExtents(Display* display, Window window)
{
    const std::vector<long> v = cardinals(display, window, "_NET_FRAME_EXTENTS");
    // The property holds left, right, top and bottom, the same order as the fields of
    // FrameExtents, so the values are passed straight through.
    if (v.size() != 4)
        return std::nullopt;
    return FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                        static_cast<int>(v[3])};
}

bool waitForWindowManager(Display* display, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    // The property is read before the clock, so even a zero timeout gets one look.
    while (cardinals(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK").empty()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::optional<Window> waitForWindow(Display* display, const std::string& title,
                                    std::chrono::milliseconds timeout, XWindow except)
{
    const auto deadline = Clock::now() + timeout;
    // Stays in place for the whole loop, because a window listed by XQueryTree can be destroyed
    // before its attributes or title are read.
    auto* previous = XSetErrorHandler(ignoreXError);
    std::optional<Window> found;
    for (;;) {
        found = findByTitle(display, DefaultRootWindow(display), title, except);
        // Brings in any outstanding errors while they are still ignored, before the previous
        // handler returns.
        XSync(display, False);
        if (found || Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XSetErrorHandler(previous);
    return found;
}

namespace {

// Whether `inner` is `outer` or lies inside it.
bool within(Display* display, Window inner, Window outer)
{
    while (inner != 0 && inner != PointerRoot) {
        if (inner == outer)
            return true;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, inner, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        if (parent == root)
            return false;
        inner = parent;
    }
    return false;
}

} // namespace

bool waitForKeyboard(Display* display, XWindow window, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    auto* previous = XSetErrorHandler(ignoreXError);
    bool focused = false;
    for (;;) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        focused = within(display, focus, window);
        XSync(display, False);
        if (focused || Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XSetErrorHandler(previous);
    // The toolkit takes the focus event in its own time after the server has moved the focus.
    if (focused)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return focused;
}

bool waitForWindowGone(Display* display, XWindow window, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    auto* previous = XSetErrorHandler(ignoreXError);
    bool gone = false;
    for (;;) {
        XWindowAttributes attrs;
        // A failed query means the window no longer exists, and short-circuiting keeps the
        // unfilled `attrs` from being read. A window hidden by an unmapped ancestor also counts as
        // gone.
        gone = !XGetWindowAttributes(display, window, &attrs) || attrs.map_state != IsViewable;
        XSync(display, False);
        if (gone || Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XSetErrorHandler(previous);
    return gone;
}

std::optional<WindowRect> clientRect(Display* display, Window window)
{
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(display, window, &attrs))
        return std::nullopt;
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // The window's own origin is translated because attrs.x and attrs.y are relative to the
    // parent, which is not the root once a window manager has put the window inside a frame.
    if (!XTranslateCoordinates(display, window, attrs.root, 0, 0, &rootX, &rootY, &child))
        return std::nullopt;
    return WindowRect{rootX, rootY, attrs.width, attrs.height};
}

std::optional<Screenshot> grabScreen(Display* display, int x, int y, int width, int height)
{
    const int screen = DefaultScreen(display);
    // XGetImage raises an X error for an area beyond the screen, so the bounds are checked first.
    // On a screen 1280 wide, x = 1200 with width 80 passes and width 81 does not.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > DisplayWidth(display, screen) ||
        y + height > DisplayHeight(display, screen))
        return std::nullopt;
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned int>(width),
                  static_cast<unsigned int>(height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    Screenshot shot;
    shot.width = width;
    shot.height = height;
    shot.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // XGetPixel hides the image's byte order and row padding, and the mask clears whatever lies
    // above the low 24 bits. In a shot 10 wide, row 1, column 2 lands at index 12.
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            shot.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(col)] =
                static_cast<std::uint32_t>(XGetPixel(image, col, row)) & 0xFFFFFFu;
    XDestroyImage(image);
    return shot;
}

void requestClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. The flush only sends it; closing is up to that client, so waitForWindowGone is the
    // way to see it happen.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

bool displayReachable(const std::string& name)
{
    Display* probe = XOpenDisplay(name.c_str());
    if (!probe)
        return false;
    XCloseDisplay(probe);
    return true;
}

void ClickAt(Display* display, int x, int y, unsigned int button)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XSync(display, False);
    // The last argument of the XTest calls is a delay in milliseconds, and CurrentTime is 0, so
    // press and release follow at once.
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}

void DragAlong(Display* display, const std::vector<std::pair<int, int>>& points,
               unsigned int button)
{
    if (points.empty())
        return;
    XTestFakeMotionEvent(display, DefaultScreen(display), points.front().first,
                         points.front().second, CurrentTime);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XSync(display, False);
    for (std::size_t i = 1; i < points.size(); ++i) {
        XTestFakeMotionEvent(display, DefaultScreen(display), points[i].first, points[i].second,
                             CurrentTime);
        XSync(display, False);
    }
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XSync(display, False);
}

void TypeChord(Display* display, const std::vector<unsigned long>& keysyms)
{
    // A keycode names a physical key without its shift level, so a capital letter needs the Shift
    // keysym listed before it.
    for (unsigned long keysym : keysyms)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), True, CurrentTime);
    // Releasing in reverse keeps modifiers held until the other keys are up: Control down, v down,
    // v up, Control up.
    for (auto it = keysyms.rbegin(); it != keysyms.rend(); ++it)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, *it), False, CurrentTime);
    XSync(display, False);
}

void ResizeWindow(Display* display, Window window, int width, int height)
{
    XResizeWindow(display, window, static_cast<unsigned int>(width),
                  static_cast<unsigned int>(height));
    XSync(display, False);
}

void SetMapped(Display* display, Window window, bool mapped)
{
    if (mapped)
        XMapWindow(display, window);
    else
        XUnmapWindow(display, window);
    XSync(display, False);
    // A window manager maps the window in its own time.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    XWindowAttributes attrs;
    // Ends on the wanted state, on a failed query or after five seconds. The caller is not told
    // which, so a test that depends on the state should check it.
    while (XGetWindowAttributes(display, window, &attrs) &&
           (attrs.map_state == IsViewable) != mapped && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void FocusWindow(Display* display, Window window)
{
    // A window not viewable cannot take the keyboard; that is no reason to end the test.
    auto* previous = XSetErrorHandler(ignoreXError);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // XSetInputFocus has no reply, so its error would arrive later; syncing here makes it arrive
    // while it is still ignored.
    XSync(display, False);
    XSetErrorHandler(previous);
}

void TurnWheel(Display* display, int x, int y, unsigned int button, int clicks)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    // One click is a press and release of the wheel button; a count of zero only moves the
    // pointer.
    for (int i = 0; i < clicks; ++i) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
    }
    XSync(display, False);
}

} // namespace e2e
