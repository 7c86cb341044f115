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

} // namespace
