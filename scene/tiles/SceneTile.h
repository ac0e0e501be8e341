#pragma once

#include "platform/math/Vector.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace VornEngine
{

class CBaseObject;

// Objects by name; looked up for every named reference, so hashed.
using CSceneNameMap = std::unordered_map<std::string, CBaseObject*>;

// A square of the scene's quadtree on the x-z plane. Child k covers the quarter on the x side
// of bit 0 (1: x above the centre) and the z side of bit 1; children are made on first use
// and live until Cleanup. Tiles hold plain pointers: the scene owns the objects.
class CSceneTile
{
public:
    CSceneTile() = default;
    CSceneTile(float centerX, float centerZ, float halfSize);
    CSceneTile(const CSceneTile&) = delete;
    CSceneTile& operator=(const CSceneTile&) = delete;
    virtual ~CSceneTile();

    // Empties the lists and the name map and destroys the children (objects are untouched).
    virtual void Cleanup();

    // Child k, made when missing.
    CSceneTile* GetChild(int k);
    // Child k or null.
    CSceneTile* PeekChild(int k) const { return m_children[k].get(); }

    // Whether (p.x, p.z) lies in the square enlarged by r.
    bool Contains(const Vector3& p, float r) const;
    // The deepest existing tile under (x, z); null outside (0, centre + half) on either axis.
    CSceneTile* GetLeafTile(float x, float z);
    // From this tile, down into the quarter whose open square holds the whole rectangle, in
    // the quarter order 0, 1, 3, 2, while such a child exists.
    CSceneTile* GetSmallestTileContaining(float x, float z, float width, float depth);

    // Game objects whose position lies in this tile (kept by the simulator).
    void AddObject(CBaseObject* gameObject, bool unique);
    bool RemoveObject(CBaseObject* gameObject);

    // The name map's entry, else the first object of the first list whose name matches the
    // name as a pattern (a '*' matches the rest); null for a null name.
    CBaseObject* FindObject(const char* name);
    // The name map's entry here, else in the children depth first.
    CBaseObject* GetObjectByName(const std::string& name);

    // Calls visit for every object (both lists) of this tile and of every descendant whose
    // square, enlarged by radius and by the reach of the objects under it, holds the point: so
    // every object whose bounding circle meets the circle (center, radius) is visited.
    template <class Visit>
    void ForEachObjectNear(const Vector3& center, float radius, Visit&& visit)
    {
        for (CBaseObject* object : m_objects)
            visit(object);
        for (CBaseObject* object : m_solidObjects)
            visit(object);
        for (auto& child : m_children)
            if (child && child->Contains(center, radius + child->m_reach))
                child->ForEachObjectNear(center, radius, visit);
    }
    // How far the objects of this subtree may reach past its square.
    float GetReach() const { return m_reach; }
    // Raises the reach of this tile and its ancestors for an object at p with that radius.
    void AddReach(const Vector3& p, float radius);

    float GetCenterX() const { return m_centerX; }
    float GetCenterZ() const { return m_centerZ; }
    float GetHalfSize() const { return m_halfSize; }
    std::vector<CBaseObject*>& GetObjects() { return m_objects; }
    std::vector<CBaseObject*>& GetSolidObjects() { return m_solidObjects; }
    std::vector<CBaseObject*>& GetGameObjects() { return m_gameObjects; }
    CSceneNameMap& GetNameMap() { return m_nameMap; }
    // The list (objects or solidObjects) that an object's render-group bits select.
    std::vector<CBaseObject*>& ListFor(const CBaseObject* object);

protected:
    friend class CSceneTileRoot;

    // The child index of a point by the strict rule of the leaf lookup.
    int ChildIndex(float x, float z) const
    {
        return (x > m_centerX ? 1 : 0) + (z > m_centerZ ? 2 : 0);
    }
    // Which quarter (0, 1, 3, 2 in that order) strictly holds the rectangle; -1 for none.
    int FittingQuarter(float minX, float maxX, float minZ, float maxZ) const;

    std::unique_ptr<CSceneTile> m_children[4];
    std::vector<CBaseObject*> m_objects;
    std::vector<CBaseObject*> m_solidObjects;
    std::vector<CBaseObject*> m_gameObjects;
    CSceneNameMap m_nameMap;
    float m_centerX = 0, m_centerZ = 0, m_halfSize = 0;
    CSceneTile* m_parent = nullptr;
    float m_reach = 0;
};

} // namespace VornEngine
