// The yardstick for CPU time per generation: a bare Qt widget the size of the field, ticked
// every millisecond by a timerfd as the program's timer is, that on each tick does nothing,
// repaints one cell's 8 x 8 pixels, or repaints its whole 505 x 505 image; and, beside the
// timerfd, ticked by Qt's own precise timer. The program's own figure can come no lower than
// what the toolkit spends on waking for a tick. Run it with QT_NO_GLIB=1 as well to compare
// the event dispatchers. With the argument "floor" it runs only the floor: waking every
// millisecond and repainting the whole image 60 times a second, as a program that did
// nothing but show its field would (scripts/bench-floor sets the program beside it). Needs a
// display.
#include "CpuTime.h"
#include "DisplayServer.h"
#include "FieldGeometry.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/timerfd.h>
#include <unistd.h>
#include <vector>

namespace {

class ImageWidget : public QWidget
{
  public:
    ImageWidget()
    {
        m_image.fill(Qt::white);
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(m_image.size());
    }
    int Paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override
    {
        ++Paints;
        QPainter(this).drawImage(0, 0, m_image);
    }

  private:
    QImage m_image{field::kSize, field::kSize, QImage::Format_RGB32};
};

enum class Work
{
    Nothing,
    Cell,
    Whole,
    NothingByQtTimer, // ticked by Qt's own precise timer instead of a timerfd
    WholeAt60         // the whole image, at most 60 times a second: the floor
};

struct Figures
{
    double CpuPerTick;       // us
    double ServerCpuPerTick; // us, 0 where no local display server was found
    double TicksPerSecond;
};

// Ticks for 0.3 s to settle, then measures 5000 ticks.
Figures Measure(QApplication& App, Work What, pid_t Server)
{
    ImageWidget widget;
    widget.show();
    constexpr int Settle = 300;
    constexpr int Measured = 5000;
    int ticks = 0;
    double cpuAtStart = 0, serverAtStart = 0;
    double cpu = 0, serverCpu = 0;
    std::chrono::steady_clock::time_point started, lastPaint;
    double seconds = 0;
    const auto tick = [&] {
        if (++ticks == Settle) {
            cpuAtStart = CpuSeconds();
            serverAtStart = Server ? ProcessCpuSeconds(Server) : 0.0;
            started = std::chrono::steady_clock::now();
        }
        if (ticks == Settle + Measured) {
            cpu = CpuSeconds() - cpuAtStart;
            serverCpu = Server ? ProcessCpuSeconds(Server) - serverAtStart : 0.0;
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            App.quit();
        }
        if (What == Work::Cell) {
            widget.update(100, 100, field::kPitch, field::kPitch);
        } else if (What == Work::Whole) {
            widget.update();
        } else if (What == Work::WholeAt60) {
            const auto now = std::chrono::steady_clock::now();
            if (now - lastPaint >= std::chrono::microseconds(16667)) {
                lastPaint = now;
                widget.update();
            }
        }
    };

    if (What == Work::NothingByQtTimer) {
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, tick);
        timer.start(1);
        App.exec();
    } else {
        const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        const itimerspec period{{0, 1000000}, {0, 1000000}};
        if (timer < 0 || timerfd_settime(timer, 0, &period, nullptr) != 0) {
            std::perror("bare_repaint: timerfd");
            std::exit(1);
        }
        QSocketNotifier notifier(timer, QSocketNotifier::Read);
        QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
            std::uint64_t expirations = 0;
            if (read(timer, &expirations, sizeof expirations) == sizeof expirations)
                tick();
        });
        App.exec();
        close(timer);
    }
    return {cpu * 1e6 / Measured, serverCpu * 1e6 / Measured, Measured / seconds};
}

} // namespace

int main(int argc, char** argv)
{
    const bool floor = argc > 1 && std::string(argv[1]) == "floor";
    QApplication app(argc, argv);
    const pid_t server = DisplayServerProcess(QGuiApplication::platformName() == "wayland");
    // Which event loop runs the ticks: glib's, unless QT_NO_GLIB chose Qt's own.
    std::printf("event dispatcher: %s\n", std::getenv("QT_NO_GLIB") ? "Qt's own" : "glib");
    struct Run
    {
        Work What;
        const char* Name;
    };
    const std::vector<Run> runs =
        floor ? std::vector<Run>{{Work::WholeAt60, "505 x 505 at 60 Hz (floor)"}}
              : std::vector<Run>{{Work::Nothing, "ticking only"},
                                 {Work::NothingByQtTimer, "ticking only, by a QTimer"},
                                 {Work::Cell, "repainting 8 x 8 pixels"},
                                 {Work::Whole, "repainting 505 x 505 pixels"},
                                 {Work::WholeAt60, "505 x 505 at 60 Hz (floor)"}};
    for (const Run& run : runs) {
        const Figures figures = Measure(app, run.What, server);
        std::printf("bare widget at 1 ms, %-28s %6.1f us CPU/tick, X server %6.1f us "
                    "CPU/tick, %6.1f ticks/s\n",
                    run.Name, figures.CpuPerTick, figures.ServerCpuPerTick, figures.TicksPerSecond);
    }
    return 0;
}
