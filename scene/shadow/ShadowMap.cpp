/*
 * Owns the shadow map's render targets and brackets the pass that fills them. InitDeviceObjects
 * picks a sampled depth texture or a colour texture holding depth; BeginShadowMap builds the light
 * matrix, redirects the device and switches the effects, the caller draws, and EndShadowMap undoes
 * this and runs the optional blur. SetShadowTexture and the texture matrix then let receivers
 * sample the result. The choice in m_hardware steers creation, clearing, bias and sampling alike,
 * and a successful begin needs exactly one matching end.
 */
#include "scene/shadow/ShadowMap.h"

#include "core/effects/EffectFile.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/log/OutputLog.h"

#include <cstring>

namespace VornEngine
{

namespace
{

const char* const kNoHardware = "warning: Device/driver does not support hardware shadow maps, "
                                "using R32F.\r\n";
const char* const kColourFallback = "warning:Device/driver does not support R32F textures for "
                                    "shadow map.D3DFMT_A8R8G8B8 is used instead\r\n";
const char* const kNoFormat = "warning:Device/driver does not support R32F textures or "
                              "D3DFMT_A8R8G8B8 for shadow map.\r\n";

// The shadow technique's handle of the two-pass blur.
constexpr int kBlurHandle = 22;

// Makes a square, single-level texture and, when surface is not null, fetches its top level.
// Success is 0 and failure is negative, which is why callers test for less than 0.
HRESULT CreateTarget(IRenderDevice* device, int size, uint32_t usage, PixelFormat format,
                     RefPtr<IRenderTexture>& texture, RefPtr<IRenderSurface>* surface)
{
    if (RenderFailed(device->CreateTexture(uint32_t(size), uint32_t(size), 1, usage, format,
                                           ResourcePool::Default, texture)) ||
        !texture)
    {
        texture = nullptr;
        return E_FAIL;
    }
    if (surface && (RenderFailed(texture->GetSurfaceLevel(0, *surface)) || !*surface))
        return E_FAIL;
    return 0;
}

} // namespace

// Only sizes are set here; device objects wait for InitDeviceObjects. m_height copies m_width, so
// m_width must be declared before it in the class.
CShadowMap::CShadowMap(IShadowMapSource* source, int sizeSetting)
    : m_source(source), m_width(SizeForSetting(sizeSetting)), m_height(m_width)
{
}

CShadowMap::~CShadowMap() = default;

HRESULT CShadowMap::CheckDepthFormat(PixelFormat format, ResourceKind kind, uint32_t usage) const
{
    RenderDeviceWrapper& wrapper = RenderDeviceWrapper::GetInstance();
    IRenderSystem* system = wrapper.GetRenderSystem();
    if (!wrapper.GetDevice())
        return E_FAIL;
    // Without the render system the device itself is the judge: creation decides.
    if (!system)
        return 0;
    DisplayMode mode;
    // A failed mode query falls back to a common display format, so the format check can still be
    // made.
    if (RenderFailed(system->GetAdapterDisplayMode(0, mode)))
        mode.format = PixelFormat::X8R8G8B8;
    return RenderFailed(
               system->CheckDeviceFormat(0, DeviceType::Hal, mode.format, usage, kind, format))
               ? E_FAIL
               : 0;
}

// The depth texture is what receivers sample. The colour target is bound beside it during the pass
// and is the source of the first blur pass.
HRESULT CShadowMap::CreateHardwareTargets(IRenderDevice* device)
{
    if (CreateTarget(device, m_width, USAGE_RENDERTARGET, PixelFormat::A8R8G8B8, m_mapTexture,
                     &m_mapSurface) < 0 ||
        CreateTarget(device, m_width, USAGE_DEPTHSTENCIL, PixelFormat::D24S8, m_depthTexture,
                     &m_depthSurface) < 0)
        return E_FAIL;
    return 0;
}

HRESULT CShadowMap::CreateDepthTargets(IRenderDevice* device)
{
    // The fallback reuses m_mapTexture, so the surface fetch at the end works for either format.
    // That fetch waits until the depth surface exists.
    if (CreateTarget(device, m_width, USAGE_RENDERTARGET, PixelFormat::R32F, m_mapTexture,
                     nullptr) < 0)
    {
        if (CreateTarget(device, m_width, USAGE_RENDERTARGET, PixelFormat::A8R8G8B8, m_mapTexture,
                         nullptr) < 0)
        {
            OutputLog("%s", kNoFormat);
            return E_FAIL;
        }
        OutputLog("%s", kColourFallback);
    }
    if (RenderFailed(device->CreateDepthStencilSurface(uint32_t(m_width), uint32_t(m_height),
                                                       PixelFormat::D24S8, 0, 0, false,
                                                       m_depthSurface)) ||
        !m_depthSurface)
    {
        OutputLog("%s", kNoFormat);
        return E_FAIL;
    }
    if (RenderFailed(m_mapTexture->GetSurfaceLevel(0, m_mapSurface)) || !m_mapSurface)
        return E_FAIL;
    return 0;
}

HRESULT CShadowMap::InitDeviceObjects()
{
    IRenderDevice* device = RenderDeviceWrapper::GetInstance().GetDevice();
    if (!device)
        return E_FAIL;
    // Releasing first makes this callable again after a device reset or a size change without
    // mixing old and new targets.
    InvalidateDeviceObjects();
    m_hardware =
        CheckDepthFormat(PixelFormat::D24S8, ResourceKind::Texture, USAGE_DEPTHSTENCIL) >= 0;
    if (!m_hardware)
        OutputLog("%s", kNoHardware);
    const HRESULT made = m_hardware ? CreateHardwareTargets(device) : CreateDepthTargets(device);
    if (made < 0)
        return made;
    // By now the main targets exist. If a blur target fails they stay, and EndShadowMap skips the
    // blur unless both blur surfaces are there.
    if (m_blurForTerrain &&
        (CreateTarget(device, m_width, USAGE_RENDERTARGET, PixelFormat::A8R8G8B8, m_blurTextureA,
                      &m_blurSurfaceA) < 0 ||
         CreateTarget(device, m_width, USAGE_RENDERTARGET, PixelFormat::A8R8G8B8, m_blurTextureB,
                      &m_blurSurfaceB) < 0))
        return E_FAIL;
    return 0;
}

// These are default-pool resources, which Direct3D 9 requires to be released before a device
// reset. Calling it twice does no harm.
HRESULT CShadowMap::InvalidateDeviceObjects()
{
    m_mapTexture = nullptr;
    m_depthTexture = nullptr;
    m_mapSurface = nullptr;
    m_depthSurface = nullptr;
    m_blurTextureA = nullptr;
    m_blurSurfaceA = nullptr;
    m_blurTextureB = nullptr;
    m_blurSurfaceB = nullptr;
    return 0;
}

void CShadowMap::SetSizeSetting(int sizeSetting)
{
    const int size = SizeForSetting(sizeSetting);
    if (size == m_width)
        return;
    m_width = m_height = size;
    // Live targets are rebuilt at the new size at once. With none, the new size waits for the next
    // InitDeviceObjects.
    if (m_mapTexture || m_depthSurface)
    {
        InvalidateDeviceObjects();
        InitDeviceObjects();
    }
}

IRenderBaseTexture* CShadowMap::GetShadowTexture()
{
    if (m_hardware)
        return m_depthTexture.Get();
    return m_mapTexture.Get();
}

void CShadowMap::SetShadowTexture(CEffectFile& effect, int stage, bool blurred)
{
    // The blurred result is the second blur texture, because the first holds only the intermediate
    // pass.
    IRenderBaseTexture* texture = blurred ? m_blurTextureB.Get() : GetShadowTexture();
    effect.SetD3DTexture(stage, texture);
    effect.SetShadowMapSize(m_width);
    IRenderDevice* device = RenderDeviceWrapper::GetInstance().GetDevice();
    if (!device || stage < 0 || !effect.HasTextureParameter(stage))
        return;
    const uint32_t s = uint32_t(stage);
    // The blur targets are plain colour textures, so hardware depth comparison is switched on only
    // for the unblurred depth texture.
    const bool compare = m_hardware && !blurred;
    // Depth comparison filters; packed colour depths must not be mixed before decoding.
    const uint32_t filter = compare || blurred ? FILTER_LINEAR : FILTER_POINT;
    device->SetSamplerState(s, SamplerState::AddressU, ADDRESS_BORDER);
    device->SetSamplerState(s, SamplerState::AddressV, ADDRESS_BORDER);
    // A white border reads as 1.0, the depth the map is cleared to. With the less-or-equal
    // comparison, a receiver within the depth range that falls outside the map therefore counts as
    // lit.
    device->SetSamplerState(s, SamplerState::BorderColor, 0xFFFFFFFF);
    device->SetSamplerState(s, SamplerState::MinFilter, filter);
    device->SetSamplerState(s, SamplerState::MagFilter, filter);
    device->SetSamplerState(s, SamplerState::MipFilter, FILTER_NONE);
    device->SetSamplerState(s, SamplerState::DepthCompare, compare ? uint32_t(CMP_LESSEQUAL) : 0u);
}

Matrix4 CShadowMap::TextureMatrixFor(const Matrix4& lightViewProjection, int width, int height)
{
    // Maps clip space to texture space with y flipped, plus half a texel so that samples meet
    // texel centres. At width 1024, x = -1 becomes 0.5 / 1024, about 0.00049, and x = 1 becomes
    // about 1.00049. The offsets sit in the translation row, so they are scaled by w and hold
    // after the perspective divide.
    const Matrix4 bias(0.5f, 0, 0, 0, 0, -0.5f, 0, 0, 0, 0, 1, 0, 0.5f + 0.5f / float(width),
                       0.5f + 0.5f / float(height), 0, 1);
    return lightViewProjection * bias;
}

EffectLibrary* CShadowMap::Effects() const
{
    return m_effects ? m_effects : EngineGlobals::GetEffectManager();
}

// Copies the tops of the matrix stacks and reverses the sun direction into the light direction. It
// must run before BeginShadowMap pushes its own matrices, or the light's matrices would be taken
// for the scene's.
void CShadowMap::TakeFrame()
{
    if (m_source)
        m_lightDirection = -m_source->GetSunDirection();
    m_view = EngineGlobals::GetViewMatrixStack()->Top();
    m_world = EngineGlobals::GetWorldMatrixStack()->Top();
    m_projection = EngineGlobals::GetProjectionMatrixStack()->Top();
}

// On success the caller must draw and then call EndShadowMap. On failure it must not, because the
// matrix stacks have not been pushed and an extra pop would unbalance them.
HRESULT CShadowMap::BeginShadowMap()
{
    IRenderDevice* device = RenderDeviceWrapper::GetInstance().GetDevice();
    if (!m_source || !m_mapSurface || !m_depthSurface)
        return E_FAIL;
    TakeFrame();
    MatrixStack* viewStack = EngineGlobals::GetViewMatrixStack();
    MatrixStack* projectionStack = EngineGlobals::GetProjectionMatrixStack();

    Matrix4 P = Matrix4::Identity();
    bool built = false;
    m_usedMode = m_projectionMode;
    switch (m_projectionMode)
    {
    case PROJECTION_PERSPECTIVE:
        built = BuildPerspective(P);
        break;
    case PROJECTION_LIGHT_SPACE:
        built = BuildLightSpacePerspective(P);
        break;
    case PROJECTION_TRAPEZOIDAL:
        built = BuildTrapezoidal(P);
        break;
    case PROJECTION_ORTHOGRAPHIC:
        built = BuildOrthographic(P);
        break;
    default:
        break;
    }
    if (!built)
        return E_FAIL;
    // P starts from view space, so putting the view in front gives one matrix from world space to
    // the light's clip space.
    m_lightViewProjection = m_view * P;
    m_textureMatrix = TextureMatrixFor(m_lightViewProjection, m_width, m_height);

    // The viewport is read before the target changes, since setting target 0 resets it.
    const RenderViewport savedViewport = device->GetViewport();
    RefPtr<IRenderSurface> savedDepth;
    if (RenderFailed(device->GetDepthStencilSurface(savedDepth)))
        return E_FAIL;
    RenderDeviceWrapper& wrapper = RenderDeviceWrapper::GetInstance();
    IRenderSurface* savedTarget = wrapper.GetRenderTarget(0);
    // Everything changed so far is put back when a step fails.
    auto undo = [&](bool targetSet)
    {
        if (targetSet)
            wrapper.SetRenderTarget(0, savedTarget);
        device->SetDepthStencilSurface(savedDepth.Get());
        device->SetViewport(savedViewport);
        return E_FAIL;
    };
    if (RenderFailed(wrapper.SetRenderTarget(0, m_mapSurface.Get())))
        return undo(false);
    if (RenderFailed(device->SetDepthStencilSurface(m_depthSurface.Get())))
        return undo(true);
    RenderViewport viewport;
    viewport.width = uint32_t(m_width);
    viewport.height = uint32_t(m_height);
    if (RenderFailed(device->SetViewport(viewport)))
        return undo(true);
    // The members EndShadowMap restores from are written only once every redirecting step has
    // worked; until then undo uses the locals.
    m_savedTarget = savedTarget;
    m_savedDepth = savedDepth;
    m_savedViewport = savedViewport;

    // The combined matrix already contains the view, so the view stack gets identity; otherwise
    // the view would be applied twice.
    viewStack->Push(Matrix4::Identity());
    projectionStack->Push(m_lightViewProjection);

    // When only depth is wanted, colour writes go off and the colour target is not cleared. The
    // blur needs colour, so it takes the other branch. EndShadowMap tests the same three flags to
    // turn writes back on, so they must not change in between.
    if (m_hardware && !m_blurForTerrain && !m_keepColorWrites)
    {
        device->SetRenderState(RenderState::ColorWriteEnable, 0);
        device->Clear(0, nullptr, CLEAR_ZBUFFER | CLEAR_STENCIL, 0, 1.0f, 0);
    }
    else
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER | CLEAR_STENCIL, 0x00FFFFFF, 1.0f,
                      0);
    device->SetRenderState(RenderState::ZFunc, CMP_LESSEQUAL);
    if (m_hardware)
    {
        // The factor is about 1 / 2^24, one step of a 24-bit depth buffer, so 100 units give about
        // 0.00000596. Render states take 32-bit integers, so the float's bits are copied; a
        // numeric conversion would turn so small a value into 0.
        const float bias = float(m_depthBiasUnits) * 5.960465e-8f;
        uint32_t bits;
        std::memcpy(&bits, &bias, 4);
        device->SetRenderState(RenderState::DepthBias, bits);
        std::memcpy(&bits, &m_slopeScaleDepthBias, 4);
        device->SetRenderState(RenderState::SlopeScaleDepthBias, bits);
    }
    if (EffectLibrary* library = Effects())
    {
        // The culling mode is set before it is locked, so that effects begun during the pass leave
        // it alone. The running effect is ended before the techniques are switched.
        library->SetCullingMode(false);
        library->SetCullingLocked(true);
        library->EndEffect();
        library->SetAllEffectsTechnique(1);
    }
    return 0;
}

