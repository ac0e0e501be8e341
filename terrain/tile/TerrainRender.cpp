// Drawing a tile: per cell in ascending order, the base pass and the detail layers.
#include <algorithm>

#include "core/effects/EffectFile.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "platform/render/IRenderDevice.h"
#include "terrain/TerrainSettings.h"
#include "terrain/tile/CTerrain.h"

namespace VornEngine
{
namespace
{
// The scene's shadow map on stage 2 while shadows are on: the blurred map when it is blurred
// for the terrain (boolean 14), else the map itself as the meshes receive it.
void BindShadowMap(CEffectFile& effect)
{
    // The early returns here leave the effect without a shadow map: no library, shadows turned off
    // in the scene source, or no map object.
    EffectLibrary* library = EngineGlobals::GetEffectManager();
    if (library == nullptr || !library->GetSceneSource().IsShadowMapEnabled())
        return;
    IEffectShadowMap* map = library->GetShadowMap();
    if (map == nullptr)
        return;
    library->SetShadowMapUsed(true);
    const bool blurred = map->IsBlurForTerrain();
    // Mode 1 is passed for hardware shadows and mode 2 otherwise. The same blurred flag then goes
    // to boolean 14 and to SetShadowTexture, so the shader's choice and the texture on stage 2
    // cannot disagree.
    effect.EnableShadowmap(map->UsesHardwareShadows() ? 1 : 2);
    effect.SetBoolean(14, blurred);
    map->SetShadowTexture(effect, 2, blurred);
}
} // namespace

// Picks one of two paths: RenderEffect when the library's current effect is the terrain's,
// RenderFixedFunction otherwise. Both draw from the one vertex buffer bound to stream 0 here, so
// neither binds geometry itself.
void CTerrain::Render()
{
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    if (m_root == nullptr || device == nullptr)
        return;
    // A missing or empty buffer gets one rebuild attempt; if there are still no triangles after
    // it, nothing is drawn and no device state is touched.
    if (!m_buffer || m_triangleCount < 1)
        RebuildBuffer();
    if (!m_buffer || m_triangleCount < 1)
        return;
    // Read after the possible rebuild, so that the vertex format and stride below describe the
    // buffer that is about to be drawn.
    const bool lit = m_bufferLit;
    EffectLibrary* library = EngineGlobals::GetEffectManager();
    CEffectFile* effect = library != nullptr && library->GetCurrentHandle() == kTerrainHandle
                              ? library->GetCurrentEffectFile()
                              : nullptr;
    // The effect's layout is the lit one; an unlit buffer names its own format.
    if (effect == nullptr || !lit)
        device->SetVertexFormat(VertexFormatCode(lit));
    device->SetStreamSource(0, m_buffer.Get(), 0, VertexStride(lit));
    if (effect != nullptr)
        RenderEffect(device, *effect);
    else
        RenderFixedFunction(device);
}

// Built on the first call and kept in m_emptyMask, which owns it; callers must not free the
// pointer. Despite the name, each byte of its data is 255. RenderEffect binds it where a cell has
// no base layer mask.
TerrainTexture* CTerrain::GetEmptyLayerMask()
{
    if (!m_emptyMask)
    {
        const std::vector<uint8_t> full(4 * 4, 255);
        m_emptyMask = std::make_unique<TerrainTexture>(full.data(), 4, 4, 4, 1);
    }
    return m_emptyMask.get();
}

// Draws each cell run inside each effect pass. The first draw of a cell carries the base and as
// many layers as fit; the remaining layers are blended over the same triangles in further draws.
void CTerrain::RenderEffect(IRenderDevice* device, CEffectFile& effect)
{
    // A caller may already have begun the effect. Only a Begin made here is matched by an End at
    // the bottom, so the caller's own bracket stays open.
    const bool begun = effect.IsBegun();
    if (!begun && !effect.Begin(true))
        return;
    // While a shadow map is being generated only geometry is needed: the shadow map is not bound
    // for reading, and the cell loop skips textures and layers.
    const bool shadow =
        effect.GetCurrentTechniqueDesc().category == CEffectFile::CATEGORY_GEN_SHADOW_MAP;
    if (!shadow)
        BindShadowMap(effect);
    // Stages 3 and up take (mask, detail) pairs: as many layers a pass as the device allows.
    const int stages =
        std::min<int>(8, static_cast<int>(device->GetCaps().maxSimultaneousTextures));
    // Stages 0 to 2 are taken, so 8 stages give (8 - 3) / 2 = 2 pairs and 6 stages give 1. The cap
    // of two keeps the pairs on stages 3 to 6, clear of the base layer mask on stage 7; the floor
    // of one lets the layer loop advance.
    const int perPass = std::max(1, std::min(2, (stages - 3) / 2));
    IRenderBaseTexture* common =
        m_commonTexture ? m_commonTexture->GetDeviceTexture(device) : nullptr;
    IRenderBaseTexture* empty = GetEmptyLayerMask()->GetDeviceTexture(device);
    const int passes = std::max(1, effect.GetNumPasses());
    for (int pass = 0; pass < passes; ++pass)
    {
        if (!effect.BeginPass(pass))
            continue;
        for (const auto& entry : m_cellRuns)
        {
            // A run counts in triangles, while the draw call wants a start vertex: a run whose
            // first is 10 starts at vertex 30. The buffer is a plain list with three vertices to a
            // triangle.
            const CellRun& run = entry.second;
            if (run.count < 1)
                continue;
            if (shadow)
            {
                effect.CommitChanges();
                device->DrawPrimitive(PrimitiveType::TriangleList, run.first * 3, run.count);
                continue;
            }
            // A negative key marks a run without a cell. It is still drawn, with no base texture
            // and no layers.
            TextureCell* cell = entry.first >= 0 ? GetCell(entry.first) : nullptr;
            // Incomplete layers are dropped before they are counted, so the pairs fill the stages
            // without gaps and count matches what is bound.
            std::vector<const DetailLayer*> layers;
            if (cell != nullptr)
                for (const auto& layer : cell->layers)
                    if (layer->mask && layer->detail != nullptr)
                        layers.push_back(layer.get());
            // Stages are set even when the cell has nothing for them; otherwise the texture of the
            // previous cell would stay bound.
            effect.SetD3DTexture(0, cell && cell->baseTexture
                                        ? cell->baseTexture->GetDeviceTexture(device)
                                        : nullptr);
            effect.SetD3DTexture(7, cell && cell->baseLayer && cell->baseLayer->mask
                                        ? cell->baseLayer->mask->GetDeviceTexture(device)
                                        : empty);
            effect.SetD3DTexture(1, common);
            // Later passes blend; the states they change are put back after the cell.
            uint32_t zWrite = 1, src = BLEND_ONE, dest = BLEND_ZERO;
            size_t next = 0;
            // The first round runs even without layers, because it draws the base. With perPass 2,
            // five layers take three rounds of 2, 2 and 1.
            for (int layerPass = 0; layerPass == 0 || next < layers.size(); ++layerPass)
            {
                const size_t count = std::min(layers.size() - next, size_t(perPass));
                for (size_t k = 0; k < count; ++k)
                {
                    const DetailLayer* layer = layers[next + k];
                    effect.SetD3DTexture(3 + 2 * int(k), layer->mask->GetDeviceTexture(device));
                    effect.SetD3DTexture(4 + 2 * int(k), layer->detail->GetDeviceTexture(device));
                }
                next += count;
                // Boolean 10 is true only in the round that draws the base. Booleans 11 and 12
                // tell the shader how many pairs are valid, since stages beyond count can still
                // hold textures of an earlier round.
                effect.SetBoolean(10, layerPass == 0);
                effect.SetBoolean(11, count >= 1);
                effect.SetBoolean(12, count >= 2);
                effect.SetBoolean(13, m_bufferLit);
                // Done once per cell, before the second round, and kept for later ones. The first
                // round has already drawn these triangles, so the rest blend by alpha without
                // writing depth again.
                if (layerPass == 1)
                {
                    zWrite = device->GetRenderState(RenderState::ZWriteEnable);
                    src = device->GetRenderState(RenderState::SrcBlend);
                    dest = device->GetRenderState(RenderState::DestBlend);
                    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
                    device->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
                    device->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
                    device->SetRenderState(RenderState::ZWriteEnable, 0);
                }
                // Textures and booleans were changed inside an open pass, so they must be
                // committed before the draw that uses them.
                effect.CommitChanges();
                device->DrawPrimitive(PrimitiveType::TriangleList, run.first * 3, run.count);
            }
            // True exactly when a second round ran: with perPass 2, two layers leave next at 2 and
            // nothing to restore, three leave it at 3. Blending is switched off outright, while
            // the other states get their saved values back.
            if (next > size_t(perPass))
            {
                device->SetRenderState(RenderState::AlphaBlendEnable, 0);
                device->SetRenderState(RenderState::ZWriteEnable, zWrite);
                device->SetRenderState(RenderState::SrcBlend, src);
                device->SetRenderState(RenderState::DestBlend, dest);
            }
        }
        effect.EndPass();
    }
    if (!begun)
        effect.End();
}

// Works without shaders: an optional base draw with the cell's texture and the common one, then
// one blended draw for each complete layer, since a mask and its detail texture use up both
// stages.
void CTerrain::RenderFixedFunction(IRenderDevice* device)
{
    const bool base = TerrainSettings::GetInstance().baseTexture;
    IRenderBaseTexture* common =
        m_commonTexture ? m_commonTexture->GetDeviceTexture(device) : nullptr;
    for (const auto& entry : m_cellRuns)
    {
        const CellRun& run = entry.second;
        if (run.count < 1)
            continue;
        TextureCell* cell = entry.first >= 0 ? GetCell(entry.first) : nullptr;
        if (base)
        {
            device->SetTexture(0, cell && cell->baseTexture
                                      ? cell->baseTexture->GetDeviceTexture(device)
                                      : nullptr);
            device->SetTexture(1, common);
            device->DrawPrimitive(PrimitiveType::TriangleList, run.first * 3, run.count);
        }
        // Leaving before the states are touched spares cells without layers the save and restore
        // below.
        if (cell == nullptr || cell->layers.empty())
            continue;
        const uint32_t zWrite = device->GetRenderState(RenderState::ZWriteEnable);
        const uint32_t src = device->GetRenderState(RenderState::SrcBlend);
        const uint32_t dest = device->GetRenderState(RenderState::DestBlend);
        device->SetRenderState(RenderState::ZWriteEnable, 0);
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        device->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
        device->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
        // Stage 1 passes on its first argument instead of multiplying it with stage 0, so the
        // mask's colour does not tint the detail. TOP_MODULATE is put back after the layers
        // because the next cell's base draw multiplies again.
        device->SetTextureStageState(1, TextureStageState::ColorOp, TOP_SELECTARG1);
        for (const auto& layer : cell->layers)
        {
            if (!layer->mask || layer->detail == nullptr)
                continue;
            device->SetTexture(0, layer->mask->GetDeviceTexture(device));
            device->SetTexture(1, layer->detail->GetDeviceTexture(device));
            device->DrawPrimitive(PrimitiveType::TriangleList, run.first * 3, run.count);
        }
        device->SetRenderState(RenderState::ZWriteEnable, zWrite);
        device->SetRenderState(RenderState::AlphaBlendEnable, 0);
        device->SetRenderState(RenderState::SrcBlend, src);
        device->SetRenderState(RenderState::DestBlend, dest);
        device->SetTextureStageState(1, TextureStageState::ColorOp, TOP_MODULATE);
    }
}

} // namespace VornEngine
