/*
 * Links one scene root with the global terrain in both directions. Calls from the scene are
 * forwarded to the terrain, with misses and missing terrain turned into -1 or false; calls from
 * the terrain go to the scene, the NPC store or the scene writer. The object keeps two references
 * and no other state, so the scene and the terrain must both outlive it.
 */
#include "app/engine/EngineTerrain.h"

#include "core/globals/EngineGlobals.h"
#include "platform/render/IRenderDevice.h"
#include "scene/camera/AutoCamera.h"
#include "scene/persistence/NpcStore.h"
#include "scene/persistence/SceneWriter.h"
#include "scene/root/SceneObject.h"
#include "terrain/global/CGlobalTerrain.h"

namespace VornEngine
{

CEngineTerrain::CEngineTerrain(CSceneObject& scene, CGlobalTerrain& terrain)
    : m_scene(scene), m_terrain(terrain)
{
    // Both slots receive `this`, so the object must stay at one address while registered; the
    // class is not copyable for that reason too.
    m_scene.SetTerrain(this);
    TerrainServices::SetScene(this);
}

CEngineTerrain::~CEngineTerrain()
{
    m_scene.SetTerrain(nullptr);
    // A link made later may have taken the process-wide slot, and in that case it is left alone.
    if (TerrainServices::GetScene() == this)
        TerrainServices::SetScene(nullptr);
}

void CEngineTerrain::InvalidateDeviceObjects()
{
    m_terrain.InvalidateDeviceObjects();
}

bool CEngineTerrain::IsLoaded() const
{
    return m_terrain.HasTerrain();
}

// Returns the distance along the ray, or -1 for a miss. A distance of 12.5 is returned as it is,
// while -3 and 2e9 both become -1.
float CEngineTerrain::IntersectRay(const Vector3& origin, const Vector3& direction, Vector3* point)
{
    // The hit is collected in a local, so a miss leaves the caller's point unwritten. `point` may
    // be null when only the distance is wanted.
    Vector3 hit;
    const float d = m_terrain.IntersectRay(origin.x, origin.y, origin.z, direction.x, direction.y,
                                           direction.z, hit.x, hit.y, hit.z);
    // The lattice answers a miss with a huge distance.
    if (d < 0 || d >= 1e9f)
        return -1.0f;
    if (point)
        *point = hit;
    return d;
}

bool CEngineTerrain::GetElevation(float x, float z, float& height)
{
    // False means that no terrain is loaded, and `height` is then not written. This keeps a
    // missing terrain apart from ground at height 0.
    if (!m_terrain.HasTerrain())
        return false;
    height = m_terrain.GetElevation(x, z);
    return true;
}

bool CEngineTerrain::GetNormal(float x, float z, Vector3& normal)
{
    if (!m_terrain.HasTerrain())
        return false;
    m_terrain.GetNormal(x, z, normal.x, normal.y, normal.z);
    return true;
}

void CEngineTerrain::SetCameraPosition(float x, float z)
{
    m_terrain.SetEyePosition(x, z);
}

void CEngineTerrain::Update()
{
    m_terrain.Update(false);
}

void CEngineTerrain::Render(SceneState* /*state*/)
{
    m_terrain.Render();
}

void CEngineTerrain::GetShadowReceiverBoxes(std::vector<CShapeAABB>& out, const Matrix4& m,
                                            const CShapeFrustum& frustum, int maximum, int stride)
{
    // The test must come before the cast: a maximum of -1 turned into size_t would become a huge
    // count instead of none. With 0 or less, `out` is left as it came.
    if (maximum > 0)
        m_terrain.GetBoundingBoxes(out, &m, frustum, size_t(maximum), stride);
}

bool CEngineTerrain::GetDrawnBox(CShapeAABB& box)
{
    CShapeBox drawn;
    m_terrain.GetBoundingBox(drawn);
    // An invalid box means there are no bounds to report, so `box` keeps its old value and the
    // caller gets false.
    if (!drawn.IsValid())
        return false;
    box.SetMinMax(drawn.min, drawn.max);
    return true;
}

void CEngineTerrain::Cleanup()
{
    m_terrain.Cleanup();
}

float CEngineTerrain::GetLowestVisibleHeight()
{
    return m_terrain.GetLowestVisibleHeight();
}

void CEngineTerrain::OnTerrainTileLoaded(const CShapeBox& area)
{
    // The characters of the tile's square come from the NPC database.
    NpcStore::LoadCharactersInRegion(m_scene, area.min, area.max, false);
}

bool CEngineTerrain::WriteTileOnloadScript(CVornFile& file, const std::string& fileName,
                                           const Vector3& centre, const Vector3& halfExtents)
{
    // The tile is written from the scene's root tile, limited to the box given by centre and half
    // extents: centre 100 with half extent 50 covers 50 to 150 on that axis.
    CSceneWriter::WriteTile(file, fileName, m_scene.GetRootTile(), CShapeAABB(centre, halfExtents));
    return true;
}

int CEngineTerrain::SaveLocalCharacters()
{
    return NpcStore::SaveModifiedCharacters(m_scene);
}

bool CEngineTerrain::IsSceneModified()
{
    return m_scene.IsModified();
}

void CEngineTerrain::SetSceneName(const std::string& name)
{
    // The scene has no separate name field here: its name is the root object's identifier, which
    // replaces the one set at construction.
    m_scene.SetIdentifier(name);
}

void CEngineTerrain::InitQuadTree(float halfSize, int depth)
{
    m_scene.InitQuadTree(halfSize, depth);
}

Vector3 CEngineTerrain::GetRenderOrigin()
{
    return m_scene.GetRenderOrigin();
}

bool CEngineTerrain::GetCurrentCamera(TerrainCamera& camera)
{
    // Without a camera the answer is false and nothing in `camera` is written.
    const CAutoCamera* current = m_scene.GetCamera();
    if (!current)
        return false;
    camera.view = current->GetViewMatrix();
    camera.projection = current->GetProjMatrix();
    // Zeroed first, so a scene state without a device yields true with a 0 by 0 viewport. Callers
    // that divide by the size must check for that.
    camera.viewportWidth = camera.viewportHeight = 0;
    if (const IRenderDevice* device = m_scene.GetSceneState().device)
    {
        const RenderViewport viewport = device->GetViewport();
        camera.viewportWidth = static_cast<float>(viewport.width);
        camera.viewportHeight = static_cast<float>(viewport.height);
    }
    return true;
}

} // namespace VornEngine
