// The frame budget of the demo world: the demo content as the build lays it out runs offscreen
// (Mesa's software rasteriser) at 800x600 and at 1024x768, capped at 30 frames a second, for
// 20 s after its world has loaded. Printed: the frame rate against the cap and the share of
// the frame each profiler section took (time in the section over the time measured).
#include <benchmark/benchmark.h>

#include "bench/support/EngineProcess.h"

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr double kCap = 30.0;

// The profiler sections reported, by their label.
struct Section
{
    const char* label;
    const char* name;
};
const Section kSections[] = {
    {"scene", "3D Scene Render"},
    {"meshes", "Render_Mesh"},
    {"terrain", "Render_Terrain"},
    {"ocean", "ocean_render"},
    {"characters", "Render_Characters"},
    {"shadow", "Render_Shadow"},
    {"reflection", "render_reflection"},
    {"GUI", "GUI Render"},
    {"script and network", "Script&Net FrameMove"},
    {"animation", "Animate FrameMove"},
    {"present", "present"},
};

// The bench's main loop runs the demo's at every tick; from tick 6 (the world loaded at tick
// 1) it measures for the seconds given on the command line, then logs the frames, whether the
// ground was drawn, and each section's seconds over the time measured.
std::string Script()
{
    std::string names;
    for (const Section& s : kSections)
        names += std::string("\"") + s.name + "\", ";
    return "local sections = {" + names + R"(}
local ticks, t0, f0, base = 0, nil, nil, {}
local seconds = tonumber(VornEngine.GetAppCommandLineByParam("seconds", "20"))
local function tick()
  ticks = ticks + 1
  KRT.activate("(gl)script/gameinterface.lua")
  if ticks == 6 then
    t0, f0 = VornGlobal.timeGetTime(), VornLuaTest.GetFrameCount()
    for i, name in ipairs(sections) do base[i] = VornLuaTest.GetProfileSeconds(name) end
  elseif t0 and VornGlobal.timeGetTime() - t0 >= seconds * 1000 then
    local wall = (VornGlobal.timeGetTime() - t0) / 1000
    local w, h = VornEngine.GetClientSize()
    local ground = VornLuaTest.ReadPixel(w / 2, h * 7 / 8) ~= VornLuaTest.ReadPixel(2, 2)
    log(string.format("bench: %d frames in %.3f s, %s\r\n", VornLuaTest.GetFrameCount() - f0,
      wall, ground and "ground drawn" or "no ground"))
    for i, name in ipairs(sections) do
      log(string.format("bench: section %d %.5f\r\n", i,
        (VornLuaTest.GetProfileSeconds(name) - base[i]) / wall))
    end
    VornGlobal.ExitApp()
  end
end
KRT.this(tick)
)";
}

struct Result
{
    double fps = 0;
    std::vector<double> shares;
};
Result g_results[2];

// The demo content at the size with the bench's main loop; false when the content is missing.
bool Prepare(const fs::path& folder, int width, int height)
{
    return VornBench::PrepareBenchContent(folder, VORN_DEMO_CONTENT, "demo", width, height,
                                          Script());
}

// One run; fps 0 when the engine did not report or drew no ground.
Result RunEngine(const fs::path& folder, double seconds)
{
    const std::string limit = "seconds=\"" + std::to_string(seconds) + "\"";
    const pid_t child = VornBench::StartEngineProcess(VORN_ENGINE_PATH, folder,
                                                      {"luatest=\"bench\"", limit.c_str()});
    Result result;
    if (!VornBench::WaitEngineProcess(child, seconds + 60))
        return result;
    const std::string log = VornBench::ReadTextFile(folder / "log.txt");
    std::smatch m;
    if (!std::regex_search(log, m,
                           std::regex("bench: ([0-9]+) frames in ([0-9.]+) s, ground drawn")))
        return result;
    result.fps = std::stod(m[1]) / std::stod(m[2]);
    result.shares.assign(std::size(kSections), 0);
    const std::regex line("bench: section ([0-9]+) ([0-9.]+)");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
    {
        const size_t index = std::stoul((*it)[1]) - 1;
        if (index < result.shares.size())
            result.shares[index] = std::stod((*it)[2]);
    }
    return result;
}

void BM_DemoFrames(benchmark::State& state, int width, int height)
{
    const fs::path folder =
        fs::temp_directory_path() /
        ("vorn_demo_frames_" + std::to_string(getpid()) + "_" + std::to_string(width));
    if (!Prepare(folder, width, height))
    {
        state.SkipWithError("no demo content");
        return;
    }
    const char* seconds = std::getenv("VORN_DEMO_BENCH_SECONDS");
    Result result;
    for (auto _ : state)
        result = RunEngine(folder, seconds ? std::atof(seconds) : 20.0);
    if (result.fps <= 0)
        state.SkipWithError("the engine reported no frames, or drew no ground");
    g_results[width == 800 ? 0 : 1] = result;
    state.counters["fps"] = result.fps;
    state.counters["of_cap"] = result.fps / kCap;
    fs::remove_all(folder);
}

void Print(const char* size, const Result& r)
{
    std::printf("demo world %s: %.1f fps, %.3f of the %.0f fps cap (%.1f ms a frame);", size, r.fps,
                r.fps / kCap, kCap, r.fps > 0 ? 1000.0 / r.fps : 0.0);
    for (size_t i = 0; i < r.shares.size(); ++i)
        std::printf("%s %s %.1f %%", i ? "," : "", kSections[i].label, 100 * r.shares[i]);
    std::printf("\n");
}
} // namespace

BENCHMARK_CAPTURE(BM_DemoFrames, at_800x600, 800, 600)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_DemoFrames, at_1024x768, 1024, 768)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Print("800x600", g_results[0]);
    Print("1024x768", g_results[1]);
    return 0;
}
