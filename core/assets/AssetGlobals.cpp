/*
 * Holds the single asset manager pointer shared program-wide, null until set; replacing it deletes
 * nothing.
 */
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"

namespace VornEngine
{

namespace
{
WorldAssetManager* g_assetManager = nullptr;
}

WorldAssetManager* EngineGlobals::GetAssetManager()
{
    return g_assetManager;
}

void EngineGlobals::SetAssetManager(WorldAssetManager* manager)
{
    g_assetManager = manager;
}

} // namespace VornEngine
