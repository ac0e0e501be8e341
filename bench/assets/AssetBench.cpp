// Asset lookups, the shared buffer's ring lock and text drawing on the recording device.
#include "core/assets/WorldAssetManager.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/render/IRenderSystem.h"

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace VornEngine;

namespace
{
struct NoneDevice
{
    // Declared before the device, so that on destruction the device reference is dropped first and
    // the system that created it goes last.
    std::unique_ptr<IRenderSystem> system = CreateRenderSystem("none");
    RefPtr<IRenderDevice> device;
    NoneDevice()
    {
        PresentParameters params;
        params.backBufferWidth = 640;
        params.backBufferHeight = 480;
        system->CreateDevice(0, DeviceType::Hal, 0, params, device);
        RenderDeviceWrapper::GetInstance().InitDevice(device.Get());
        RenderDeviceWrapper::GetInstance().RestoreDeviceObjects();
    }
    ~NoneDevice() { RenderDeviceWrapper::GetInstance().DeleteDeviceObjects(); }
};

// Fills the store with 1000 names, then times one lookup that is spelled with backslashes although
// the names were stored with forward slashes. The name exists because 503 % 10 is 3, so item503
// was stored under set3.
void BM_LoadTextureFound(benchmark::State& state)
{
    WorldAssetManager assets;
    char name[64];
    for (int i = 0; i < 1000; ++i)
    {
        std::snprintf(name, sizeof name, "texture/set%d/item%d.dds", i % 10, i);
        assets.LoadTexture(name, name);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(assets.LoadTexture("", "texture\\set3\\item503.dds"));
}
BENCHMARK(BM_LoadTextureFound);

void BM_BufferRingLock(benchmark::State& state)
{
    NoneDevice none;
    // Built after the device and so destroyed before it, while the device objects still exist.
    BufferEntity buffer(BufferEntity::KIND_POSITION_NORMAL_TEX, 32, 10240);
    void* bytes = nullptr;
    for (auto _ : state)
    {
        // Lock and Unlock stay paired in each pass, so the time covers both.
        benchmark::DoNotOptimize(buffer.Lock(300, &bytes));
        buffer.Unlock();
    }
}
BENCHMARK(BM_BufferRingLock);

void BM_DrawTextCached(benchmark::State& state)
{
    NoneDevice none;
    CFont font;
    font.Create(none.device.Get(), "DejaVu Sans", 16, 400);
    // The scene is opened once around the whole loop; opening it in each pass would add its cost
    // to that of the text.
    none.device->BeginScene();
    RenderRect rect{0, 0, 600, 100};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            font.DrawText("The quick brown fox jumps over the lazy dog", rect, 0, 0xFFFFFFFF));
    none.device->EndScene();
}
BENCHMARK(BM_DrawTextCached);
} // namespace

BENCHMARK_MAIN();
