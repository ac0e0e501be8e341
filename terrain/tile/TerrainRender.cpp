// Drawing a tile: per cell in ascending order, the base pass and the detail layers.
#include "core/globals/EngineGlobals.h"
#include "platform/render/IRenderDevice.h"
#include "terrain/TerrainSettings.h"
#include "terrain/tile/CTerrain.h"

namespace VornEngine
{

void CTerrain::Render()
{
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    if (m_root == nullptr || device == nullptr)
        return;
    if (!m_buffer || m_triangleCount < 1)
        RebuildBuffer();
    if (!m_buffer || m_triangleCount < 1)
        return;
    const bool lit = m_bufferLit;
    device->SetVertexFormat(VertexFormatCode(lit));
    device->SetStreamSource(0, m_buffer.Get(), 0, VertexStride(lit));
    RenderFixedFunction(device);
}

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
        if (cell == nullptr || cell->layers.empty())
            continue;
        const uint32_t zWrite = device->GetRenderState(RenderState::ZWriteEnable);
        const uint32_t src = device->GetRenderState(RenderState::SrcBlend);
        const uint32_t dest = device->GetRenderState(RenderState::DestBlend);
        device->SetRenderState(RenderState::ZWriteEnable, 0);
        device->SetRenderState(RenderState::AlphaBlendEnable, 1);
        device->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
        device->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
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
