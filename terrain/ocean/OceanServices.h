#pragma once

// What the ocean needs from the scene above it. The scene registers its implementation when
// it starts; while the slot is empty the ocean skips those steps. The scene's fog, material,
// sun and shadow switch come through the effect library's scene source.

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace VornEngine
{

// The current camera: world eye and look-at, and its projection parameters.
struct OceanCamera
{
    Vector3 eye;
    Vector3 lookAt;
    float fieldOfView = 0.785398f;
    float aspect = 1.0f;
    float nearPlane = 1.0f;
    float farPlane = 1000.0f;
};

class IOceanScene
{
public:
    virtual ~IOceanScene() = default;
    // The scene's pending reflection refresh: the next frames redraw the ocean reflection.
    virtual void SetReflectionRefresh(float value) = 0;
    // False when there is no camera.
    virtual bool GetCamera(OceanCamera& camera) = 0;
    // The camera's frustum again from the tops of the view and projection stacks.
    virtual void UpdateFrustum() = 0;
    // False when the camera's frustum rejects the points (render space).
    virtual bool CullPoints(const Vector3* points, int count) = 0;
    virtual Vector3 GetRenderOrigin() = 0;
    virtual LinearColor GetBackgroundColor() = 0;
    virtual bool IsSceneEnabled() = 0;
    // Draws the scene's lists of the pass bits with no elapsed time.
    virtual void RenderSelection(int passes) = 0;
};

namespace OceanServices
{
void SetScene(IOceanScene* scene);
IOceanScene* GetScene();
} // namespace OceanServices

} // namespace VornEngine
