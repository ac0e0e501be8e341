// The ocean's process-wide objects behind their accessors.
#include "core/globals/EngineGlobals.h"
#include "terrain/TerrainServices.h"
#include "terrain/ocean/COceanManager.h"
#include "terrain/ocean/OceanServices.h"

namespace VornEngine
{
namespace
{
IOceanScene* g_oceanScene = nullptr;
}

namespace OceanServices
{
void SetScene(IOceanScene* scene)
{
    g_oceanScene = scene;
}

IOceanScene* GetScene()
{
    return g_oceanScene;
}
} // namespace OceanServices

namespace EngineGlobals
{
// Never destroyed, like the terrain: its textures belong to the asset manager.
COceanManager* GetOceanManager()
{
    static COceanManager* ocean = []
    {
        auto* made = new COceanManager();
        TerrainServices::SetOcean(made);
        return made;
    }();
    return ocean;
}
} // namespace EngineGlobals

} // namespace VornEngine
