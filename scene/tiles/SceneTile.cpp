/*
 * Keeps scene objects in a quadtree of squares on the x-z plane and finds them by place or by
 * name. Place lookups descend from a tile through the children that exist and stop at the first
 * gap; only GetChild makes new ones. GetChild also links each child to its parent, and AddReach
 * climbs those links so that a search by radius can skip subtrees without missing large objects.
 */
#include "scene/tiles/SceneTile.h"

#include "platform/text/Wildcard.h"
#include "scene/objects/BaseObject.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

CSceneTile::CSceneTile(float centerX, float centerZ, float halfSize)
    : m_centerX(centerX), m_centerZ(centerZ), m_halfSize(halfSize)
{
}

CSceneTile::~CSceneTile() = default;

// Destroys the whole subtree, so tile pointers taken from it end here. Ancestors keep their reach,
// which may cost extra visits but misses nothing.
void CSceneTile::Cleanup()
{
    m_objects.clear();
    m_solidObjects.clear();
    m_gameObjects.clear();
    m_nameMap.clear();
    m_reach = 0;
    for (auto& child : m_children)
        child.reset();
}

// Reach only grows here. For a tile centred at 100 with half size 50, an object at x 160 with
// radius 5 stands 10 outside and needs a reach of 15.
void CSceneTile::AddReach(const Vector3& p, float radius)
{
    for (CSceneTile* tile = this; tile; tile = tile->m_parent)
    {
        // The object's circle lies in the square enlarged by its radius and by how far its
        // centre stands outside the square.
        const float outX = std::fabs(p.x - tile->m_centerX) - tile->m_halfSize;
        const float outZ = std::fabs(p.z - tile->m_centerZ) - tile->m_halfSize;
        const float reach = std::fmax(radius, 0.0f) + std::fmax(0.0f, std::fmax(outX, outZ));
        tile->m_reach = std::fmax(tile->m_reach, reach);
    }
}

CSceneTile* CSceneTile::GetChild(int k)
{
    if (k < 0 || k > 3)
        return nullptr;
    if (!m_children[k])
    {
        // A parent centred at 512 with half size 512 puts child 1 at x 768, z 256, with half size
        // 256.
        const float h = m_halfSize * 0.5f;
        const float x = (k & 1) ? m_centerX + h : m_centerX - h;
        const float z = (k & 2) ? m_centerZ + h : m_centerZ - h;
        m_children[k] = std::make_unique<CSceneTile>(x, z, h);
        m_children[k]->m_parent = this;
    }
    return m_children[k].get();
}

bool CSceneTile::Contains(const Vector3& p, float r) const
{
    return std::fabs(p.x - m_centerX) <= m_halfSize + r &&
           std::fabs(p.z - m_centerZ) <= m_halfSize + r;
}

// A coordinate exactly on a centre line goes to the low side. The result can be an inner tile when
// the quarter under the point has no child.
CSceneTile* CSceneTile::GetLeafTile(float x, float z)
{
    if (x <= 0 || z <= 0 || x >= m_centerX + m_halfSize || z >= m_centerZ + m_halfSize)
        return nullptr;
    CSceneTile* tile = this;
    while (CSceneTile* child = tile->m_children[tile->ChildIndex(x, z)].get())
        tile = child;
    return tile;
}

// The comparisons are strict, so a rectangle that touches a centre line or the outer edge fits no
// quarter.
int CSceneTile::FittingQuarter(float minX, float maxX, float minZ, float maxZ) const
{
    const float cx = m_centerX, cz = m_centerZ, r = m_halfSize;
    const bool lowX = minX > cx - r && maxX < cx;
    const bool highX = minX > cx && maxX < cx + r;
    const bool lowZ = minZ > cz - r && maxZ < cz;
    const bool highZ = minZ > cz && maxZ < cz + r;
    if (lowX && lowZ)
        return 0;
    if (highX && lowZ)
        return 1;
    if (highX && highZ)
        return 3;
    if (lowX && highZ)
        return 2;
    return -1;
}

// Returns this tile even when the rectangle lies outside it, as no check is made at the start.
CSceneTile* CSceneTile::GetSmallestTileContaining(float x, float z, float width, float depth)
{
    const float minX = x - width * 0.5f, maxX = x + width * 0.5f;
    const float minZ = z - depth * 0.5f, maxZ = z + depth * 0.5f;
    CSceneTile* tile = this;
    for (;;)
    {
        const int k = tile->FittingQuarter(minX, maxX, minZ, maxZ);
        if (k < 0 || !tile->m_children[k])
            return tile;
        tile = tile->m_children[k].get();
    }
}

// The previous tile keeps its entry, so a move calls RemoveObject there first; afterwards it would
// clear the container set here.
void CSceneTile::AddObject(CBaseObject* gameObject, bool unique)
{
    if (!gameObject)
        return;
    if (unique &&
        std::find(m_gameObjects.begin(), m_gameObjects.end(), gameObject) != m_gameObjects.end())
        return;
    m_gameObjects.push_back(gameObject);
    gameObject->SetTileContainer(this);
}

bool CSceneTile::RemoveObject(CBaseObject* gameObject)
{
    auto it = std::find(m_gameObjects.begin(), m_gameObjects.end(), gameObject);
    if (it == m_gameObjects.end())
        return false;
    m_gameObjects.erase(it);
    gameObject->SetTileContainer(nullptr);
    return true;
}

// The pattern search covers m_objects alone, not the solid objects or the children.
CBaseObject* CSceneTile::FindObject(const char* name)
{
    if (!name)
        return nullptr;
    auto it = m_nameMap.find(name);
    if (it != m_nameMap.end() && it->second)
        return it->second;
    for (CBaseObject* object : m_objects)
        if (MatchWildcard(name, object->GetIdentifier().c_str()))
            return object;
    return nullptr;
}

// A null entry counts as absent, and among equal names in different children the lowest child
// index wins.
CBaseObject* CSceneTile::GetObjectByName(const std::string& name)
{
    auto it = m_nameMap.find(name);
    if (it != m_nameMap.end() && it->second)
        return it->second;
    for (auto& child : m_children)
        if (child)
            if (CBaseObject* found = child->GetObjectByName(name))
                return found;
    return nullptr;
}

// The bits are read at each call, so an object whose groups change after insertion may select the
// other list.
std::vector<CBaseObject*>& CSceneTile::ListFor(const CBaseObject* object)
{
    return (object->GetRenderGroups() & CBaseObject::kSolidRenderGroup) ? m_solidObjects
                                                                        : m_objects;
}

} // namespace VornEngine
