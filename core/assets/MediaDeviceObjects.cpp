/*
 * Keeps one list of device object owners and passes each device step on to them. Null and owners
 * already listed are not added, so a step reaches an owner once.
 */
#include "core/assets/MediaDeviceObjects.h"

#include <algorithm>

namespace VornEngine
{

CMediaDeviceObjects& CMediaDeviceObjects::Get()
{
    // Built at the first call, so an owner can join at any point of startup.
    static CMediaDeviceObjects list;
    return list;
}

void CMediaDeviceObjects::Add(IDeviceObjectOwner* owner)
{
    if (owner && std::find(m_owners.begin(), m_owners.end(), owner) == m_owners.end())
        m_owners.push_back(owner);
}

void CMediaDeviceObjects::Remove(IDeviceObjectOwner* owner)
{
    // An owner that is not listed is ignored, and the others keep their order.
    m_owners.erase(std::remove(m_owners.begin(), m_owners.end(), owner), m_owners.end());
}

void CMediaDeviceObjects::RestoreDeviceObjects(IRenderDevice* device)
{
    // A copy: a step may remove its member.
    const std::vector<IDeviceObjectOwner*> owners = m_owners;
    for (IDeviceObjectOwner* owner : owners)
        owner->RestoreDeviceObjects(device);
}

void CMediaDeviceObjects::InvalidateDeviceObjects()
{
    // Walks a copy, as in the restore step; an owner added meanwhile is first reached by the next
    // step.
    const std::vector<IDeviceObjectOwner*> owners = m_owners;
    for (IDeviceObjectOwner* owner : owners)
        owner->InvalidateDeviceObjects();
}

void CMediaDeviceObjects::DeleteDeviceObjects()
{
    const std::vector<IDeviceObjectOwner*> owners = m_owners;
    for (IDeviceObjectOwner* owner : owners)
        owner->DeleteDeviceObjects();
}

} // namespace VornEngine
