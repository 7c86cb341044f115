#include "Pattern.h"
#include "PatternFile.h"
#include "PatternRows.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

// A 60 x 60 field with each cell alive at the chance given, from a fixed seed.
patterns::Pattern RandomField(double Density)
{
    std::mt19937 random(1);
    std::bernoulli_distribution alive(Density);
    patterns::Pattern field;
    field.Width = Plane60.Width;
    field.Height = Plane60.Height;
    field.Cells.resize(static_cast<std::size_t>(field.Width * field.Height));
    for (auto& cell : field.Cells)
        cell = alive(random) ? 1 : 0;
    return field;
}

// Reading and writing at half the cells alive, the densest text, and at a twentieth.
void BM_ReadRle(benchmark::State& State)
{
    const std::string text = patterns::WriteRle(RandomField(State.range(0) / 100.0), Plane60);
    for (auto _ : State)
        benchmark::DoNotOptimize(patterns::ReadPattern(text, Plane60));
    State.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadRle)->Arg(50)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_WriteRle(benchmark::State& State)
{
    const patterns::Pattern field = RandomField(State.range(0) / 100.0);
    for (auto _ : State)
        benchmark::DoNotOptimize(patterns::WriteRle(field, Plane60));
}
BENCHMARK(BM_WriteRle)->Arg(50)->Arg(5)->Unit(benchmark::kMicrosecond);

// Saving the densest field into a fresh file and over the last one, flushed to the disk each
// time, in the temporary folder: the file system's work, with the writer's checks and locks.
void BM_SaveField(benchmark::State& State)
{
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "raifu-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        State.SkipWithError("no temporary folder");
        return;
    }
    const std::string text = patterns::WriteRle(RandomField(0.5), Plane60);
    const std::string path = folder + "/field.rle";
    const bool replacing = State.range(0) != 0;
    for (auto _ : State) {
        if (!replacing) {
            State.PauseTiming();
            fs::remove(path);
            State.ResumeTiming();
        }
        patterns::WritePatternFile(path, text);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveField)->ArgName("replacing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
