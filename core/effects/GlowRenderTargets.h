#pragma once

// The targets of the full-screen glow: the finished back buffer is copied into a half-size
// texture, blurred through two more half-size targets by the four passes of the
// "fullscreen_glow" effect and added back over the back buffer. The effect library makes
// them on first use and passes them the device lifecycle.

#include "platform/render/IRenderDevice.h"

namespace VornEngine
{

class EffectLibrary;

class GlowRenderTargets
{
public:
    explicit GlowRenderTargets(EffectLibrary& library) : m_library(library) {}

    // Half the viewport's size; three one-level A8R8G8B8 render targets of its whole part.
    RenderResult RestoreDeviceObjects();
    void InvalidateDeviceObjects();
    // Blurs the back buffer's copy and adds it back tinted by the glowness times factor,
    // weighted by alpha. A glow effect that cannot begin switches the glow off and logs once.
    // Puts back render target, depth surface and viewport.
    RenderResult Render(float alpha, float factor, bool firstPass);

    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    IRenderTexture* GetTexture(int i) const { return m_textures[i].Get(); }

private:
    EffectLibrary& m_library;
    RefPtr<IRenderTexture> m_textures[4];
    RefPtr<IRenderSurface> m_surfaces[4];
    float m_width = 0, m_height = 0;
};

} // namespace VornEngine
