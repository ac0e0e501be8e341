// Tessellating and filling the vertex buffers of the sample lattice along a fixed eye path,
// against writing every grid square of the same tiles at full detail into the same vertex
// layout, in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/log/OutputLog.h"
#include "platform/render/IRenderSystem.h"
#include "terrain/TerrainView.h"
#include "terrain/lattice/TerrainLattice.h"
#include "terrain/lattice/TerrainLatticeLoader.h"
#include "terrain/tile/CTerrain.h"

using namespace VornEngine;

namespace
{
constexpr int kEyes = 24;

// Eye k of a circle over the 2 x 2 lattice, looking ahead and down.
void PlaceEye(int k, TerrainLattice& lattice)
{
    const float a = 6.2832f * k / kEyes;
    const Vector3 eye(256 + 180 * std::cos(a), 45, 256 + 180 * std::sin(a));
    const Vector3 ahead(-std::sin(a), -0.35f, std::cos(a));
    TerrainView::GetInstance().SetCamera(Matrix4::LookAtLH(eye, eye + ahead, Vector3(0, 1, 0)),
                                         Matrix4::PerspectiveFovLH(1.0f, 4.0f / 3, 1, 3000), 800,
                                         600, Vector3());
    lattice.SetEyePosition(eye.x, eye.z);
}

struct Lattice
{
    TerrainLatticeLoader loader{"sample/sample.worldconfig.txt"};
    TerrainLattice lattice{&loader};
    std::vector<CTerrain*> tiles;
    Lattice()
    {
        PlaceEye(0, lattice);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                tiles.push_back(lattice.GetTerrain(i, j));
    }
};

// A recording device behind the device wrapper: vertex buffers in plain memory.
struct MemoryDevice
{
    std::unique_ptr<IRenderSystem> system = CreateRenderSystem("recording");
    RefPtr<IRenderDevice> device;
    MemoryDevice()
    {
        PresentParameters params;
        params.backBufferWidth = 800;
        params.backBufferHeight = 600;
        params.backBufferFormat = PixelFormat::X8R8G8B8;
        system->CreateDevice(0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING, params, device);
        RenderDeviceWrapper::GetInstance().InitDevice(device.Get());
    }
    ~MemoryDevice() { RenderDeviceWrapper::GetInstance().DeleteDeviceObjects(); }
};

void BM_TessellateAndRebuild(benchmark::State& state)
{
    MemoryDevice device;
    Lattice l;
    int k = 0;
    long triangles = 0;
    for (auto _ : state)
    {
        PlaceEye(k++ % kEyes, l.lattice);
        l.lattice.Update(); // decisions, edge flags, fans and buffers of every window tile
        for (CTerrain* tile : l.tiles)
            triangles += tile->GetTriangleCount();
    }
    state.counters["triangles"] = static_cast<double>(triangles) / state.iterations();
}

// Every grid square as two triangles, 28 bytes a vertex: position, cell and detail
// coordinates, as the unlit buffer lays them out.
void BM_FullDetailWrite(benchmark::State& state)
{
    Lattice l;
    const int W = l.tiles[0]->GetGridWidth();
    std::vector<float> out(static_cast<size_t>(W - 1) * (W - 1) * 6 * 7);
    int k = 0;
    for (auto _ : state)
    {
        PlaceEye(k++ % kEyes, l.lattice);
        for (CTerrain* tile : l.tiles)
        {
            const std::vector<float>& v = tile->GetVertices();
            const float cells = static_cast<float>(tile->GetCellsPerRow());
            float* o = out.data();
            auto put = [&](int c, int r)
            {
                const float* p = &v[(static_cast<size_t>(r) * W + c) * 3];
                const float u = c * cells / (W - 1), t = r * cells / (W - 1);
                const float cu = std::floor(u), ct = std::floor(t);
                *o++ = p[0];
                *o++ = p[2];
                *o++ = p[1];
                *o++ = u - cu;
                *o++ = t - ct;
                *o++ = 16 * (u - cu);
                *o++ = 16 * (t - ct);
            };
            for (int r = 0; r + 1 < W; ++r)
            {
                for (int c = 0; c + 1 < W; ++c)
                {
                    put(c, r), put(c, r + 1), put(c + 1, r);
                    put(c + 1, r), put(c, r + 1), put(c + 1, r + 1);
                }
            }
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
    }
}

BENCHMARK(BM_TessellateAndRebuild)->Unit(benchmark::kMillisecond)->Iterations(96);
BENCHMARK(BM_FullDetailWrite)->Unit(benchmark::kMillisecond)->Iterations(96);
} // namespace

int main(int argc, char** argv)
{
    std::filesystem::current_path(VORN_TERRAIN_SAMPLES);
    SetLogFileName("/tmp/bench_terrain_tessellation_log.txt");
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter("BM_TessellateAndRebuild", "BM_FullDetailWrite",
                                       "tessellation ratio (Tessellate + RebuildBuffer of the "
                                       "window / full-detail write of the same tiles)",
                                       3, "(aim below 0.6)");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
