// Frames of the demo offscreen at 800x600 (capped at 30 a second) over 10 s, looking at the
// sample lattice, against the same demo and view with no terrain, in the same run; then the
// demo looking down into the sample basin with its ocean on, against the same view with the
// ocean off. A main-loop script around the demo's makes a player (through the test row the
// engine offers with "luatest" on its command line) and logs the frames drawn.
#include <benchmark/benchmark.h>

#include "bench/support/EngineProcess.h"

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

constexpr double kCap = 30.0;
// The runs: without terrain, with terrain, over the basin with the ocean off and on.
enum Run
{
    kNoTerrain,
    kTerrain,
    kOceanOff,
    kOceanOn,
    kRuns
};
double g_fps[kRuns] = {};

// The bench's main loop: it runs the demo's own main loop at every tick, then makes a player
// (the scene draws only with one) and, for the run without terrain, drops the demo's world;
// with "water" on the command line the camera looks down into the basin round (384, 128) with
// the ocean switched as it says. The runs with terrain replace the demo's world with the sample
// lattice.
const char* kScript = R"(local ticks, t0, f0 = 0, nil, nil
local function tick()
  ticks = ticks + 1
  KRT.activate("(gl)script/gameinterface.lua")
  if ticks == 3 then
    if VornEngine.GetAppCommandLineByParam("terrain", "on") ~= "on" then
      VornScene.CreateWorld("none", 512, "none/none.worldconfig.txt")
    else
      VornScene.CreateWorld("sample", 512, "sample/sample.worldconfig.txt")
    end
    local player = VornScene.CreateMeshObject("bench.player",
      VornAsset.LoadStaticMesh("demo.marker", "model/demo/marker.x"), 1, 1, 1, 0, true, "")
    VornLuaTest.SetCurrentPlayer(player)
    local water = VornEngine.GetAppCommandLineByParam("water", "demo")
    if water ~= "demo" then
      player:SetPosition(384, -10, 128)
      VornCamera.FollowObject(player)
      VornCamera.Fixed(0, -40, 50, -40)
      VornScene.SetGlobalWater(water == "on", 0)
    end
  elseif ticks == 7 then
    t0, f0 = VornGlobal.timeGetTime(), VornLuaTest.GetFrameCount()
  elseif t0 and VornGlobal.timeGetTime() - t0 >= 10000 then
    local w, h = VornEngine.GetClientSize()
    -- The world is there and the bottom of the view is not the sky's colour.
    local ground = VornTerrain.GetElevation(30, 30) == 22 and
      VornLuaTest.ReadPixel(w / 2, h * 7 / 8) ~= VornLuaTest.ReadPixel(2, 2)
    -- Water at the centre: the sky over the dark water body, green and blue well above red.
    local c = VornLuaTest.ReadPixel(w / 2, h / 2)
    local r, g, b = math.floor(c / 65536) % 256, math.floor(c / 256) % 256, c % 256
    local water = g > r + 10 and b > r + 10
    log(string.format("bench: %d frames in %.3f s, %s%s\r\n", VornLuaTest.GetFrameCount() - f0,
      (VornGlobal.timeGetTime() - t0) / 1000, ground and "ground drawn" or "no ground",
      water and ", water" or ""))
    VornGlobal.ExitApp()
  end
end
KRT.this(tick)
)";

// Lays out the run folder: the demo content as the build lays it out, at 800x600, with the
// bench's main loop; false when the demo content is missing.
bool Prepare(const fs::path& folder)
{
    return VornBench::PrepareBenchContent(folder, VORN_DEMO_CONTENT, "sample", 800, 600, kScript);
}

// The frames a second of one run; 0 when the engine did not report or, with terrain, drew no
// ground (without terrain, when it drew some), or when water shows at the centre of the view
// in any run but the one with the ocean on over the basin, or does not show in that one.
double RunEngine(const fs::path& folder, Run run)
{
    const bool terrain = run != kNoTerrain;
    const char* water = run == kOceanOn    ? "water=\"on\""
                        : run == kOceanOff ? "water=\"off\""
                                           : "water=\"demo\"";
    const pid_t child = VornBench::StartEngineProcess(
        VORN_ENGINE_PATH, folder,
        {"luatest=\"bench\"", terrain ? "terrain=\"on\"" : "terrain=\"off\"", water});
    if (!VornBench::WaitEngineProcess(child, 60))
        return 0;
    const std::string all = VornBench::ReadTextFile(folder / "log.txt");
    std::smatch m;
    if (!std::regex_search(all, m,
                           std::regex("bench: ([0-9]+) frames in ([0-9.]+) s, (ground drawn|no "
                                      "ground)(, water)?")) ||
        (m[3] == "ground drawn") != terrain || m[4].matched != (run == kOceanOn))
        return 0;
    return std::stod(m[1]) / std::stod(m[2]);
}

void BM_EngineFrames(benchmark::State& state, Run run)
{
    const fs::path folder =
        fs::temp_directory_path() / ("vorn_terrain_frames_" + std::to_string(getpid()) + "_" +
                                     std::to_string(static_cast<int>(run)));
    if (!Prepare(folder))
    {
        state.SkipWithError("no demo content");
        return;
    }
    double fps = 0;
    for (auto _ : state)
        fps = RunEngine(folder, run);
    if (fps <= 0)
        state.SkipWithError("the engine reported no frames, or the wrong picture");
    g_fps[run] = fps;
    state.counters["fps"] = fps;
    state.counters["frame_ms"] = fps > 0 ? 1000.0 / fps : 0;
    state.counters["of_cap"] = fps / kCap;
    fs::remove_all(folder);
}
} // namespace

BENCHMARK_CAPTURE(BM_EngineFrames, without_terrain, kNoTerrain)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_EngineFrames, with_terrain, kTerrain)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_EngineFrames, basin_ocean_off, kOceanOff)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_EngineFrames, basin_ocean_on, kOceanOn)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto ms = [](double fps) { return fps > 0 ? 1000.0 / fps : 0.0; };
    std::printf("terrain frames: %.3f of the %.0f fps cap (%.2f ms a frame; %.2f ms without "
                "terrain, %.3f of the cap)\n",
                g_fps[kTerrain] / kCap, kCap, ms(g_fps[kTerrain]), ms(g_fps[kNoTerrain]),
                g_fps[kNoTerrain] / kCap);
    std::printf("ocean frames: %.3f of the %.0f fps cap (%.2f ms a frame; %.2f ms with the "
                "ocean off, %.3f of the cap)\n",
                g_fps[kOceanOn] / kCap, kCap, ms(g_fps[kOceanOn]), ms(g_fps[kOceanOff]),
                g_fps[kOceanOff] / kCap);
    return 0;
}
