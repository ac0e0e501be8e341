/*
 * Keeps static triangle meshes in a Bullet collision world and casts rays against them. CreateMesh
 * checks the arrays and builds a shape, AddStaticObject places that shape in the world, and
 * RaycastClosest answers with the owner pointer of the object it struck. Create must succeed
 * before objects can be added or rays can hit. The world wrapper frees its objects, while the
 * caller owns the meshes that those objects point to.
 */
#include "platform/physics/CollisionWorld.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <new>

namespace VornEngine
{

// The arrays live with the shape: Bullet keeps pointers into them.
class CCollisionMesh
{
public:
    CCollisionMesh(std::vector<float> positions, std::vector<uint16_t> indices)
        : m_positions(std::move(positions)), m_indices(std::move(indices))
    {
        // The pointers below must come from the members, because the constructor parameters have
        // already been moved from.
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(m_indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_indices.data());
        // Strides are in bytes, and the index stride spans a whole triangle: 6 for three 16-bit
        // indices, against 12 for a vertex of three floats.
        part.m_triangleIndexStride = 3 * sizeof(uint16_t);
        part.m_numVertices = static_cast<int>(m_positions.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_positions.data());
        part.m_vertexStride = 3 * sizeof(float);
        part.m_indexType = PHY_SHORT;
        part.m_vertexType = PHY_FLOAT;
        // The index type is given again because addIndexedMesh overwrites the part's own type with
        // this argument, which defaults to 32-bit.
        m_array.addIndexedMesh(part, PHY_SHORT);
        // The constructor builds its bounding-volume tree from the arrays at once, so m_array must
        // be filled by now. The flag asks for quantized bounds.
        m_shape = std::make_unique<btBvhTriangleMeshShape>(&m_array, true);
    }

    btCollisionShape* GetShape() { return m_shape.get(); }

private:
    // Members are destroyed in reverse order, so the shape goes first, then the array description,
    // then the vectors they point into. Keep this order.
    std::vector<float> m_positions;
    std::vector<uint16_t> m_indices;
    btTriangleIndexVertexArray m_array;
    std::unique_ptr<btBvhTriangleMeshShape> m_shape;
};

class CCollisionObject : public btCollisionObject
{
};

struct CCollisionWorld::Impl
{
    // Each part is built on those above it: the dispatcher points to the configuration, and the
    // world points to all three.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btCollisionWorld> world;

