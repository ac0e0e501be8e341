#pragma once

// Bullet's own collision world over one triangle mesh built straight from position and index
// arrays, with nothing of ours in between: the baseline of the physics benchmarks.

#include "platform/math/Vector.h"

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace VornBench
{

class CBulletMeshWorld
{
public:
    CBulletMeshWorld(std::vector<float> positions, std::vector<uint16_t> indices)
        : m_dispatcher(&m_configuration), m_world(&m_dispatcher, &m_broadphase, &m_configuration),
          m_positions(std::move(positions)), m_indices(std::move(indices))
    {
        btIndexedMesh part;
        part.m_numTriangles = int(m_indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_indices.data());
        part.m_triangleIndexStride = 6;
        part.m_numVertices = int(m_positions.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_positions.data());
        part.m_vertexStride = 12;
        part.m_indexType = PHY_SHORT;
        m_array.addIndexedMesh(part, PHY_SHORT);
        m_shape = std::make_unique<btBvhTriangleMeshShape>(&m_array, true);
        m_object.setCollisionShape(m_shape.get());
        m_world.addCollisionObject(&m_object);
    }

    // The distance to the closest hit along the ray within range; range when nothing is hit.
    float Cast(const VornEngine::Vector3& origin, const VornEngine::Vector3& direction, float range)
    {
        const btVector3 from(origin.x, origin.y, origin.z);
        const btVector3 to = from + btVector3(direction.x, direction.y, direction.z) * range;
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        m_world.rayTest(from, to, result);
        return result.hasHit() ? float(result.m_closestHitFraction) * range : range;
    }
    bool Hit(const VornEngine::Vector3& origin, const VornEngine::Vector3& direction, float range,
             float& distance)
    {
        distance = Cast(origin, direction, range);
        return distance < range;
    }

private:
    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher;
    btDbvtBroadphase m_broadphase;
    btCollisionWorld m_world;
    std::vector<float> m_positions;
    std::vector<uint16_t> m_indices;
    btTriangleIndexVertexArray m_array;
    std::unique_ptr<btBvhTriangleMeshShape> m_shape;
    btCollisionObject m_object;
};

} // namespace VornBench
