/*
 * Builds the shader programs of an effect file, feeds them parameter values and puts their passes
 * on the render device. InitDeviceObjects parses the text, links a program per pass, notes where
 * each parameter lives in those programs and writes the defaults. Setters then go from a fixed
 * slot through the parameter table to an index, and from there to each program that has the
 * constant. Drawing runs Begin, BeginPass, EndPass, End; BeginPass saves the states it changes and
 * EndPass puts them back. In shared mode these four leave program and states alone unless forced.
 * A null m_impl means no effect is built, and the setters then do nothing.
 */
#include "core/effects/EffectFile.h"

#include "core/assets/TextureEntity.h"
#include "core/effects/EffectLibrary.h"
#include "core/effects/EffectParameterTable.h"
#include "core/effects/EffectSource.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "platform/log/OutputLog.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{

// What exists only for a built effect. InitDeviceObjects fills one locally and hands it to m_impl
// once the build has succeeded.
struct CEffectFile::Impl
{
    // One linked program with the states it needs. Entry i of saved is the device's value from
    // before states[i] was applied, and holds meaning only while the pass is active.
    struct Pass
    {
        RefPtr<IRenderShaderProgram> program;
        std::vector<EffectStateDecl> states;
        std::vector<uint32_t> saved;
    };
    // A place to write a parameter: one program and the constant's index in it. The pointer is
    // borrowed from the RefPtr in Pass, so targets must not outlive techniques.
    struct Target
    {
        IRenderShaderProgram* program;
        int32_t index;
    };
    // The same parameter may sit at a different index in each program. With no targets, as for a
    // texture or a constant that no program has, setting it does nothing.
    struct Parameter
    {
        std::vector<Target> targets;
    };

    // Kept after the build because setters still look up parameter types and names in it.
    EffectSource source;
    std::vector<std::vector<Pass>> techniques; // beside m_techniques
    std::vector<Parameter> parameters;
    EffectParameterTable table;
    IRenderDevice* device = nullptr;
    // -1 while no pass is open.
    int activePass = -1;
    // Fixed by Begin or BeginPass, so a technique selected in the middle of drawing does not
    // change which pass EndPass restores. -1 after End.
    int activeTechnique = -1;

    // Struct parameters are arrays of float vectors in the shaders.
    bool IsFloat(int parameter) const
    {
        const EffectParameterType type = source.parameters[static_cast<size_t>(parameter)].type;
        return type == EffectParameterType::Float || type == EffectParameterType::Struct;
    }
};

CEffectFile::CEffectFile(const AssetKey& key) : AssetEntity(key) {}

CEffectFile::~CEffectFile() = default;

// Names must match exactly, case included. Any other name counts as plain, and an effect needs at
// least one plain technique to load.
int CEffectFile::CategoryOfName(const std::string& name)
{
    if (name == "GenShadowMap")
        return CATEGORY_GEN_SHADOW_MAP;
    if (name == "Vegetation")
        return CATEGORY_VEGETATION;
    if (name == "Character")
        return CATEGORY_CHARACTER;
    if (name == "DetailCharacter")
        return CATEGORY_DETAIL_CHARACTER;
    return CATEGORY_PLAIN;
}

void CEffectFile::Release_()
{
    if (m_impl && m_impl->device && m_impl->activeTechnique >= 0)
    {
        // Never leave a released program on the device.
        IRenderShaderProgram* current = m_impl->device->GetShaderProgram();
        for (const auto& t : m_impl->techniques)
            for (const auto& p : t)
                if (p.program.Get() == current)
                    m_impl->device->SetShaderProgram(nullptr);
    }
    // Drops the passes' references to their programs, so it has to come after the device has been
    // cleared.
    m_impl.reset();
    m_techniques.clear();
    // An index into the old list could lie outside the next one.
    m_current = 0;
    m_begun = false;
}

