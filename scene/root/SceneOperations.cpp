// Scene-root operations that scripts and the GUI call: skies by name, lookups by position,
// view box and name, the screen projection of a point, player toggling and terrain re-snaps.

#include "scene/root/SceneObject.h"

#include "core/assets/StoreEntities.h"
#include "platform/math/Viewport.h"
#include "scene/camera/AutoCamera.h"
#include "scene/objects/MeshObject.h"
#include "scene/objects/SkyMesh.h"
#include "scene/root/SceneWorld.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

// A sky that already exists under this name is only moved to the end of m_skies, so the mesh,
// sizes and offset passed in are ignored for it. The name is looked up before the mesh is checked,
// which lets a caller switch back to a known sky with a null mesh. False means the name is new and
// the mesh is null or not valid.
bool CSceneObject::CreateSkyBox(const std::string& name, MeshEntity* mesh, float sizeX, float sizeY,
                                float sizeZ, float heightOffset)
{
    auto named = std::find_if(m_skies.begin(), m_skies.end(),
                              [&](CBaseObject* sky) { return sky->GetIdentifier() == name; });
    if (named != m_skies.end())
    {
        // The named sky becomes the current one.
        CBaseObject* sky = *named;
        // The pointer was copied out first because erase ends the iterator's validity.
        m_skies.erase(named);
        m_skies.push_back(sky);
        return true;
    }
    if (!mesh || !mesh->IsValid())
        return false;
    auto* sky = new CSkyMesh();
    sky->InitObject(name, mesh, sizeX, sizeY, sizeZ, heightOffset);
    m_skies.push_back(sky);
    return true;
}

CSceneObject::PickFilter CSceneObject::GetActionMeshFilter()
{
    // The lambda captures nothing, so the filter does not depend on this scene's lifetime. A
    // mesh-physics object is judged by its inner mesh; other types, or a missing inner mesh, give
    // null and are refused.
    return [](CBaseObject* object)
    {
        const int type = object->GetType();
        CMeshObject* mesh = type == TYPE_MESH           ? dynamic_cast<CMeshObject*>(object)
                            : type == TYPE_MESH_PHYSICS ? object->GetInnerMeshObject()
                                                        : nullptr;
        return mesh && mesh->GetXRefScriptCount() > 0;
    };
}

// Searches only the leaf tile under the point and returns the first match in list order, not the
// nearest. The tolerance applies to each axis separately: with epsilon 0.5, an object 0.4 off on
// all three axes matches although it is about 0.69 away.
CBaseObject* CSceneObject::GetObjectAtPosition(const Vector3& point, float epsilon)
{
    CSceneTile* leaf = m_root.GetLeafTile(point.x, point.z);
    if (!leaf)
        return nullptr;
    for (auto* list : {&leaf->GetObjects(), &leaf->GetSolidObjects(), &leaf->GetGameObjects()})
        for (CBaseObject* object : *list)
        {
            Vector3 p;
            object->GetPosition(p);
            if (std::fabs(p.x - point.x) <= epsilon && std::fabs(p.y - point.y) <= epsilon &&
                std::fabs(p.z - point.z) <= epsilon)
                return object;
        }
    return nullptr;
}

CBaseObject* CSceneObject::GetObjectByViewBox(const CShapeAABB& box)
{
    return m_root.GetObjectByViewBox(box);
}

CBaseObject* CSceneObject::FindObjectByName(const std::string& name)
{
    if (name.empty())
        return nullptr;
    // Objects in the tiles win over global objects of the same name.
    if (CBaseObject* object = m_root.GetObjectByName(name))
        return object;
    return GetGlobalObject(name);
}

bool CSceneObject::GetObjectPoint(const std::string& name, Vector3& point)
{
    CBaseObject* object = FindObjectByName(name);
    if (!object)
        return false;
    object->GetPosition(point);
    // Raises the point from the object's position by its height; on failure the caller's point is
    // left untouched.
    point.y += object->GetHeight();
    return true;
}

bool CSceneObject::ProjectPoint(const Vector3& world, Vector3& screen) const
{
    CAutoCamera* camera = GetCamera();
    if (!camera || m_viewWidth <= 0 || m_viewHeight <= 0)
        return false;
    // The camera matrices work relative to m_renderOrigin, so the world point is shifted first;
    // GetMouseRay adds the same origin back.
    const Vector3 render = world - m_renderOrigin;
    // The camera's own view, not the frame's stacks: the GUI may ask between frames.
    CCameraFrustum frustum;
    frustum.SetFromMatrix(camera->GetViewMatrix() * camera->GetProjMatrix());
    // Points outside the frustum are refused before projecting, since one behind the camera could
    // still yield plausible screen coordinates. The output is not written then.
    if (!frustum.CullPointsWithFrustum(&render, 1))
        return false;
    Viewport viewport;
    viewport.width = static_cast<uint32_t>(m_viewWidth);
    viewport.height = static_cast<uint32_t>(m_viewHeight);
    screen = Vector3::Project(render, viewport, camera->GetProjMatrix(), camera->GetViewMatrix(),
                              Matrix4::Identity());
    return true;
}

CBaseObject* CSceneObject::TogglePlayer()
{
    CBaseObject* next = nullptr;
    // A global character hands over to its first reference when that is an object.
    if (m_currentPlayer && m_currentPlayer->IsGlobal() &&
        m_currentPlayer->GetMyType() >= CATEGORY_FIRST_CHARACTER)
        if (const ObjectRefList::RefEntry* ref = m_currentPlayer->GetRefObject(0))
            next = dynamic_cast<CBaseObject*>(ref->object);
    // Also reached when the first reference is missing or is not a CBaseObject, as the cast then
    // gives null.
    if (!next)
        next = GetNextObject(m_currentPlayer);
    // The camera is retargeted only when the player really changes.
    if (next && next != m_currentPlayer)
    {
        SetCurrentPlayer(next);
        if (CAutoCamera* camera = GetCamera())
            camera->SetFollowTarget(next, CAutoCamera::MODE_THIRD_PERSON, 1);
    }
    return m_currentPlayer;
}

void CSceneObject::OnTerrainChanged(const Vector3& center, float radius)
{
    if (!m_terrain)
        return;
    auto resnap = [&](CBaseObject* object)
    {
        if (object->GetMyType() < CATEGORY_FIRST_CHARACTER)
            return;
        Vector3 p;
        object->GetPosition(p);
        const float dx = p.x - center.x, dz = p.z - center.z;
        float height = 0;
        // The distance is horizontal only, and the elevation is asked for only inside the radius.
        // With ground at 12, a character at 10 is raised to 12; with ground at 8 it stays at 10.
        if (dx * dx + dz * dz > radius * radius || !m_terrain->GetElevation(p.x, p.z, height))
            return;
        // Only characters below the new ground are lifted.
        if (p.y < height)
        {
            p.y = height;
            object->SetPosition(p);
        }
    };
    // VisitTilesNear skips the root tile's own lists, so the root's objects are handled here.
    for (CBaseObject* object : m_root.GetObjects())
        resnap(object);
    VisitTilesNear(center, radius, resnap);
}

bool CSceneObject::IsShadowMapEnabled() const
{
    // The bound is strict: an angle of exactly 1.5 or -1.5 already turns the shadow map off.
    return m_shadow && std::fabs(m_sun.GetSunAngle()) < 1.5f;
}

} // namespace VornEngine
