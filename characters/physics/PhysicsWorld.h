#pragma once

// The physics world: static triangle-mesh collision built from static meshes, which movement
// and picking query with rays. One shape per (mesh, signed scale) is built and cached; every
// mesh physics object gets one static actor of its shape. The scene root resets it with the
// scene and exits it at clean-up.

#include "core/assets/AssetKey.h"
#include "platform/math/Matrix4.h"
#include "platform/physics/CollisionWorld.h"
#include "scene/root/SceneWorld.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace VornEngine
{

class CMeshPhysicsObject;
class MeshEntity;

// A static actor of the physics world.
using PhysicsActor = CCollisionObject;

class CPhysicsWorld : public IScenePhysics
{
public:
    // Values the world keeps for its callers; nothing here is simulated.
    struct Settings
    {
        Vector3 gravity{0, -9.8f, 0};
        float skinWidth = 0.01f;
        float visualizationScale = 1.0f;
        float restitution = 0.5f;
        float staticFriction = 0.5f;
        float dynamicFriction = 0.5f;
    };

    CPhysicsWorld();
    ~CPhysicsWorld() override;
    CPhysicsWorld(const CPhysicsWorld&) = delete;
    CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

    // Makes the collision world. When that fails the error is logged and shown, and the
    // process ends with a non-zero status.
    void InitPhysics();
    // Releases every actor and the world and empties the shape cache.
    void ExitPhysics() override;
    void ResetPhysics() override;
    bool IsInitialized() const { return m_world.IsCreated(); }

    // An actor of the mesh at the world matrix: the matrix's scaling (a mirror's sign folded in)
    // is baked into the cached shape, the actor's pose keeps rotation and translation. Null
    // for an invalid or empty mesh, before InitPhysics, or when the cached build failed.
    PhysicsActor* CreateStaticMesh(MeshEntity* mesh, const Matrix4& world);
    // The object a hit on the actor reports; ExitPhysics tells it that its actor is gone.
    void SetActorOwner(PhysicsActor* actor, CMeshPhysicsObject* owner);
    // Actors this world no longer holds are ignored.
    void ReleaseActor(PhysicsActor* actor);

    bool RaycastClosest(const Vector3& origin, const Vector3& direction, float maxDistance,
                        RayHit& hit) override;
    bool HasShape(CBaseObject* object) override;

    // Shape records built so far (failed builds included).
    size_t GetShapeCount() const { return m_shapes.size(); }
    size_t GetActorCount() const { return m_actors.size(); }
    const Settings& GetSettings() const { return m_settings; }

    // The engine's physics world (null when none is registered). Not owned.
    static CPhysicsWorld* GetInstance();
    static void SetInstance(CPhysicsWorld* world);

private:
    struct ShapeRecord
    {
        AssetKey key;
        std::string file;
        Vector3 scale;
        CollisionMeshPtr mesh; // null when the build failed
    };
    ShapeRecord* FindShape(MeshEntity* mesh, const Vector3& scale);
    ShapeRecord* BuildShape(MeshEntity* mesh, const Vector3& scale);
    static void AddToReport(double change);

    CCollisionWorld m_world;
    std::vector<std::unique_ptr<ShapeRecord>> m_shapes;
    std::unordered_set<PhysicsActor*> m_actors;
    Settings m_settings;
};

} // namespace VornEngine