RenderResult CEffectFile::InitDeviceObjects()
{
    // A repeated call reports the earlier outcome without building again, also after a failure.
    // DeleteDeviceObjects clears the loaded flag and so allows a new attempt.
    if (IsLoaded())
        return HasEffect() ? RENDER_OK : RENDER_FAIL;
    Release_();
    SetLoaded(true);
    // Stays false through every early return below; only the last step sets it.
    SetValid(false);
    const char* name = m_fileName.c_str();
    CVornFile file;
    if (m_fileName.empty() || !file.OpenFile(name))
    {
        OutputLog("ERROR: shader file %s not found\n", name);
        return RENDER_FAIL;
    }
    // Held locally until everything has succeeded, so a failed build leaves m_impl null.
    auto impl = std::make_unique<Impl>();
    impl->device = EngineGlobals::GetRenderDevice();
    std::string error;
    const std::string text(file.getBuffer(), file.getSize());
    if (!impl->device)
    {
        OutputLog("failed loading effect file\n");
        return RENDER_FAIL;
    }
    // Lets the parser pull in other files; false tells it that one could not be opened.
    const auto include = [](const std::string& file, std::string& out)
    {
        CVornFile f;
        if (!f.OpenFile(file.c_str()))
            return false;
        out.assign(f.getBuffer(), f.getSize());
        return true;
    };
    if (!ParseEffectSource(text, impl->source, error, include))
    {
        OutputLog("ERROR: effect file %s: %s\n", name, error.c_str());
        return RENDER_FAIL;
    }

    // Build every pass; a technique is valid when all of its passes link.
    for (const EffectTechniqueDecl& t : impl->source.techniques)
    {
        std::vector<Impl::Pass> passes;
        bool valid = true;
        for (const EffectPassDecl& p : t.passes)
        {
            const std::string vs = BuildEffectProgram(impl->source, p.vertex);
            const std::string fs = BuildEffectProgram(impl->source, p.fragment);
            Impl::Pass pass;
            std::string log;
            if (RenderFailed(
                    impl->device->CreateShaderProgram(vs.c_str(), fs.c_str(), pass.program, &log)))
            {
                OutputLog("ERROR: effect file %s, technique %s, pass %s (line %d) does not "
                          "build:\n%s\n",
                          name, t.name.c_str(), p.name.c_str(), p.line,
                          log.empty() ? "no driver log" : log.c_str());
                // One failing pass drops its whole technique, but the remaining techniques are
                // still tried.
                valid = false;
                break;
            }
            pass.states = p.states;
            // Sized once here, so BeginPass can store by index without allocating.
            pass.saved.resize(p.states.size());
            passes.push_back(std::move(pass));
        }
        if (!valid)
            continue;
        TechniqueDesc desc;
        desc.name = t.name;
        desc.passes = static_cast<int>(passes.size());
        desc.category = CategoryOfName(t.name);
        // Both lists grow together and only for valid techniques, so one index serves both: if the
        // second of three fails, the third becomes index 1 in each.
        m_techniques.push_back(desc);
        impl->techniques.push_back(std::move(passes));
    }
    // The other categories are for special uses, so an effect offering only those, such as just
    // "GenShadowMap", is refused.
    const bool plain =
        std::any_of(m_techniques.begin(), m_techniques.end(),
                    [](const TechniqueDesc& d) { return d.category == CATEGORY_PLAIN; });
    if (!plain)
    {
        OutputLog("ERROR: effect file: %s not supported by your GPU.\n", name);
        // Filled during the loop above; without an Impl beside it the list must be empty again.
        m_techniques.clear();
        return RENDER_FAIL;
    }

    // The parameter table and where each parameter lives in the programs.
    impl->table.Fill(impl->source.parameters);
    // Runs parallel to source.parameters, so an index from the table fits both.
    impl->parameters.resize(impl->source.parameters.size());
    for (size_t i = 0; i < impl->source.parameters.size(); ++i)
    {
        const EffectParameterDecl& decl = impl->source.parameters[i];
        // Textures are bound to a device stage instead of being written as a program constant.
        if (decl.IsTexture())
            continue;
        for (auto& t : impl->techniques)
            for (auto& p : t)
            {
                const int32_t index = p.program->GetConstantIndex(decl.name.c_str());
                // A negative index means this program lacks the constant. A parameter found in
                // three of four passes ends up with three targets.
                if (index >= 0)
                    impl->parameters[i].targets.push_back({p.program.Get(), index});
            }
    }
    // Must come before the defaults, because SetValues returns at once while m_impl is null.
    m_impl = std::move(impl);
    for (size_t i = 0; i < m_impl->source.parameters.size(); ++i)
    {
        const EffectParameterDecl& decl = m_impl->source.parameters[i];
        if (!decl.defaults.empty())
            SetValues(static_cast<int>(i), decl.defaults.data(),
                      static_cast<uint32_t>(decl.defaults.size()));
    }
    m_current = 0;
    SetValid(true);
    return RENDER_OK;
}

