// What each technique handle sets when it begins and puts back when it ends, with an effect
// and on the fixed-function path.
#include "core/effects/EffectLayouts.h"
#include "core/globals/EngineGlobals.h"
#include "core/settings/VornEngineSettings.h"
#include "platform/render/RenderStateTable.h"

#include <cmath>

namespace VornEngine
{

namespace
{
using VE = VertexElement;
using T = VertexElementType;
using U = VertexElementUsage;

// Each entry reads stream, byte offset, type, usage and usage index. The offsets must match how
// the vertex buffers are packed, as in the normal at byte 12, straight after three 4-byte floats.
const VE kPosition[] = {{0, 0, T::Float3, U::Position, 0}};
const VE kPositionTexture[] = {{0, 0, T::Float3, U::Position, 0},
                               {0, 12, T::Float2, U::TexCoord, 0}};
const VE kPositionNormalTexture[] = {{0, 0, T::Float3, U::Position, 0},
                                     {0, 12, T::Float3, U::Normal, 0},
                                     {0, 24, T::Float2, U::TexCoord, 0}};
// Stream 0 is the ordinary 32-byte mesh vertex. Stream 1 adds three Float4 values, 48 bytes in
// all, as texture coordinates 1 to 3, because index 0 is taken by the mesh's own.
const VE kInstanced[] = {{0, 0, T::Float3, U::Position, 0},  {0, 12, T::Float3, U::Normal, 0},
                         {0, 24, T::Float2, U::TexCoord, 0}, {1, 0, T::Float4, U::TexCoord, 1},
                         {1, 16, T::Float4, U::TexCoord, 2}, {1, 32, T::Float4, U::TexCoord, 3}};
const VE kTwoTextures[] = {{0, 0, T::Float3, U::Position, 0},
                           {0, 12, T::Float3, U::Normal, 0},
                           {0, 24, T::Float2, U::TexCoord, 0},
                           {0, 32, T::Float2, U::TexCoord, 1}};
// The packed colour takes four bytes, so the texture coordinate starts at 16 and not at 24.
const VE kColoured[] = {{0, 0, T::Float3, U::Position, 0},
                        {0, 12, T::Color, U::Color, 0},
                        {0, 16, T::Float2, U::TexCoord, 0}};
// Streams 1 and 2 have the same 12-byte form, one float and then two for the normal. The usage
// indices keep them apart: positions 1 and 2, normals 0 and 1.
const VE kOcean[] = {{0, 0, T::Float2, U::Position, 0},
                     {1, 0, T::Float1, U::Position, 1},
                     {1, 4, T::Float2, U::Normal, 0},
                     {2, 0, T::Float1, U::Position, 2},
                     {2, 4, T::Float2, U::Normal, 1}};
// The three-stream ocean layout with one more float from stream 3. SetupEffect picks it when
// m_oceanFourthStream is set, so stream 3 must be bound by then.
const VE kOceanFour[] = {{0, 0, T::Float2, U::Position, 0}, {1, 0, T::Float1, U::Position, 1},
                         {1, 4, T::Float2, U::Normal, 0},   {2, 0, T::Float1, U::Position, 2},
                         {2, 4, T::Float2, U::Normal, 1},   {3, 0, T::Float1, U::TexCoord, 0}};

// Points at one of the static tables above and does not own it.
struct LayoutList
{
    const VE* elements;
    uint32_t count;
};
// N is deduced from the array, so the count follows when an element is added to a table.
template <size_t N> LayoutList List(const VE (&e)[N])
{
    return {e, static_cast<uint32_t>(N)};
}

// The triangle wave of the selection highlight: 0..1..0 once a second.
float SelectionPulse()
{
    // Subtracting the floor keeps f in 0 to 1, 1 excluded. At 12.25 f is 0.25 and the result 0.5,
    // at 12.5 it peaks at 1, and at 12.75 it is back to 0.5.
    const float t = EngineGlobals::GetGameTime();
    const float f = t - std::floor(t);
    return f < 0.5f ? f * 2.0f : 2.0f - f * 2.0f;
}

void RS(IRenderDevice* d, RenderState s, uint32_t v)
{
    d->SetRenderState(s, v);
}

void Sampler0(IRenderDevice* d, SamplerState s, uint32_t v)
{
    d->SetSamplerState(0, s, v);
}

void Address0(IRenderDevice* d, uint32_t mode)
{
    Sampler0(d, SamplerState::AddressU, mode);
    Sampler0(d, SamplerState::AddressV, mode);
}

// Takes a sampler index, unlike the helpers above, because the fixed-function terrain filters
// sampler 1.
void LinearFilters(IRenderDevice* d, uint32_t sampler)
{
    d->SetSamplerState(sampler, SamplerState::MipFilter, FILTER_LINEAR);
    d->SetSamplerState(sampler, SamplerState::MinFilter, FILTER_LINEAR);
    d->SetSamplerState(sampler, SamplerState::MagFilter, FILTER_LINEAR);
}

// Sets the factors only, so blending itself stays on or off as the caller left it. With a source
// alpha of 0.25 the result is a quarter source and three quarters target.
void StraightAlpha(IRenderDevice* d)
{
    RS(d, RenderState::SrcBlend, BLEND_SRCALPHA);
    RS(d, RenderState::DestBlend, BLEND_INVSRCALPHA);
}
} // namespace

// Makes a layout the first time its kind is asked for and keeps it in the slot. An unknown kind or
// a null device gives null. If creation leaves the slot empty the result is null too, and the next
// call tries again.
IRenderVertexLayout* EffectLibrary::Layouts::Get(IRenderDevice* device, int kind)
{
    if (kind < 0 || kind >= LAYOUT_COUNT || !device)
        return nullptr;
    if (!layouts[kind])
    {
        // Indexed by kind, so the order here must follow the LAYOUT_ values. A new layout needs
        // its entry at the matching place.
        static const LayoutList kLists[LAYOUT_COUNT] = {
            List(kPosition),  List(kPositionTexture), List(kPositionNormalTexture),
            List(kInstanced), List(kTwoTextures),     List(kColoured),
            List(kOcean),     List(kOceanFour)};
        device->CreateVertexLayout(kLists[kind].elements, kLists[kind].count, layouts[kind]);
    }
    return layouts[kind].Get();
}

bool EffectLibrary::SetLayout(int kind)
{
    IRenderDevice* d = EngineGlobals::GetRenderDevice();
    IRenderVertexLayout* layout = m_layouts->Get(d, kind);
    // Covers a missing device as well, since Get answers null for one, so d is not used before
    // this test.
    if (!layout)
        return false;
    if (d->GetVertexLayout() != layout)
        d->SetVertexLayout(layout);
    return true;
}

// ---- BeginEffect ----

bool EffectLibrary::BeginEffect(int handle, CEffectFile** out)
{
    // An effect that loads goes through SetupEffect. A handle with no effect, or whose effect and
    // replacement both fail, goes through SetupFixedFunction. Either way the previous handle is
    // ended before the new one sets its states.
    CEffectFile* effect = GetEffectByHandle(handle);
    if (effect && !LoadNow(effect))
    {
        // Not usable here: the terrain's gives up the scene's shadows, the mesh family falls
        // back to the low effect, the rest to the fixed function.
        const std::string& file = effect->GetFileName();
        CEffectFile* replacement = nullptr;
        if (file == ":IDR_FX_TERRAIN_NORMAL")
            m_scene->SetShadow(false);
        else if (file == ":IDR_FX_SIMPLE_MESH_NORMAL" || file == ":IDR_FX_SIMPLE_MESH_SHADOW" ||
                 file == ":IDR_FX_SIMPLE_MESH_NORMAL_SPECIALEFFECTS")
            replacement = LoadNow(GetEffectFile("simple_mesh_normal_low"));
        // Stores the outcome for the handle, null included, so the choice made here also stands
        // for later begins.
        SetEffectForHandle(handle, replacement);
        effect = replacement;
    }
    // Written before any return, so the caller can tell the two paths apart: null means drawing
    // without an effect, even when the method returns true.
    if (out)
        *out = effect;
    if (!effect)
    {
        // Beginning the same handle again skips only the ending. The fixed-function states are set
        // anew each time, unlike the effect path, which returns early for an unchanged pair.
        if (handle != m_currentHandle)
            EndEffect();
        m_currentHandle = handle;
        m_currentEffect = nullptr;
        return SetupFixedFunction(handle);
    }
    // Nothing is set again for an unchanged pair. A change of fog, lighting or material in the
    // scene therefore reaches this setup only after EndEffect has cleared the current pair.
    if (effect == m_currentEffect && handle == m_currentHandle)
        return true;
    // Must come before the new pair is stored, because EndEffect reads the current handle and
    // effect to know what to put back and then clears them.
    if (handle != m_currentHandle)
        EndEffect();
    m_currentHandle = handle;
    m_currentEffect = effect;
    // Back on its first technique, unless the shadow pass wants its shadow technique.
    if (handle == TECH_SPECIAL_EFFECTS &&
        effect->GetFileName() == ":IDR_FX_SIMPLE_MESH_NORMAL_SPECIALEFFECTS" &&
        effect->GetCurrentTechniqueDesc().category != CEffectFile::CATEGORY_GEN_SHADOW_MAP)
        effect->SetTechniqueByIndex(0);
    const bool ok = SetupEffect(handle, effect);
    IRenderDevice* d = EngineGlobals::GetRenderDevice();
    // Clip plane 0 is taken from m_renderPlanes on the effect path and from m_worldPlanes on the
    // fixed-function path. m_clipPlaneState remembers which set the device holds, 2 or 1, so it is
    // sent again only when the path changes.
    if (m_clipPlanesEnabled && m_clipPlaneState != 2 && d)
    {
        m_clipPlaneState = 2;
        d->SetClipPlane(0, m_renderPlanes[0]);
    }
    return ok;
}

// Sets the vertex layout, effect parameters and device states for one handle. It fails without a
// device or when the layout cannot be set. A handle with no case succeeds and leaves everything as
// it was.
bool EffectLibrary::SetupEffect(int handle, CEffectFile* e)
{
    IRenderDevice* d = EngineGlobals::GetRenderDevice();
    if (!d)
        return false;
    const IEffectSceneSource& scene = *m_scene;
    const bool lighting = scene.IsLightingEnabled();
    // The sun counts only while lighting as a whole is on.
    const bool sun = scene.IsSunLightEnabled() && lighting;
    switch (handle)
    {
    case TECH_OCCLUSION_TEST:
        // The proxies are position-only boxes.
        if (!SetLayout(LAYOUT_POSITION))
            return false;
        e->EnableSunLight(false);
        m_localLighting = false;
        // This handle opens its pass here, and EndHandle closes it with EndPass and End. The other
        // cases leave Begin and BeginPass to whoever draws.
        if (e->Begin(true))
            e->BeginPass(0);
        return true;
    case TECH_SIMPLE_MESH:
        if (!SetLayout(LAYOUT_POSITION_TEXTURE))
            return false;
        m_shaderInUse = true;
        e->EnableAlphaBlending(false);
        e->EnableAlphaTesting(false);
        e->ApplyMaterial(scene.GetMaterial(), true);
        ApplyFog();
        // Device blending is on although the effect's own alpha switches were just turned off.
        // Pixels with alpha 1 are unaffected, since they take all of the source and none of the
        // target.
        RS(d, RenderState::AlphaBlendEnable, 1);
        RS(d, RenderState::AlphaTestEnable, 0);
        RS(d, RenderState::ZWriteEnable, 1);
        StraightAlpha(d);
        ApplySceneCull();
        LinearFilters(d, 0);
        Address0(d, ADDRESS_WRAP);
        return true;
    // These handles share the layout choice and states below, and the inner switch then adds or
    // overrides what differs. It has to run second: cases 7 and 8 replace the cull mode that
    // ApplySceneCull has just set.
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case TECH_SKY:
    {
        const int layout = handle == TECH_INSTANCED      ? LAYOUT_INSTANCED
                           : handle == TECH_TWO_TEXTURES ? LAYOUT_TWO_TEXTURES
                                                         : LAYOUT_POSITION_NORMAL_TEX;
        if (!SetLayout(layout))
            return false;
        m_shaderInUse = true;
        e->EnableAlphaBlending(false);
        e->EnableAlphaTesting(false);
        RS(d, RenderState::AlphaTestEnable, 0);
        RS(d, RenderState::AlphaBlendEnable, 1);
        RS(d, RenderState::ZWriteEnable, 1);
        StraightAlpha(d);
        ApplySceneCull();
        Sampler0(d, SamplerState::MinFilter, FILTER_LINEAR);
        Sampler0(d, SamplerState::MagFilter, FILTER_LINEAR);
        Sampler0(d, SamplerState::MipFilter, FILTER_LINEAR);
        switch (handle)
        {
        case 3:
        case 4:
        case 5:
        case 6:
        case 9:
        case 12:
            // Both mappings start off, so one enabled for an earlier draw with this effect does
            // not carry over.
            e->EnableReflectionMapping(false);
            e->EnableEnvironmentMapping(false);
            e->EnableSunLight(sun);
            m_localLighting = lighting;
            Address0(d, ADDRESS_WRAP);
            ApplyFog();
            if (handle == TECH_SHADOW_RECEIVER && scene.IsShadowMapEnabled())
                if (IEffectShadowMap* shadow = GetShadowMap())
                {
                    m_shadowMapUsed = true;
                    // Method 1 is for hardware shadows and 2 for the other kind; EndHandle passes
                    // 0 to turn them off. The shadow texture goes to stage 2, the same sampler
                    // whose DepthCompare EndHandle resets.
                    e->EnableShadowmap(shadow->UsesHardwareShadows() ? 1 : 2);
                    shadow->SetShadowTexture(*e, 2, false);
                }
            break;
        case 7:
        case 8:
            e->EnableSunLight(sun);
            m_localLighting = false;
            e->SetLocalLights(nullptr, 0);
            // Draws both sides of each triangle and marks the culling as locked. If it is locked
            // already, the mode stays as it is.
            if (!m_cullingLocked)
            {
                RS(d, RenderState::CullMode, CULL_NONE);
                m_cullingLocked = true;
            }
            Address0(d, ADDRESS_WRAP);
            break;
        case 10:
        {
            e->EnableSunLight(sun);
            m_localLighting = lighting;
            const auto& c = EngineGlobals::GetSettings()->GetSelectionColor();
            // The highlight is drawn through the fog colour, so ApplyFog is not called here. The
            // factor runs from 1.25 to 2.25, taking a component of 0.4 between 0.5 and 0.9. It is
            // sampled when the handle is set up, so the pulse moves on only with a new setup.
            const float k = SelectionPulse() + 1.25f;
            e->SetFog(true, Vector4(0, 1, 1, 0.1f), Vector4(c[0] * k, c[1] * k, c[2] * k, 1));
            Address0(d, ADDRESS_WRAP);
            break;
        }
        case 11:
            e->EnableSunLight(sun);
            m_localLighting = lighting;
            ApplyFog();
            Address0(d, ADDRESS_WRAP);
            break;
        case TECH_SKY:
            // Clamping stops the filter from mixing in texels from the opposite edge, which would
            // show as seams between the sky's faces.
            Address0(d, ADDRESS_CLAMP);
            break;
        }
        return true;
    }
    case TECH_PARTICLE:
    case TECH_WATER_RIPPLE:
        if (!SetLayout(LAYOUT_COLOURED))
            return false;
        RS(d, RenderState::AlphaTestEnable, 0);
        RS(d, RenderState::AlphaBlendEnable, 1);
        // Blended quads do not write depth, so one drawn first does not hide those behind it.
        // EndHandle turns depth writes and scene culling back on.
        RS(d, RenderState::ZWriteEnable, 0);
        StraightAlpha(d);
        SetCullingMode(false);
        LinearFilters(d, 0);
        return true;
    case TECH_TERRAIN:
    {
        e->EnableSunLight(sun);
        m_localLighting = lighting;
        if (scene.IsShadowMapEnabled() && GetShadowMap())
            m_shadowMapUsed = true;
        ApplySelectedLights();
        ApplyFog();
        // Works on a copy, so the white diffuse keeps the scene's material colour off the terrain
        // without changing the scene's own material.
        MaterialDesc m = scene.GetMaterial();
        m.diffuse = {1, 1, 1, 1};
        e->ApplyMaterial(m, true);
        ApplySceneCull();
        RS(d, RenderState::AlphaBlendEnable, 0);
        RS(d, RenderState::AlphaTestEnable, 0);
        // Blending is off, but the factors are ready for a later pass that enables it: one and one
        // add that pass to what is there. The less-or-equal depth test lets the same triangles be
        // drawn again at equal depth.
        RS(d, RenderState::SrcBlend, BLEND_ONE);
        RS(d, RenderState::DestBlend, BLEND_ONE);
        RS(d, RenderState::ZFunc, CMP_LESSEQUAL);
        return SetLayout(LAYOUT_TWO_TEXTURES);
    }
    case TECH_OCEAN:
        if (!SetLayout(m_oceanFourthStream ? LAYOUT_OCEAN_FOUR_STREAMS : LAYOUT_OCEAN))
            return false;
        ApplyFog();
        return true;
    case TECH_FULL_SCREEN_GLOW:
    case TECH_SHADOW_MAP_BLUR:
        return SetLayout(LAYOUT_POSITION_TEXTURE);
    default:
        return true;
    }
}

// Sets up the same handles without a program. A false result means the handle has no
// fixed-function form, but the program is still unbound and the clip plane still set at the end.
bool EffectLibrary::SetupFixedFunction(int handle)
{
    IRenderDevice* d = EngineGlobals::GetRenderDevice();
    if (!d)
        return false;
    const IEffectSceneSource& scene = *m_scene;
    const bool lighting = scene.IsLightingEnabled();
    bool result = true;
    switch (handle)
    {
    case TECH_OCCLUSION_TEST:
        m_localLighting = false;
        RS(d, RenderState::ZWriteEnable, 0);
        RS(d, RenderState::AlphaBlendEnable, 1);
        // Zero times the source plus one times the target leaves the picture unchanged. With depth
        // writes off too, the boxes are depth-tested but leave no trace.
        RS(d, RenderState::SrcBlend, BLEND_ZERO);
        RS(d, RenderState::DestBlend, BLEND_ONE);
        d->SetTexture(0, nullptr);
        d->SetVertexFormat(VF_XYZ); // position only, as the proxies are drawn
        d->SetTransform(TransformKind::World, RenderMatrix());
        break;
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
        Sampler0(d, SamplerState::MipFilter, FILTER_LINEAR);
        RS(d, RenderState::AlphaBlendEnable, 0);
        RS(d, RenderState::AlphaTestEnable, 0);
        // The test is off for now, but a caller that enables it gets this threshold: alpha 129
        // passes and 128 is rejected.
        RS(d, RenderState::AlphaRef, 128);
        RS(d, RenderState::AlphaFunc, CMP_GREATER);
        RS(d, RenderState::ZWriteEnable, 1);
        StraightAlpha(d);
        // Only these three set the lighting state; the other handles in this group keep whatever
        // was set before.
        if (handle == 3 || handle == 4 || handle == 8)
        {
            RS(d, RenderState::Lighting, lighting ? 1 : 0);
            m_localLighting = lighting;
        }
        break;
    case TECH_INSTANCED:
    case TECH_FULL_SCREEN_GLOW:
    case TECH_SHADOW_MAP_BLUR:
        result = false;
        break;
    case TECH_CHARACTER:
    {
        m_localLighting = lighting;
        RS(d, RenderState::Lighting, lighting ? 1 : 0);
        if (lighting)
        {
            MaterialDesc m = scene.GetMaterial();
            m.diffuse = {1, 1, 1, 1};
            d->SetMaterial(m);
        }
        RS(d, RenderState::ZWriteEnable, 1);
        StraightAlpha(d);
        // A stricter cut than the 128 above: alpha 191 passes and 190 does not.
        RS(d, RenderState::AlphaRef, 190);
        RS(d, RenderState::AlphaFunc, CMP_GREATER);
        ApplySceneCull();
        d->SetVertexFormat(VF_XYZ | VF_NORMAL | VF_TEX1);
        break;
    }
    case TECH_PARTICLE:
        RS(d, RenderState::Lighting, 0);
        SetCullingMode(false);
        RS(d, RenderState::ZWriteEnable, 0);
        d->SetVertexFormat(VF_XYZ | VF_DIFFUSE | VF_TEX1);
        break;
    case TECH_SKY:
        Address0(d, ADDRESS_CLAMP);
        break;
    case TECH_TERRAIN:
        m_localLighting = lighting;
        EnableTerrainLighting(false);
        ApplySceneCull();
        RS(d, RenderState::AlphaBlendEnable, 0);
        RS(d, RenderState::AlphaTestEnable, 0);
        RS(d, RenderState::SrcBlend, BLEND_SRCALPHA);
        RS(d, RenderState::DestBlend, BLEND_ONE);
        RS(d, RenderState::ZFunc, CMP_LESSEQUAL);
        Address0(d, ADDRESS_CLAMP);
        LinearFilters(d, 1);
        d->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_SELECTARG1);
        // This switches the second texture stage on. EndHandle must disable it again, or later
        // draws with one texture would still be combined with stage 1.
        d->SetTextureStageState(1, TextureStageState::ColorOp, TOP_MODULATE);
        d->SetTextureStageState(1, TextureStageState::AlphaOp, TOP_MODULATE);
        // The vertex format has to match the terrain's buffers, which carry a normal only when the
        // terrain is lit. White ambient and diffuse leave the colour to the lights and textures.
        if (m_terrain && m_terrain->IsLightingEnabled())
        {
            MaterialDesc white;
            white.diffuse = white.ambient = {1, 1, 1, 1};
            d->SetMaterial(white);
            d->SetVertexFormat(VF_XYZ | VF_NORMAL | VF_TEX2);
        }
        else
        {
            d->SetVertexFormat(VF_XYZ | VF_TEX2);
            RS(d, RenderState::Lighting, 0);
        }
        break;
    case TECH_OCEAN:
        RS(d, RenderState::Lighting, 0);
        d->SetTextureStageState(0, TextureStageState::AlphaArg1, TA_TEXTURE);
        d->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_SELECTARG1);
        SetCullingMode(false);
        RS(d, RenderState::AlphaBlendEnable, 1);
        RS(d, RenderState::AlphaTestEnable, 0);
        StraightAlpha(d);
        Address0(d, ADDRESS_WRAP);
        RS(d, RenderState::ZWriteEnable, 0);
        RS(d, RenderState::FogEnable, 0);
        d->SetTransform(TransformKind::World, RenderMatrix());
        d->SetVertexFormat(VF_XYZ | VF_DIFFUSE | VF_TEX1);
        d->SetMaterial(scene.GetMaterial());
        break;
    case TECH_SCREEN_COLOURED:
    case TECH_SCREEN_TEXTURED:
        RS(d, RenderState::Lighting, 0);
        RS(d, RenderState::FogEnable, 0);
        // Without a texture, alpha has to come from the vertex colour. EndHandle points the
        // argument back at the texture.
        if (handle == TECH_SCREEN_COLOURED)
        {
            d->SetTexture(0, nullptr);
            d->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_SELECTARG1);
            d->SetTextureStageState(0, TextureStageState::AlphaArg1, TA_DIFFUSE);
        }
        RS(d, RenderState::ZEnable, 0);
        RS(d, RenderState::ZWriteEnable, 0);
        RS(d, RenderState::AlphaBlendEnable, 1);
        RS(d, RenderState::AlphaTestEnable, 0);
        StraightAlpha(d);
        // XYZRHW positions are already in screen space and skip the transforms, so depth testing
        // and fog are turned off for these handles.
        d->SetVertexFormat(handle == TECH_SCREEN_COLOURED ? VF_XYZRHW | VF_DIFFUSE
                                                          : VF_XYZRHW | VF_DIFFUSE | VF_TEX1);
        break;
    default:
        break;
    }
    // A bound program would take the place of the fixed-function pipeline, so it has to go before
    // anything is drawn.
    if (d->GetShaderProgram())
        d->SetShaderProgram(nullptr);
    if (m_clipPlanesEnabled && m_clipPlaneState != 1)
    {
        m_clipPlaneState = 1;
        d->SetClipPlane(0, m_worldPlanes[0]);
    }
    return result;
}

