// The main form in a real window, run at the speed slider's left and right ends: generations
// a second, paints of the field per generation and CPU time per generation. Needs a display
// (scripts/bench starts one with Xvfb).
#include "CpuTime.h"
#include "PaintCounter.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>

namespace {

using Clock = std::chrono::steady_clock;

struct Run
{
    int Position;
    double Seconds;
    int Ticks = 0;
    int Paints = 0;
    double Cpu = 0;
};

} // namespace

int main()
{
    Application->Initialize();
    Application->CreateForm(Form1);
    TForm1& form = *Form1;

    PaintCounter paints;
    form.Image1->Widget()->installEventFilter(&paints);
    int ticks = 0;
    const TNotifyEvent step = form.Timer1->OnTimer();
    form.Timer1->SetOnTimer([&](TObject* Sender) {
        ++ticks;
        step(Sender);
    });

    Run runs[] = {{0, 5.0}, {10, 5.0}};
    int current = -1;
    Clock::time_point started;
    double cpuAtStart = 0;

    // One run after the other: random field, speed, start; stop after the run's time.
    std::function<void()> next = [&] {
        if (current >= 0) {
            Run& run = runs[current];
            run.Ticks = ticks;
            run.Paints = paints.Paints;
            run.Cpu = CpuSeconds() - cpuAtStart;
            run.Seconds = std::chrono::duration<double>(Clock::now() - started).count();
            form.Button2->Click();
        }
        if (++current == static_cast<int>(std::size(runs))) {
            Application->Terminate();
            return;
        }
        form.Button4->Click(); // a random field, which never dies out
        form.TrackBar2->SetPosition(runs[current].Position);
        QTimer::singleShot(300, [&] {
            ticks = 0;
            paints.Paints = 0;
            cpuAtStart = CpuSeconds();
            started = Clock::now();
            form.Button1->Click();
            QTimer::singleShot(static_cast<int>(runs[current].Seconds * 1000), next);
        });
    };
    QTimer::singleShot(500, next); // the window is up and painted by then
    Application->Run();

    for (const Run& run : runs) {
        const double interval = run.Position * 100 + 1;
        std::printf("interval %4.0f ms: %8.1f generations/s over %.1f s, %.3f paints/generation, "
                    "%.1f us CPU/generation\n",
                    interval, run.Ticks / run.Seconds, run.Seconds,
                    run.Ticks ? static_cast<double>(run.Paints) / run.Ticks : 0.0,
                    run.Ticks ? run.Cpu * 1e6 / run.Ticks : 0.0);
    }
    return 0;
}
