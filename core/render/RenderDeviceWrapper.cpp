/*
 * Holds the current device, its capabilities and back buffer description, and remembers which
 * render targets are set. InitDevice stores the device, and RestoreDeviceObjects then fetches the
 * default target that SetRenderTarget falls back on. Invalidation drops the surfaces but keeps the
 * device, so a restore can follow; deletion drops both. The engine-wide device accessors read from
 * this one instance.
 */
#include "core/render/RenderDeviceWrapper.h"

#include "core/globals/EngineGlobals.h"

namespace VornEngine
{

RenderDeviceWrapper& RenderDeviceWrapper::GetInstance()
{
    static RenderDeviceWrapper wrapper;
    return wrapper;
}

IRenderDevice* EngineGlobals::GetRenderDevice()
{
    return RenderDeviceWrapper::GetInstance().GetDevice();
}

RenderDeviceWrapper* EngineGlobals::GetRenderDeviceWrapper()
{
    return &RenderDeviceWrapper::GetInstance();
}

RenderResult RenderDeviceWrapper::InitDevice(IRenderDevice* device)
{
    // Stored and cleared before the null check, so a failed call leaves no data of an earlier
    // device behind.
    m_device = RefPtr<IRenderDevice>(device);
    m_backBuffer = SurfaceDesc();
    m_caps = DeviceCaps();
    if (!device)
        return RENDER_INVALID_CALL;
    RefPtr<IRenderSurface> back;
    if (RenderSucceeded(device->GetBackBuffer(back)) && back)
        m_backBuffer = back->GetDesc();
    m_caps = device->GetCaps();
    return RENDER_OK;
}

RenderResult RenderDeviceWrapper::RestoreDeviceObjects()
{
    if (!m_device)
        return RENDER_INVALID_CALL;
    // The back buffer may have a new size after a reset.
    RefPtr<IRenderSurface> back;
    if (RenderSucceeded(m_device->GetBackBuffer(back)) && back)
        m_backBuffer = back->GetDesc();
    RenderResult result = m_device->GetRenderTarget(0, m_defaultTarget);
    if (RenderFailed(result))
        return result;
    m_defaultDesc = m_defaultTarget ? m_defaultTarget->GetDesc() : SurfaceDesc();
    // The remembered targets must match the device again, or SetRenderTarget would skip calls that
    // are needed.
    for (auto& current : m_current)
        current = nullptr;
    m_current[0] = m_defaultTarget;
    return RENDER_OK;
}

RenderResult RenderDeviceWrapper::InvalidateDeviceObjects()
{
    // Surface references are dropped here so that none is held across a device reset.
    m_defaultTarget = nullptr;
    for (auto& current : m_current)
        current = nullptr;
    return RENDER_OK;
}

RenderResult RenderDeviceWrapper::DeleteDeviceObjects()
{
    InvalidateDeviceObjects();
    m_device = nullptr;
    return RENDER_OK;
}

RenderResult RenderDeviceWrapper::SetRenderTarget(uint32_t index, IRenderSurface* surface)
{
    if (!m_device || index >= MAX_RENDER_TARGETS)
        return RENDER_INVALID_CALL;
    // Null on target 0 means the default target; on the other indices it is passed on to clear the
    // target.
    if (index == 0 && !surface)
        surface = m_defaultTarget.Get();
    // A surface already set is not sent to the device again. This relies on target changes going
    // through this method.
    if (m_current[index] == surface)
        return RENDER_OK;
    RenderResult result = m_device->SetRenderTarget(index, surface);
    // Recorded only on success, so after a failure the same call reaches the device again.
    if (RenderSucceeded(result))
        m_current[index] = RefPtr<IRenderSurface>(surface);
    return result;
}

IRenderSurface* RenderDeviceWrapper::GetRenderTarget(uint32_t index) const
{
    return index < MAX_RENDER_TARGETS ? m_current[index].Get() : nullptr;
}

} // namespace VornEngine
