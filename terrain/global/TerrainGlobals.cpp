// The terrain's process-wide objects behind their EngineGlobals accessors.
#include "core/globals/EngineGlobals.h"
#include "terrain/global/CGlobalTerrain.h"
#include "terrain/world/WorldInfo.h"

namespace VornEngine
{
namespace EngineGlobals
{

// Never destroyed: its tiles hold texture assets that the asset manager may free first.
CGlobalTerrain* GetGlobalTerrain()
{
    static CGlobalTerrain* terrain = new CGlobalTerrain();
    return terrain;
}

WorldInfo* GetWorldInfo()
{
    static WorldInfo world("empty");
    return &world;
}

} // namespace EngineGlobals
} // namespace VornEngine
