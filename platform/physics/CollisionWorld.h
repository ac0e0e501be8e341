#pragma once

// Static triangle-mesh collision over Bullet's collision module: one collision world (default
// configuration, dispatcher, dynamic AABB tree broadphase), meshes that own their arrays, static
// objects with a rigid pose and an owner pointer, and closest-hit ray casts. Nothing moves.

#include "platform/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace VornEngine
{

class CCollisionMesh;
class CCollisionObject;

struct CollisionMeshDeleter
{
    void operator()(CCollisionMesh* mesh) const;
};
using CollisionMeshPtr = std::unique_ptr<CCollisionMesh, CollisionMeshDeleter>;

class CCollisionWorld
{
public:
    CCollisionWorld();
    ~CCollisionWorld();
    CCollisionWorld(const CCollisionWorld&) = delete;
    CCollisionWorld& operator=(const CCollisionWorld&) = delete;

    // Makes the world; false (and no world) when the memory for it cannot be had.
    bool Create();
    // Removes every object and the world; meshes stay valid.
    void Destroy();
    bool IsCreated() const;

    // A mesh over positions (x, y, z per vertex) and three 16-bit indices per triangle; the mesh
    // keeps both arrays. Null when there is no triangle or an index is not below the vertex
    // count.
    static CollisionMeshPtr CreateMesh(std::vector<float> positions, std::vector<uint16_t> indices);

    // A static object of mesh at the pose (rows of a rotation taking local to world axes in the
    // engine's row-vector form, then the translation), carrying owner. The mesh must outlive it.
    // Null without a world or a mesh.
    CCollisionObject* AddStaticObject(CCollisionMesh* mesh, const Vector3 rotationRows[3],
                                      const Vector3& translation, void* owner);
    // Takes the object out of the world and frees it; null is ignored.
    void RemoveObject(CCollisionObject* object);
    size_t GetObjectCount() const;
    static void SetOwner(CCollisionObject* object, void* owner);
    static void* GetOwner(const CCollisionObject* object);

    struct RayHit
    {
        Vector3 point;
        // Unit normal of the hit face, turned against the ray.
        Vector3 normal;
        float distance = 0;
        void* owner = nullptr;
    };
    // The closest face along the ray (origin, unit direction) within maxDistance; both sides of
    // a face are hit, and a hit at exactly maxDistance counts.
    bool RaycastClosest(const Vector3& origin, const Vector3& direction, float maxDistance,
                        RayHit& hit) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace VornEngine
