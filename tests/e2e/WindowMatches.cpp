// window_matches DISPLAY TITLE PICTURE [SAVE]: waits for the window titled TITLE on the X
// display and compares its client area pixel for pixel with PICTURE (a PNG). Exits 0 when they
// are the same; otherwise prints one line saying how they differ, saves what the screen showed
// as SAVE if given, and exits 1. For scripts that start the program some other way than the
// tests do (an installed package, another system).
#include "X11Window.h"

#include <QImage>
#include <QString>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

// Xlib last: its macros (None, Bool, Status) break Qt's headers.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

int Fail(const std::string& Message)
{
    std::fprintf(stderr, "window_matches: %s\n", Message.c_str());
    return 1;
}

std::string Hex(std::uint32_t Pixel)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", Pixel & 0xFFFFFFu);
    return text;
}

// How the screenshot differs from the picture, or empty when it does not.
std::string Difference(const e2e::Screenshot& Shot, const QImage& Picture)
{
    if (Shot.width != Picture.width() || Shot.height != Picture.height())
        return "the window is " + std::to_string(Shot.width) + " x " + std::to_string(Shot.height) +
               ", the picture " + std::to_string(Picture.width()) + " x " +
               std::to_string(Picture.height());
    int count = 0;
    std::string first;
    for (int y = 0; y < Shot.height; ++y)
        for (int x = 0; x < Shot.width; ++x) {
            const std::uint32_t expected = Picture.pixel(x, y) & 0xFFFFFFu;
            const std::uint32_t actual = Shot.at(x, y);
            if (expected == actual)
                continue;
            if (count++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Hex(actual) +
                        " instead of " + Hex(expected);
        }
    if (count == 0)
        return {};
    return std::to_string(count) + " of " + std::to_string(Shot.width * Shot.height) +
           " pixels differ from the picture, the first " + first;
}

void Save(const e2e::Screenshot& Shot, const char* Path)
{
    QImage image(Shot.width, Shot.height, QImage::Format_RGB32);
    for (int y = 0; y < Shot.height; ++y)
        for (int x = 0; x < Shot.width; ++x)
            image.setPixel(x, y, 0xFF000000u | Shot.at(x, y));
    image.save(QString::fromLocal8Bit(Path), "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5)
        return Fail("usage: window_matches DISPLAY TITLE PICTURE [SAVE]");
    const QImage picture =
        QImage(QString::fromLocal8Bit(argv[3])).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull())
        return Fail(std::string("cannot read the picture ") + argv[3]);
    Display* display = XOpenDisplay(argv[1]);
    if (!display)
        return Fail(std::string("cannot open the display ") + argv[1]);

    const auto window = e2e::waitForWindow(display, argv[2], 30s);
    if (!window)
        return Fail(std::string("no window titled ") + argv[2] + " within 30 s");
    // The window may map before it is painted: poll until it matches or the time runs out,
    // then report the last look.
    std::string difference = "the window's client area lies off the screen";
    std::optional<e2e::Screenshot> shot;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
        const auto rect = e2e::clientRect(display, *window);
        if (!rect)
            return Fail("the window vanished");
        if (auto taken = e2e::grabScreen(display, rect->x, rect->y, rect->width, rect->height)) {
            shot = std::move(taken);
            difference = Difference(*shot, picture);
            if (difference.empty())
                return 0;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(100ms);
    }
    if (shot && argc == 5)
        Save(*shot, argv[4]);
    return Fail(difference);
}