RenderResult CEffectFile::RestoreDeviceObjects()
{
    // Programs are kept across a reset; an effect that was never built stays unloaded.
    if (m_impl)
        SetLoaded(true);
    m_begun = false;
    return RENDER_OK;
}

RenderResult CEffectFile::InvalidateDeviceObjects()
{
    // Forgets the open pass without restoring its states, so a later EndPass does not write values
    // saved before the reset.
    if (m_impl)
        m_impl->activePass = -1;
    m_begun = false;
    return RENDER_OK;
}

RenderResult CEffectFile::DeleteDeviceObjects()
{
    Release_();
    // With the flag cleared, the next InitDeviceObjects builds from the file again.
    SetLoaded(false);
    return RENDER_OK;
}

// ---- Techniques ----

bool CEffectFile::SetTechniqueByIndex(int index)
{
    if (index == m_current && HasEffect())
        return true;
    if (index < 0 || index >= GetTechniqueCount())
        return false;
    // Takes effect at the next Begin; a technique already begun stays active until End.
    m_current = index;
    return true;
}

// Keeps the current technique if it already has the category, even when an earlier one has it too;
// otherwise takes the first in file order. On false the selection is unchanged.
bool CEffectFile::SelectTechniqueByCategory(int category)
{
    if (!HasEffect())
        return false;
    if (m_techniques[static_cast<size_t>(m_current)].category == category)
        return true;
    for (int i = 0; i < GetTechniqueCount(); ++i)
        if (m_techniques[static_cast<size_t>(i)].category == category)
            return SetTechniqueByIndex(i);
    return false;
}

CEffectFile::TechniqueDesc CEffectFile::GetCurrentTechniqueDesc() const
{
    return HasEffect() ? m_techniques[static_cast<size_t>(m_current)] : TechniqueDesc();
}

// Zero without an effect, so a loop over the passes simply does not run.
int CEffectFile::GetNumPasses() const
{
    return HasEffect() ? m_techniques[static_cast<size_t>(m_current)].passes : 0;
}

// ---- Drawing ----

bool CEffectFile::Begin(bool applyCameraAndScene, uint32_t flags, bool force)
{
    (void)flags;
    if (!m_impl)
        return false;
    // Done before the shared-mode return, so an object drawn under a shared pass still gets its
    // own matrices.
    if (applyCameraAndScene)
    {
        ApplySceneParameters();
        ApplyCameraMatrices();
    }
    if (m_sharedMode && !force)
        return true;
    m_begun = true;
    m_impl->activeTechnique = m_current;
    return true;
}

bool CEffectFile::BeginPass(int pass, bool force)
{
    if (!m_impl)
        return false;
    if (m_sharedMode && !force)
        return true;
    // Without a Begin the currently selected technique is used.
    const int technique = m_impl->activeTechnique >= 0 ? m_impl->activeTechnique : m_current;
    auto& passes = m_impl->techniques[static_cast<size_t>(technique)];
    if (pass < 0 || static_cast<size_t>(pass) >= passes.size())
        return false;
    // The open pass has to be undone first; otherwise the values saved below would be its states
    // and not the device's own.
    if (m_impl->activePass >= 0)
        EndPass(true);
    Impl::Pass& p = passes[static_cast<size_t>(pass)];
    IRenderDevice* d = m_impl->device;
    // Spares the device a change when the program is already set.
    if (d->GetShaderProgram() != p.program.Get())
        d->SetShaderProgram(p.program.Get());
    // Each state is read just before it is written. With the device at 0 and a state listed as 1
    // and then 2, saved holds 0 and 1; going backwards, EndPass writes 1 and then 0.
    for (size_t i = 0; i < p.states.size(); ++i)
    {
        const EffectStateDecl& s = p.states[i];
        if (s.sampler)
        {
            p.saved[i] = d->GetSamplerState(s.stage, static_cast<SamplerState>(s.state));
            d->SetSamplerState(s.stage, static_cast<SamplerState>(s.state), s.value);
        }
        else
        {
            p.saved[i] = d->GetRenderState(static_cast<RenderState>(s.state));
            d->SetRenderState(static_cast<RenderState>(s.state), s.value);
        }
    }
    m_impl->activeTechnique = technique;
    m_impl->activePass = pass;
    return true;
}

