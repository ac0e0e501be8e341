#pragma once

// A drawing context on one render-target texture: Begin binds the texture as render target 0
// with the 2D states (no depth, alpha blending, pre-transformed vertices), the draw calls send
// coloured, textured triangles from user memory, End brings back the target that was current.

#include "platform/render/RenderResources.h"

#include <cstdint>

namespace VornEngine
{

class IRenderDevice;
class TextureEntity;

// 28 bytes: pixel position of the target, rhw 1, ARGB colour, one set of texture coordinates.
struct GDIVertex
{
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(GDIVertex) == 28, "the 2D vertex is 28 bytes");

class CGDIDC
{
public:
    // Sets the fixed-function 2D states on the device; false when they cannot be set.
    using TwoDSetup = bool (*)(IRenderDevice* device);

    // Holds one reference on the target (may be null).
    explicit CGDIDC(TextureEntity* target);
    ~CGDIDC();
    CGDIDC(const CGDIDC&) = delete;
    CGDIDC& operator=(const CGDIDC&) = delete;

    // 0 on success, RENDER_FAIL otherwise (then the previous target is current again and the
    // caller must not call End).
    RenderResult Begin();
    RenderResult End();
    RenderResult Clear(uint32_t colour);
    // A null matrix changes nothing.
    void SetTextureTransform(const float* matrix);

    // A triangle strip (count - 2 triangles) or list (count / 3) with the entity's texture
    // (none when null) and the context's texture transform; no vertices draw nothing.
    RenderResult DrawTexturedStrip(TextureEntity* texture, uint32_t count,
                                   const GDIVertex* vertices);
    RenderResult DrawTexturedList(TextureEntity* texture, uint32_t count,
                                  const GDIVertex* vertices);
    // A strip with a raw texture; the texture transform is left alone.
    RenderResult DrawTriangleStrip(IRenderBaseTexture* texture, uint32_t count,
                                   const GDIVertex* vertices);

    void ReleaseRenderTarget();
    TextureEntity* GetRenderTarget() const { return m_target; }

    // The 2D set-up Begin uses: the effect library's screen technique when there is one, the
    // same states set directly otherwise. Tests replace it; null restores the default.
    static void SetTwoDSetup(TwoDSetup setup);
    static bool DefaultTwoDSetup(IRenderDevice* device);

private:
    RenderResult Draw(PrimitiveType type, uint32_t primitives, IRenderBaseTexture* texture,
                      bool transform, uint32_t count, const GDIVertex* vertices);

    TextureEntity* m_target = nullptr;
    RefPtr<IRenderSurface> m_saved;
    RefPtr<IRenderSurface> m_bound;
    RefPtr<IRenderSurface> m_savedDepth;
    float m_transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

} // namespace VornEngine
