#pragma once

// Media objects that hold device objects of their own (video textures, the movie recorder's
// targets): the asset manager invalidates and restores them with its stores. Members join
// while they live; the list does not own them. Main thread only.

#include "core/render/DeviceObjectRegistry.h"

#include <vector>

namespace VornEngine
{

class CMediaDeviceObjects
{
public:
    static CMediaDeviceObjects& Get();

    void Add(IDeviceObjectOwner* owner);
    void Remove(IDeviceObjectOwner* owner);
    size_t GetCount() const { return m_owners.size(); }

    // Each step runs on every member in the order they joined.
    void RestoreDeviceObjects(IRenderDevice* device);
    void InvalidateDeviceObjects();
    void DeleteDeviceObjects();

private:
    std::vector<IDeviceObjectOwner*> m_owners;
};

} // namespace VornEngine
