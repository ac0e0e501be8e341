/*
 * Moves a group of child objects in and out of the scene, with one flag deciding who answers for
 * them. Children are gathered while detached, then handed over together; destruction and cleanup
 * release them only if the flag is clear.
 */
#include "scene/objects/ManagedLoader.h"

#include "scene/SceneServices.h"

namespace VornEngine
{

CManagedLoader::~CManagedLoader()
{
    ReleaseDetachedChildren();
}

void CManagedLoader::ReleaseDetachedChildren()
{
    if (m_attached)
        return;
    std::vector<CBaseObject*> children;
    // The list is emptied before the first Release, so code that runs during a release, and the
    // base destructor afterwards, finds no child to release a second time.
    children.swap(m_children);
    for (CBaseObject* child : children)
        child->Release();
}

bool CManagedLoader::AddChild(CBaseObject* child)
{
    if (m_attached || child == nullptr)
        return false;
    return CBaseObject::AddChild(child);
}

void CManagedLoader::Cleanup()
{
    ReleaseDetachedChildren();
}

void CManagedLoader::OnDetach(int32_t flags)
{
    CBaseObject::OnDetach(flags);
    if (m_attached)
        for (CBaseObject* child : m_children)
            child->OnDetach(0xffff);
}

void CManagedLoader::AttachObjects()
{
    if (m_attached)
        return;
    ISceneServices& scene = ISceneServices::Get();
    for (CBaseObject* child : m_children)
    {
        child->SetCtorPercentage(1.0f);
        scene.AttachObject(child);
    }
    m_attached = 1;
}

int CManagedLoader::DetachObjects()
{
    if (!m_attached)
        return 0;
    ISceneServices& scene = ISceneServices::Get();
    int result = 0;
    for (CBaseObject* child : m_children)
        result = scene.DetachObject(child) ? 1 : 0;
    m_attached = 0;
    return result;
}

} // namespace VornEngine
