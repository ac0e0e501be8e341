// Loading a terrain tile against the plain work it rests on: reading its configuration and
// elevation files and decoding its main texture PNG with stb, in the same run.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "core/files/CVornFile.h"
#include "platform/image/Image.h"
#include "platform/log/OutputLog.h"
#include "terrain/tile/CTerrain.h"

namespace
{
const char* kConfig = "sample/config/sample_0_1.config.txt";
double g_loadSeconds = 0;
double g_plainSeconds = 0;

// Processor time of this thread: the machine is shared, so wall time would count others' work.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

void BM_LoadSampleTile(benchmark::State& state)
{
    for (auto _ : state)
    {
        const double start = ThreadSeconds();
        VornEngine::CTerrain tile;
        if (!tile.LoadFromConfigFile(kConfig, 256))
            state.SkipWithError("the sample tile did not load");
        benchmark::DoNotOptimize(tile.GetVertices().data());
        g_loadSeconds += ThreadSeconds() - start;
    }
    g_loadSeconds /= static_cast<double>(state.iterations());
}

void BM_ReadFilesAndDecodePng(benchmark::State& state)
{
    for (auto _ : state)
    {
        const double start = ThreadSeconds();
        VornEngine::CVornFile config(kConfig), raw("sample/elev/sample_0_1.raw"),
            png("sample/texture/main.png");
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels =
            stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.getBuffer()),
                                  static_cast<int>(png.getSize()), &width, &height, &channels, 3);
        if (pixels == nullptr || config.getSize() == 0 || raw.getSize() == 0)
            state.SkipWithError("the sample files did not read");
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
        g_plainSeconds += ThreadSeconds() - start;
    }
    g_plainSeconds /= static_cast<double>(state.iterations());
}

// The engine's own PNG decoder on the same main texture, to tell its share of the load.
void BM_EngineDecodesPng(benchmark::State& state)
{
    VornEngine::CVornFile png("sample/texture/main.png");
    for (auto _ : state)
    {
        VornEngine::Image image;
        if (!VornEngine::DecodeImage(reinterpret_cast<const uint8_t*>(png.getBuffer()),
                                     png.getSize(), image, nullptr))
            state.SkipWithError("the main texture did not decode");
        benchmark::DoNotOptimize(image.data.data());
    }
}

BENCHMARK(BM_EngineDecodesPng)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_LoadSampleTile)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ReadFilesAndDecodePng)->Unit(benchmark::kMillisecond)->Iterations(40);
} // namespace

int main(int argc, char** argv)
{
    std::filesystem::current_path(VORN_TERRAIN_SAMPLES);
    VornEngine::SetLogFileName("/tmp/bench_terrain_log.txt");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_plainSeconds > 0)
        std::printf("tile load ratio (CTerrain load / read files + stb PNG decode, thread CPU "
                    "time): %.3f\n",
                    g_loadSeconds / g_plainSeconds);
    return 0;
}
