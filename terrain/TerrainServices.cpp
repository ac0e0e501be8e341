/*
 * Holds the two process-wide slots through which the terrain reaches the scene and the ocean by
 * interface alone.
 */
#include "terrain/TerrainServices.h"

namespace VornEngine
{
namespace TerrainServices
{
namespace
{
// Not owned: whoever registers an object must clear the slot before destroying it.
ITerrainScene* g_scene = nullptr;
ITerrainOcean* g_ocean = nullptr;
} // namespace

void SetScene(ITerrainScene* scene)
{
    g_scene = scene;
}

ITerrainScene* GetScene()
{
    return g_scene;
}

void SetOcean(ITerrainOcean* ocean)
{
    g_ocean = ocean;
}

ITerrainOcean* GetOcean()
{
    return g_ocean;
}

void ResetOceanTiles()
{
    if (g_ocean != nullptr)
        g_ocean->ResetTerrainTiles();
}

} // namespace TerrainServices
} // namespace VornEngine
