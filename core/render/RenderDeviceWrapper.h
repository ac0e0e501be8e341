#pragma once

// The engine's hold on the device: the render system, the device, its capabilities, the
// back-buffer description (the screen size) and the current render target. Every subsystem
// changes render target 0 through SetRenderTarget, so a redundant change costs no device call.

#include "platform/render/IRenderSystem.h"

namespace VornEngine
{

class RenderDeviceWrapper
{
public:
    static RenderDeviceWrapper& GetInstance();

    // The render system, stored by the device test before the device exists.
    void SetRenderSystem(IRenderSystem* system) { m_system = system; }
    IRenderSystem* GetRenderSystem() const { return m_system; }

    // Stores the device and reads its back-buffer description and capabilities.
    RenderResult InitDevice(IRenderDevice* device);
    // Takes render target 0 as the default target (and its description) and makes it current.
    RenderResult RestoreDeviceObjects();
    // Releases the default target and every remembered current target.
    RenderResult InvalidateDeviceObjects();
    // Forgets the device.
    RenderResult DeleteDeviceObjects();

    // null selects the default target (index 0) or unbinds (other indices). Skips the device
    // call when the surface is already current; remembers it on success.
    RenderResult SetRenderTarget(uint32_t index, IRenderSurface* surface);
    IRenderSurface* GetRenderTarget(uint32_t index = 0) const;
    IRenderSurface* GetDefaultRenderTarget() const { return m_defaultTarget.Get(); }

    IRenderDevice* GetDevice() const { return m_device.Get(); }
    const DeviceCaps& GetCaps() const { return m_caps; }
    const SurfaceDesc& GetBackBufferDesc() const { return m_backBuffer; }
    const SurfaceDesc& GetDefaultTargetDesc() const { return m_defaultDesc; }
    uint32_t GetScreenWidth() const { return m_backBuffer.width; }
    uint32_t GetScreenHeight() const { return m_backBuffer.height; }

private:
    IRenderSystem* m_system = nullptr;
    RefPtr<IRenderDevice> m_device;
    DeviceCaps m_caps;
    SurfaceDesc m_backBuffer;
    SurfaceDesc m_defaultDesc;
    RefPtr<IRenderSurface> m_defaultTarget;
    RefPtr<IRenderSurface> m_current[MAX_RENDER_TARGETS];
};

} // namespace VornEngine
