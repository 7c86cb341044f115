// Start-up time and peak memory of a program beside a bare Qt window, watched from outside on
// the current X display (scripts/bench starts one with Xvfb, with no window manager).
//
// Each run starts the program as a child process and takes the time from just before the
// fork to the first poll of the window's pixels that shows it painted: its window (the first
// one mapped whose _NET_WM_PID is the child's) shows a light window colour at (2, 2) where the
// unpainted window reads black, and a dark pixel in the given rectangle, which only the
// painted content has (text, or a grid line). Qt flushes a window's first frame whole, so
// that is the first painted frame. Half a second later the child's VmHWM is read from /proc
// and the child is ended. The programs take turns; the median of the runs is reported.
//
//   start_up RUNS PROGRAM X,Y,W,H BARE X,Y,W,H
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool Light(unsigned long Pixel)
{
    return ((Pixel >> 16) & 0xFF) >= 0xC0 && ((Pixel >> 8) & 0xFF) >= 0xC0 &&
           (Pixel & 0xFF) >= 0xC0;
}

bool Dark(unsigned long Pixel)
{
    return ((Pixel >> 16) & 0xFF) < 0x60 && ((Pixel >> 8) & 0xFF) < 0x60 && (Pixel & 0xFF) < 0x60;
}

struct TProgram
{
    std::string Path;
    int X, Y, W, H; // where a dark pixel shows the content painted
    std::vector<double> Millis;
    std::vector<long> PeakKiB;
};

int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0; // the window may go at any time; a failed read is just retried
}

long PeakKiB(pid_t Pid)
{
    std::ifstream status("/proc/" + std::to_string(Pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

pid_t WindowPid(Display* D, Window W)
{
    const Atom pidAtom = XInternAtom(D, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    pid_t pid = -1;
    if (XGetWindowProperty(D, W, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1)
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

bool Painted(Display* D, Window W, const TProgram& P)
{
    XImage* corner = XGetImage(D, W, 2, 2, 1, 1, AllPlanes, ZPixmap);
    if (!corner)
        return false;
    const bool background = Light(XGetPixel(corner, 0, 0));
    XDestroyImage(corner);
    if (!background)
        return false;
    XImage* area = XGetImage(D, W, P.X, P.Y, P.W, P.H, AllPlanes, ZPixmap);
    if (!area)
        return false;
    bool dark = false;
    for (int y = 0; y < P.H && !dark; ++y)
        for (int x = 0; x < P.W && !dark; ++x)
            dark = Dark(XGetPixel(area, x, y));
    XDestroyImage(area);
    return dark;
}

// One start: milliseconds to the painted window, and the peak memory; false on a time-out.
bool StartOnce(Display* D, TProgram& P, bool Record)
{
    while (XPending(D)) {
        XEvent stale;
        XNextEvent(D, &stale);
    }
    const Clock::time_point started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(P.Path.c_str(), P.Path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    Window window = 0;
    double millis = -1;
    while (Clock::now() - started < std::chrono::seconds(20)) {
        while (!window && XPending(D)) {
            XEvent event;
            XNextEvent(D, &event);
            if (event.type == MapNotify && WindowPid(D, event.xmap.window) == pid)
                window = event.xmap.window;
        }
        if (window && Painted(D, window, P)) {
            millis = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            break;
        }
        if (!window) {
            // Wait for the next event, or poll again soon.
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(D), &fds);
            timeval wait{0, 500};
            select(ConnectionNumber(D) + 1, &fds, nullptr, nullptr, &wait);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long peak = PeakKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (millis < 0) {
        std::fprintf(stderr, "%s: no painted window within 20 s\n", P.Path.c_str());
        return false;
    }
    if (Record) {
        P.Millis.push_back(millis);
        P.PeakKiB.push_back(peak);
    }
    return true;
}

template <typename T> double Median(std::vector<T> Values)
{
    std::sort(Values.begin(), Values.end());
    const std::size_t n = Values.size();
    return n % 2 ? Values[n / 2] : (Values[n / 2 - 1] + Values[n / 2]) / 2.0;
}

bool ParseArea(const char* Text, TProgram& P)
{
    return std::sscanf(Text, "%d,%d,%d,%d", &P.X, &P.Y, &P.W, &P.H) == 4 && P.W > 0 && P.H > 0;
}

} // namespace

int main(int argc, char** argv)
{
    TProgram program, bare;
    const int runs = argc == 6 ? std::atoi(argv[1]) : 0;
    if (runs < 1 || !ParseArea(argv[3], program) || !ParseArea(argv[5], bare)) {
        std::fprintf(stderr, "usage: start_up RUNS PROGRAM X,Y,W,H BARE X,Y,W,H\n");
        return 2;
    }
    program.Path = argv[2];
    bare.Path = argv[4];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "start_up: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // A first start of each fills the file and font caches; it is not counted.
    if (!StartOnce(display, program, false) || !StartOnce(display, bare, false))
        return 1;
    for (int i = 0; i < runs; ++i)
        if (!StartOnce(display, program, true) || !StartOnce(display, bare, true))
            return 1;

    const double programMs = Median(program.Millis);
    const double bareMs = Median(bare.Millis);
    const double programKiB = Median(program.PeakKiB);
    const double bareKiB = Median(bare.PeakKiB);
    std::printf("start-up to the first painted window (median of %d): %.1f ms, bare window "
                "%.1f ms, ratio %.2f (goal <= 1.20)\n",
                runs, programMs, bareMs, programMs / bareMs);
    std::printf("peak memory VmHWM (median of %d): %.1f MiB, bare window %.1f MiB, ratio %.2f "
                "(goal <= 1.15)\n",
                runs, programKiB / 1024, bareKiB / 1024, programKiB / bareKiB);
    XCloseDisplay(display);
    return 0;
}
