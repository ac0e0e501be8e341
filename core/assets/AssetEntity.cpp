/*
 * Counts references and drives the device-object hooks, using the loaded bit to make repeated
 * loads and unloads do nothing.
 */
#include "core/assets/AssetEntity.h"

namespace VornEngine
{

int32_t AssetEntity::Release()
{
    int32_t left = --m_refCount;
    // The count is kept in a local because the object may be gone before it is returned.
    if (left <= 0 && !m_heldByStore)
    {
        Cleanup();
        delete this;
    }
    return left;
}

RenderResult AssetEntity::InitDeviceObjects()
{
    SetLoaded(true);
    return RENDER_OK;
}

RenderResult AssetEntity::DeleteDeviceObjects()
{
    SetLoaded(false);
    return RENDER_OK;
}

void AssetEntity::LoadAsset()
{
    if (IsLoaded())
        return;
    InitDeviceObjects();
    RestoreDeviceObjects();
    SetLoaded(true);
}

void AssetEntity::UnloadAsset()
{
    if (!IsLoaded())
        return;
    InvalidateDeviceObjects();
    DeleteDeviceObjects();
    SetLoaded(false);
}

} // namespace VornEngine
