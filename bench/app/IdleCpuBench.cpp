// CPU time of an idle engine: the executable runs 10 s offscreen on the GL backend (and in
// the no-device mode), capped at 30 frames a second, then gets SIGTERM. Reported as the share
// of one core it used; an idle engine should stay well under 5 %.
#include <benchmark/benchmark.h>

#include "bench/support/EngineProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
void BM_IdleEngine(benchmark::State& state, const char* argument)
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vorn_idle_" + std::to_string(getpid()) + (argument ? "_d3d" : "_gl"));
    std::filesystem::create_directories(folder);
    const double seconds = 10.0;
    double share = 0;
    for (auto _ : state)
    {
        const pid_t child =
            argument ? VornBench::StartEngineProcess(VORN_ENGINE_PATH, folder, {argument})
                     : VornBench::StartEngineProcess(VORN_ENGINE_PATH, folder, {});
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        kill(child, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        const double cpu =
            static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        share = cpu / seconds;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the engine did not shut down cleanly");
    }
    state.counters["cpu_percent_of_one_core"] = share * 100.0;
    std::filesystem::remove_all(folder);
}
} // namespace

BENCHMARK_CAPTURE(BM_IdleEngine, gl_offscreen, static_cast<const char*>(nullptr))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_IdleEngine, no_device, "d3d=\"true\"")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
