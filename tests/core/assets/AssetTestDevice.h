/*
 * Creates a render system and a device, hands the device to the global wrapper and deletes the
 * wrapper's device objects again when the scope ends. Because the wrapper is a single shared
 * instance, scopes should not overlap. A test declares the scope before its asset manager, so that
 * the manager is destroyed while the device still exists.
 */
#pragma once

// A recording device held by the render-device wrapper for the length of a test.

#include "core/render/DeviceObjectRegistry.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/render/memory/MemoryRenderDevice.h"
#include "platform/render/memory/TableRenderSystem.h"

#include <memory>

namespace VornTest
{

struct RecordingDeviceScope
{
    // Declared before the device, so it is destroyed after the device reference has been dropped.
    std::unique_ptr<VornEngine::IRenderSystem> system;
    VornEngine::RefPtr<VornEngine::IRenderDevice> device;
    // A borrowed view of the same device, valid only as long as the reference above.
    VornEngine::CMemoryRenderDevice* recorder = nullptr;

    // With caps, the device has those capabilities instead of the default table's.
    explicit RecordingDeviceScope(uint32_t width = 320, uint32_t height = 240,
                                  const VornEngine::DeviceCaps* caps = nullptr)
    {
        using namespace VornEngine;
        if (caps)
        {
            RenderSystemTable table = DefaultRenderSystemTable();
            table.adapters[0].deviceTypes[0].caps = *caps;
            system = std::make_unique<CTableRenderSystem>(table, MemoryDeviceKind::Recording);
        }
        else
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
        // The destructor body runs before the members are released, so the device is still there
        // for this call.
        VornEngine::RenderDeviceWrapper::GetInstance().DeleteDeviceObjects();
    }
};

} // namespace VornTest
