// The device and effect states of one render pass of a VornX model: visibility and opacity,
// blending, depth writes, culling, texture, lighting or fog, and the texture animation.
#include "core/assets/TextureEntity.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "models/vornx/VornXModel.h"
#include "platform/render/IRenderDevice.h"
#include "scene/SceneState.h"

namespace VornEngine
{
namespace
{

// The scene's own device comes first and the global one is the fallback; the result can still be
// null, so callers test it.
IRenderDevice* DeviceOf(const SceneState* state)
{
    return state && state->device ? state->device : EngineGlobals::GetRenderDevice();
}

// A null state counts as unlit, so End then leaves lighting off and EndEffect leaves fog off.
bool SceneLighting(const SceneState* state)
{
    return state && state->IsLightingEnabled();
}

// Culling through the effect library, which keeps the scene's cull mode and its lock.
void SetCulling(IRenderDevice* device, bool on)
{
    // With neither a library nor a device this does nothing, which lets BeginEffect call it
    // without testing the device first.
    if (EffectLibrary* library = EngineGlobals::GetEffectManager())
        library->SetCullingMode(on);
    else if (device)
        device->SetRenderState(RenderState::CullMode, on ? CULL_CCW : CULL_NONE);
}

// The visibility steps both Begin forms share; o is the pass's opacity.
bool PassVisible(const CVornXModel& model, const ModelRenderPass& pass, float& o)
{
    // A geoset index that is negative or past the end of m_showGeosets hides nothing; only a
    // stored false does.
    if (pass.geoset >= 0 && size_t(pass.geoset) < model.m_showGeosets.size() &&
        !model.m_showGeosets[pass.geoset])
        return false;
    float c = 1;
    o = model.GetPassOpacity(pass, c);
    // The colour's opacity counts only for a pass that names a colour. Both tests are strict, so
    // an opacity of exactly 0 skips the pass before any state is touched.
    return o > 0 && (pass.color == -1 || c > 0);
}

bool Has(const ModelRenderPass& pass, uint32_t bit)
{
    return (pass.renderstateBitWise & bit) != 0;
}

} // namespace

// Multiplies the model's opacity by the colour's and then by the transparency track's, at the
// current animation and frame. colourOpacity receives the product before transparency: a model at
// 0.5, a colour at 0.8 and a transparency of 0.5 give 0.4 there and a return of 0.2. An index of
// -1 or one out of range leaves its factor out.
float CVornXModel::GetPassOpacity(const ModelRenderPass& pass, float& colourOpacity) const
{
    float o = m_opacity;
    colourOpacity = 1;
    if (pass.color != -1 && pass.color >= 0 && size_t(pass.color) < m_colors.size())
    {
        o *= m_colors[pass.color].opacity.GetValue(m_currentAnim, m_currentFrame);
        colourOpacity = o;
    }
    if (pass.opacity != -1 && pass.opacity >= 0 && size_t(pass.opacity) < m_transparency.size())
        o *= m_transparency[pass.opacity].GetValue(m_currentAnim, m_currentFrame);
    return o;
}

// A replacement texture wins over the model's own when the texture index maps to a valid slot and
// that slot is filled. The result may be null, for a negative index or an empty entry, and both
// Begin forms then unbind stage 0.
TextureEntity* CVornXModel::GetPassTexture(const ModelRenderPass& pass) const
{
    if (pass.tex < 0)
        return nullptr;
    TextureEntity* own =
        size_t(pass.tex) < m_textures.size() ? m_textures[size_t(pass.tex)].entity : nullptr;
    const int32_t slot = GetReplaceableSlot(size_t(pass.tex));
    if (slot < 0 || slot >= kReplaceableSlots || !m_replaceTextures[slot])
        return own;
    return m_replaceTextures[slot];
}

// Reads the translation last stored by ModelTextureAnim::Calc, so the animation has to be
// evaluated before the pass begins. On false, x and y are left as they were.
bool CVornXModel::GetPassTextureShift(const ModelRenderPass& pass, float& x, float& y) const
{
    if (pass.texanim < 0 || size_t(pass.texanim) >= m_texAnims.size())
        return false;
    x = m_texAnims[pass.texanim].tval.x;
    y = m_texAnims[pass.texanim].tval.y;
    return true;
}

// Returns whether the pass is to be drawn. False comes before any state changes, so End belongs
// only after a true result. Without a device a visible pass still returns true, with nothing set.
bool ModelRenderPass::Begin(const CVornXModel& model, const SceneState* state) const
{
    float o = 0;
    if (!PassVisible(model, *this, o))
        return false;
    IRenderDevice* d = DeviceOf(state);
    if (!d)
        return true;
    switch (blendmode)
    {
    case 1:
        d->SetRenderState(RenderState::AlphaTestEnable, 1);
        break;
    // No blend factors are set here: this mode relies on the source alpha and inverse source alpha
    // factors that End puts back after modes 3 and 4.
    case 2:
        d->SetRenderState(RenderState::AlphaBlendEnable, 1);
        break;
    case 3:
        d->SetRenderState(RenderState::AlphaBlendEnable, 1);
        d->SetRenderState(RenderState::SrcBlend, BLEND_ONE);
        d->SetRenderState(RenderState::DestBlend, BLEND_ONE);
        break;
    case 4:
        d->SetRenderState(RenderState::AlphaBlendEnable, 1);
        d->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
        d->SetRenderState(RenderState::DestBlend, BLEND_ONE);
        break;
    default:
        d->SetRenderState(RenderState::AlphaBlendEnable, 0);
        d->SetRenderState(RenderState::AlphaTestEnable, 0);
        break;
    }
    if (Has(*this, RENDERPASS_NOZWRITE))
        d->SetRenderState(RenderState::ZWriteEnable, 0);
    // Passes without the cull bit are drawn from both sides; End turns culling on again for
    // exactly these passes.
    if (!Has(*this, RENDERPASS_CULL))
        SetCulling(d, false);
    TextureEntity* texture = model.GetPassTexture(*this);
    d->SetTexture(0, texture ? texture->GetTexture() : nullptr);
    if (Has(*this, RENDERPASS_UNLIT))
        d->SetRenderState(RenderState::Lighting, 0);
    float x = 0, y = 0;
    if (model.GetPassTextureShift(*this, x, y))
    {
        d->SetTextureStageState(0, TextureStageState::TextureTransformFlags, TTFF_COUNT2);
        RenderMatrix shift;
        // With two-component coordinates the fixed-function pipeline takes the third input as 1,
        // so the offset goes in the third row rather than the fourth.
        shift.m[2][0] = x;
        shift.m[2][1] = y;
        d->SetTransform(TextureTransform(0), shift);
    }
    // Fades opaque and alpha-tested passes. It has to follow the switch, whose default branch
    // turns blending off. At an opacity of 0.5 blending goes on, while 0.995 still draws as
    // opaque.
    if ((blendmode == 0 || blendmode == 1) && o < 0.99f)
        d->SetRenderState(RenderState::AlphaBlendEnable, 1);
    return true;
}

// Undoes Begin by testing the same pass fields again, as nothing is saved in between. The pass and
// the model's texture animation index must therefore not change between the two calls.
void ModelRenderPass::End(const CVornXModel& model, const SceneState* state) const
{
    IRenderDevice* d = DeviceOf(state);
    if (!d)
        return;
    switch (blendmode)
    {
    // Blending is cleared as well as alpha testing, because Begin may have enabled it for a faded
    // pass.
    case 1:
        d->SetRenderState(RenderState::AlphaTestEnable, 0);
        d->SetRenderState(RenderState::AlphaBlendEnable, 0);
        break;
    // Besides switching blending off, the default factors must come back, or the next mode 2 pass
    // would blend additively.
    case 3:
    case 4:
        d->SetRenderState(RenderState::AlphaBlendEnable, 0);
        d->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
        d->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
        break;
    // Mode 0 needs this too, since a low opacity turns blending on for it.
    case 0:
    case 2:
        d->SetRenderState(RenderState::AlphaBlendEnable, 0);
        break;
    // Other modes got blending and alpha testing switched off in Begin and are never faded, so
    // there is nothing to undo.
    default:
        break;
    }
    if (Has(*this, RENDERPASS_NOZWRITE))
        d->SetRenderState(RenderState::ZWriteEnable, 1);
    if (!Has(*this, RENDERPASS_CULL))
        SetCulling(d, true);
    // Lighting returns to the scene's setting rather than simply on, so an unlit scene stays unlit
    // after the pass.
    if (Has(*this, RENDERPASS_UNLIT))
        d->SetRenderState(RenderState::Lighting, SceneLighting(state) ? 1 : 0);
    float x = 0, y = 0;
    // Disabling the transform is enough: the shift matrix stays on the device but no longer
    // applies.
    if (model.GetPassTextureShift(*this, x, y))
        d->SetTextureStageState(0, TextureStageState::TextureTransformFlags, TTFF_DISABLE);
}

// The effect counterpart of Begin, to be paired with EndEffect. A missing device does not end it
// early: the effect's own switches and parameters are still set and only the direct device states
// are skipped.
bool ModelRenderPass::BeginEffect(const CVornXModel& model, const SceneState* state,
                                  CEffectFile& effect) const
{
    float o = 0;
    if (!PassVisible(model, *this, o))
        return false;
    IRenderDevice* d = DeviceOf(state);
    switch (blendmode)
    {
    case 1:
        effect.EnableAlphaTesting(true);
        break;
    case 2:
        effect.EnableAlphaBlending(true);
        break;
    case 3:
    case 4:
        effect.EnableAlphaBlending(true);
        if (d)
        {
            // The effect object only switches blending on; the factors go straight to the device.
            // Mode 3 adds the full source colour, mode 4 adds it weighted by source alpha.
            d->SetRenderState(RenderState::SrcBlend, blendmode == 3 ? BLEND_ONE : BLEND_SRCALPHA);
            d->SetRenderState(RenderState::DestBlend, BLEND_ONE);
        }
        break;
    default:
        effect.EnableAlphaBlending(false);
        effect.EnableAlphaTesting(false);
        break;
    }
    if (d && Has(*this, RENDERPASS_NOZWRITE))
        d->SetRenderState(RenderState::ZWriteEnable, 0);
    if (!Has(*this, RENDERPASS_CULL))
        SetCulling(d, false);
    // The null texture is set explicitly so that the previous pass's texture does not stay bound.
    if (TextureEntity* texture = model.GetPassTexture(*this))
        effect.SetD3DTexture(0, texture->GetTexture());
    else
        effect.SetTexture(0, nullptr);
    // Unlit passes switch off fog here, where Begin switches off lighting.
    if (Has(*this, RENDERPASS_UNLIT))
    {
        const int32_t off = 0;
        effect.SetParameter(CEffectFile::k_fogenable, &off, 4);
    }
    float x = 0, y = 0;
    if (model.GetPassTextureShift(*this, x, y))
    {
        // The shader receives the offset as a constant instead of a texture matrix; z and w stay
        // 0.
        const float shift[4] = {x, y, 0, 0};
        effect.SetParameter(CEffectFile::k_ConstVector0, shift, sizeof(shift));
    }
    // As in Begin, this comes after the switch so that the default branch cannot cancel the fade.
    if ((blendmode == 0 || blendmode == 1) && o < 0.99f)
        effect.EnableAlphaBlending(true);
    return true;
}

// Reverts BeginEffect from the same pass fields, so it should follow only a call that returned
// true.
void ModelRenderPass::EndEffect(const CVornXModel& model, const SceneState* state,
                                CEffectFile& effect) const
{
    IRenderDevice* d = DeviceOf(state);
    switch (blendmode)
    {
    case 1:
        effect.EnableAlphaTesting(false);
        effect.EnableAlphaBlending(false);
        break;
    case 2:
        effect.EnableAlphaBlending(false);
        break;
    case 3:
    case 4:
        effect.EnableAlphaBlending(false);
        if (d)
        {
            d->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
            d->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
        }
        break;
    // Mode 0 lands here too, so blending enabled for a faded pass stays on until the next pass
    // sets its own state.
    default:
        break;
    }
    if (d && Has(*this, RENDERPASS_NOZWRITE))
        d->SetRenderState(RenderState::ZWriteEnable, 1);
    if (!Has(*this, RENDERPASS_CULL))
        SetCulling(d, true);
    if (Has(*this, RENDERPASS_UNLIT))
    {
        // Fog follows the scene's lighting switch, the same one End uses to restore lighting.
        const int32_t fog = SceneLighting(state) ? 1 : 0;
        effect.SetParameter(CEffectFile::k_fogenable, &fog, 4);
    }
    float x = 0, y = 0;
    if (model.GetPassTextureShift(*this, x, y))
    {
        // The constant is zeroed because passes without a texture animation never write it and
        // would otherwise inherit this shift.
        const float zero[4] = {0, 0, 0, 0};
        effect.SetParameter(CEffectFile::k_ConstVector0, zero, sizeof(zero));
    }
}

} // namespace VornEngine
