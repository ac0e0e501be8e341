// Frames of the demo offscreen at 800x600 (capped at 30 a second) over 10 s, looking at the
// sample lattice, against the same demo and view with no terrain, in the same run. A main-loop
// script around the demo's makes a player (through the test row the engine offers with
// "luatest" on its command line) and logs the frames drawn.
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
double g_fps[2] = {0, 0};

// The bench's main loop: it runs the demo's own main loop at every tick, then makes a player
// (the scene draws only with one) and, for the run without terrain, drops the demo's world.
const char* kScript = R"(local ticks, t0, f0 = 0, nil, nil
local function tick()
  ticks = ticks + 1
  KRT.activate("(gl)script/gameinterface.lua")
  if ticks == 3 then
    if VornEngine.GetAppCommandLineByParam("terrain", "on") ~= "on" then
      VornScene.CreateWorld("none", 512, "none/none.worldconfig.txt")
    end
    VornLuaTest.SetCurrentPlayer(VornScene.CreateMeshObject("bench.player",
      VornAsset.LoadStaticMesh("demo.marker", "model/demo/marker.x"), 1, 1, 1, 0, true, ""))
  elseif ticks == 7 then
    t0, f0 = VornGlobal.timeGetTime(), VornLuaTest.GetFrameCount()
  elseif t0 and VornGlobal.timeGetTime() - t0 >= 10000 then
    local w, h = VornEngine.GetClientSize()
    -- The world is there and the bottom of the view is not the sky's colour.
    local ground = VornTerrain.GetElevation(30, 30) == 22 and
      VornLuaTest.ReadPixel(w / 2, h * 7 / 8) ~= VornLuaTest.ReadPixel(2, 2)
    log(string.format("bench: %d frames in %.3f s, %s\r\n", VornLuaTest.GetFrameCount() - f0,
      (VornGlobal.timeGetTime() - t0) / 1000, ground and "ground drawn" or "no ground"))
    VornGlobal.ExitApp()
  end
end
KRT.this(tick)
)";

// Lays out the run folder: the demo content as the build lays it out, at 800x600, with the
// bench's main loop; false when the demo content is missing.
bool Prepare(const fs::path& folder)
{
    fs::remove_all(folder);
    std::error_code error;
    fs::copy(VORN_DEMO_CONTENT, folder, fs::copy_options::recursive, error);
    if (error || !fs::exists(folder / "sample"))
        return false;
    fs::remove(folder / "log.txt");
    VornBench::WriteTextFile(
        folder / "config/bootstrapper.xml",
        "<?xml version=\"1.0\" ?>\n<MainGameLoop>(gl)script/bench.lua</MainGameLoop>\n");
    VornBench::WriteTextFile(folder / "config/config.txt",
                             "StartFullscreen = false\nScreenWidth = 800\n"
                             "ScreenHeight = 600\n");
    VornBench::WriteTextFile(folder / "script/bench.lua", kScript);
    return true;
}

// The frames a second of one run; 0 when the engine did not report or, with terrain, drew no
// ground (without terrain, when it drew some).
double RunEngine(const fs::path& folder, bool terrain)
{
    const pid_t child = VornBench::StartEngineProcess(
        VORN_ENGINE_PATH, folder,
        {"luatest=\"bench\"", terrain ? "terrain=\"on\"" : "terrain=\"off\""});
    if (!VornBench::WaitEngineProcess(child, 60))
        return 0;
    const std::string all = VornBench::ReadTextFile(folder / "log.txt");
    std::smatch m;
    if (!std::regex_search(all, m,
                           std::regex("bench: ([0-9]+) frames in ([0-9.]+) s, (ground drawn|no "
                                      "ground)")) ||
        (m[3] == "ground drawn") != terrain)
        return 0;
    return std::stod(m[1]) / std::stod(m[2]);
}

void BM_EngineFrames(benchmark::State& state, bool terrain)
{
    const fs::path folder =
        fs::temp_directory_path() /
        ("vorn_terrain_frames_" + std::to_string(getpid()) + (terrain ? "_on" : "_off"));
    if (!Prepare(folder))
    {
        state.SkipWithError("no demo content");
        return;
    }
    double fps = 0;
    for (auto _ : state)
        fps = RunEngine(folder, terrain);
    if (fps <= 0)
        state.SkipWithError("the engine reported no frames, or the wrong picture");
    g_fps[terrain ? 1 : 0] = fps;
    state.counters["fps"] = fps;
    state.counters["frame_ms"] = fps > 0 ? 1000.0 / fps : 0;
    state.counters["of_cap"] = fps / kCap;
    fs::remove_all(folder);
}
} // namespace

BENCHMARK_CAPTURE(BM_EngineFrames, without_terrain, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_EngineFrames, with_terrain, true)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("terrain frames: %.3f of the %.0f fps cap (%.2f ms a frame; %.2f ms without "
                "terrain, %.3f of the cap)\n",
                g_fps[1] / kCap, kCap, g_fps[1] > 0 ? 1000.0 / g_fps[1] : 0.0,
                g_fps[0] > 0 ? 1000.0 / g_fps[0] : 0.0, g_fps[0] / kCap);
    return 0;
}
