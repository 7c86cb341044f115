#include "PeriodFinder.h"
#include "Random.h"
#include "TLifeEngine.h"

#include <benchmark/benchmark.h>

namespace {

TLifeEngine FieldAtDefaultRate()
{
    SeedRandom(1);
    TLifeEngine engine;
    engine.FillRandom(2); // about 30 % alive
    return engine;
}

void BM_NextGeneration(benchmark::State& State)
{
    const TLifeEngine start = FieldAtDefaultRate();
    TLifeEngine engine = start;
    int steps = 0;
    for (auto _ : State) {
        engine.NextGeneration();
        benchmark::DoNotOptimize(engine.Field);
        if (++steps == 200) { // keep the field busy rather than settled
            State.PauseTiming();
            engine = start;
            steps = 0;
            State.ResumeTiming();
        }
    }
}
BENCHMARK(BM_NextGeneration);

void BM_CountPopulation(benchmark::State& State)
{
    const TLifeEngine engine = FieldAtDefaultRate();
    for (auto _ : State)
        benchmark::DoNotOptimize(engine.CountPopulation());
}
BENCHMARK(BM_CountPopulation);

void BM_FillRandom(benchmark::State& State)
{
    TLifeEngine engine;
    for (auto _ : State) {
        engine.FillRandom(2);
        benchmark::DoNotOptimize(engine.Field);
    }
}
BENCHMARK(BM_FillRandom);

// What the search for a period adds to a tick: a busy field's hash, and a look through the
// hashes of the latest fields, none of which it has.
void BM_PeriodFinderAdd(benchmark::State& State)
{
    TLifeEngine engine = FieldAtDefaultRate();
    PeriodFinder periods;
    periods.Reset(engine);
    for (int i = 0; i < static_cast<int>(PeriodFinder::MaxPeriod); ++i) {
        engine.NextGeneration();
        periods.Add(engine);
    }
    std::uint64_t salt = 0;
    for (auto _ : State) {
        ++salt; // never the same field: its bits in the first column
        for (int k = 0; k < 20; ++k)
            engine.SetCell(0, k, static_cast<std::int32_t>((salt >> k) & 1));
        periods.Add(engine);
        benchmark::DoNotOptimize(periods.Period());
    }
}
BENCHMARK(BM_PeriodFinderAdd)->Unit(benchmark::kMicrosecond);

} // namespace
