#pragma once

// The owners of device objects and the fixed orders in which their lifecycle steps run:
// created wrapper, assets, scene, GUI; restored wrapper, scene, assets, GUI; invalidated
// scene, assets, GUI, wrapper; deleted scene, GUI, assets, wrapper.

#include "platform/render/IRenderDevice.h"

namespace VornEngine
{

// One owner of device objects, driven through the four steps.
class IDeviceObjectOwner
{
public:
    virtual ~IDeviceObjectOwner() = default;
    virtual RenderResult InitDeviceObjects(IRenderDevice* device) = 0;
    virtual RenderResult RestoreDeviceObjects(IRenderDevice* device) = 0;
    virtual RenderResult InvalidateDeviceObjects() = 0;
    virtual RenderResult DeleteDeviceObjects() = 0;
};

enum class DeviceObjectSlot
{
    Wrapper = 0,
    Assets = 1,
    Scene = 2,
    GUI = 3,
};

class CDeviceObjectRegistry
{
public:
    // The wrapper slot starts filled with the render-device wrapper.
    CDeviceObjectRegistry();

    // Puts an owner in a slot (null empties it). The registry does not own it.
    void Register(DeviceObjectSlot slot, IDeviceObjectOwner* owner);
    IDeviceObjectOwner* Get(DeviceObjectSlot slot) const;

    // Each runs the step of every filled slot in its order and stops at the first failure,
    // answering it.
    RenderResult InitDeviceObjects(IRenderDevice* device);
    RenderResult RestoreDeviceObjects(IRenderDevice* device);
    RenderResult InvalidateDeviceObjects();
    RenderResult DeleteDeviceObjects();

    // A lost device that can be reset: invalidate, reset with the parameters, restore. A
    // device still lost answers RENDER_DEVICE_LOST and changes nothing.
    RenderResult ResetDevice(IRenderDevice* device, const PresentParameters& params);

private:
    IDeviceObjectOwner* m_owners[4] = {nullptr, nullptr, nullptr, nullptr};
};

} // namespace VornEngine
