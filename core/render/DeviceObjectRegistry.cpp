/*
 * Drives the owners of device objects through creation, restoring, invalidation and deletion, each
 * step in its own fixed order. The public steps differ only in the order table and the call they
 * hand to RunInOrder, which walks the slots. ResetDevice combines them around a device reset. The
 * wrapper is a singleton without the owner interface, so a small adapter fills its slot.
 */
#include "core/render/DeviceObjectRegistry.h"

#include "core/render/RenderDeviceWrapper.h"

namespace VornEngine
{

namespace
{
using Slot = DeviceObjectSlot;

// The wrapper comes first when creating and restoring and last when invalidating and deleting, so
// the device and the default target it holds are there while the other owners run their steps.
const Slot kCreateOrder[] = {Slot::Wrapper, Slot::Assets, Slot::Scene, Slot::GUI};
const Slot kRestoreOrder[] = {Slot::Wrapper, Slot::Scene, Slot::Assets, Slot::GUI};
const Slot kInvalidateOrder[] = {Slot::Scene, Slot::Assets, Slot::GUI, Slot::Wrapper};
const Slot kDeleteOrder[] = {Slot::Scene, Slot::GUI, Slot::Assets, Slot::Wrapper};

// The wrapper as a registry owner.
class CWrapperOwner : public IDeviceObjectOwner
{
public:
    RenderResult InitDeviceObjects(IRenderDevice* device) override
    {
        return RenderDeviceWrapper::GetInstance().InitDevice(device);
    }
    RenderResult RestoreDeviceObjects(IRenderDevice*) override
    {
        return RenderDeviceWrapper::GetInstance().RestoreDeviceObjects();
    }
    RenderResult InvalidateDeviceObjects() override
    {
        return RenderDeviceWrapper::GetInstance().InvalidateDeviceObjects();
    }
    RenderResult DeleteDeviceObjects() override
    {
        return RenderDeviceWrapper::GetInstance().DeleteDeviceObjects();
    }
};

// Holds no state and looks up the singleton on each call, so every registry can share it.
CWrapperOwner g_wrapperOwner;

// Empty slots are skipped. A failure ends the run without undoing earlier steps: if Scene fails in
// kRestoreOrder, Assets and GUI are not called and the wrapper stays restored. The array reference
// makes the compiler reject a table that doesn't have 4 entries.
template <typename Step>
RenderResult RunInOrder(IDeviceObjectOwner* const* owners, const Slot (&order)[4], Step step)
{
    for (Slot slot : order)
        if (IDeviceObjectOwner* owner = owners[static_cast<int>(slot)])
        {
            RenderResult result = step(owner);
            if (RenderFailed(result))
                return result;
        }
    return RENDER_OK;
}
} // namespace

CDeviceObjectRegistry::CDeviceObjectRegistry()
{
    m_owners[static_cast<int>(Slot::Wrapper)] = &g_wrapperOwner;
}

void CDeviceObjectRegistry::Register(DeviceObjectSlot slot, IDeviceObjectOwner* owner)
{
    // The owner replaced here gets no invalidate or delete call; the caller must run those first
    // if it still holds device objects.
    m_owners[static_cast<int>(slot)] = owner;
}

IDeviceObjectOwner* CDeviceObjectRegistry::Get(DeviceObjectSlot slot) const
{
    return m_owners[static_cast<int>(slot)];
}

RenderResult CDeviceObjectRegistry::InitDeviceObjects(IRenderDevice* device)
{
    return RunInOrder(m_owners, kCreateOrder,
                      [device](IDeviceObjectOwner* o) { return o->InitDeviceObjects(device); });
}

RenderResult CDeviceObjectRegistry::RestoreDeviceObjects(IRenderDevice* device)
{
    return RunInOrder(m_owners, kRestoreOrder,
                      [device](IDeviceObjectOwner* o) { return o->RestoreDeviceObjects(device); });
}

RenderResult CDeviceObjectRegistry::InvalidateDeviceObjects()
{
    return RunInOrder(m_owners, kInvalidateOrder,
                      [](IDeviceObjectOwner* o) { return o->InvalidateDeviceObjects(); });
}

RenderResult CDeviceObjectRegistry::DeleteDeviceObjects()
{
    return RunInOrder(m_owners, kDeleteOrder,
                      [](IDeviceObjectOwner* o) { return o->DeleteDeviceObjects(); });
}

RenderResult CDeviceObjectRegistry::ResetDevice(IRenderDevice* device,
                                                const PresentParameters& params)
{
    if (!device)
        return RENDER_INVALID_CALL;
    RenderResult level = device->TestCooperativeLevel();
    // Only a device still lost stops here, before any owner has been touched.
    if (level == RENDER_DEVICE_LOST)
        return level;
    // Owners must let go of their objects before the reset. If the reset fails they stay
    // invalidated, and a later call can try again.
    InvalidateDeviceObjects();
    RenderResult result = device->Reset(params);
    if (RenderFailed(result))
        return result;
    result = RestoreDeviceObjects(device);
    // A failed restore may have filled some slots already; invalidating again brings the owners
    // back to one common state.
    if (RenderFailed(result))
        InvalidateDeviceObjects();
    return result;
}

} // namespace VornEngine
