// Activations per second of a file with a small code string, against a plain C API loop that
// compiles the same code string and calls the same Lua function. Prints the ratio.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <lua5.2/lua.hpp>

#include "krt/runtime/CKRTRuntime.h"
#include "platform/log/OutputLog.h"

namespace
{
// Compares activating a script file through the runtime with loading and calling equivalent Lua
// directly. Both sides get the same code string, which sets msg, and then run a function that adds
// msg.a to a counter. The registered benchmarks report each side alone; main then times
// alternating rounds of both and prints rates and their ratio. The script file must exist before
// the first activation and is removed at the end.
const char* kCode = "msg={a=1.000,}";
const char* kFile = "bench_activate.lua";
const char* kBody = "local n = 0\nKRT.this(function() n = n + msg.a end)\n";
constexpr int kPerPump = 100;

double RuntimeRound(int activations)
{
    VornEngine::CKRTRuntime& runtime = VornEngine::CKRTRuntime::GetInstance();
    auto start = std::chrono::steady_clock::now();
    // Works in whole batches of kPerPump, with a FrameMove after each: 10000 activations make 100
    // batches, and 250 would run as 300.
    for (int done = 0; done < activations; done += kPerPump)
    {
        for (int i = 0; i < kPerPump; ++i)
            runtime.Activate(kFile, kCode);
        runtime.FrameMove();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double PlainRound(lua_State* L, int calls)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
    {
        // Compiles the string afresh on every call, which is part of what is being compared. "t"
        // accepts source text only.
        luaL_loadbufferx(L, kCode, std::char_traits<char>::length(kCode), "=(sCode)", "t");
        // Runs the chunk first, because it sets the global msg that f reads.
        lua_pcall(L, 0, 0, 0);
        lua_getglobal(L, "f");
        lua_pcall(L, 0, 0, 0);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_RuntimeActivation(benchmark::State& state)
{
    // The returned seconds are ignored here; the library does its own timing.
    for (auto _ : state)
        RuntimeRound(kPerPump);
    state.SetItemsProcessed(state.iterations() * kPerPump);
}
BENCHMARK(BM_RuntimeActivation);

void BM_PlainLoadAndCall(benchmark::State& state)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    luaL_dostring(L, "local n = 0 function f() n = n + msg.a end");
    for (auto _ : state)
        PlainRound(L, kPerPump);
    state.SetItemsProcessed(state.iterations() * kPerPump);
    lua_close(L);
}
BENCHMARK(BM_PlainLoadAndCall);
} // namespace

int main(int argc, char** argv)
{
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // anything activates the file.
    std::ofstream(kFile) << kBody;
    VornEngine::SetLogFileName("bench_log.txt");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    // Rounds of each kind alternate, so a change in machine load hits both sides alike.
    const int rounds = 20;
    const int perRound = 10000;
    // 20 rounds of 10000 make 200000 activations on each side.
    const int n = rounds * perRound;
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    luaL_dostring(L, "local n = 0 function f() n = n + msg.a end");
    double runtimeSeconds = 0;
    double plainSeconds = 0;
    for (int round = 0; round < rounds; ++round)
    {
        runtimeSeconds += RuntimeRound(perRound);
        plainSeconds += PlainRound(L, perRound);
    }
    lua_close(L);
    // The ratio is time over time: 0.3 s against 0.2 s gives 1.50, so higher means a slower
    // runtime.
    std::printf("activations/s: runtime %.0f, plain C API %.0f, ratio %.2f (aim below 1.5)\n",
                n / runtimeSeconds, n / plainSeconds, runtimeSeconds / plainSeconds);
    std::remove(kFile);
    return 0;
}
