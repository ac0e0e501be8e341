#pragma once

// What the drawing benchmarks share: a null render device (no window) with an asset manager
// installed, and the plain baseline's step of writing one run of corners into the shared
// dynamic buffer and drawing it.

#include "core/assets/BufferEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/render/IRenderSystem.h"

#include <cstdint>
#include <memory>

namespace VornBench
{

struct CNullDeviceSetup
{
    std::unique_ptr<VornEngine::IRenderSystem> system;
    VornEngine::RefPtr<VornEngine::IRenderDevice> device;
    std::unique_ptr<VornEngine::WorldAssetManager> assets;

    CNullDeviceSetup()
    {
        using namespace VornEngine;
        system = CreateRenderSystem("none");
        PresentParameters params;
        params.backBufferWidth = params.backBufferHeight = 64;
        system->CreateDevice(0, DeviceType::Hal, 0, params, device);
        RenderDeviceWrapper::GetInstance().InitDevice(device.Get());
        assets = std::make_unique<WorldAssetManager>();
        EngineGlobals::SetAssetManager(assets.get());
    }
};

// Locks as many of count corners as the buffer holds (whole triangles), has fill(k, vertex)
// write each, unlocks and draws them as a triangle list. Returns the corners drawn.
template <class Vertex, class Fill>
uint32_t DrawCornerRun(VornEngine::IRenderDevice& device, VornEngine::BufferEntity& buffer,
                       uint32_t count, Fill&& fill)
{
    void* bytes = nullptr;
    const uint32_t n = buffer.LockUpTo(count, 3, &bytes);
    auto* out = static_cast<Vertex*>(bytes);
    for (uint32_t k = 0; k < n; ++k)
        fill(k, out[k]);
    buffer.Unlock();
    device.DrawPrimitive(VornEngine::PrimitiveType::TriangleList, buffer.GetRunStart(), n / 3);
    return n;
}

} // namespace VornBench
