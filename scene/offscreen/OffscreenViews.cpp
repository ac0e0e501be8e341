/*
 * Connects the scene with its off-screen views: the scene asks this factory to create them, while
 * canvas lookups by index go back through the scene, so no list is kept here.
 */
#include "scene/offscreen/OffscreenViews.h"

#include "scene/offscreen/Canvas3D.h"
#include "scene/offscreen/PlanarReflection.h"
#include "scene/root/SceneObject.h"

namespace VornEngine
{

COffscreenViews::COffscreenViews(CSceneObject& scene) : m_scene(scene)
{
    m_scene.SetOffscreenFactory(this);
    Set3DCanvasSource(this);
}

COffscreenViews::~COffscreenViews()
{
    // Both registrations hold a raw pointer to this object, so they are cleared before it goes.
    Set3DCanvasSource(nullptr);
    m_scene.SetOffscreenFactory(nullptr);
}

ISceneOffscreenView* COffscreenViews::Create3DCanvas(int index)
{
    return new C3DCanvas(index);
}

ISceneOffscreenView* COffscreenViews::CreateReflectionRenderer()
{
    return new CPlanarReflection(m_scene);
}

I3DCanvas* COffscreenViews::Get3DCanvas(int index)
{
    // No view at this index, or one of another class, gives null.
    return dynamic_cast<C3DCanvas*>(m_scene.Get3DCanvas(index));
}

} // namespace VornEngine
