// Lines per second through the engine log: formatted, verbatim and wide. Every line is
// flushed, as in the engine; the file stays open between calls. Lines differ from each other
// (a line repeated within a second is folded, not written), except in the folded case.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/log/OutputLog.h"

using namespace VornEngine;

namespace
{
std::string LogPath()
{
    return (std::filesystem::temp_directory_path() /
            ("vorn_bench_log_" + std::to_string(getpid()) + ".txt"))
        .string();
}

void BM_OutputLogFormatted(benchmark::State& state)
{
    int frame = 0;
    for (auto _ : state)
        OutputLog("warning: frame %d took %.3f ms in %s\r\n", ++frame, 16.667, "Main Render");
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("lines");
}
BENCHMARK(BM_OutputLogFormatted);

void BM_WriteLogTextVerbatim(benchmark::State& state)
{
    // Without a line end: never a candidate for folding, so every write reaches the file.
    const std::string line = "script: 100% of the text goes as it stands %s %d ";
    for (auto _ : state)
        WriteLogText(line.c_str());
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("lines");
}
BENCHMARK(BM_WriteLogTextVerbatim);

void BM_RepeatedLineFolded(benchmark::State& state)
{
    for (auto _ : state)
        OutputLog("warning: unable to open script file %s\r\n", "script/main.lua");
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("lines");
}
BENCHMARK(BM_RepeatedLineFolded);

void BM_OutputLogWide(benchmark::State& state)
{
    int player = 0;
    for (auto _ : state)
        OutputLogW(u"NOTICE: %s joined at %d\r\n", u"\u73a9\u5bb6", ++player);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("lines");
}
BENCHMARK(BM_OutputLogWide);
} // namespace

int main(int argc, char** argv)
{
    const std::string path = LogPath();
    SetLogFileName(path.c_str());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseLogFile();
    std::filesystem::remove(path);
    return 0;
}
