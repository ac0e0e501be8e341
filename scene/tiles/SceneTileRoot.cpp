/*
 * Places scene objects in a tree of square tiles and finds them again by name, position or view
 * box. AttachObject derives a tile from the object's clipping rectangle, or takes a deepest tile
 * for a game object, and enters the object in that tile's list and name map, while
 * AttachGlobalObject uses the root's own. The chosen tile is stored in the object, and
 * DetachObject follows that link to undo the same entries. InitQuadTree has to run first, because
 * its centre and depth steer the descents.
 */
#include "scene/tiles/SceneTileRoot.h"

#include "scene/SceneServices.h"
#include "scene/objects/BaseObject.h"
#include "scene/objects/GameObject.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

namespace
{
// Removes the first match only and keeps the order of the rest; false tells DetachObject that the
// list did not hold the object.
bool Unlink(std::vector<CBaseObject*>& list, CBaseObject* object)
{
    auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

void EraseName(CSceneNameMap& names, const std::string& name,
               CBaseObject* object)
{
    // A later object may have taken the same name, so the entry goes only while it still points at
    // this object.
    auto it = names.find(name);
    if (it != names.end() && it->second == object)
        names.erase(it);
}

bool Near(const Vector3& a, const Vector3& b)
{
    // The limit applies to the squared distance, so points up to about 0.316 apart match.
    return (a - b).LengthSq() <= 0.1f;
}
} // namespace

bool CSceneTileRoot::IsGlobalName(const std::string& name)
{
    // The prefix alone is no global name: "g_" fails the size test, "g_a" passes.
    return name.size() > 2 && name.compare(0, 2, "g_") == 0;
}

void CSceneTileRoot::InitQuadTree(float halfSize, int depth)
{
    Cleanup();
    m_halfSize = halfSize;
    m_centerX = m_centerZ = halfSize;
    m_depth = depth;
    // With halfSize 512 and depth 2 this is 512 / 8 = 64; a negative depth leaves no child levels
    // to divide by.
    m_minTileSize = depth < 0 ? halfSize : halfSize / std::ldexp(1.0f, depth + 1);
}

void CSceneTileRoot::Cleanup()
{
    CSceneTile::Cleanup();
    m_globalNameMap.clear();
}

CSceneTile* CSceneTileRoot::FindFitTile(float x, float z, float width, float depthZ, bool create)
{
    // Bit 0 is the x side and bit 1 the z side, so a point past the centre in z only gives child
    // 2. Only the centre point counts here, so even a rectangle across the middle leaves the root.
    const int first = (x >= m_centerX ? 1 : 0) + (z >= m_centerZ ? 2 : 0);
    CSceneTile* tile = create ? GetChild(first) : PeekChild(first);
    if (!tile)
        return nullptr;
    const float minX = x - width * 0.5f, maxX = x + width * 0.5f;
    const float minZ = z - depthZ * 0.5f, maxZ = z + depthZ * 0.5f;
    for (int level = 0; level < m_depth; ++level)
    {
        const int k = tile->FittingQuarter(minX, maxX, minZ, maxZ);
        if (k < 0)
            break;
        // Without create, a gap below the first child yields the deepest existing tile on the
        // path; only a missing first child yields null.
        CSceneTile* next = create ? tile->GetChild(k) : tile->PeekChild(k);
        if (!next)
            break;
        tile = next;
    }
    return tile;
}

CSceneTile* CSceneTileRoot::GetLeafAtDepth(float x, float z)
{
    CSceneTile* tile = this;
    // The bound is inclusive: depth 2 takes three steps, and a negative depth returns the root
    // itself.
    for (int level = 0; level <= m_depth; ++level)
        tile = tile->GetChild(tile->ChildIndex(x, z));
    return tile;
}

CSceneTile* CSceneTileRoot::GetAdjacentTile(const Vector3& p, int i, float step)
{
    const float s = step <= 0 ? m_minTileSize : step;
    // The step is half a tile, hence the doubling: with s = 64, i = 5 gives column 2 and row 1, an
    // offset of (+128, 0).
    return GetLeafTile(p.x + static_cast<float>((i % 3) * 2 - 2) * s,
                       p.z + static_cast<float>((i / 3) * 2 - 2) * s);
}

CSceneTile* CSceneTileRoot::AttachGlobalObject(CBaseObject* object)
{
    if (!object)
        return nullptr;
    m_objects.push_back(object);
    m_nameMap[object->GetIdentifier()] = object;
    // The root is set as container before UpdateTileContainer, which may change it; the return
    // value is therefore read back from the object.
    object->SetTileContainer(this);
    if (IGameObject* game = object->QueryIGameObject())
    {
        game->UpdateTileContainer();
        game->On_LoadIfGlobal();
    }
    return object->GetTileContainer();
}

CSceneTile* CSceneTileRoot::AttachObject(CBaseObject* object)
{
    if (!object)
        return nullptr;
    CBaseObject* clip = object->GetViewClippingObject();
    if (!clip)
        clip = object;
    float width = 0, depth = 0, facing = 0;
    clip->GetBoundingRect(&width, &depth, &facing);
    // A turned rectangle no longer lines up with the axes, so a square around the physics radius
    // replaces it: radius 3 gives 6 by 6.
    if (facing != 0)
        width = depth = 2 * clip->GetPhysicsRadius();
    const Vector3 p = clip->GetObjectPosition();
    IGameObject* game = object->QueryIGameObject();
    CSceneTile* tile = game ? GetLeafAtDepth(p.x, p.z) : FindFitTile(p.x, p.z, width, depth);
    if (!tile)
        return nullptr;
    tile->ListFor(object).push_back(object);
    // The reach is the larger of the radius and half the diagonal: a 6 by 8 rectangle gives at
    // least 5.
    tile->AddReach(
        p, std::fmax(clip->GetPhysicsRadius(), 0.5f * std::sqrt(width * width + depth * depth)));
    const std::string& name = object->GetIdentifier();
    if (!name.empty())
    {
        tile->GetNameMap()[name] = object;
        if (IsGlobalName(name))
            m_globalNameMap[name] = object;
    }
    object->SetTileContainer(tile);
    if (game)
        game->On_LoadIfGlobal();
    return tile;
}

bool CSceneTileRoot::DetachObject(CBaseObject* object)
{
    if (!object)
        return false;
    if (object->IsGlobal())
    {
        if (!ISceneServices::Get().HandOverCurrentPlayer(object))
            return false;
        bool found = false;
        if (Unlink(m_objects, object))
        {
            EraseName(m_nameMap, object->GetIdentifier(), object);
            found = true;
        }
        if (IGameObject* game = object->QueryIGameObject())
        {
            // RemoveObject stands left of the || so that it runs even when the root's list already
            // held the object.
            if (CSceneTile* tile = object->GetTileContainer())
                found = tile->RemoveObject(object) || found;
            game->MakeSentient(false);
        }
        if (!found)
            return false;
    }
    else
    {
        CSceneTile* tile = object->GetTileContainer();
        if (!tile || !Unlink(tile->ListFor(object), object))
            return false;
        EraseName(tile->GetNameMap(), object->GetIdentifier(), object);
        if (IsGlobalName(object->GetIdentifier()))
            EraseName(m_globalNameMap, object->GetIdentifier(), object);
    }
    object->SetTileContainer(nullptr);
    return true;
}

CBaseObject* CSceneTileRoot::GetObject(const std::string& name)
{
    auto it = m_nameMap.find(name);
    // A null entry counts as absent, so a "g_" name still gets its second lookup.
    if (it != m_nameMap.end() && it->second)
        return it->second;
    if (IsGlobalName(name))
    {
        auto global = m_globalNameMap.find(name);
        if (global != m_globalNameMap.end())
            return global->second;
    }
    return nullptr;
}

CBaseObject* CSceneTileRoot::GetObjectAt(const std::string& name, const Vector3& position)
{
    if (name.empty())
        return nullptr;
    CSceneTile* leaf = GetLeafTile(position.x, position.z);
    if (!leaf)
        return nullptr;
    auto it = leaf->GetNameMap().find(name);
    return it != leaf->GetNameMap().end() ? it->second : nullptr;
}

CBaseObject* CSceneTileRoot::GetObjectByViewBox(const CShapeAABB& box)
{
    // Object positions are compared with the middle of the box's underside, not with its centre.
    const Vector3 bottom(box.center.x, box.center.y - box.extents.y, box.center.z);
    auto match = [&](std::vector<CBaseObject*>& list) -> CBaseObject*
    {
        for (CBaseObject* object : list)
        {
            CBaseObject* clip = object->GetViewClippingObject();
            if (!clip)
                continue;
            float w = 0, h = 0, d = 0;
            clip->GetBoundingBox(&w, &h, &d, nullptr);
            if (Near(clip->GetObjectPosition(), bottom) &&
                Near(Vector3(w * 0.5f, h * 0.5f, d * 0.5f), box.extents))
                return object;
        }
        return nullptr;
    };
    // The root's own lists, then every tile on the placement path of the rectangle: a rotated
    // object sits higher on that path than its box alone would put it.
    CSceneTile* tile = this;
    const float x = box.center.x, z = box.center.z;
    const float minX = x - box.extents.x, maxX = x + box.extents.x;
    const float minZ = z - box.extents.z, maxZ = z + box.extents.z;
    int k = (x >= m_centerX ? 1 : 0) + (z >= m_centerZ ? 2 : 0);
    for (int level = 0; tile; ++level)
    {
        if (CBaseObject* found = match(tile->GetObjects()))
            return found;
        if (CBaseObject* found = match(tile->GetSolidObjects()))
            return found;
        // Level 0 is the root, so depth 2 visits at most four tiles, levels 0 to 3.
        if (level > m_depth)
            break;
        // The root's child was chosen by the centre point, as in FindFitTile; from level 1 on the
        // whole rectangle must fit a quarter.
        if (level > 0)
            k = tile->FittingQuarter(minX, maxX, minZ, maxZ);
        tile = k < 0 ? nullptr : tile->PeekChild(k);
    }
    return nullptr;
}

} // namespace VornEngine
