/*
 * Turns mesh triangles into collision shapes and places static actors that use them, then answers
 * ray casts with the owning scene object. CreateStaticMesh reuses a shape of the same mesh and
 * scale or bakes a new one, and needs InitPhysics to have run. The set of live actors guards
 * release and owner changes against pointers this world does not hold. ExitPhysics drops actors,
 * world and shapes together.
 */
#include "characters/physics/PhysicsWorld.h"

#include "characters/physics/MeshPhysicsObject.h"
#include "core/assets/StoreEntities.h"
#include "core/globals/EngineGlobals.h"
#include "core/report/Report.h"
#include "platform/log/OutputLog.h"
#include "platform/math/GeometryHelpers.h"
#include "platform/window/Window.h"

#include <cstdlib>

namespace VornEngine
{

namespace
{
CPhysicsWorld* g_instance = nullptr;

constexpr const char* kStartFailure =
    "Error: Ageia PhysX Engine is not initialized, possibly because you did not install the "
    "latest driver.\r\n Application will now exit.";

bool NearScale(const Vector3& a, const Vector3& b)
{
    // The limit applies to the squared distance, so scales 1 and 1.03 on one axis match (0.0009)
    // and 1 and 1.04 do not (0.0016). A mirrored scale of -1 against 1 gives 4 and gets its own
    // shape.
    return (a - b).LengthSq() < 0.001f;
}
} // namespace

CPhysicsWorld::CPhysicsWorld() = default;

CPhysicsWorld::~CPhysicsWorld()
{
    // The instance pointer is cleared only if it still names this world, so destroying an old
    // world leaves a newly set one in place.
    ExitPhysics();
    if (g_instance == this)
        g_instance = nullptr;
}

CPhysicsWorld* CPhysicsWorld::GetInstance()
{
    return g_instance;
}

void CPhysicsWorld::SetInstance(CPhysicsWorld* world)
{
    g_instance = world;
}

void CPhysicsWorld::InitPhysics()
{
    if (m_world.Create())
        return;
    OutputLog("%s", kStartFailure);
    ShowMessageBox("Error", kStartFailure, MessageBoxKind::Error);
    std::exit(EXIT_FAILURE);
}

void CPhysicsWorld::ExitPhysics()
{
    // Owners must be told first, since the owner is read from the actor and Destroy ends the
    // actors. The shapes go last because the actors were built on their meshes.
    for (PhysicsActor* actor : m_actors)
        if (auto* owner = static_cast<CMeshPhysicsObject*>(CCollisionWorld::GetOwner(actor)))
            owner->ForgetPhysicsActor();
    m_actors.clear();
    m_world.Destroy();
    m_shapes.clear();
}

// Owners lose their actors but not their enabled state, so their next LoadPhysics builds new ones.
void CPhysicsWorld::ResetPhysics()
{
    ExitPhysics();
    InitPhysics();
}

void CPhysicsWorld::AddToReport(double change)
{
    if (!EngineGlobals::WillGenerateReport())
        return;
    CReport* report = EngineGlobals::GetReport();
    if (report)
        report->SetValue("physics counts", report->GetValue("physics counts") + change);
}

CPhysicsWorld::ShapeRecord* CPhysicsWorld::FindShape(MeshEntity* mesh, const Vector3& scale)
{
    // The file name is compared as well as the key, so a key that now points to another file does
    // not get the old triangles.
    for (auto& shape : m_shapes)
        if (shape->key == mesh->GetKey() && shape->file == mesh->GetFileName() &&
            NearScale(shape->scale, scale))
            return shape.get();
    return nullptr;
}

CPhysicsWorld::ShapeRecord* CPhysicsWorld::BuildShape(MeshEntity* mesh, const Vector3& scale)
{
    IStaticMesh* data = mesh->IsValid() ? mesh->GetMesh() : nullptr;
    if (!data || !mesh->IsValid())
        return nullptr;
    std::vector<float> positions;
    std::vector<uint16_t> indices;
    // No record is stored when the triangles can't be had, so a later call tries again.
    if (RenderFailed(data->GetTriangleData(positions, indices)) || indices.size() < 3)
        return nullptr;
    auto record = std::make_unique<ShapeRecord>();
    record->key = mesh->GetKey();
    record->file = mesh->GetFileName();
    record->scale = scale;
    if (!NearScale(scale, Vector3(1, 1, 1)))
        for (size_t i = 0; i + 2 < positions.size(); i += 3)
        {
            positions[i] *= scale.x;
            positions[i + 1] *= scale.y;
            positions[i + 2] *= scale.z;
        }
    record->mesh = CCollisionWorld::CreateMesh(std::move(positions), std::move(indices));
    if (!record->mesh)
        OutputLog("error: the physics triangles of mesh %s index past its vertices\r\n",
                  mesh->GetKey().ToString().c_str());
    // A record is kept even when its mesh is null: further requests find it and are refused
    // without another bake or log line. Records are held by pointer, so the returned address
    // survives growth of m_shapes.
    m_shapes.push_back(std::move(record));
    return m_shapes.back().get();
}

PhysicsActor* CPhysicsWorld::CreateStaticMesh(MeshEntity* mesh, const Matrix4& world)
{
    if (!mesh || !m_world.IsCreated())
        return nullptr;
    Vector3 scale;
    ComputeMatrixScaling(world, &scale.x, &scale.y, &scale.z);
    // A zero axis would divide by zero when the rows are normalised below.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0)
        return nullptr;
    // A mirror keeps the pose a rotation: its sign goes into the baked scale.
    if (world.Determinant() < 0)
        scale.x = -scale.x;
    ShapeRecord* shape = FindShape(mesh, scale);
    if (!shape)
        shape = BuildShape(mesh, scale);
    if (!shape || !shape->mesh)
        return nullptr;
    // The scale is already in the vertices, so it is divided out of the pose. For a mirror with
    // row 0 at (-2, 0, 0), scale.x is -2 and the row becomes (1, 0, 0).
    const Vector3 rows[3] = {
        Vector3(world(0, 0), world(0, 1), world(0, 2)) / scale.x,
        Vector3(world(1, 0), world(1, 1), world(1, 2)) / scale.y,
        Vector3(world(2, 0), world(2, 1), world(2, 2)) / scale.z,
    };
    PhysicsActor* actor =
        m_world.AddStaticObject(shape->mesh.get(), rows, world.GetTranslation(), nullptr);
    if (actor)
    {
        m_actors.insert(actor);
        AddToReport(1);
    }
    return actor;
}

void CPhysicsWorld::SetActorOwner(PhysicsActor* actor, CMeshPhysicsObject* owner)
{
    if (m_actors.count(actor))
        CCollisionWorld::SetOwner(actor, owner);
}

void CPhysicsWorld::ReleaseActor(PhysicsActor* actor)
{
    // Erasing first makes a second release of the same actor do nothing, so the report count drops
    // once.
    if (!actor || m_actors.erase(actor) == 0)
        return;
    m_world.RemoveObject(actor);
    AddToReport(-1);
}

// On a miss hit is left as it was; on a hit its object is null if the actor has no owner.
bool CPhysicsWorld::RaycastClosest(const Vector3& origin, const Vector3& direction,
                                   float maxDistance, RayHit& hit)
{
    CCollisionWorld::RayHit found;
    if (!m_world.RaycastClosest(origin, direction, maxDistance, found))
        return false;
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.distance;
    hit.object = static_cast<CMeshPhysicsObject*>(found.owner);
    return true;
}

bool CPhysicsWorld::HasShape(CBaseObject* object)
{
    // The type is checked before the cast, which is valid only for mesh physics objects.
    return object && object->GetType() == CBaseObject::TYPE_MESH_PHYSICS &&
           static_cast<CMeshPhysicsObject*>(object)->GetPhysicsActor() != nullptr;
}

} // namespace VornEngine