// Two full-target passes: the map into texture A, then A into texture B. EndShadowMap calls it
// while the shadow targets are still bound and restores the scene's targets afterwards, so an
// early return here leaves nothing unrestored.
void CShadowMap::DrawBlur()
{
    EffectLibrary* library = Effects();
    IRenderDevice* device = RenderDeviceWrapper::GetInstance().GetDevice();
    CEffectFile* effect = nullptr;
    if (!library || !library->BeginEffect(kBlurHandle, &effect) || !effect || !effect->Begin())
        return;
    const float texel[4] = {1.0f / float(m_width), 1.0f / float(m_height), 0, 0};
    effect->SetVectorByName("ConstVector0", texel);
    // Half a texel shifts the texture coordinates so that pixels meet texel centres, as Direct3D 9
    // needs: at width 512, u runs from about 0.00098 to 1.00098. One h serves both axes because
    // the map is square. Each vertex is a position and a coordinate pair, five floats, hence the
    // stride of 20 in the draw call.
    const float h = 0.5f / float(m_width);
    const float quad[4][5] = {
        {-1, -1, 0, h, 1 + h}, {1, -1, 0, 1 + h, 1 + h}, {-1, 1, 0, h, h}, {1, 1, 0, 1 + h, h}};
    // The quad covers each target whole whatever the culling, depth and blending left behind.
    const uint32_t cull = device->GetRenderState(RenderState::CullMode);
    const uint32_t zEnable = device->GetRenderState(RenderState::ZEnable);
    const uint32_t blend = device->GetRenderState(RenderState::AlphaBlendEnable);
    device->SetRenderState(RenderState::CullMode, CULL_NONE);
    device->SetRenderState(RenderState::ZEnable, 0);
    device->SetRenderState(RenderState::AlphaBlendEnable, 0);
    RenderDeviceWrapper& wrapper = RenderDeviceWrapper::GetInstance();
    IRenderSurface* targets[2] = {m_blurSurfaceA.Get(), m_blurSurfaceB.Get()};
    IRenderBaseTexture* sources[2] = {m_mapTexture.Get(), m_blurTextureA.Get()};
    for (int pass = 0; pass < 2; ++pass)
    {
        wrapper.SetRenderTarget(0, targets[pass]);
        device->SetDepthStencilSurface(nullptr);
        if (effect->BeginPass(pass))
        {
            effect->SetD3DTexture(0, sources[pass]);
            // The source texture is set inside the pass, so the change has to be committed before
            // the draw sees it.
            effect->CommitChanges();
            device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, 20);
            effect->EndPass();
        }
        // Unbinding the source keeps a texture from still being bound for reading when it is next
        // used as a render target.
        device->SetTexture(0, nullptr);
    }
    effect->End();
    library->EndEffect();
    device->SetRenderState(RenderState::CullMode, cull);
    device->SetRenderState(RenderState::ZEnable, zEnable);
    device->SetRenderState(RenderState::AlphaBlendEnable, blend);
}