// ---- EndEffect ----

void EffectLibrary::EndEffect()
{
    // Copied first because the members are cleared before EndHandle runs and it still needs both
    // values.
    const int handle = m_currentHandle;
    CEffectFile* effect = m_currentEffect;
    // Nothing is current afterwards, so the next BeginEffect sets its states again.
    m_currentHandle = 0;
    m_currentEffect = nullptr;
    EndHandle(handle, effect);
    m_shaderInUse = false;
}

// Puts back what the two setup methods changed. A loaded effect takes the first switch and
// returns; without one the second switch undoes the fixed-function states. A state added to either
// setup needs its counterpart in the matching switch.
void EffectLibrary::EndHandle(int handle, CEffectFile* e)
{
    IRenderDevice* d = EngineGlobals::GetRenderDevice();
    if (!d)
        return;
    const IEffectSceneSource& scene = *m_scene;
    const bool lighting = scene.IsLightingEnabled();
    if (e && e->HasEffect())
    {
        switch (handle)
        {
        case TECH_OCCLUSION_TEST:
            e->EndPass();
            e->End();
            break;
        case TECH_INSTANCED:
            // A frequency of 1 is ordinary drawing. Left at the instancing values, the next draw
            // from these streams would still be repeated per instance.
            d->SetStreamSourceFreq(0, 1);
            d->SetStreamSourceFreq(1, 1);
            break;
        case TECH_SHADOW_RECEIVER:
        case TECH_TERRAIN:
            if (scene.IsShadowMapEnabled() && GetShadowMap())
            {
                m_shadowMapUsed = false;
                e->EnableShadowmap(0);
                d->SetSamplerState(2, SamplerState::DepthCompare, 0);
            }
            if (handle == TECH_TERRAIN)
            {
                StraightAlpha(d);
                Address0(d, ADDRESS_WRAP);
            }
            break;
        case TECH_CONSTRUCTION:
            RS(d, RenderState::AlphaTestEnable, 0);
            // The lock is released before the scene's cull mode is applied, so the two-sided mode
            // set for this handle does not outlast it.
            m_cullingLocked = false;
            ApplySceneCull();
            break;
        case TECH_PARTICLE:
        case TECH_WATER_RIPPLE:
            ApplySceneCull();
            RS(d, RenderState::ZWriteEnable, 1);
            break;
        default:
            break;
        }
        // Handle 8 is not in the ranges because its setup has already set the flag to false.
        if ((handle >= 3 && handle <= 7) || (handle >= 9 && handle <= 12))
            m_localLighting = false;
        return;
    }
    switch (handle)
    {
    case TECH_OCCLUSION_TEST:
        RS(d, RenderState::AlphaBlendEnable, 0);
        // Setup left the factors at zero and one, with which anything blended later would be
        // invisible.
        StraightAlpha(d);
        RS(d, RenderState::ZWriteEnable, 1);
        break;
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 10:
    case TECH_CHARACTER:
        if (lighting)
            RS(d, RenderState::Lighting, 0);
        if (handle == TECH_CHARACTER)
            for (uint32_t i = 1; i <= 4; ++i)
                d->LightEnable(i, false);
        break;
    case TECH_PARTICLE:
        ApplySceneCull();
        RS(d, RenderState::ZWriteEnable, 1);
        break;
    case TECH_SKY:
        Address0(d, ADDRESS_WRAP);
        break;
    case TECH_TERRAIN:
        d->SetTexture(1, nullptr);
        d->SetTextureStageState(1, TextureStageState::ColorOp, TOP_DISABLE);
        StraightAlpha(d);
        Address0(d, ADDRESS_WRAP);
        if (m_terrain && m_terrain->IsLightingEnabled() && lighting)
        {
            RS(d, RenderState::Lighting, 0);
            for (uint32_t i = 1; i <= 4; ++i)
                d->LightEnable(i, false);
        }
        break;
    case TECH_OCEAN:
        RS(d, RenderState::ZWriteEnable, 1);
        RS(d, RenderState::AlphaBlendEnable, 0);
        break;
    case TECH_SCREEN_COLOURED:
    case TECH_SCREEN_TEXTURED:
        RS(d, RenderState::ZEnable, 1);
        RS(d, RenderState::ZWriteEnable, 1);
        // Fog returns to the scene's setting rather than simply to on, since setup turned it off
        // without saving it.
        RS(d, RenderState::FogEnable, scene.IsFogEnabled() ? 1 : 0);
        if (handle == TECH_SCREEN_COLOURED)
            d->SetTextureStageState(0, TextureStageState::AlphaArg1, TA_TEXTURE);
        break;
    default:
        break;
    }
    m_localLighting = false;
}

} // namespace VornEngine
