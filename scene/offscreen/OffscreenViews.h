#pragma once

#include "scene/canvas/Canvas3DSource.h"
#include "scene/root/SceneWorld.h"

namespace VornEngine
{

class CSceneObject;

// Makes the scene's 3D canvases and planar reflection renderers and gives the canvases to the
// GUI's canvas control by index. It registers itself as the canvas source while it lives.
class COffscreenViews : public ISceneOffscreenFactory, public I3DCanvasSource
{
public:
    explicit COffscreenViews(CSceneObject& scene);
    ~COffscreenViews() override;

    ISceneOffscreenView* Create3DCanvas(int index) override;
    ISceneOffscreenView* CreateReflectionRenderer() override;
    I3DCanvas* Get3DCanvas(int index) override;

private:
    CSceneObject& m_scene;
};

} // namespace VornEngine
