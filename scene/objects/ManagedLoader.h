#pragma once

#include "scene/objects/BaseObject.h"

namespace VornEngine
{

// A named group of scene objects that the scene attaches and detaches as a unit (a tile's
// onload script fills one). While detached the loader owns its children and releases them
// with itself; while attached the scene holds them.
class CManagedLoader : public CBaseObject
{
public:
    CManagedLoader() = default;
    ~CManagedLoader() override;

    int GetType() override { return TYPE_MANAGED_LOADER; }
    // Refused while attached.
    bool AddChild(CBaseObject* child) override;
    void Cleanup() override;
    void OnDetach(int32_t flags) override;

    // Attaches every child to the scene, fully built; nothing when attached already.
    void AttachObjects();
    // Detaches every child from the scene: the last detach result, 0 when not attached.
    int DetachObjects();
    bool IsAttached() const { return m_attached != 0; }

private:
    void ReleaseDetachedChildren();

    uint8_t m_attached = 0;
};

} // namespace VornEngine
