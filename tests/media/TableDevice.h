#pragma once

// A memory render device of the default table (8 x 8 back buffer), for texture tests.

#include "platform/render/memory/TableRenderSystem.h"

#include <memory>

namespace VornTest
{

struct TableDevice
{
    // pow2Only: textures need power-of-two sizes; maxSide: the largest texture side (0 keeps
    // the table's).
    explicit TableDevice(bool pow2Only = false, uint32_t maxSide = 0)
    {
        VornEngine::RenderSystemTable table = VornEngine::DefaultRenderSystemTable();
        VornEngine::DeviceCaps& caps = table.adapters[0].deviceTypes[0].caps;
        if (pow2Only)
            caps.textureCaps = VornEngine::TEXTURECAPS_POW2;
        if (maxSide)
            caps.maxTextureWidth = caps.maxTextureHeight = maxSide;
        system = std::make_unique<VornEngine::CTableRenderSystem>(
            table, VornEngine::MemoryDeviceKind::None);
        VornEngine::PresentParameters params;
        params.backBufferWidth = 8;
        params.backBufferHeight = 8;
        system->CreateDevice(0, VornEngine::DeviceType::Hal, 0, params, device);
    }
    std::unique_ptr<VornEngine::IRenderSystem> system;
    VornEngine::RefPtr<VornEngine::IRenderDevice> device;
};

} // namespace VornTest
