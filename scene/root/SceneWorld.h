#pragma once

#include "platform/math/Matrix4.h"
#include "platform/math/ShapeAABB.h"
#include "platform/math/ShapeFrustum.h"
#include "platform/math/Vector.h"

#include <vector>

namespace VornEngine
{

class CBaseObject;
struct SceneState;

// The global terrain as the scene root reaches it; the terrain subsystem registers its own
// (CSceneObject::SetTerrain). Without one the scene has no ground.
class ISceneTerrain
{
public:
    virtual ~ISceneTerrain() = default;
    virtual bool IsLoaded() const = 0;
    // The distance along the ray to the ground (the hit point in point), or a negative value.
    virtual float IntersectRay(const Vector3& origin, const Vector3& direction, Vector3* point) = 0;
    // False where there is no terrain.
    virtual bool GetElevation(float x, float z, float& height) = 0;
    virtual bool GetNormal(float /*x*/, float /*z*/, Vector3& /*normal*/) { return false; }
    // The eye moved (x, z).
    virtual void SetCameraPosition(float /*x*/, float /*z*/) {}
    virtual void Update() {}
    virtual void Render(SceneState* /*state*/) {}
    virtual void Cleanup() {}
    // Shadow receivers: the drawn blocks inside the frustum as boxes through m (render space
    // to view space), at most `maximum`, blocks no smaller than `stride`; appends them.
    virtual void GetShadowReceiverBoxes(std::vector<CShapeAABB>& /*out*/, const Matrix4& /*m*/,
                                        const CShapeFrustum& /*frustum*/, int /*maximum*/,
                                        int /*stride*/)
    {
    }
    // The world box of the drawn blocks; false without one.
    virtual bool GetDrawnBox(CShapeAABB& /*box*/) { return false; }
    // The lowest height of the drawn terrain, 1e9 when unknown.
    virtual float GetLowestVisibleHeight() { return 1e9f; }
};

// The ocean as the scene frame reaches it; the ocean subsystem registers its own
// (CSceneObject::SetOcean). Without one the frame draws no water.
class ISceneOcean
{
public:
    virtual ~ISceneOcean() = default;
    virtual bool IsDrawn() = 0;
    virtual float GetWaterLevel() = 0;
    // Drawn, and the point at or below the level.
    virtual bool IsPointUnderWater(const Vector3& point) = 0;
    // The water rendering level: the reflection exists from 2 on.
    virtual int GetRenderTechnique() = 0;
    virtual void FrameMove(float dt) = 0;
    virtual void Render(SceneState* state) = 0;
    virtual void RenderReflectionTexture() = 0;
};

// The physics world as the scene root reaches it; the physics subsystem registers its own.
class IScenePhysics
{
public:
    virtual ~IScenePhysics() = default;
    struct RayHit
    {
        Vector3 point;
        // Unit normal of the hit face, turned against the ray.
        Vector3 normal;
        float distance = 0;
        // The scene object the hit shape's actor carries, or null.
        CBaseObject* object = nullptr;
    };
    // The closest shape along the ray (every shape, every group) within maxDistance.
    virtual bool RaycastClosest(const Vector3& origin, const Vector3& direction, float maxDistance,
                                RayHit& hit) = 0;
    // Whether the object has a shape in this world.
    virtual bool HasShape(CBaseObject* /*object*/) { return false; }
    virtual void ResetPhysics() {}
    virtual void ExitPhysics() {}
};

// The environment simulator the scene owns: once per simulation step it decides which game
// objects are simulated and steps them, and it builds the physics shapes near a point. The
// characters subsystem makes it (standalone, server or client).
class IEnvSim
{
public:
    // 0 standalone, 1 server, 2 client.
    virtual int GetType() = 0;
    virtual void Animate(double elapsedSeconds) = 0;
    // Builds the physics shapes of the mesh physics objects that meet the sphere.
    virtual void CheckLoadPhysics(const Vector3& center, float radius) = 0;
    virtual ~IEnvSim() = default;
    // The network frame counter, or null without one.
    virtual int* GetFrameNumber() { return nullptr; }
};

// An off-screen view the scene owns by slot (a 3D canvas or a reflection renderer).
class ISceneOffscreenView
{
public:
    virtual ~ISceneOffscreenView() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void Render(SceneState* /*state*/) {}
    // The scene deletes object: the view drops its plain pointers to it.
    virtual void ForgetObject(CBaseObject* /*object*/) {}
    // Device loss: the view's device objects go; it makes them again when it next draws.
    virtual void InvalidateDeviceObjects() {}
    // A frame in which the scene does not ask the view to render: what it was asked for this
    // frame ends.
    virtual void SkipFrame() {}
};

// Makes the off-screen views; the off-screen view subsystem registers its own. Without one the
// scene's canvas and reflection slots stay empty.
class ISceneOffscreenFactory
{
public:
    virtual ~ISceneOffscreenFactory() = default;
    virtual ISceneOffscreenView* Create3DCanvas(int index) = 0;
    virtual ISceneOffscreenView* CreateReflectionRenderer() = 0;
};

} // namespace VornEngine
