#pragma once

#include "platform/math/ShapeAABB.h"
#include "scene/tiles/SceneTile.h"

namespace VornEngine
{

// The root tile of the scene's quadtree, a member of the scene root. Global objects stay in
// its own lists; every other object goes into the tile that fits its rectangle, and objects
// whose name starts with "g_" are also found through the root by name.
class CSceneTileRoot : public CSceneTile
{
public:
    // Resets the tree to one square [0, 2 halfSize] on both axes, depth levels below the first
    // child level. The smallest tiles have half size halfSize / 2^(depth + 1).
    void InitQuadTree(float halfSize, int depth);
    void Cleanup() override;

    int GetDepth() const { return m_depth; }
    float GetMinTileSize() const { return m_minTileSize; }

    // Where a rectangle centred at (x, z) is placed: first the root's child on the side of
    // the centre that holds (x, z) (whatever the rectangle's size), then at most depth times
    // the quarter whose open square strictly holds the whole rectangle. Tiles are made on the
    // way; with create false the walk stops at the first missing one.
    CSceneTile* FindFitTile(float x, float z, float width, float depthZ, bool create = true);
    // Depth + 1 levels down by the strict child rule, making tiles on the way.
    CSceneTile* GetLeafAtDepth(float x, float z);
    // The leaf tile at the point offset by whole steps: i from 0 to 8 in rows of three, 4
    // being the point itself; a step of 0 or less is the smallest tile size.
    CSceneTile* GetAdjacentTile(const Vector3& p, int i, float step);

    // A global object: into the root's lists (a game object also into the leaf under it).
    // Returns the object's tile.
    CSceneTile* AttachGlobalObject(CBaseObject* object);
    // Any other object; returns the tile that now holds it.
    CSceneTile* AttachObject(CBaseObject* object);
    // False when the object is not where its tile says (nothing then changes).
    bool DetachObject(CBaseObject* object);

    // The root's name map, then (for "g_" names) the global name map; null otherwise.
    CBaseObject* GetObject(const std::string& name);
    // The name map of the leaf tile under the position.
    CBaseObject* GetObjectAt(const std::string& name, const Vector3& position);
    // The object whose clipping position and bounding half extents match the view box (each
    // within squared distance 0.1), searched in the root's lists and the tiles on the
    // placement path of the box's rectangle.
    CBaseObject* GetObjectByViewBox(const CShapeAABB& box);

    CSceneNameMap& GetGlobalNameMap() { return m_globalNameMap; }
    static bool IsGlobalName(const std::string& name);

private:
    CSceneNameMap m_globalNameMap;
    int m_depth = 0;
    float m_minTileSize = 0;
};

} // namespace VornEngine
