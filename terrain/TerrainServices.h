#pragma once

// What the terrain needs from the layers above it: the scene root (tile areas, on-load
// scripts written from the scene's objects, local characters, the scene's quad tree, its
// camera and render origin) and the ocean (its cached shoreline tiles). Each registers its
// implementation when it starts and clears it when it goes; while a slot is empty the terrain
// skips that step.

#include <string>

#include "platform/math/Matrix4.h"
#include "platform/math/ShapeBox.h"
#include "platform/math/Vector.h"

namespace VornEngine
{

class CVornFile;

// The camera record the terrain's tessellation reads each time the view changes.
struct TerrainCamera
{
    Matrix4 view;
    Matrix4 projection;
    float viewportWidth = 0;
    float viewportHeight = 0;
};

class ITerrainScene
{
public:
    virtual ~ITerrainScene() = default;
    // A tile finished its on-load step: the scene learns the tile's area (y is 0).
    virtual void OnTerrainTileLoaded(const CShapeBox& area) = 0;
    // Writes the scene objects inside the region (centre and half extents, world units) as
    // the tile's on-load script into the open file; false when nothing could be written.
    virtual bool WriteTileOnloadScript(CVornFile& file, const std::string& fileName,
                                       const Vector3& centre, const Vector3& halfExtents) = 0;
    // Saves the scene's local characters; the number saved.
    virtual int SaveLocalCharacters() = 0;
    // The scene root's own modified state (asked when no terrain tile is modified).
    virtual bool IsSceneModified() = 0;
    // Names the scene root and re-initialises its quad tree (half size, depth).
    virtual void SetSceneName(const std::string& name) = 0;
    virtual void InitQuadTree(float halfSize, int depth) = 0;
    // The scene's render origin (objects are drawn relative to it).
    virtual Vector3 GetRenderOrigin() = 0;
    // The current camera's matrices and viewport; false when there is no camera.
    virtual bool GetCurrentCamera(TerrainCamera& camera) = 0;
};

class ITerrainOcean
{
public:
    virtual ~ITerrainOcean() = default;
    // The terrain changed: the ocean drops its cached shoreline tiles.
    virtual void ResetTerrainTiles() = 0;
};

namespace TerrainServices
{
void SetScene(ITerrainScene* scene);
ITerrainScene* GetScene();
void SetOcean(ITerrainOcean* ocean);
ITerrainOcean* GetOcean();

// The ocean's ResetTerrainTiles when an ocean is registered.
void ResetOceanTiles();
} // namespace TerrainServices

} // namespace VornEngine
