#include "Pattern.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A 60 x 60 field with each cell alive at the chance given, from a fixed seed.
patterns::Pattern RandomField(double Density)
{
    std::mt19937 random(1);
    std::bernoulli_distribution alive(Density);
    patterns::Pattern field;
    field.Width = patterns::MaxWidth;
    field.Height = patterns::MaxHeight;
    field.Cells.resize(static_cast<std::size_t>(field.Width * field.Height));
    for (auto& cell : field.Cells)
        cell = alive(random) ? 1 : 0;
    return field;
}

// Reading and writing at half the cells alive, the densest text, and at a twentieth.
void BM_ReadRle(benchmark::State& State)
{
    const std::string text = patterns::WriteRle(RandomField(State.range(0) / 100.0));
    for (auto _ : State)
        benchmark::DoNotOptimize(patterns::ReadPattern(text));
    State.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadRle)->Arg(50)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_WriteRle(benchmark::State& State)
{
    const patterns::Pattern field = RandomField(State.range(0) / 100.0);
    for (auto _ : State)
        benchmark::DoNotOptimize(patterns::WriteRle(field));
}
BENCHMARK(BM_WriteRle)->Arg(50)->Arg(5)->Unit(benchmark::kMicrosecond);

} // namespace
