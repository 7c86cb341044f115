#include "FieldGeometry.h"
#include "PaintCounter.h"
#include "TApplication.h"
#include "TControl_p.h"
#include "TForm.h"
#include "TImage.h"
#include "TTimer.h"

#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

// Ticks a second of a timer at Interval 1, the speed slider's left end: once with a handler
// that does nothing, once with one that redraws a field-sized image, counting the repaints
// that reach the window.
namespace {

using namespace field;

constexpr int Seconds = 2;

// Runs the event loop for Seconds with a timer at Interval 1 calling OnTick.
template <class F> int TicksIn(F&& OnTick)
{
    int ticks = 0;
    TTimer timer(nullptr);
    timer.SetEnabled(false);
    timer.SetInterval(1);
    timer.SetOnTimer([&](TObject*) {
        ++ticks;
        OnTick();
    });
    QEventLoop loop;
    QTimer::singleShot(Seconds * 1000, &loop, &QEventLoop::quit);
    timer.SetEnabled(true);
    loop.exec();
    return ticks;
}

void BM_EmptyTicks(benchmark::State& State)
{
    int ticks = 0;
    for (auto _ : State)
        ticks += TicksIn([] {});
    State.counters["ticks_per_s"] =
        benchmark::Counter(ticks / static_cast<double>(Seconds * State.iterations()));
}
BENCHMARK(BM_EmptyTicks)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_RedrawingTicks(benchmark::State& State)
{
    TForm form(Application);
    TImage image(&form);
    image.SetParent(&form);
    image.SetBounds(kLeft, kTop, kSize, kSize);
    form.SetBounds(0, 0, 620, 540);
    form.Show();
    PaintCounter counter;
    WidgetOf(image)->installEventFilter(&counter);
    TCanvas& canvas = image.Canvas();
    int ticks = 0;
    for (auto _ : State)
        ticks += TicksIn([&] {
            for (int x = 0; x < kCells; ++x)
                for (int y = 0; y < kCells; ++y) {
                    canvas.Brush().SetColor(((x ^ y ^ ticks) & 3) == 0 ? clBlue : clWhite);
                    canvas.FillRect({CellPixel(x, 0), CellPixel(y, 0), CellPixel(x + 1, 0),
                                     CellPixel(y + 1, 0)});
                }
        });
    const double seconds = Seconds * static_cast<double>(State.iterations());
    State.counters["ticks_per_s"] = benchmark::Counter(ticks / seconds);
    State.counters["paints_per_s"] = benchmark::Counter(counter.Paints / seconds);
}
BENCHMARK(BM_RedrawingTicks)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
