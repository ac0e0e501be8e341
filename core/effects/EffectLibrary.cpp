// Effect names, levels, the store's lifecycle, fog, lights, material and clip planes. The
// per-handle states of BeginEffect and EndEffect are in EffectHandles.cpp.
#include "core/effects/EffectLibrary.h"

#include "core/effects/EffectLayouts.h"
#include "core/effects/GlowRenderTargets.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "platform/log/OutputLog.h"
#include "platform/render/RenderStateTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace VornEngine
{

namespace
{
// Whitelist for GetEffectFile: a name that is neither here nor already in the store gives null.
// Each name used in kBindings below must therefore appear here too, or its handle stays unbound
// and has no effect.
const char* const kEffectNames[] = {"simple_mesh_normal_low",
                                    "simple_mesh_normal",
                                    "simple_mesh_normal_vegetation",
                                    "simple_mesh_normal_instanced",
                                    "simple_mesh",
                                    "simple_mesh_normal_ctor",
                                    "simple_mesh_normal_specialeffects",
                                    "simple_mesh_normal_unlit",
                                    "simple_mesh_normal_selected",
                                    "simple_mesh_normal_shadow",
                                    "simple_mesh_normal_tex2",
                                    "occlusion_test",
                                    "ocean_fft",
                                    "ocean_fft_high",
                                    "sky",
                                    "waterripple",
                                    "fullscreen_glow",
                                    "shadowmap_blur",
                                    "terrain_normal",
                                    "simple_particle"};

// Turns a colour channel into a byte, rounding to nearest: 0.5 gives 127.5 + 0.5 = 128. The limits
// are tested first because converting a float outside the byte's range is undefined.
uint8_t ColourByte(float c)
{
    if (c >= 1.0f)
        return 255;
    if (c <= 0.0f)
        return 0;
    return static_cast<uint8_t>(c * 255.0f + 0.5f);
}

RenderMatrix ToRender(const Matrix4& m)
{
    return RenderMatrix::FromFloats(m.Data());
}
} // namespace

// Constructor and destructor are defined here rather than in the header because their unique_ptr
// members need the complete Layouts and GlowRenderTargets types, which the header only declares.
EffectLibrary::EffectLibrary() : m_layouts(std::make_unique<Layouts>()) {}

EffectLibrary::~EffectLibrary()
{
    // Must run here, while the handle map and the glow targets still exist. Once the base
    // destructor is running, a virtual call would no longer reach this class's version.
    EffectLibrary::Cleanup();
}

// ---- Names and handles ----

std::string EffectLibrary::ResourceOfEffect(const std::string& name)
{
    // Names whose resource does not follow the upper-casing rule. They are compared exactly,
    // before the rule is applied.
    static const struct
    {
        const char* name;
        const char* resource;
    } kExceptions[] = {
        {"simple_mesh_normal_vegetation", ":IDR_FX_SIMPLE_MESH_VEGETATION"},
        {"simple_mesh_normal_ctor", ":IDR_FX_SMESH_CTOR"},
        {"simple_mesh_normal_shadow", ":IDR_FX_SIMPLE_MESH_SHADOW"},
        {"ocean_fft", ":IDR_FX_OCEANWATER"},
        {"ocean_fft_high", ":IDR_FX_OCEANWATER_HIGH"},
        {"waterripple", ":IDR_FX_WATER_RIPPLE"},
    };
    for (const auto& e : kExceptions)
        if (name == e.name)
            return e.resource;
    // The general rule: "sky" becomes ":IDR_FX_SKY". The cast to unsigned char is needed because
    // toupper is undefined for negative char values.
    std::string resource = ":IDR_FX_";
    for (char c : name)
        resource += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return resource;
}

CEffectFile* EffectLibrary::LoadEffect(const std::string& name, const std::string& fileName)
{
    // The store key is built from the canonical path, not from the text the caller passed, and the
    // entity keeps that same path as its file name.
    const std::string canonical = CVornFile::ToCanonicalFilePath(fileName, false);
    auto [entity, created] = GetOrCreate(AssetKey(canonical), name);
    if (!entity)
        return nullptr;
    // Only a new entity gets its file name and its pointer back to this library; one found in the
    // store keeps what it has.
    if (created)
    {
        entity->SetFileName(canonical);
        entity->SetLibrary(this);
    }
    // Counted on each successful call, for new and existing entities alike, so two calls for the
    // same file add two references.
    entity->AddRef();
    return entity;
}

// Asks the store first, so an effect registered under a name outside kEffectNames is still found.
// Only listed names go on to LoadEffect, which creates the entity without loading its shaders.
CEffectFile* EffectLibrary::GetEffectFile(const std::string& name)
{
    if (CEffectFile* known = GetEffectByName(name))
        return known;
    if (std::find_if(std::begin(kEffectNames), std::end(kEffectNames),
                     [&](const char* n) { return name == n; }) == std::end(kEffectNames))
        return nullptr;
    return LoadEffect(name, ResourceOfEffect(name));
}

CEffectFile* EffectLibrary::GetEffectByHandle(int handle) const
{
    // Uses find rather than the index operator, which would insert a null entry for an unbound
    // handle; SetAllEffectsTechnique dereferences each entry without a check.
    auto it = m_handles.find(handle);
    return it == m_handles.end() ? nullptr : it->second;
}

// Binds an effect to a handle, or unbinds the handle when the effect is null, so no null pointer
// is stored here. Zero and negative handles are ignored because 0 means that no technique is
// current.
void EffectLibrary::SetEffectForHandle(int handle, CEffectFile* effect)
{
    if (handle <= 0)
        return;
    if (effect)
        m_handles[handle] = effect;
    else
        m_handles.erase(handle);
}

// Rebuilds the bindings for an effect level. Up to 9 there are none, 10 to 20 use the low column
// and 21 to 30 the high one; above 30 the call is logged and the old bindings stay. For example,
// handle 3 gets simple_mesh_normal_low at level 20 and simple_mesh_normal at level 21, where
// handle 21 also gains fullscreen_glow.
void EffectLibrary::MapHandlesToEffects(int level)
{
    // The running effect is ended before the map changes, while its binding is still in place.
    if (m_currentEffect)
        EndEffect();
    // Reset in every case, so a handle that was current without an effect is dropped as well.
    m_currentHandle = 0;
    m_currentEffect = nullptr;
    if (level <= 9)
    {
        m_handles.clear();
        EnableTerrainLighting(false);
        return;
    }
    if (level > 30)
    {
        OutputLog("shader model 4 not supported so far\r\n");
        return;
    }
    // Each handle's effect at levels 21..30 and at 10..20 (null: none).
    static const struct
    {
        int handle;
        const char* high;
        const char* low;
    } kBindings[] = {
        {3, "simple_mesh_normal", "simple_mesh_normal_low"},
        {12, "simple_mesh_normal", "simple_mesh_normal_low"},
        {6, "simple_mesh_normal_shadow", "simple_mesh_normal_low"},
        {5, "simple_mesh_normal_instanced", "simple_mesh_normal_instanced"},
        {2, "simple_mesh", "simple_mesh"},
        {8, "simple_mesh_normal_ctor", "simple_mesh_normal_ctor"},
        {4, "simple_mesh_normal_vegetation", "simple_mesh_normal_vegetation"},
        {9, "simple_mesh_normal_unlit", "simple_mesh_normal_unlit"},
        {10, "simple_mesh_normal_selected", "simple_mesh_normal_selected"},
        {7, "simple_mesh_normal_specialeffects", "simple_mesh_normal_specialeffects"},
        {11, "simple_mesh_normal_tex2", "simple_mesh_normal_tex2"},
        {1, "occlusion_test", "occlusion_test"},
        {18, "ocean_fft_high", "ocean_fft_high"},
        {16, "sky", "sky"},
        {14, "waterripple", "waterripple"},
        {13, "simple_particle", "simple_particle"},
        {21, "fullscreen_glow", nullptr},
        {22, "shadowmap_blur", nullptr},
        {17, "terrain_normal", "terrain_normal"},
    };
    m_handles.clear();
    const bool high = level >= 21;
    // Below level 21 terrain lighting is switched off before the rebinding and on again after it;
    // from 21 upwards only the final call is made.
    if (!high)
        EnableTerrainLighting(false);
    // A null name skips the handle, which stays unbound because the map was just cleared. A name
    // that yields no effect ends the same way, through the null case of SetEffectForHandle.
    for (const auto& b : kBindings)
        if (const char* name = high ? b.high : b.low)
            SetEffectForHandle(b.handle, GetEffectFile(name));
    EnableTerrainLighting(true);
}

// Any category other than 1 is passed on as 0, so 2 acts like 0. An effect bound to two handles,
// as simple_mesh_normal is to 3 and 12 at high levels, simply receives the same call twice.
void EffectLibrary::SetAllEffectsTechnique(int category)
{
    for (auto& entry : m_handles)
        entry.second->SelectTechniqueByCategory(category == 1 ? 1 : 0);
}

void EffectLibrary::EnableTerrainLighting(bool enable)
{
    if (m_terrain)
        m_terrain->EnableLighting(enable);
}

// Loads an effect on first need and returns it only if it is usable, otherwise null. A null
// argument also gives null.
CEffectFile* EffectLibrary::LoadNow(CEffectFile* effect)
{
    if (effect && !effect->IsLoaded())
    {
        effect->InitDeviceObjects();
        effect->RestoreDeviceObjects();
        // Set whatever the two calls above achieved, so a failed load is not repeated while the
        // flag stays set; the check below reports the failure instead.
        effect->SetLoaded(true);
    }
    return effect && effect->IsValid() && effect->HasEffect() ? effect : nullptr;
}

// Removes each trace of an effect from the handle map and the current state. It must not
// dereference the pointer, because DeleteEntity calls it after the entity is gone; that is also
// why the current effect is dropped without EndEffect.
void EffectLibrary::ForgetEffect(CEffectFile* effect)
{
    // The whole map is scanned since several handles can share one effect. Erasing invalidates the
    // iterator, so the loop continues from the one erase returns.
    for (auto it = m_handles.begin(); it != m_handles.end();)
        it = it->second == effect ? m_handles.erase(it) : std::next(it);
    if (m_currentEffect == effect)
    {
        m_currentEffect = nullptr;
        m_currentHandle = 0;
    }
}

// ---- Store and device lifecycle ----

void EffectLibrary::EnableFullScreenGlow(bool enable)
{
    // Happens on each enabling call, even if glow was already on. Disabling keeps the existing
    // targets.
    if (enable)
        m_glow.reset();
    m_fullScreenGlow = enable;
}

GlowRenderTargets* EffectLibrary::GetGlowRenderTargets()
{
    if (!m_glow)
    {
        // Built in a local and stored only after a successful restore, so a failure leaves m_glow
        // null and the next call tries again.
        auto glow = std::make_unique<GlowRenderTargets>(*this);
        if (RenderFailed(glow->RestoreDeviceObjects()))
            return nullptr;
        m_glow = std::move(glow);
    }
    return m_glow.get();
}

// Drops the borrowed effect pointers and the glow targets, which were built with a reference to
// this library, before the base class cleans up the entities.
void EffectLibrary::Cleanup()
{
    m_currentEffect = nullptr;
    m_currentHandle = 0;
    m_handles.clear();
    m_glow.reset();
    AssetManager<CEffectFile>::Cleanup();
}

bool EffectLibrary::DeleteEntity(CEffectFile* entity)
{
    // Read before the base call, because the entity's key can no longer be read once it has been
    // deleted.
    const bool held = m_entities.count(entity->GetKey()) != 0;
    // If the base class declines, the bindings remain as they were.
    if (!AssetManager<CEffectFile>::DeleteEntity(entity))
        return false;
    if (held)
        ForgetEffect(entity); // compares the pointer only: the entity is gone
    return true;
}

void EffectLibrary::InitDeviceObjects()
{
    // Effects load at the first BeginEffect of a handle bound to them.
}

void EffectLibrary::RestoreDeviceObjects()
{
    if (m_glow)
        m_glow->RestoreDeviceObjects();
    AssetManager<CEffectFile>::RestoreDeviceObjects();
}

void EffectLibrary::InvalidateDeviceObjects()
{
    // Ends the current technique before any device objects are invalidated. The handle is tested
    // as well because a fixed-function technique has a handle but no effect.
    if (m_currentEffect || m_currentHandle)
        EndEffect();
    if (m_glow)
        m_glow->InvalidateDeviceObjects();
    AssetManager<CEffectFile>::InvalidateDeviceObjects();
}

void EffectLibrary::DeleteDeviceObjects()
{
    // Only the current selection is cleared, without EndEffect; the bindings in m_handles are
    // kept. The layouts are made again on demand.
    m_currentEffect = nullptr;
    m_currentHandle = 0;
    m_shaderInUse = false;
    m_layouts->Release();
    AssetManager<CEffectFile>::DeleteDeviceObjects();
}

// ---- Fog, lights, material, transforms ----

void EffectLibrary::ApplyFog()
{
    // Without a current effect there is nothing to set; ApplyFogFixedFunction serves that case.
    // The on/off switch here is m_fogEnabled, while the fixed function asks the scene.
    if (!m_currentEffect)
        return;
    // Never null: SetSceneSource puts m_noScene in place of a null argument.
    const IEffectSceneSource& s = *m_scene;
    const ColorValue c = s.GetFogColor();
    // The second component is the length of the fog range, not its end: a start of 100 and an end
    // of 500 give 100 and 400.
    m_currentEffect->SetFog(
        m_fogEnabled,
        Vector4(s.GetFogStart(), s.GetFogEnd() - s.GetFogStart(), s.GetFogDensity(), 1.0f),
        Vector4(c.r, c.g, c.b, c.a));
}

void EffectLibrary::ApplyFogFixedFunction()
{
    IRenderDevice* d = EngineGlobals::GetRenderDevice();
    if (!d)
        return;
    const IEffectSceneSource& s = *m_scene;
    const bool on = s.IsFogEnabled();
    // When fog is off, the remaining fog states are left untouched.
    d->SetRenderState(RenderState::FogEnable, on ? 1 : 0);
    if (!on)
        return;
    const ColorValue c = s.GetFogColor();
    d->SetRenderState(RenderState::FogColor, MakeRenderColor(ColourByte(c.a), ColourByte(c.r),
                                                             ColourByte(c.g), ColourByte(c.b)));
    // Selects linear fog computed per vertex, with table fog and range-based distance both off.
    d->SetRenderState(RenderState::FogTableMode, FOG_NONE);
    d->SetRenderState(RenderState::FogVertexMode, FOG_LINEAR);
    d->SetRenderState(RenderState::RangeFogEnable, 0);
    // Render states take 32-bit integers, so the floats are passed as their bit patterns, not
    // converted to whole numbers.
    d->SetRenderState(RenderState::FogStart, FloatToStateBits(s.GetFogStart()));
    d->SetRenderState(RenderState::FogEnd, FloatToStateBits(s.GetFogEnd()));
}

// With local lighting on, the scene fills m_selectedLights and ApplySelectedLights passes them on.
// With it off, the list is emptied and the lights are switched off in the current effect or,
// without one, on the device.
void EffectLibrary::ApplyLocalLighting(const Vector3& centre, float radius)
{
    if (m_localLighting)
    {
        m_scene->SelectLocalLights(centre, radius, m_maxLocalLights, m_selectedLights);
        ApplySelectedLights();
        return;
    }
    m_selectedLights.clear();
    if (m_currentEffect)
        m_currentEffect->SetLocalLights(nullptr, 0);
    else if (IRenderDevice* d = EngineGlobals::GetRenderDevice())
        for (uint32_t i = 1; i <= 4; ++i)
            d->LightEnable(i, false);
}

void EffectLibrary::ApplySelectedLights()
{
    // Caps whatever number the scene returned at the four lights handled below.
    const int count = std::min<int>(static_cast<int>(m_selectedLights.size()), 4);
    if (m_currentEffect)
    {
        m_currentEffect->SetLocalLights(m_selectedLights.data(), count);
        return;
    }
    IRenderDevice* d = EngineGlobals::GetRenderDevice();
    if (!d)
        return;
    // Device lights 1 to 4 take list entries 0 to 3; light 0 is not touched. With two lights
    // selected, 1 and 2 are set and enabled while 3 and 4 are disabled, so none remains lit from
    // an earlier object.
    for (int i = 1; i <= 4; ++i)
    {
        if (i - 1 < count)
        {
            d->SetLight(static_cast<uint32_t>(i), m_selectedLights[static_cast<size_t>(i - 1)]);
            d->LightEnable(static_cast<uint32_t>(i), true);
        }
        else
            d->LightEnable(static_cast<uint32_t>(i), false);
    }
}

void EffectLibrary::ApplyMaterial(const MaterialDesc& material, bool useSceneAmbient)
{
    if (m_currentEffect)
    {
        m_currentEffect->ApplyMaterial(material, useSceneAmbient);
        return;
    }
    IRenderDevice* d = EngineGlobals::GetRenderDevice();
    if (!d)
        return;
    // A copy, since the scene colours may replace some of its members and the caller's material
    // must stay unchanged.
    MaterialDesc m = material;
    if (useSceneAmbient)
    {
        // The sun gives the diffuse and ambient colours; the rest is cleared.
        m.diffuse = m_scene->GetSunColor();
        m.ambient = m_scene->GetSunAmbient();
        m.specular = m.emissive = ColorValue();
    }
    d->SetMaterial(m);
}

// Copies the tops of the chosen matrix stacks to the device. Later changes to a stack do not reach
// the device until this is called again.
void EffectLibrary::UpdateD3DPipelineTransform(bool world, bool view, bool projection)
{
    IRenderDevice* d = EngineGlobals::GetRenderDevice();
    if (!d)
        return;
    if (world)
        d->SetTransform(TransformKind::World,
                        ToRender(EngineGlobals::GetWorldMatrixStack()->Top()));
    if (view)
        d->SetTransform(TransformKind::View, ToRender(EngineGlobals::GetViewMatrixStack()->Top()));
    if (projection)
        d->SetTransform(TransformKind::Projection,
                        ToRender(EngineGlobals::GetProjectionMatrixStack()->Top()));
}

// ---- Clip planes, culling, blending ----

void EffectLibrary::SetClipPlane(int index, const float plane[4], bool renderSpace)
{
    if (index < 0 || index > 2 || !plane)
        return;
    // Each plane index has one copy per space and a call updates only one of them, so a caller
    // that needs both must call twice.
    std::copy(plane, plane + 4, renderSpace ? m_renderPlanes[index] : m_worldPlanes[index]);
    m_clipPlaneState = 0; // applied again at the next BeginEffect
}

void EffectLibrary::EnableClipPlane(bool enable)
{
    m_clipPlanesEnabled = enable;
    m_clipPlaneState = 0;
    // The state is a bit mask of planes; enabling sets the bit of plane 0 only.
    if (IRenderDevice* d = EngineGlobals::GetRenderDevice())
        d->SetRenderState(RenderState::ClipPlaneEnable, enable ? uint32_t(CLIPPLANE0) : 0u);
}

void EffectLibrary::SetCullingMode(bool on)
{
    // While locked, calls in either direction are ignored and the device keeps its present cull
    // mode.
    if (m_cullingLocked)
        return;
    if (IRenderDevice* d = EngineGlobals::GetRenderDevice())
        d->SetRenderState(RenderState::CullMode, on ? m_scene->GetCullMode() : CULL_NONE);
}

void EffectLibrary::ApplySceneCull()
{
    // Goes through SetCullingMode so that the lock is respected here too.
    SetCullingMode(true);
}

void EffectLibrary::EnableAlphaBlending(bool enable)
{
    if (IRenderDevice* d = EngineGlobals::GetRenderDevice())
        d->SetRenderState(RenderState::AlphaBlendEnable, enable ? 1 : 0);
}

IEffectShadowMap* EffectLibrary::GetShadowMap()
{
    return m_scene->GetShadowMap();
}

} // namespace VornEngine