    void Reset()
    {
        if (world)
        {
            btCollisionObjectArray& objects = world->getCollisionObjectArray();
            // objects refers to the world's live array, so its size falls with each removal. The
            // cast holds because AddStaticObject is the only place that adds objects.
            while (objects.size() > 0)
            {
                btCollisionObject* object = objects[objects.size() - 1];
                world->removeCollisionObject(object);
                delete static_cast<CCollisionObject*>(object);
            }
        }
        // Users go before what they use: the world holds raw pointers to the other three, and the
        // dispatcher holds one to the configuration.
        world.reset();
        broadphase.reset();
        dispatcher.reset();
        configuration.reset();
    }
};

CCollisionWorld::CCollisionWorld() : m_impl(std::make_unique<Impl>()) {}

CCollisionWorld::~CCollisionWorld()
{
    Destroy();
}

bool CCollisionWorld::Create()
{
    // A second Create starts empty: objects of the earlier world are freed here, and pointers to
    // them must no longer be used.
    Destroy();
    try
    {
        m_impl->configuration = std::make_unique<btDefaultCollisionConfiguration>();
        m_impl->dispatcher = std::make_unique<btCollisionDispatcher>(m_impl->configuration.get());
        m_impl->broadphase = std::make_unique<btDbvtBroadphase>();
        m_impl->world = std::make_unique<btCollisionWorld>(
            m_impl->dispatcher.get(), m_impl->broadphase.get(), m_impl->configuration.get());
    }
    catch (const std::bad_alloc&)
    {
        // Frees the parts that were built before the allocation failed, so IsCreated answers
        // false.
        m_impl->Reset();
        return false;
    }
    return true;
}

void CCollisionWorld::Destroy()
{
    m_impl->Reset();
}

bool CCollisionWorld::IsCreated() const
{
    return m_impl->world != nullptr;
}

// Defined here, where CCollisionMesh is complete; the header only declares it, and deleting
// through an incomplete type would skip its destructor.
void CollisionMeshDeleter::operator()(CCollisionMesh* mesh) const
{
    delete mesh;
}

CollisionMeshPtr CCollisionWorld::CreateMesh(std::vector<float> positions,
                                             std::vector<uint16_t> indices)
{
    const size_t vertices = positions.size() / 3;
    if (indices.size() < 3 || indices.size() % 3 != 0 || positions.size() % 3 != 0)
        return nullptr;
    // Bullet reads vertices by index without a bounds check. With 4 vertices, indices 0 to 3 pass
    // and 4 refuses the whole mesh.
    for (uint16_t index : indices)
        if (index >= vertices)
            return nullptr;
    return CollisionMeshPtr(new CCollisionMesh(std::move(positions), std::move(indices)));
}

CCollisionObject* CCollisionWorld::AddStaticObject(CCollisionMesh* mesh,
                                                   const Vector3 rotationRows[3],
                                                   const Vector3& translation, void* owner)
{
    if (!m_impl->world || !mesh)
        return nullptr;
    // Row-vector rows become the columns of Bullet's basis.
    const Vector3* r = rotationRows;
    btTransform pose;
    // If r[0] is (0, 1, 0), local x points along world y: it becomes the first column, and the
    // basis times (1, 0, 0) gives (0, 1, 0).
    pose.setBasis(
        btMatrix3x3(r[0].x, r[1].x, r[2].x, r[0].y, r[1].y, r[2].y, r[0].z, r[1].z, r[2].z));
    pose.setOrigin(btVector3(translation.x, translation.y, translation.z));
    auto* object = new CCollisionObject();
    object->setCollisionShape(mesh->GetShape());
    object->setWorldTransform(pose);
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->setUserPointer(owner);
    // The static group with an all-accepting mask still passes the default filter of the ray
    // callback, so rays reach these objects.
    m_impl->world->addCollisionObject(object, btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter);
    return object;
}

// The object must still be alive: Destroy and a repeated Create free all objects of the world
// themselves.
void CCollisionWorld::RemoveObject(CCollisionObject* object)
{
    if (!object)
        return;
    if (m_impl->world)
        m_impl->world->removeCollisionObject(object);
    delete object;
}

size_t CCollisionWorld::GetObjectCount() const
{
    return m_impl->world ? static_cast<size_t>(m_impl->world->getNumCollisionObjects()) : 0;
}

void CCollisionWorld::SetOwner(CCollisionObject* object, void* owner)
{
    if (object)
        object->setUserPointer(owner);
}

void* CCollisionWorld::GetOwner(const CCollisionObject* object)
{
    return object ? object->getUserPointer() : nullptr;
}

bool CCollisionWorld::RaycastClosest(const Vector3& origin, const Vector3& direction,
                                     float maxDistance, RayHit& hit) const
{
    // Written as a negated comparison so that NaN is refused along with negative distances; 0 is
    // allowed.
    if (!m_impl->world || !(maxDistance >= 0))
        return false;
    // Bullet takes only hits strictly before the end of the segment: the segment runs a little
    // further and the distance decides.
    const float tolerance = maxDistance * 1e-5f + 1e-5f;
    const float length = maxDistance + 2 * tolerance;
    const btVector3 from(origin.x, origin.y, origin.z);
    const btVector3 to = from + btVector3(direction.x, direction.y, direction.z) * length;
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    m_impl->world->rayTest(from, to, result);
    if (!result.hasHit())
        return false;
    // The fraction is relative to the lengthened segment, so it must be multiplied by length, not
    // by maxDistance. This is a distance only because direction has unit length.
    const float distance = result.m_closestHitFraction * length;
    if (distance > maxDistance + tolerance)
        return false;
    btVector3 normal = result.m_hitNormalWorld;
    // A near-zero normal cannot be normalized, so the reversed ray direction stands in for it.
    if (normal.fuzzyZero())
        normal = -btVector3(direction.x, direction.y, direction.z);
    normal.normalize();
    // A face struck from behind can have a normal that points along the ray; flipping it makes
    // both sides report one that faces the origin.
    if (normal.dot(btVector3(direction.x, direction.y, direction.z)) > 0)
        normal = -normal;
    hit.point = origin + direction * distance;
    hit.normal = Vector3(normal.x(), normal.y(), normal.z());
    hit.distance = distance;
    hit.owner = result.m_collisionObject ? result.m_collisionObject->getUserPointer() : nullptr;
    return true;
}

} // namespace VornEngine
