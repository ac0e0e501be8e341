/*
 * Redirects drawing into a texture and back again through the shared device wrapper. Begin saves
 * the current target and depth surface, binds the texture's top level and runs the installed 2D
 * set-up; the draw calls then funnel into Draw, and End puts the saved surfaces back. Clear and
 * the draw calls do not check for a preceding Begin, so outside a Begin and End pair they act on
 * whatever target is current. The set-up function is shared by all contexts, while target, saved
 * surfaces and texture matrix belong to one.
 */
#include "2dengine/vorngdi/GDIDC.h"

#include "core/assets/TextureEntity.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/log/OutputLog.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/VertexFormat.h"

namespace VornEngine
{

namespace
{
CGDIDC::TwoDSetup g_setup = &CGDIDC::DefaultTwoDSetup;

IRenderDevice* Device()
{
    return RenderDeviceWrapper::GetInstance().GetDevice();
}
} // namespace

CGDIDC::CGDIDC(TextureEntity* target) : m_target(target)
{
    if (m_target)
        m_target->AddRef();
}

CGDIDC::~CGDIDC()
{
    ReleaseRenderTarget();
}

void CGDIDC::SetTwoDSetup(TwoDSetup setup)
{
    g_setup = setup ? setup : &CGDIDC::DefaultTwoDSetup;
}

bool CGDIDC::DefaultTwoDSetup(IRenderDevice* device)
{
    // With an effect library its technique alone decides the result: a failed BeginEffect is
    // returned as false and the states below are not tried.
    if (EffectLibrary* effects = EngineGlobals::GetEffectManager())
        return effects->BeginEffect(EffectLibrary::TECH_SCREEN_TEXTURED);
    if (!device)
        return false;
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::FogEnable, 0);
    device->SetRenderState(RenderState::ZEnable, 0);
    device->SetRenderState(RenderState::ZWriteEnable, 0);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::AlphaTestEnable, 0);
    device->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
    device->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
    device->SetVertexFormat(VF_XYZRHW | VF_DIFFUSE | VF_TEX1);
    // The vertices rely on the fixed states above, so a shader left from earlier drawing is
    // unbound.
    if (device->GetShaderProgram())
        device->SetShaderProgram(nullptr);
    return true;
}

RenderResult CGDIDC::Begin()
{
    RenderDeviceWrapper& wrapper = RenderDeviceWrapper::GetInstance();
    IRenderDevice* device = wrapper.GetDevice();
    m_saved = RefPtr<IRenderSurface>(wrapper.GetRenderTarget(0));
    if (!m_target || !device)
        return RENDER_FAIL;
    auto* texture = dynamic_cast<IRenderTexture*>(m_target->GetTexture());
    if (!texture)
        return RENDER_FAIL;
    RefPtr<IRenderSurface> surface;
    if (RenderFailed(texture->GetSurfaceLevel(0, surface)) ||
        RenderFailed(wrapper.SetRenderTarget(0, surface.Get())))
    {
        OutputLog("error: failed setting render target in CGDIDC\r\n");
        // Giving up the target makes every later Begin on this context fail at the null check, so
        // trying again takes a new context.
        ReleaseRenderTarget();
        return RENDER_FAIL;
    }
    m_bound = surface;
    // No depth buffer while drawing: the screen's may be smaller than the target and would cut
    // the drawing to its size.
    device->GetDepthStencilSurface(m_savedDepth);
    device->SetDepthStencilSurface(nullptr);
    if (!g_setup(device))
    {
        // Nothing may stay bound when the caller skips End.
        wrapper.SetRenderTarget(0, m_saved.Get());
        device->SetDepthStencilSurface(m_savedDepth.Get());
        m_bound = nullptr;
        m_saved = nullptr;
        m_savedDepth = nullptr;
        return RENDER_FAIL;
    }
    // Set after the set-up call because these must hold whichever set-up function or effect ran.
    device->SetRenderState(RenderState::ZEnable, 0);
    device->SetRenderState(RenderState::ZWriteEnable, 0);
    device->SetRenderState(RenderState::CullMode, CULL_NONE);
    // Wrapping lets texture coordinates run past 1: StrokeFigure yields u = 1.5 at x = 96 with a
    // texture 64 wide, and the pattern repeats.
    device->SetSamplerState(0, SamplerState::AddressU, ADDRESS_WRAP);
    device->SetSamplerState(0, SamplerState::AddressV, ADDRESS_WRAP);
    return RENDER_OK;
}

