#pragma once

// A static mesh placed in the scene that also blocks movement: it draws through an inner mesh
// object and owns at most one static actor of the physics world, built when the player or the
// camera comes near (CEnvSim::CheckLoadPhysics) and released when it leaves the scene.

#include "characters/physics/PhysicsWorld.h"
#include "scene/objects/BaseObject.h"

namespace VornEngine
{

class CMeshObject;
class MeshEntity;

class CMeshPhysicsObject : public CBaseObject
{
public:
    enum PhysicsFlags : uint32_t
    {
        PHYSICS_ON = 1,
        PHYSICS_OFF = 4,
    };
    // Object flag of a mesh whose actor may be built before the mesh has finished building.
    static constexpr int32_t FLAG_PHYSICS_BEFORE_BUILT = 0x200;

    CMeshPhysicsObject();
    ~CMeshPhysicsObject() override;

    int GetType() override { return TYPE_MESH_PHYSICS; }
    void ToString(std::string& out, int32_t flags) override;
    int32_t GetPrimaryTechniqueHandle() override;
    void SetPrimaryTechniqueHandle(int32_t handle) override;
    bool IsTransparent() override;
    void SetTransparent(bool transparent) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Cleanup() override;
    int Draw(SceneState* state) override;
    void GetRenderMatrix(Matrix4& out) override;
    void GetPosition(Vector3& out) override { out = m_position; }
    void SetPosition(const Vector3& position) override;
    void Rotate(float x, float y, float z) override;
    void SetRotation(const Quaternion& rotation) override;
    void GetRotation(Quaternion& out) override;
    void SetScaling(float scaling) override;
    // The largest axis scaling of the inner object's local transform; 0 without one.
    float GetScaling() override;
    void Reset() override;
    void SetFacing(float facing) override;
    AssetEntity* GetPrimaryAsset() override;
    float GetCtorPercentage() override;
    void SetCtorPercentage(float percentage) override;
    void UpdateTechniqueForProgress() override;
    // With value 2 in flags the actor is released.
    void OnDetach(int32_t flags) override;
    CBaseObject* GetViewClippingObject() override;

    // The mesh name's suffixes may turn physics off ('a', 'b', 'p') or set the early-build flag
    // ('r'); the inner object takes the mesh, the box and the local transform.
    void InitObject(MeshEntity* mesh, float obbX, float obbY, float obbZ, bool enablePhysics,
                    const Matrix4& localTransform);
    // Builds the actor unless physics is off, it exists, there is no inner object or the mesh is
    // still being built (without the early-build flag). A failed build turns physics off.
    void LoadPhysics();
    // True only clears the off value (the actor comes with the next LoadPhysics); false releases
    // the actor and sets it.
    void EnablePhysics(bool enable);
    bool IsPhysicsEnabled() const { return (m_physicsFlags & PHYSICS_OFF) == 0; }
    uint32_t GetPhysicsFlags() const { return m_physicsFlags; }
    PhysicsActor* GetPhysicsActor() const { return m_actor; }
    // The world released the actor with itself.
    void ForgetPhysicsActor() { m_actor = nullptr; }
    CMeshObject* GetMeshObject() const { return m_mesh; }
    CMeshObject* GetInnerMeshObject() override { return m_mesh; }

    // The inner object's world matrix (its render matrix without the render origin).
    Matrix4 GetWorldMatrix();

private:
    void ReleaseActor();
    void DestroyMesh();
    // The inner object takes this object's position and facing.
    void PushPlacement();

    int32_t m_meshSettings[3] = {0, 0, 0};
    uint32_t m_physicsFlags = PHYSICS_ON;
    CMeshObject* m_mesh = nullptr;
    PhysicsActor* m_actor = nullptr;
    Vector3 m_position;
};

// A physics object kind without behaviour: its initialisation keeps nothing.
class CDynamicPhysicsObject : public CBaseObject
{
public:
    void InitObject(MeshEntity* /*mesh*/, float /*x*/, float /*y*/, float /*z*/, bool /*flag*/) {}
};

} // namespace VornEngine
