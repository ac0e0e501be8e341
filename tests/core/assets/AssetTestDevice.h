#pragma once

// A recording device held by the render-device wrapper for the length of a test.

#include "core/render/DeviceObjectRegistry.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/render/memory/MemoryRenderDevice.h"

#include <memory>

namespace VornTest
{

struct RecordingDeviceScope
{
    std::unique_ptr<VornEngine::IRenderSystem> system;
    VornEngine::RefPtr<VornEngine::IRenderDevice> device;
    VornEngine::CMemoryRenderDevice* recorder = nullptr;

    explicit RecordingDeviceScope(uint32_t width = 320, uint32_t height = 240)
    {
        using namespace VornEngine;
        system = CreateRenderSystem("recording");
        PresentParameters params;
        params.backBufferWidth = width;
        params.backBufferHeight = height;
        params.backBufferFormat = PixelFormat::X8R8G8B8;
        params.enableAutoDepthStencil = true;
        params.autoDepthStencilFormat = PixelFormat::D24S8;
        system->CreateDevice(0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING, params, device);
        recorder = dynamic_cast<CMemoryRenderDevice*>(device.Get());
        RenderDeviceWrapper::GetInstance().InitDevice(device.Get());
        RenderDeviceWrapper::GetInstance().RestoreDeviceObjects();
    }
    ~RecordingDeviceScope()
    {
        VornEngine::RenderDeviceWrapper::GetInstance().DeleteDeviceObjects();
    }
};

} // namespace VornTest