RenderResult CGDIDC::End()
{
    RenderDeviceWrapper& wrapper = RenderDeviceWrapper::GetInstance();
    m_bound = nullptr;
    const RenderResult result = wrapper.SetRenderTarget(0, m_saved.Get());
    m_saved = nullptr;
    if (IRenderDevice* device = wrapper.GetDevice())
    {
        // Testing and writing are switched on here, not restored to values saved in Begin.
        device->SetDepthStencilSurface(m_savedDepth.Get());
        device->SetRenderState(RenderState::ZEnable, 1);
        device->SetRenderState(RenderState::ZWriteEnable, 1);
    }
    m_savedDepth = nullptr;
    return result;
}

RenderResult CGDIDC::Clear(uint32_t colour)
{
    IRenderDevice* device = Device();
    if (!device)
        return RENDER_FAIL;
    return device->Clear(0, nullptr, CLEAR_TARGET, colour, 1.0f, 0);
}

void CGDIDC::SetTextureTransform(const float* matrix)
{
    if (!matrix)
        return;
    // Copied, so the caller's 16 floats need not outlive the call; the device gets them at the
    // next textured strip or list.
    for (int i = 0; i < 16; ++i)
        m_transform[i] = matrix[i];
}

RenderResult CGDIDC::Draw(PrimitiveType type, uint32_t primitives, IRenderBaseTexture* texture,
                          bool transform, uint32_t count, const GDIVertex* vertices)
{
    // An empty draw counts as success and leaves the device's texture and transform untouched.
    if (count == 0 || !vertices || primitives == 0)
        return RENDER_OK;
    IRenderDevice* device = Device();
    if (!device)
        return RENDER_FAIL;
    RenderResult result = device->SetTexture(0, texture);
    if (RenderFailed(result))
    {
        TraceHResult(result, __FILE__, __LINE__);
        return result;
    }
    if (transform)
    {
        result =
            device->SetTransform(TransformKind::Texture0, RenderMatrix::FromFloats(m_transform));
        if (RenderFailed(result))
        {
            TraceHResult(result, __FILE__, __LINE__);
            return result;
        }
    }
    result = device->DrawPrimitiveUP(type, primitives, vertices, sizeof(GDIVertex));
    if (RenderFailed(result))
        TraceHResult(result, __FILE__, __LINE__);
    return result;
}

RenderResult CGDIDC::DrawTexturedStrip(TextureEntity* texture, uint32_t count,
                                       const GDIVertex* vertices)
{
    // Fewer than three vertices must give 0, since count - 2 is unsigned and would wrap to a huge
    // number for count 1. Four vertices give 2 triangles.
    return Draw(PrimitiveType::TriangleStrip, count >= 3 ? count - 2 : 0,
                texture ? texture->GetTexture() : nullptr, true, count, vertices);
}

RenderResult CGDIDC::DrawTexturedList(TextureEntity* texture, uint32_t count,
                                      const GDIVertex* vertices)
{
    return Draw(PrimitiveType::TriangleList, count / 3, texture ? texture->GetTexture() : nullptr,
                true, count, vertices);
}

RenderResult CGDIDC::DrawTriangleStrip(IRenderBaseTexture* texture, uint32_t count,
                                       const GDIVertex* vertices)
{
    return Draw(PrimitiveType::TriangleStrip, count >= 3 ? count - 2 : 0, texture, false, count,
                vertices);
}

void CGDIDC::ReleaseRenderTarget()
{
    // Nulling the pointer afterwards makes a second call do nothing, which matters because Begin
    // may release the target before the destructor does.
    if (m_target)
        m_target->Release();
    m_target = nullptr;
}

} // namespace VornEngine
