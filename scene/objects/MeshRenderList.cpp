/*
 * Draws a render list front to back, switching effects only when the technique handle changes and
 * folding neighbours that share one plain mesh into instanced draws. Only adjacent objects are
 * compared and nothing is sorted, so the order of the list decides how much gets batched. Two
 * values travel through the walk: the handle believed to be active in the library and the asset
 * drawn last. A part that cannot be drawn instanced goes through the same path as a single object,
 * so each object is still drawn in its place.
 */
#include "scene/objects/MeshRenderList.h"

#include "core/assets/StoreEntities.h"
#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "scene/SceneServices.h"
#include "scene/objects/BaseObject.h"

#include <algorithm>

namespace VornEngine
{

namespace
{

// A mesh that may draw instanced: valid, loaded, no replaceable textures, no XRef objects.
bool IsPlainMesh(AssetEntity* asset)
{
    if (!asset || asset->GetType() != AssetType::Mesh || !asset->IsValid())
        return false;
    IStaticMesh* mesh = static_cast<MeshEntity*>(asset)->GetMesh();
    // Validity is asked again after GetMesh, so an asset that the fetch leaves invalid is not
    // taken as plain.
    return mesh && asset->IsValid() && mesh->GetNumReplaceableTextures() == 0 &&
           mesh->GetXRefObjectCount() == 0;
}

// Writes the run's render matrices (three columns each) into the instance buffer and draws
// them at once. False when the buffer cannot take them or the instanced effect does not begin.
bool DrawInstanced(const std::vector<CBaseObject*>& objects, size_t first, size_t count,
                   SceneState* state, EffectLibrary& library)
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    BufferEntity* buffer = assets ? assets->GetDynamicBuffer(BufferEntity::KIND_CUSTOM) : nullptr;
    if (!buffer || !device)
        return false;
    void* data = nullptr;
    // The buffer must grant exactly count records; a smaller grant gives up the whole part, and
    // the caller then draws it singly.
    if (buffer->Lock(static_cast<uint32_t>(count), &data) != count || !data)
        return false;
    float* out = static_cast<float*>(data);
    for (size_t i = 0; i < count; ++i)
    {
        Matrix4 m;
        objects[first + i]->GetRenderMatrix(m);
        // Twelve floats go out per object, column by column, so m[3][0], m[3][1] and m[3][2] land
        // as the 4th, 8th and 12th float of the record.
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 4; ++row)
                *out++ = m.m[row][column];
    }
    // Unlocking before BeginEffect means that the early return below cannot leave the buffer
    // locked.
    buffer->Unlock();
    if (!library.BeginEffect(EffectLibrary::TECH_INSTANCED))
        return false;
    // Stream 0 repeats the indexed mesh count times, while stream 1 steps one matrix record per
    // instance, starting at this run's byte offset in the buffer.
    device->SetStreamSourceFreq(0, STREAMFREQ_INDEXEDDATA | static_cast<uint32_t>(count));
    device->SetStreamSourceFreq(1, STREAMFREQ_INSTANCEDATA | 1u);
    device->SetStreamSource(1, buffer->GetBuffer(), buffer->GetRunStart() * buffer->GetStride(),
                            buffer->GetStride());
    // One Draw submits the shared mesh for the whole part, because the stream settings above
    // multiply it.
    objects[first + count - 1]->Draw(state);
    return true;
}

} // namespace

int DrawRenderList(const std::vector<CBaseObject*>& objects, SceneState* state,
                   EffectLibrary* library)
{
    if (objects.empty())
        return 0;
    if (!library)
        library = EngineGlobals::GetEffectManager();
    bool instancing = false;
    if (library && ISceneServices::Get().IsInstancingEnabled())
    {
        CEffectFile* effect = library->GetEffectByHandle(EffectLibrary::TECH_INSTANCED);
        instancing = effect && effect->IsValid();
    }
    // Starting from the library's real handle saves a needless BeginEffect when the first object
    // already uses it.
    int current = library ? library->GetCurrentHandle() : 0;
    AssetEntity* lastAsset = nullptr;
    int drawn = 0;
    size_t i = 0;
    auto drawOne = [&](CBaseObject* object, int technique)
    {
        if (technique != current && library)
        {
            library->BeginEffect(technique);
            current = technique;
        }
        object->Draw(state);
        ++drawn;
    };
    while (i < objects.size())
    {
        CBaseObject* object = objects[i];
        const int technique = object->GetPrimaryTechniqueHandle();
        AssetEntity* asset = object->GetPrimaryAsset();
        // A run is measured only where a new stretch starts. With 8 equal objects the first counts
        // 8 and draws singly; the other 7 then match current and lastAsset and skip the count.
        if (instancing && (i == 0 || technique != current || asset != lastAsset) &&
            technique == EffectLibrary::TECH_SIMPLE_MESH_NORMAL && IsPlainMesh(asset))
        {
            size_t run = 1;
            while (i + run < objects.size() &&
                   objects[i + run]->GetPrimaryTechniqueHandle() == technique &&
                   objects[i + run]->GetPrimaryAsset() == asset)
                ++run;
            if (run >= kMinInstancedRun)
            {
                // Runs past the buffer's size draw in parts; a part that cannot draw
                // instanced draws one by one.
                for (size_t done = 0; done < run;)
                {
                    // A run of 9000 draws as 4000, 4000 and 1000. The minimum applies to the run,
                    // not to its parts: 4005 gives 4000 and 5, both tried instanced.
                    const size_t part = std::min<size_t>(run - done, kMaxInstancesPerDraw);
                    if (DrawInstanced(objects, i + done, part, state, *library))
                    {
                        // Recording the instanced handle makes the next single object begin its
                        // own effect again.
                        current = EffectLibrary::TECH_INSTANCED;
                        drawn += static_cast<int>(part);
                    }
                    else
                    {
                        // The failed attempt may have stopped before or after touching the effect,
                        // so the handle is read back from the library; drawOne then begins the
                        // technique only if it is not active.
                        current = library->GetCurrentHandle();
                        for (size_t k = 0; k < part; ++k)
                            drawOne(objects[i + done + k], technique);
                    }
                    done += part;
                }
                lastAsset = asset;
                i += run;
                continue;
            }
        }
        drawOne(object, technique);
        lastAsset = asset;
        ++i;
    }
    return drawn;
}

} // namespace VornEngine
