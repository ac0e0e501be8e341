/*
 * Draws a full-screen glow onto the current render target with up to four passes of an effect,
 * working in half-size textures. RestoreDeviceObjects has to succeed before Render, which copies
 * the frame into the first texture, runs it through the others and draws the result back. The
 * texture size comes from the viewport at creation, so a new viewport size needs another
 * RestoreDeviceObjects.
 */
#include "core/effects/GlowRenderTargets.h"

#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{

RenderResult GlowRenderTargets::RestoreDeviceObjects()
{
    InvalidateDeviceObjects();
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    if (!device)
        return RENDER_FAIL;
    const RenderViewport viewport = device->GetViewport();
    m_width = float(viewport.width) * 0.5f;
    m_height = float(viewport.height) * 0.5f;
    const uint32_t width = uint32_t(m_width), height = uint32_t(m_height);
    // Any failure releases the whole set, so Render can tell a complete set from none by testing
    // the first surface.
    for (int i = 0; i < 3; ++i)
        if (width == 0 || height == 0 ||
            RenderFailed(device->CreateTexture(width, height, 1, USAGE_RENDERTARGET,
                                               PixelFormat::A8R8G8B8, ResourcePool::Default,
                                               m_textures[i])) ||
            !m_textures[i] || RenderFailed(m_textures[i]->GetSurfaceLevel(0, m_surfaces[i])) ||
            !m_surfaces[i])
        {
            InvalidateDeviceObjects();
            return RENDER_FAIL;
        }
    // Target 4 is a second reference to target 2.
    m_textures[3] = m_textures[1];
    // Three textures are enough because pass 2 writes here after pass 1 has finished reading it.
    m_surfaces[3] = m_surfaces[1];
    return RENDER_OK;
}

void GlowRenderTargets::InvalidateDeviceObjects()
{
    // All four slots must be cleared, as slot 3 holds another reference to what slot 1 holds.
    for (int i = 0; i < 4; ++i)
    {
        m_surfaces[i] = nullptr;
        m_textures[i] = nullptr;
    }
}

RenderResult GlowRenderTargets::Render(float alpha, float factor, bool firstPass)
{
    RenderDeviceWrapper& wrapper = RenderDeviceWrapper::GetInstance();
    IRenderDevice* device = wrapper.GetDevice();
    if (!device || !m_surfaces[0])
        return RENDER_FAIL;
    RefPtr<IRenderSurface> back, depth;
    if (RenderFailed(device->GetRenderTarget(0, back)) || !back ||
        RenderFailed(device->GetDepthStencilSurface(depth)) || !depth)
        return RENDER_FAIL;
    const RenderViewport viewport = device->GetViewport();
    const RenderResult copied = device->StretchRect(back.Get(), nullptr, m_surfaces[0].Get(),
                                                    nullptr, StretchFilter::Linear);
    if (RenderFailed(copied))
    {
        OutputLog("StretchRect() failed!\r\n");
        return copied;
    }
    CEffectFile* effect = nullptr;
    if (!m_library.BeginEffect(EffectLibrary::TECH_FULL_SCREEN_GLOW, &effect) || !effect ||
        !effect->Begin())
    {
        m_library.EnableFullScreenGlow(false);
        OutputLog("can not set full screen glow effect error \r\n");
        return RENDER_FAIL;
    }
    const float texel[4] = {1.0f / m_width, 1.0f / m_height, 0, 0};
    const Vector4& glowness = m_library.GetGlowness();
    const float colour[4] = {glowness.x * factor, glowness.y * factor, glowness.z * factor, alpha};
    effect->SetVectorByName("ConstVector0", texel);
    effect->SetVectorByName("ConstVector1", colour);
    const float hu = 0.5f / m_width, hv = 0.5f / m_height;
    // Each vertex is x, y, z, u, v: five floats, the 20-byte stride given to the draw. Half a
    // texel is added to u and v; at a width of 960 hu is 0.5 / 960, about 0.00052.
    const float quad[4][5] = {{-1, -1, 0, hu, 1 + hv},
                              {1, -1, 0, 1 + hu, 1 + hv},
                              {-1, 1, 0, hu, hv},
                              {1, 1, 0, 1 + hu, hv}};
    // One pass into a target with no depth buffer, its source on a stage.
    auto pass = [&](int index, IRenderSurface* target, int stage, IRenderBaseTexture* source)
    {
        wrapper.SetRenderTarget(0, target);
        device->SetDepthStencilSurface(nullptr);
        if (!effect->BeginPass(index))
            return;
        effect->SetD3DTexture(stage, source);
        effect->CommitChanges();
        device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, 20);
        effect->EndPass();
    };
    if (firstPass)
        pass(0, m_surfaces[1].Get(), 0, m_textures[0].Get());
    // Without the first pass the copied frame is the source, and texture 1 is first written by
    // pass 2.
    pass(1, m_surfaces[2].Get(), 0, (firstPass ? m_textures[1] : m_textures[0]).Get());
    // Texture 1 may still be on this stage, and pass 2 is about to render into it; a texture must
    // not be source and target at once.
    device->SetTexture(0, nullptr);
    pass(2, m_surfaces[3].Get(), 1, m_textures[2].Get());
    device->SetTexture(1, nullptr);
    pass(3, back.Get(), 0, m_textures[3].Get());
    device->SetTexture(0, nullptr);
    // Pass 3 made the saved back buffer the target again, so depth surface and viewport are what
    // remains to be put back.
    device->SetDepthStencilSurface(depth.Get());
    device->SetViewport(viewport);
    effect->End();
    m_library.EndEffect();
    return RENDER_OK;
}

} // namespace VornEngine
