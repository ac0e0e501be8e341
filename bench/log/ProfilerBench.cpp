// Cost of one profiler section (begin and end) among a frame's worth of named sections.
#include <benchmark/benchmark.h>

#include "core/profiler/Profiler.h"

using namespace VornEngine;

namespace
{
void BM_ScopedProfileSection(benchmark::State& state)
{
    const char* const names[] = {
        "Main FrameMove", "Script&Net FrameMove", "Animate FrameMove", "GUI Framemove",
        "Main Render",    "3D Scene Render",      "GUI Render",        "present"};
    for (const char* name : names)
        ScopedProfile warm(name);
    size_t i = 0;
    for (auto _ : state)
    {
        ScopedProfile section(names[i++ & 7]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("sections");
}
BENCHMARK(BM_ScopedProfileSection);
} // namespace

BENCHMARK_MAIN();
