// One scene frame of 50 boxes over a plane in the sun on the GL backend (offscreen), with the
// sun's shadow map against without it: the ratio is what the shadow pass and the receivers'
// lookups cost on top of the plain frame.
#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"
#include "tests/scene_gl/SunlitBoxScene.h"

#include <filesystem>

using namespace VornEngine;

namespace
{
constexpr uint32_t kSize = 256;

void Frames(benchmark::State& state, bool shadows)
{
    VornTest::CSunlitBoxScene world;
    if (!world.Create(kSize, 24))
    {
        state.SkipWithError("no GL 3.3 device");
        return;
    }
    // Fifty boxes in a 10 x 5 grid two units apart, standing off the plane.
    for (int i = 0; i < 50; ++i)
        world.Box(Vector3(VornTest::CSunlitBoxScene::kCentreX - 9 + 2.0f * float(i % 10), 2.5f,
                          VornTest::CSunlitBoxScene::kCentreZ - 5 + 2.5f * float(i / 10)));
    world.scene->SetShadow(shadows);
    // The first frames load the effects.
    world.Draw();
    world.Draw();
    for (auto _ : state)
    {
        world.Draw();
        world.gl.Read();
    }
}

void BM_FrameShadowsOn(benchmark::State& state)
{
    Frames(state, true);
}

void BM_FrameShadowsOff(benchmark::State& state)
{
    Frames(state, false);
}

BENCHMARK(BM_FrameShadowsOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameShadowsOff)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The fixture files go into a folder of their own.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "vorn_shadow_bench";
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter("BM_FrameShadowsOn", "BM_FrameShadowsOff", "shadow frame", 2,
                                       "the frame without shadows (aim < 2)");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
