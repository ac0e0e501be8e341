// Loading the humanoid fixture through the VornX serializer (parse, decode, check) against
// parsing the same bytes with the .X layer alone, in text and binary; the ratios are printed.
#include "models/vornx/VornXSerializer.h"
#include "platform/log/OutputLog.h"
#include "platform/xfile/XFileObject.h"
#include "tools/modelgen/VornXFixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using namespace VornEngine;

namespace
{

// Wall time summed over all timed loads of one benchmark and format; without any runs the average
// is 0, which main treats as "not measured".
struct Timing
{
    double seconds = 0;
    int64_t runs = 0;
    double PerRun() const { return runs ? seconds / double(runs) : 0; }
};

// [format][0 serializer, 1 .X layer]
Timing g_timings[2][2];

// Format 0 is text and 1 is binary. Each form is written on first use and kept, and Measure asks
// for it before its loop, so writing is not timed.
const std::string& HumanoidBytes(int format)
{
    static std::string bytes[2];
    if (bytes[format].empty())
        CVornXSerializer::WriteToMemory(bytes[format], *VornFixtures::MakeHumanoid(),
                                        uint8_t(format));
    return bytes[format];
}

template <class Load> void Measure(benchmark::State& state, Timing& timing, Load load)
{
    const std::string& bytes = HumanoidBytes(int(state.range(0)));
    for (auto _ : state)
    {
        // The library's own timings are not at hand in main, so each load is clocked here too.
        // Trial runs made to settle the iteration count add to the same sums, which the average
        // per run evens out.
        const auto start = std::chrono::steady_clock::now();
        load(bytes);
        timing.seconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++timing.runs;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_SerializerLoadsHumanoid(benchmark::State& state)
{
    Measure(state, g_timings[state.range(0)][0],
            [](const std::string& bytes)
            { benchmark::DoNotOptimize(CVornXSerializer::Read(bytes.data(), bytes.size())); });
}

void BM_XLayerParsesHumanoid(benchmark::State& state)
{
    Measure(state, g_timings[state.range(0)][1],
            [](const std::string& bytes) {
                // The returned temporary dies at the end of this statement, so releasing it falls
                // inside the timed span.
                benchmark::DoNotOptimize(
                    GetXFileObject()->CreateEnumObject(bytes.data(), bytes.size()));
            });
}

// The argument is the format and also the row of g_timings, so only 0 and 1 are valid.
BENCHMARK(BM_SerializerLoadsHumanoid)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XLayerParsesHumanoid)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    SetLogFileName("bench_models_log.txt");
    if (!CreateEngineXFileObject())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* names[2] = {"text", "binary"};
    for (int format = 0; format < 2; ++format)
    {
        const double layer = g_timings[format][1].PerRun();
        // A baseline left out by a benchmark filter has an average of 0; its ratio is skipped
        // instead of dividing by zero.
        if (layer > 0)
            std::printf("humanoid load ratio, %s (serializer / .X layer alone): %.3f\n",
                        names[format], g_timings[format][0].PerRun() / layer);
    }
    ReleaseXFileObject();
    return 0;
}