// Restores states only. The program stays on the device for a following pass, and End takes it
// off.
void CEffectFile::EndPass(bool force)
{
    if (!m_impl || m_impl->activePass < 0 || !(force || !m_sharedMode))
        return;
    Impl::Pass& p = m_impl->techniques[static_cast<size_t>(m_impl->activeTechnique)]
                                      [static_cast<size_t>(m_impl->activePass)];
    IRenderDevice* d = m_impl->device;
    // Put back in reverse order so that a state named twice ends as it was.
    for (size_t i = p.states.size(); i-- > 0;)
    {
        const EffectStateDecl& s = p.states[i];
        if (s.sampler)
            d->SetSamplerState(s.stage, static_cast<SamplerState>(s.state), p.saved[i]);
        else
            d->SetRenderState(static_cast<RenderState>(s.state), p.saved[i]);
    }
    m_impl->activePass = -1;
}

void CEffectFile::End(bool force)
{
    // m_begun is set only by a Begin that was not skipped, so an unforced Begin in shared mode is
    // not matched by a forced End.
    if (!m_impl || (m_sharedMode && !force) || !m_begun)
        return;
    // Closes a pass the caller left open; does nothing when none is.
    EndPass(true);
    if (m_impl->device->GetShaderProgram())
        m_impl->device->SetShaderProgram(nullptr);
    m_impl->activeTechnique = -1;
    m_begun = false;
}

// ---- Parameters ----

void CEffectFile::SetValues(int parameter, const float* values, uint32_t count)
{
    // Table slots hold a negative index for parameters the file does not declare, so callers can
    // pass a slot's content on unchecked.
    if (!m_impl || parameter < 0)
        return;
    if (!m_impl->IsFloat(parameter))
    {
        // An integer or bool parameter gets truncated values, 2.7 becoming 2. At most 64 are
        // converted and the rest are dropped.
        int32_t ints[64];
        const uint32_t n = std::min<uint32_t>(count, 64);
        for (uint32_t i = 0; i < n; ++i)
            ints[i] = static_cast<int32_t>(values[i]);
        SetInts(parameter, ints, n);
        return;
    }
    for (const Impl::Target& t : m_impl->parameters[static_cast<size_t>(parameter)].targets)
        t.program->SetFloats(t.index, values, count);
}

// The counterpart of SetValues. Each hands over to the other when the declared type differs, and
// since both ask IsFloat, a value is passed across at most once.
void CEffectFile::SetInts(int parameter, const int32_t* values, uint32_t count)
{
    if (!m_impl || parameter < 0)
        return;
    if (m_impl->IsFloat(parameter))
    {
        float floats[64];
        const uint32_t n = std::min<uint32_t>(count, 64);
        for (uint32_t i = 0; i < n; ++i)
            floats[i] = static_cast<float>(values[i]);
        SetValues(parameter, floats, n);
        return;
    }
    for (const Impl::Target& t : m_impl->parameters[static_cast<size_t>(parameter)].targets)
        t.program->SetInts(t.index, values, count);
}

