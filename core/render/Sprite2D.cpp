/*
 * Turns sprites into ready-made screen vertices on the CPU and sends them to the device as one
 * triangle list for each run of equal textures. Begin opens a batch, saves the device states and
 * sets its own; Draw appends quads and flushes the pending ones when the texture changes; End
 * flushes the rest and puts the saved states back. Quads therefore reach the device in the order
 * they were drawn. Draw, Flush and End refuse to work outside a batch.
 */
#include "core/render/Sprite2D.h"

namespace VornEngine
{

namespace
{
// SetStates pairs these with its values by position, and Saved has nine slots for them, so all
// three must change together.
const RenderState kStates[9] = {
    RenderState::AlphaBlendEnable, RenderState::SrcBlend, RenderState::DestBlend,
    RenderState::AlphaTestEnable,  RenderState::ZEnable,  RenderState::ZWriteEnable,
    RenderState::CullMode,         RenderState::Lighting, RenderState::FogEnable};
const TextureStageState kStageStates[6] = {
    TextureStageState::ColorOp, TextureStageState::ColorArg1, TextureStageState::ColorArg2,
    TextureStageState::AlphaOp, TextureStageState::AlphaArg1, TextureStageState::AlphaArg2};
const SamplerState kSamplerStates[4] = {SamplerState::AddressU, SamplerState::AddressV,
                                        SamplerState::MinFilter, SamplerState::MagFilter};

// Size of level 0 of a texture.
bool TextureSize(IRenderBaseTexture* texture, uint32_t& width, uint32_t& height)
{
    SurfaceDesc desc;
    // A texture of neither kind has no size here, and Draw then refuses it.
    if (auto* t = dynamic_cast<IRenderTexture*>(texture))
    {
        if (RenderFailed(t->GetLevelDesc(0, desc)))
            return false;
    }
    else if (auto* c = dynamic_cast<IRenderCubeTexture*>(texture))
    {
        if (RenderFailed(c->GetLevelDesc(0, desc)))
            return false;
    }
    else
        return false;
    width = desc.width;
    height = desc.height;
    return true;
}
} // namespace

CSprite2D::~CSprite2D()
{
    // An open batch still holds quads and saved states, so the device must stay valid until this
    // End has run.
    if (m_begun)
        End();
}

void CSprite2D::SaveStates()
{
    IRenderDevice* d = m_device;
    for (int i = 0; i < 9; ++i)
        m_saved.renderStates[i] = d->GetRenderState(kStates[i]);
    for (int i = 0; i < 6; ++i)
        m_saved.stageStates[i] = d->GetTextureStageState(0, kStageStates[i]);
    for (int i = 0; i < 4; ++i)
        m_saved.samplerStates[i] = d->GetSamplerState(0, kSamplerStates[i]);
    // Flush replaces the texture and the vertex format even when Begin sets no states, so both
    // belong to the saved set.
    m_saved.texture = RefPtr<IRenderBaseTexture>(d->GetTexture(0));
    m_saved.layout = RefPtr<IRenderVertexLayout>(d->GetVertexLayout());
    m_saved.vertexFormat = d->GetVertexFormat();
}

void CSprite2D::SetStates()
{
    IRenderDevice* d = m_device;
    bool blend = (m_flags & SPRITE_ALPHABLEND) != 0;
    // In the order of kStates. With depth test and depth write off, later quads cover earlier ones
    // whatever their z.
    const uint32_t values[9] = {
        blend ? 1u : 0u, BLEND_SRCALPHA, BLEND_INVSRCALPHA, 0, 0, 0, CULL_NONE, 0, 0};
    for (int i = 0; i < 9; ++i)
        d->SetRenderState(kStates[i], values[i]);
    // Texture times vertex colour, for colour and alpha alike: opaque white shows the texture
    // unchanged.
    const uint32_t stage[6] = {TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE,
                               TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE};
    for (int i = 0; i < 6; ++i)
        d->SetTextureStageState(0, kStageStates[i], stage[i]);
    const uint32_t sampler[4] = {ADDRESS_CLAMP, ADDRESS_CLAMP, FILTER_LINEAR, FILTER_LINEAR};
    for (int i = 0; i < 4; ++i)
        d->SetSamplerState(0, kSamplerStates[i], sampler[i]);
}

void CSprite2D::RestoreStates()
{
    IRenderDevice* d = m_device;
    for (int i = 0; i < 9; ++i)
        d->SetRenderState(kStates[i], m_saved.renderStates[i]);
    for (int i = 0; i < 6; ++i)
        d->SetTextureStageState(0, kStageStates[i], m_saved.stageStates[i]);
    for (int i = 0; i < 4; ++i)
        d->SetSamplerState(0, kSamplerStates[i], m_saved.samplerStates[i]);
    d->SetTexture(0, m_saved.texture.Get());
    // A layout bound at Begin takes precedence; the plain vertex format is put back only when
    // there was none.
    if (m_saved.layout)
        d->SetVertexLayout(m_saved.layout.Get());
    else
        d->SetVertexFormat(m_saved.vertexFormat);
    // Drops the references, so the sprite holds no texture or layout of the caller between
    // batches.
    m_saved = Saved();
}

RenderResult CSprite2D::Begin(uint32_t flags)
{
    if (!m_device || m_begun)
        return RENDER_INVALID_CALL;
    m_flags = flags;
    // Must precede SetStates, or End would restore the sprite's own states.
    if (!(flags & SPRITE_DONOTSAVESTATE))
        SaveStates();
    if (!(flags & SPRITE_DONOTMODIFY_RENDERSTATE))
        SetStates();
    m_begun = true;
    return RENDER_OK;
}

RenderResult CSprite2D::Draw(IRenderBaseTexture* texture, const RenderRect* source,
                             const Float3* center, const Float3* position, RenderColor color)
{
    if (!m_begun)
        return RENDER_INVALID_CALL;
    // Without a texture the size counts as 1 x 1, so a null source gives a one-pixel quad and the
    // divisions below stay defined.
    uint32_t tw = 1, th = 1;
    if (texture && !TextureSize(texture, tw, th))
        return RENDER_INVALID_CALL;
    RenderRect r =
        source ? *source : RenderRect{0, 0, static_cast<int32_t>(tw), static_cast<int32_t>(th)};
    if (texture != m_batchTexture.Get())
    {
        // The pending quads belong to the old texture, so they must go out before m_batchTexture
        // changes.
        Flush();
        m_batchTexture = RefPtr<IRenderBaseTexture>(texture);
    }
    float cx = center ? center->x : 0.0f, cy = center ? center->y : 0.0f;
    float px = position ? position->x : 0.0f, py = position ? position->y : 0.0f;
    float z = position ? position->z : 0.0f;
    float w = float(r.right - r.left), h = float(r.bottom - r.top);
    // For a 64 x 32 texture and source {16, 8, 48, 24} the quad is 32 x 16 and u and v both run
    // from 0.25 to 0.75. With centre (16, 8), position (100, 50) and an identity transform, its
    // top-left vertex lands at (83.5, 41.5).
    float u0 = float(r.left) / tw, v0 = float(r.top) / th;
    float u1 = float(r.right) / tw, v1 = float(r.bottom) / th;
    const float(&m)[4][4] = m_transform.m;
    auto corner = [&](float x, float y, float u, float v)
    {
        float lx = px - cx + x, ly = py - cy + y;
        // Pixel centres sit at integer coordinates: shift by half a pixel.
        return SpriteVertex{lx * m[0][0] + ly * m[1][0] + m[3][0] - 0.5f,
                            lx * m[0][1] + ly * m[1][1] + m[3][1] - 0.5f,
                            z,
                            1.0f,
                            color,
                            u,
                            v};
    };
    SpriteVertex a = corner(0, 0, u0, v0), b = corner(w, 0, u1, v0), c = corner(0, h, u0, v1),
                 d = corner(w, h, u1, v1);
    // Two triangles sharing the edge b-c, six vertices a quad.
    m_vertices.insert(m_vertices.end(), {a, b, c, b, d, c});
    return RENDER_OK;
}

RenderResult CSprite2D::Flush()
{
    if (!m_begun)
        return RENDER_INVALID_CALL;
    if (m_vertices.empty())
        return RENDER_OK;
    m_device->SetTexture(0, m_batchTexture.Get());
    m_device->SetVertexFormat(VF_XYZRHW | VF_DIFFUSE | VF_TEX1);
    RenderResult result =
        m_device->DrawPrimitiveUP(PrimitiveType::TriangleList, uint32_t(m_vertices.size() / 3),
                                  m_vertices.data(), sizeof(SpriteVertex));
    // Emptied even when the draw failed, so the same quads are not sent again.
    m_vertices.clear();
    return result;
}

RenderResult CSprite2D::End()
{
    if (!m_begun)
        return RENDER_INVALID_CALL;
    // Flush needs m_begun still set and the batch's states still in force, so it comes before the
    // restore.
    RenderResult result = Flush();
    m_batchTexture = nullptr;
    if (!(m_flags & SPRITE_DONOTSAVESTATE))
        RestoreStates();
    m_begun = false;
    return result;
}

} // namespace VornEngine
