/*
 * Turns raw script arguments into engine values: text into a matrix, and a handle or a key into a
 * mesh entity. Input that cannot be used gives the identity or null, so callers test the result.
 */
#include "scripting/scene/SceneApiArguments.h"

#include "core/assets/StoreEntities.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "scripting/asset/VornAssetObject.h"

#include <cstdio>

namespace VornScripting
{

VornEngine::Matrix4 ParseLocalTransform(const char* text)
{
    VornEngine::Matrix4 m = VornEngine::Matrix4::Identity();
    // The array stays partly unset when sscanf stops early, so it is read only after all twelve
    // conversions are counted.
    float v[12];
    if (text == nullptr ||
        std::sscanf(text, "%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3], &v[4],
                    &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11]) < 12)
        return m;
    // The numbers run row by row: v[3] lands in m(1, 0), and v[9] to v[11] fill the last row.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            m(row, column) = v[row * 3 + column];
    return m;
}

VornEngine::MeshEntity* MeshOf(const VornAssetObject& asset)
{
    VornEngine::AssetEntity* entity = asset.GetEntity();
    if (entity == nullptr || !entity->IsValid() || entity->GetType() != VornEngine::AssetType::Mesh)
        return nullptr;
    // The type test above is what makes this downcast valid.
    return static_cast<VornEngine::MeshEntity*>(entity);
}

VornEngine::MeshEntity* MeshByKey(const char* key)
{
    VornEngine::WorldAssetManager* assets = VornEngine::EngineGlobals::GetAssetManager();
    return assets != nullptr ? assets->GetMesh(key != nullptr ? key : "") : nullptr;
}

} // namespace VornScripting