// Reads data as 4-byte values of the declared type without converting: 16 bytes are four floats or
// four integers. A float 1.0f sent to an int parameter would arrive as 1065353216, so use
// SetNamedScalar where the declared type may vary.
void CEffectFile::SetParameter(int namedSlot, const void* data, uint32_t bytes)
{
    if (!m_impl || namedSlot < 0 || namedSlot >= NAMED_SLOT_COUNT || !data)
        return;
    const int parameter = m_impl->table.named[namedSlot];
    if (parameter < 0)
        return;
    const uint32_t count = bytes / 4;
    if (m_impl->IsFloat(parameter))
        SetValues(parameter, static_cast<const float*>(data), count);
    else
        SetInts(parameter, static_cast<const int32_t*>(data), count);
}

void CEffectFile::SetMatrixParameter(int matrixSlot, const Matrix4& value)
{
    if (m_impl && matrixSlot >= 0 && matrixSlot < MATRIX_SLOT_COUNT)
        SetValues(m_impl->table.matrices[matrixSlot], value.Data(), 16);
}

// Goes through SetInts, so a switch declared as a float gets 1.0 or 0.0.
void CEffectFile::SetBoolean(int slot, bool value)
{
    if (!m_impl || slot < 0 || slot >= kBooleanSlots)
        return;
    const int32_t v = value ? 1 : 0;
    SetInts(m_impl->table.booleans[slot], &v, 1);
}

// The stage is both the table slot and the device stage. A stage the effect does not declare is
// left alone, keeping whatever is bound there.
void CEffectFile::SetD3DTexture(int stage, IRenderBaseTexture* texture)
{
    if (m_impl && stage >= 0 && stage < kTextureSlots && m_impl->table.textures[stage] >= 0)
        m_impl->device->SetTexture(static_cast<uint32_t>(stage), texture);
}

// A null entity clears the stage.
void CEffectFile::SetTexture(int stage, TextureEntity* texture)
{
    if (m_impl && stage >= 0 && stage < kTextureSlots && m_impl->table.textures[stage] >= 0)
        SetD3DTexture(stage, texture ? texture->GetTexture() : nullptr);
}

void CEffectFile::SetNamedScalar(int namedSlot, float value)
{
    // Converted to the declared type: a switch may be a bool, an int or a float.
    if (m_impl && namedSlot >= 0 && namedSlot < NAMED_SLOT_COUNT)
        SetValues(m_impl->table.named[namedSlot], &value, 1);
}

void CEffectFile::EnableSunLight(bool enable)
{
    SetNamedScalar(k_sunlightenable, enable ? 1.0f : 0.0f);
}

void CEffectFile::EnableAlphaBlending(bool enable)
{
    SetNamedScalar(k_alphablending, enable ? 1.0f : 0.0f);
}

void CEffectFile::EnableAlphaTesting(bool enable)
{
    SetNamedScalar(k_alphatesting, enable ? 1.0f : 0.0f);
    // While the library reports no shader in use, the device's own alpha test is switched as well.
    // An effect without a library sets only its parameter.
    if (m_library && !m_library->IsShaderInUse())
        if (IRenderDevice* d = EngineGlobals::GetRenderDevice())
            d->SetRenderState(RenderState::AlphaTestEnable, enable ? 1 : 0);
}

void CEffectFile::SetShadowMapSize(int size)
{
    SetNamedScalar(k_shadowmapsize, static_cast<float>(size));
}

void CEffectFile::SetFog(bool enable, const Vector4& parameters, const Vector4& colour)
{
    SetNamedScalar(k_fogenable, enable ? 1.0f : 0.0f);
    // Switching fog off leaves the last parameters and colour in the programs.
    if (enable)
    {
        SetParameter(k_fogparameters, &parameters, 16);
        SetParameter(k_fogColor, &colour, 16);
    }
}

void CEffectFile::ApplyMaterial(const MaterialDesc& m, bool useSceneAmbient)
{
    if (!m_impl)
        return;
    ColorValue ambient = m.ambient;
    // Only red is compared, so an ambient of (0, 0.5, 0) also gives way to the scene's. Without a
    // library the material's own ambient is used.
    if (useSceneAmbient && m.ambient.r < 0.01f && m_library)
        ambient = m_library->GetSceneSource().GetMaterial().ambient;
    SetParameter(k_materialambient, &ambient, 16);
    SetParameter(k_materialdiffuse, &m.diffuse, 16);
    SetParameter(k_materialspecular, &m.specular, 16);
    SetParameter(k_materialemissive, &m.emissive, 16);
}

