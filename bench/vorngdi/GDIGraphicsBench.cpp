// Rendering a recorded drawing of 5,000 lines (built once) against sending the same triangle
// lists straight through the render layer into the same target; the ratio is printed at the end.
#include "2dengine/vorngdi/GDIGraphics.h"
#include "bench/support/RatioReporter.h"
#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render_gl/GLRenderBackend.h"

#include <cstdlib>
#include <memory>

using namespace VornEngine;

namespace
{
// Holds the device, the assets, the target and the recorded drawing. Members are destroyed in
// reverse order, so the drawing goes first and the assets go before the device and its system.
struct Setup
{
    std::unique_ptr<IRenderSystem> system;
    RefPtr<IRenderDevice> device;
    std::unique_ptr<WorldAssetManager> assets;
    TextureEntity* target = nullptr;
    CGDIGraphics graphics;

    Setup()
    {
        // With no display to open, SDL is pointed at its offscreen driver. The last argument 0
        // keeps a driver already chosen in the environment. This has to happen before a render
        // system starts SDL.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterGLRenderBackend();
        PresentParameters params;
        params.backBufferWidth = 256;
        params.backBufferHeight = 256;
        params.backBufferFormat = PixelFormat::A8R8G8B8;
        // Tries GL first and falls back to the recording device when the system or its device
        // cannot be made. The loop leaves the last system tried in place.
        for (const char* backend : {"gl", "recording"})
        {
            system = CreateRenderSystem(backend);
            if (system &&
                !RenderFailed(system->CreateDevice(0, DeviceType::Hal, 0, params, device)))
                break;
        }
        RenderDeviceWrapper::GetInstance().InitDevice(device.Get());
        RenderDeviceWrapper::GetInstance().RestoreDeviceObjects();
        assets = std::make_unique<WorldAssetManager>();
        assets->InitDeviceObjects(device.Get());
        assets->RestoreDeviceObjects(device.Get());
        EngineGlobals::SetAssetManager(assets.get());
        target = assets->LoadTexture("bench", "bench", TextureEntity::KIND_RENDER_TARGET);
        TextureInfo size;
        size.width = size.height = 256;
        target->SetTextureInfo(size);
        graphics.SetRenderTarget(target);
        CGDIPen pen;
        pen.width = 3;
        for (int i = 0; i < 5000; ++i)
        {
            pen.colour = 0xff000000u | uint32_t(i * 2654435761u) >> 8;
            graphics.DrawLine(&pen, float(i % 251), float(i % 239), float(i * 7 % 256),
                              float(i * 13 % 256));
        }
        // Called for its effect: the batches are built here, ahead of the timed loops.
        graphics.GetBatches();
        device->BeginScene();
    }
};

Setup& Shared()
{
    // One drawing serves both benchmarks. Each calls this ahead of its loop, so the setup is not
    // timed.
    static Setup setup;
    return setup;
}

void BM_GraphicsRender(benchmark::State& state)
{
    Setup& s = Shared();
    for (auto _ : state)
        s.graphics.Render();
}

void BM_PlainTriangleLists(benchmark::State& state)
{
    Setup& s = Shared();
    const std::vector<GDIBatch>& batches = s.graphics.GetBatches();
    RenderDeviceWrapper& wrapper = RenderDeviceWrapper::GetInstance();
    RefPtr<IRenderSurface> surface;
    dynamic_cast<IRenderTexture*>(s.target->GetTexture())->GetSurfaceLevel(0, surface);
    for (auto _ : state)
    {
        // The current target is held and put back in every iteration, so the cost of switching
        // targets is part of the measured time.
        RefPtr<IRenderSurface> saved(wrapper.GetRenderTarget(0));
        wrapper.SetRenderTarget(0, surface.Get());
        for (const GDIBatch& batch : batches)
        {
            s.device->SetTexture(0, nullptr);
            // The count is in triangles, three vertices each: a batch of 6 vertices draws 2. The
            // last argument is the step from one vertex to the next.
            s.device->DrawPrimitiveUP(PrimitiveType::TriangleList,
                                      uint32_t(batch.vertices.size() / 3), batch.vertices.data(),
                                      sizeof(GDIVertex));
        }
        wrapper.SetRenderTarget(0, saved.Get());
    }
}

BENCHMARK(BM_GraphicsRender);
BENCHMARK(BM_PlainTriangleLists);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The cpuTime argument is left at its default, so this ratio is of real time.
    VornBench::CRatioReporter reporter("BM_GraphicsRender", "BM_PlainTriangleLists",
                                       "drawing render / plain triangle lists", 2, "(5,000 lines)");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
