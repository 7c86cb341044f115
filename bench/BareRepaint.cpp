// The yardstick for CPU time per generation: a bare Qt widget the size of the field, ticked
// every millisecond by a timerfd as the program's timer is, that on each tick does nothing,
// repaints one cell's 8 x 8 pixels, or repaints its whole 505 x 505 image. The program's own
// figure can come no lower than what the toolkit spends on one repaint. Needs a display.
#include "CpuTime.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSocketNotifier>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/timerfd.h>
#include <unistd.h>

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
    QImage m_image{505, 505, QImage::Format_RGB32};
};

enum class Work
{
    Nothing,
    Cell,
    Whole
};

// Ticks for 0.3 s to settle, then measures 5000 ticks.
double CpuPerTick(QApplication& App, Work What)
{
    ImageWidget widget;
    widget.show();
    const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    const itimerspec period{{0, 1000000}, {0, 1000000}};
    if (timer < 0 || timerfd_settime(timer, 0, &period, nullptr) != 0) {
        std::perror("bare_repaint: timerfd");
        std::exit(1);
    }
    QSocketNotifier notifier(timer, QSocketNotifier::Read);
    constexpr int Settle = 300;
    constexpr int Measured = 5000;
    int ticks = 0;
    double cpuAtStart = 0;
    double cpu = 0;
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        std::uint64_t expirations = 0;
        if (read(timer, &expirations, sizeof expirations) != sizeof expirations)
            return;
        if (++ticks == Settle)
            cpuAtStart = CpuSeconds();
        if (ticks == Settle + Measured) {
            cpu = CpuSeconds() - cpuAtStart;
            App.quit();
        }
        if (What == Work::Cell)
            widget.update(100, 100, 8, 8);
        else if (What == Work::Whole)
            widget.update();
    });
    App.exec();
    close(timer);
    return cpu * 1e6 / Measured;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const struct
    {
        Work What;
        const char* Name;
    } runs[] = {{Work::Nothing, "ticking only"},
                {Work::Cell, "repainting 8 x 8 pixels"},
                {Work::Whole, "repainting 505 x 505 pixels"}};
    for (const auto& run : runs)
        std::printf("bare widget at 1 ms, %-28s %6.1f us CPU/tick\n", run.Name,
                    CpuPerTick(app, run.What));
    return 0;
}