void CEffectFile::SetLocalLights(const LightDesc* lights, int count)
{
    if (!m_impl)
        return;
    // A negative count becomes 0 and anything above kMaxLocalLights is cut to it, which keeps the
    // arrays below in bounds.
    count = std::max(0, std::min(count, kMaxLocalLights));
    SetNamedScalar(k_locallightnum, static_cast<float>(count));
    // The count has already been written, so zero lights turns them off without touching the old
    // arrays.
    if (!lights || count == 0)
        return;
    // One four-float row per light: the range travels in the fourth position value, and the fourth
    // attenuation value is a constant 1.
    float positions[kMaxLocalLights][4], colours[kMaxLocalLights][4], params[kMaxLocalLights][4];
    for (int i = 0; i < count; ++i)
    {
        const LightDesc& l = lights[i];
        const float p[4] = {l.position.x, l.position.y, l.position.z, l.range};
        const float c[4] = {l.diffuse.r, l.diffuse.g, l.diffuse.b, l.diffuse.a};
        const float a[4] = {l.attenuation0, l.attenuation1, l.attenuation2, 1.0f};
        std::memcpy(positions[i], p, sizeof p);
        std::memcpy(colours[i], c, sizeof c);
        std::memcpy(params[i], a, sizeof a);
    }
    // Rows lie one after another, so only the used front part is sent: three lights are 48 bytes,
    // or 12 floats.
    const uint32_t bytes = static_cast<uint32_t>(count) * 16;
    SetParameter(k_LightPositions, positions, bytes);
    SetParameter(k_LightColors, colours, bytes);
    SetParameter(k_LightParams, params, bytes);
}

// 0 or less switches both off, 1 sets receiver and hardware shadow, and 2 or more sets the
// receiver alone.
void CEffectFile::EnableShadowmap(int method)
{
    SetBoolean(kBoolShadowReceiver, method > 0);
    SetBoolean(kBoolHardwareShadow, method == 1);
}

void CEffectFile::EnableReflectionMapping(bool enable)
{
    // Without the switch in the file, stage 1 is not touched, since the effect may use it for
    // another texture.
    if (!m_impl || m_impl->table.booleans[kBoolReflection] < 0)
        return;
    SetBoolean(kBoolReflection, enable);
    if (!m_library || !m_library->AreReflectionsEnabled())
        return;
    if (enable)
        SetD3DTexture(1, m_library->GetSceneSource().GetReflectionTexture());
    else
        SetD3DTexture(1, nullptr);
}

void CEffectFile::EnableEnvironmentMapping(bool enable)
{
    SetBoolean(kBoolEnvironment, enable);
}

// While reflections are off in the library, the factor keeps its last value.
void CEffectFile::SetReflectFactor(float factor)
{
    if (m_library && m_library->AreReflectionsEnabled())
        SetNamedScalar(k_reflectfactor, factor);
}

// Reads the tops of the three matrix stacks, so they must be set before Begin or this call.
// Inverse and products are worked out only when the file declares a parameter for them.
void CEffectFile::ApplyCameraMatrices()
{
    if (!m_impl)
        return;
    const int* m = m_impl->table.matrices;
    const Matrix4& W = EngineGlobals::GetWorldMatrixStack()->Top();
    const Matrix4& V = EngineGlobals::GetViewMatrixStack()->Top();
    const Matrix4& P = EngineGlobals::GetProjectionMatrixStack()->Top();
    SetMatrixParameter(k_world, W);
    if (m[k_worldinverse] >= 0)
    {
        Matrix4 inverse = Matrix4::Identity();
        Matrix4::Inverse(W, inverse);
        SetMatrixParameter(k_worldinverse, inverse);
    }
    if (m[k_worldview] >= 0)
        SetMatrixParameter(k_worldview, W * V);
    // V * P serves both parameters; SetMatrixParameter ignores the one that is not declared.
    if (m[k_viewprojection] >= 0 || m[k_worldviewprojection] >= 0)
    {
        const Matrix4 viewProjection = V * P;
        SetMatrixParameter(k_viewprojection, viewProjection);
        SetMatrixParameter(k_worldviewprojection, W * viewProjection);
    }
    SetMatrixParameter(k_view, V);
    SetMatrixParameter(k_projection, P);
    // What follows comes from the library's scene; without a library only the stack matrices are
    // set.
    if (!m_library)
        return;
    IEffectSceneSource& scene = m_library->GetSceneSource();
    // With no shadow map in use the parameter keeps its last matrix.
    if (m[k_texworldviewproj] >= 0 && m_library->IsShadowMapUsed())
        if (IEffectShadowMap* shadow = scene.GetShadowMap())
            SetMatrixParameter(k_texworldviewproj, W * shadow->GetTextureMatrix());
    // The fourth value is 1 for a position and 0 for the direction below.
    const Vector4 eye(scene.GetEyePosition(), 1.0f);
    SetParameter(k_worldcamerapos, &eye, 16);
    const Vector4 view(scene.GetViewVector(), 0.0f);
    SetParameter(k_worldviewvector, &view, 16);
}