// Undoes a successful BeginShadowMap. A failed restore is reported in the result, but the
// remaining state is still reset.
HRESULT CShadowMap::EndShadowMap()
{
    IRenderDevice* device = RenderDeviceWrapper::GetInstance().GetDevice();
    if (!device)
        return E_FAIL;
    if (EffectLibrary* library = Effects())
    {
        // The reverse of the begin step: culling is unlocked before its mode is changed, and the
        // effects go back to technique 0.
        library->EndEffect();
        library->SetCullingLocked(false);
        library->SetCullingMode(true);
        library->SetAllEffectsTechnique(0);
    }
    EngineGlobals::GetViewMatrixStack()->Pop();
    EngineGlobals::GetProjectionMatrixStack()->Pop();
    // The bias is for casters alone; left on, it would shift the depth of everything drawn
    // afterwards.
    device->SetRenderState(RenderState::DepthBias, 0);
    device->SetRenderState(RenderState::SlopeScaleDepthBias, 0);
    if (m_blurForTerrain && m_blurSurfaceA && m_blurSurfaceB)
        DrawBlur();
    HRESULT result = 0;
    // Setting target 0 resets the viewport, so the viewport comes back last.
    if (RenderFailed(RenderDeviceWrapper::GetInstance().SetRenderTarget(0, m_savedTarget)) ||
        RenderFailed(device->SetDepthStencilSurface(m_savedDepth.Get())))
        result = E_FAIL;
    device->SetViewport(m_savedViewport);
    device->SetRenderState(RenderState::ZFunc, CMP_LESSEQUAL);
    // Lets go of the depth surface reference held since BeginShadowMap.
    m_savedDepth = nullptr;
    m_savedTarget = nullptr;
    // 15 enables all four colour channels, matching the case in which BeginShadowMap turned them
    // off.
    if (m_hardware && !m_blurForTerrain && !m_keepColorWrites)
        device->SetRenderState(RenderState::ColorWriteEnable, 15);
    return result;
}

} // namespace VornEngine
