#include "TApplication.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

// The component library's benchmarks run on Qt's offscreen platform unless told otherwise.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
