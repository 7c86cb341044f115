// One timer tick's work on the main form with a 30 % field: the generation step, the redraw
// of the field into the image's bitmap and the population count, each alone and together;
// and the tick with its share of the paints, with the drawing recorded and drawn at once.
#include "PaintCounter.h"
#include "Random.h"
#include "TApplication.h"
#include "TCanvas_p.h"
#include "TControl_p.h"
#include "TForm1Access.h"
#include "Unit1.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <thread>

namespace {

TForm1& Form()
{
    static TForm1& form = []() -> TForm1& {
        Application->CreateForm(Form1);
        Form1->Show();
        // Painted for real only once the window is exposed.
        const QWindow* window = WidgetOf(*Form1)->windowHandle();
        for (int i = 0; i < 1000 && !(window && window->isExposed()); ++i) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return *Form1;
    }();
    return form;
}

// The field the program's random fill gives at its default rate, about 30 % alive.
const TLifeEngine::TCells& StartField()
{
    static const TLifeEngine::TCells field = [] {
        SeedRandom(1);
        TLifeEngine engine;
        engine.FillRandom(2);
        return engine.Field;
    }();
    return field;
}

// Steps change the field; it is put back every few steps, outside the timing, so that every
// step works on a busy field.
constexpr int StepsPerStart = 10;

void Restart(benchmark::State& State, TLifeEngine& Life, int& Steps,
             const std::function<void()>& Restarted = {})
{
    if (++Steps < StepsPerStart)
        return;
    State.PauseTiming();
    Life.Field = StartField();
    Steps = 0;
    if (Restarted)
        Restarted();
    State.ResumeTiming();
}

void BM_NextGeneration(benchmark::State& State)
{
    TLifeEngine& life = TForm1Access::Life(Form());
    life.Field = StartField();
    int steps = 0;
    for (auto _ : State) {
        life.NextGeneration();
        benchmark::DoNotOptimize(life.Field);
        Restart(State, life, steps);
    }
}
BENCHMARK(BM_NextGeneration)->Unit(benchmark::kMicrosecond);

void BM_DrawField(benchmark::State& State)
{
    TForm1& form = Form();
    TForm1Access::Life(form).Field = StartField();
    for (auto _ : State)
        TForm1Access::DrawField(form);
}
BENCHMARK(BM_DrawField)->Unit(benchmark::kMicrosecond);

void BM_CountPopulation(benchmark::State& State)
{
    TLifeEngine& life = TForm1Access::Life(Form());
    life.Field = StartField();
    for (auto _ : State)
        benchmark::DoNotOptimize(life.CountPopulation());
}
BENCHMARK(BM_CountPopulation)->Unit(benchmark::kMicrosecond);

// The whole tick: the form's own timer handler, with the thread asleep for Sleep between
// ticks, outside the timing.
void Ticks(benchmark::State& State, std::chrono::microseconds Sleep,
           const std::function<void()>& Restarted = {})
{
    TForm1& form = Form();
    TLifeEngine& life = TForm1Access::Life(form);
    life.Field = StartField();
    int steps = 0;
    for (auto _ : State) {
        form.Timer1Timer(form.Timer1);
        Restart(State, life, steps, Restarted);
        if (Sleep.count() > 0) {
            State.PauseTiming();
            std::this_thread::sleep_for(Sleep);
            State.ResumeTiming();
        }
    }
}

void BM_Tick(benchmark::State& State)
{
    Ticks(State, std::chrono::microseconds(0));
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond);

// The same with the information panel shown, so that every tick also looks for a period: a
// busy field that does not repeat, the most a tick pays for it. Putting the field back starts
// the search again, as setting it by hand does, since that is no repeat of the run.
void BM_TickWithPanel(benchmark::State& State)
{
    FieldCommands& commands = TForm1Access::Commands(Form());
    const auto restartSearch = [&] {
        commands.ToggleInfo({});
        commands.ToggleInfo({});
    };
    commands.ToggleInfo({});
    Ticks(State, std::chrono::microseconds(0), restartSearch);
    commands.ToggleInfo({});
}
BENCHMARK(BM_TickWithPanel)->Unit(benchmark::kMicrosecond);

// The tick as the running program has it at 1 ms a generation on a 60 Hz screen: the
// handler, and after every 16 or 17 of them a paint of the image, which brings the bitmap up
// to date with what the ticks drew. The paint is of the whole image, as the first paint after
// a quiet period is; a paint at the end of an interval covers only what changed.
void TicksShown(benchmark::State& State)
{
    TForm1& form = Form();
    TLifeEngine& life = TForm1Access::Life(form);
    QWidget* image = WidgetOf(form.Image1);
    PaintCounter paints;
    image->installEventFilter(&paints);
    life.Field = StartField();
    int steps = 0;
    int sincePaint = 0;
    for (auto _ : State) {
        form.Timer1Timer(form.Timer1);
        if (++sincePaint * 60 >= 1000) {
            image->repaint();
            sincePaint = 0;
        }
        Restart(State, life, steps);
    }
    State.counters["paints/tick"] =
        static_cast<double>(paints.Paints) / static_cast<double>(State.iterations());
}

void BM_TickShown(benchmark::State& State)
{
    TicksShown(State);
}
BENCHMARK(BM_TickShown)->Unit(benchmark::kMicrosecond);

// The same with every drawing call drawn at once, as the canvas did before it recorded them:
// each tick redraws all 3600 cells and the grid into the bitmap. Last, since it stays so.
void BM_TickShownDrawnAtOnce(benchmark::State& State)
{
    TCanvasPrivate::DrawAtOnce(Form().Image1->Canvas());
    TicksShown(State);
}

// The tick as it comes at 1 ms a generation: after the thread has slept for most of a
// millisecond, when whatever else ran on the core may have taken the caches.
void BM_TickAfterSleep(benchmark::State& State)
{
    Ticks(State, std::chrono::microseconds(900));
}
BENCHMARK(BM_TickAfterSleep)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TickShownDrawnAtOnce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawField)->Name("BM_DrawFieldDrawnAtOnce")->Unit(benchmark::kMicrosecond);

} // namespace