void CEffectFile::ApplySceneParameters()
{
    if (!m_impl || !m_library)
        return;
    IEffectSceneSource& scene = m_library->GetSceneSource();
    // The block is fetched only when the file declares it, and an empty one leaves the old values.
    // Each Vector4 counts as 16 bytes.
    if (m_impl->table.named[k_AtmosphericLightingParams] >= 0)
    {
        const std::vector<Vector4> block = scene.GetAtmosphericParameters();
        if (!block.empty())
            SetParameter(k_AtmosphericLightingParams, block.data(),
                         static_cast<uint32_t>(block.size() * 16));
    }
    const ColorValue colour = scene.GetSunColor();
    SetParameter(k_suncolor, &colour, 16);
    const Vector3 d = scene.GetSunDirection();
    // Turned round to point towards the sun: light falling along (0, -1, 0) gives (0, 1, 0, 1).
    const Vector4 toSun(-d.x, -d.y, -d.z, 1.0f);
    SetParameter(k_sunvector, &toSun, 16);
    const ColorValue ambient = scene.GetSunAmbient();
    SetParameter(k_ambientlight, &ambient, 16);
}

// Compares the name with each declared parameter on every call, so it also reaches those without a
// fixed slot, at a higher cost than the slot setters. An unknown name does nothing; values must
// hold count floats.
void CEffectFile::SetByName(const char* name, const float* values, uint32_t count)
{
    if (!m_impl || !name || !values)
        return;
    for (size_t i = 0; i < m_impl->source.parameters.size(); ++i)
        if (m_impl->source.parameters[i].name == name)
            SetValues(static_cast<int>(i), values, count);
}

void CEffectFile::SetMatrixByName(const char* name, const RenderMatrix& value)
{
    SetByName(name, value.Data(), 16);
}

void CEffectFile::SetVectorByName(const char* name, const float value[4])
{
    SetByName(name, value, 4);
}

// This and the queries below answer false for a slot out of range or before the effect is built,
// so they can be asked at any time.
bool CEffectFile::HasNamedParameter(int slot) const
{
    return m_impl && slot >= 0 && slot < NAMED_SLOT_COUNT && m_impl->table.named[slot] >= 0;
}

bool CEffectFile::HasMatrixParameter(int slot) const
{
    return m_impl && slot >= 0 && slot < MATRIX_SLOT_COUNT && m_impl->table.matrices[slot] >= 0;
}

bool CEffectFile::HasBooleanParameter(int slot) const
{
    return m_impl && slot >= 0 && slot < kBooleanSlots && m_impl->table.booleans[slot] >= 0;
}

bool CEffectFile::HasTextureParameter(int stage) const
{
    return m_impl && stage >= 0 && stage < kTextureSlots && m_impl->table.textures[stage] >= 0;
}

bool CEffectFile::HasTextureMatrixParameter(int slot) const
{
    return m_impl && slot >= 0 && slot < kTextureSlots && m_impl->table.textureMatrices[slot] >= 0;
}

} // namespace VornEngine
