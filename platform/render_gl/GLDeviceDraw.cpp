// States, vertex input and draws of the GL device: every setter only records the state and
// marks what it changes; a draw brings GL up to date where something moved.
#include "platform/render_gl/GLDevice.h"

#include "platform/log/OutputLog.h"
#include "platform/render/RenderStateTable.h"
#include "platform/render_gl/GLConventions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VornEngine
{

namespace
{
using M = RenderMatrix;

// Transforms here act on row vectors, so the left operand is applied first: Multiply(world, view)
// takes a point to world space and then to camera space.
M Multiply(const M& a, const M& b)
{
    M r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

// Inverse transpose of the upper 3 x 3, row-major: what normals are multiplied by.
void NormalMatrix(const M& m, float out[9])
{
    const float a = m.m[0][0], b = m.m[0][1], c = m.m[0][2];
    const float d = m.m[1][0], e = m.m[1][1], f = m.m[1][2];
    const float g = m.m[2][0], h = m.m[2][1], i = m.m[2][2];
    // The cofactors of the first row serve twice: they give the determinant by expansion along
    // that row and are also the first row of the result.
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    // A flattened matrix has no inverse. With a factor of 0 its normals become zero instead of
    // infinite. A uniform scale of 1e-7 lands here too, since its determinant is 1e-21.
    const float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // Cofactor matrix over the determinant is the inverse transpose.
    const float cof[9] = {A,
                          B,
                          C,
                          -(b * i - c * h),
                          a * i - c * g,
                          -(a * h - b * g),
                          b * f - c * e,
                          -(a * f - c * d),
                          a * e - b * d};
    // For a scale of 2 along x the determinant is 2 and the diagonal cofactors are 1, 2, 2, so the
    // diagonal becomes 0.5, 1, 1. That keeps normals at right angles to the stretched surface,
    // though not at unit length.
    for (int k = 0; k < 9; ++k)
        out[k] = cof[k] * inv;
}

// Unpacks a 32-bit colour with alpha in the top byte into red, green, blue, alpha order. For
// example 0x80FF4000 becomes 1.0, 0.251, 0.0, 0.502.
void ColorVec(RenderColor c, float out[4])
{
    out[0] = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(c & 0xFF) / 255.0f;
    out[3] = static_cast<float>((c >> 24) & 0xFF) / 255.0f;
}

// Maps an element to the attribute slot of the fixed-function programs. A result of -1 tells
// BindVertexInput to leave the element out.
int AttributeLocation(const VertexElement& e)
{
    switch (e.usage)
    {
    case VertexElementUsage::Position:
    // Both position kinds share one slot; the pretransformed field of the key is what tells the
    // programs apart.
    case VertexElementUsage::PositionT:
        return e.usageIndex == 0 ? ATTR_POSITION : -1;
    // The usage index is not looked at here. If a layout has several such elements,
    // BindVertexInput keeps the first one and skips the rest, since the slot is already taken.
    case VertexElementUsage::BlendWeight:
        return ATTR_BLENDWEIGHT;
    case VertexElementUsage::Normal:
        return e.usageIndex == 0 ? ATTR_NORMAL : -1;
    case VertexElementUsage::Color:
        return e.usageIndex == 0 ? ATTR_COLOR0 : e.usageIndex == 1 ? ATTR_COLOR1 : -1;
    case VertexElementUsage::TexCoord:
        return e.usageIndex < kFixedTexCoords ? ATTR_TEXCOORD0 + e.usageIndex : -1;
    default:
        return -1;
    }
}

// The format arguments of glVertexAttribPointer. A size of 0 marks a type with no translation.
struct GLAttribFormat
{
    GLint size;
    GLenum type;
    GLboolean normalized;
};

GLAttribFormat AttribFormat(VertexElementType t)
{
    switch (t)
    {
    case VertexElementType::Float1:
        return {1, GL_FLOAT, GL_FALSE};
    case VertexElementType::Float2:
        return {2, GL_FLOAT, GL_FALSE};
    case VertexElementType::Float3:
        return {3, GL_FLOAT, GL_FALSE};
    case VertexElementType::Float4:
        return {4, GL_FLOAT, GL_FALSE};
    // GL takes GL_BGRA in place of a component count and swaps red and blue while fetching. It
    // allows this only for normalized data, hence GL_TRUE.
    case VertexElementType::Color: // packed ARGB: bytes B, G, R, A
        return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
    // Not normalized, so a byte of 255 reaches the shader as 255.0; the UByte4N case below
    // delivers 1.0 for the same byte.
    case VertexElementType::UByte4:
        return {4, GL_UNSIGNED_BYTE, GL_FALSE};
    case VertexElementType::UByte4N:
        return {4, GL_UNSIGNED_BYTE, GL_TRUE};
    case VertexElementType::Short2:
        return {2, GL_SHORT, GL_FALSE};
    case VertexElementType::Short4:
        return {4, GL_SHORT, GL_FALSE};
    case VertexElementType::Short2N:
        return {2, GL_SHORT, GL_TRUE};
    case VertexElementType::Short4N:
        return {4, GL_SHORT, GL_TRUE};
    case VertexElementType::Float16x2:
        return {2, GL_HALF_FLOAT, GL_FALSE};
    case VertexElementType::Float16x4:
        return {4, GL_HALF_FLOAT, GL_FALSE};
    // The zero size makes BindVertexInput skip the element instead of passing GL a type it cannot
    // read.
    default:
        return {0, 0, GL_FALSE};
    }
}

// Component count of a type for the program key. GL_BGRA is an enum value and not a count, so it
// has to become 4 before the cast to eight bits.
uint8_t Dimensions(VertexElementType t)
{
    const GLAttribFormat f = AttribFormat(t);
    return static_cast<uint8_t>(f.size == GL_BGRA ? 4 : f.size);
}

// Attribute locations the device enables and disables: the fixed family's and every one an
// effect program may use.
constexpr int kGLAttributeSlots = 16;

// Only the low four bits select the source. Masking off the rest lets a texture argument that
// carries modifier bits still count as a texture read.
bool UsesTexture(uint8_t arg)
{
    return (arg & 0x0F) == TA_TEXTURE;
}
} // namespace

// ---- State setters ----

RenderResult CGLDevice::SetRenderState(RenderState state, uint32_t value)
{
    if (!IsValidRenderState(state))
        return RENDER_INVALID_CALL;
    uint32_t& slot = m_state.renderStates[static_cast<uint32_t>(state)];
    // Setting the same value again raises no flag and no version, so redundant calls cost the next
    // draw nothing.
    if (slot == value)
        return RENDER_OK;
    slot = value;
    // Sorts the change by who reads it: a uniform group, the program key, or the output states. A
    // state handled in the wrong branch would be recorded but would not reach GL when it changes.
    switch (state)
    {
    case RenderState::FogColor:
    case RenderState::FogStart:
    case RenderState::FogEnd:
    case RenderState::FogDensity:
        Bump(UG_FOG);
        return RENDER_OK;
    case RenderState::TextureFactor:
        Bump(UG_FACTORS);
        return RENDER_OK;
    case RenderState::AlphaRef:
        Bump(UG_ALPHAREF);
        return RENDER_OK;
    // The scene's ambient colour and the material sources travel with the material, because
    // UploadUniforms sends them in the same group.
    case RenderState::Ambient:
    case RenderState::ColorVertex:
    case RenderState::DiffuseMaterialSource:
    case RenderState::SpecularMaterialSource:
    case RenderState::AmbientMaterialSource:
    case RenderState::EmissiveMaterialSource:
        Bump(UG_MATERIAL);
        return RENDER_OK;
    // These select a different program, so the key is examined again at the next fixed-function
    // draw. Effect draws read the alpha test and clip plane states directly from the record.
    case RenderState::Lighting:
    case RenderState::SpecularEnable:
    case RenderState::NormalizeNormals:
    case RenderState::LocalViewer:
    case RenderState::FogEnable:
    case RenderState::FogTableMode:
    case RenderState::FogVertexMode:
    case RenderState::RangeFogEnable:
    case RenderState::AlphaTestEnable:
    case RenderState::AlphaFunc:
    case RenderState::ClipPlaneEnable:
        m_keyDirty = true;
        return RENDER_OK;
    // Everything not named above is taken as an output state. A new state that feeds a uniform or
    // the key needs a case of its own, or its change will only cause ApplyOutputStates to run.
    default:
        m_outputDirty = true;
        return RENDER_OK;
    }
}

RenderResult CGLDevice::SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value)
{
    if (sampler >= MAX_TEXTURE_STAGES || !IsValidSamplerState(state))
        return RENDER_INVALID_CALL;
    uint32_t& slot = m_state.samplerStates[sampler][static_cast<uint32_t>(state)];
    if (slot != value)
    {
        slot = value;
        m_samplerDirty |= 1u << sampler;
        // The comparison decides whether the texture is bound on the shadow unit too.
        if (state == SamplerState::DepthCompare)
            m_textureDirty |= 1u << sampler;
    }
    return RENDER_OK;
}

RenderResult CGLDevice::SetTextureStageState(uint32_t stage, TextureStageState state,
                                             uint32_t value)
{
    if (stage >= MAX_TEXTURE_STAGES || !IsValidTextureStageState(state))
        return RENDER_INVALID_CALL;
    uint32_t& slot = m_state.stageStates[stage][static_cast<uint32_t>(state)];
    if (slot == value)
        return RENDER_OK;
    slot = value;
    // The constant colour is a uniform and leaves the program alone. Other stage states are
    // checked through the key; if UpdateKey arrives at an equal key, the program stays.
    if (state == TextureStageState::Constant)
        Bump(UG_FACTORS);
    else
        m_keyDirty = true;
    return RENDER_OK;
}

RenderResult CGLDevice::SetTexture(uint32_t stage, IRenderBaseTexture* texture)
{
    if (stage >= MAX_TEXTURE_STAGES)
        return RENDER_INVALID_CALL;
    IRenderBaseTexture* old = m_state.textures[stage].Get();
    if (old == texture)
        return RENDER_OK;
    // The kinds are read before the new texture is stored, because replacing the reference may
    // release the old one. ResourceKind::Device stands for an empty stage, as no texture has that
    // kind.
    const ResourceKind oldKind = old ? old->GetKind() : ResourceKind::Device;
    const ResourceKind newKind = texture ? texture->GetKind() : ResourceKind::Device;
    m_state.textures[stage] = RefPtr<IRenderBaseTexture>(texture);
    m_textureDirty |= 1u << stage;
    // The key records the kind of texture and not which one it is. Swapping one 2D texture for
    // another needs a new binding but no new program.
    if (oldKind != newKind)
        m_keyDirty = true;
    return RENDER_OK;
}

RenderResult CGLDevice::SetTransform(TransformKind kind, const RenderMatrix& matrix)
{
    RenderMatrix* slot = m_state.Transform(kind);
    // A null slot means that the record has no place for this kind of transform.
    if (!slot)
        return RENDER_INVALID_CALL;
    if (*slot == matrix)
        return RENDER_OK;
    *slot = matrix;
    // World and projection affect the matrices alone. Kinds other than world, view and projection
    // end in the last branch and count as texture matrices.
    if (kind == TransformKind::World || kind == TransformKind::Projection)
        Bump(UG_TRANSFORM);
    else if (kind == TransformKind::View)
    {
        Bump(UG_TRANSFORM);
        Bump(UG_LIGHTS); // lights are lit in camera space
    }
    else
        Bump(UG_TEXMATRIX);
    return RENDER_OK;
}

RenderResult CGLDevice::SetLight(uint32_t index, const LightDesc& light)
{
    if (index >= MAX_LIGHTS)
        return RENDER_INVALID_CALL;
    // Stored without comparing, so setting an identical light still causes an upload. The light
    // has no effect until LightEnable switches it on.
    m_state.lights[index] = light;
    Bump(UG_LIGHTS);
    return RENDER_OK;
}

RenderResult CGLDevice::LightEnable(uint32_t index, bool enable)
{
    if (index >= MAX_LIGHTS)
        return RENDER_INVALID_CALL;
    // Only a real change counts, because the light uniforms hold just the enabled lights and must
    // be packed again when that set changes.
    if (m_state.lightsEnabled[index] != enable)
    {
        m_state.lightsEnabled[index] = enable;
        Bump(UG_LIGHTS);
    }
    return RENDER_OK;
}

RenderResult CGLDevice::SetMaterial(const MaterialDesc& material)
{
    // The whole description is replaced and the group marked without a comparison.
    m_state.material = material;
    Bump(UG_MATERIAL);
    return RENDER_OK;
}

RenderResult CGLDevice::SetClipPlane(uint32_t index, const float plane[4])
{
    if (index >= MAX_CLIP_PLANES || !plane)
        return RENDER_INVALID_CALL;
    // The four floats are copied, so the caller's array need not outlive the call.
    std::copy(plane, plane + 4, m_state.clipPlanes[index].begin());
    // This serves the fixed-function programs; PrepareEffectDraw takes plane 0 from the record at
    // each draw.
    Bump(UG_CLIPPLANES);
    return RENDER_OK;
}

RenderResult CGLDevice::SetVertexLayout(IRenderVertexLayout* layout)
{
    if (m_state.layout.Get() == layout && (layout || m_state.vertexFormat == 0))
        return RENDER_OK;
    m_state.layout = RefPtr<IRenderVertexLayout>(layout);
    // Only a real layout displaces the format code. Passing null drops the layout and leaves the
    // code as it was.
    if (layout)
        m_state.vertexFormat = 0;
    // The elements decide both which inputs the program expects and where the attribute pointers
    // go, so the key and the input are marked together.
    m_keyDirty = m_inputDirty = true;
    return RENDER_OK;
}

RenderResult CGLDevice::SetVertexFormat(uint32_t code)
{
    if (m_state.vertexFormat == code && !m_state.layout)
        return RENDER_OK;
    // The code is expanded as a test before anything is stored, so a rejected code leaves the
    // state untouched. The list itself is dropped; CurrentElements expands the code again when
    // needed. Code 0 skips the test and means no format.
    std::vector<VertexElement> elements;
    if (code && !VertexElementsFromFormat(code, elements))
        return RENDER_INVALID_CALL;
    m_state.vertexFormat = code;
    // CurrentElements prefers a layout over a code, so a layout left here would hide the new
    // format.
    m_state.layout = nullptr;
    m_keyDirty = m_inputDirty = true;
    return RENDER_OK;
}

RenderResult CGLDevice::SetStreamSource(uint32_t stream, IRenderVertexBuffer* buffer,
                                        uint32_t offset, uint32_t stride)
{
    if (stream >= MAX_STREAMS)
        return RENDER_INVALID_CALL;
    StreamBinding& s = m_state.streams[stream];
    if (s.buffer.Get() == buffer && s.offset == offset && s.stride == stride)
        return RENDER_OK;
    s.buffer = RefPtr<IRenderVertexBuffer>(buffer);
    s.offset = offset;
    s.stride = stride;
    // The key is left alone, since it depends on the vertex elements and not on the buffers that
    // supply them.
    m_inputDirty = true;
    return RENDER_OK;
}

RenderResult CGLDevice::SetStreamSourceFreq(uint32_t stream, uint32_t setting)
{
    if (stream >= MAX_STREAMS)
        return RENDER_INVALID_CALL;
    if (m_state.streams[stream].frequency != setting)
    {
        m_state.streams[stream].frequency = setting;
        // The setting controls the attribute divisors, which are written together with the
        // pointers.
        m_inputDirty = true;
    }
    return RENDER_OK;
}

RenderResult CGLDevice::SetIndices(IRenderIndexBuffer* buffer)
{
    // No flag is needed: DrawIndexedPrimitive compares the buffer's name with m_boundIndices each
    // time.
    m_state.indices = RefPtr<IRenderIndexBuffer>(buffer);
    return RENDER_OK;
}

// ---- Bringing GL up to date ----

const std::vector<VertexElement>& CGLDevice::CurrentElements()
{
    if (m_state.layout)
        return m_state.layout->GetElements();
    // Expands the format code once and reuses the list until the code changes, since draws ask for
    // it often.
    if (m_formatElementsCode != m_state.vertexFormat)
    {
        // Clearing first leaves an empty list for code 0, which BindVertexInput treats as a
        // failure.
        m_formatElements.clear();
        if (m_state.vertexFormat)
            VertexElementsFromFormat(m_state.vertexFormat, m_formatElements);
        m_formatElementsCode = m_state.vertexFormat;
    }
    return m_formatElements;
}

// Builds the program key from the vertex elements and the recorded states. The current program is
// dropped only if the result differs from the old key, so changes that cancel out before a draw
// cost no program lookup.
void CGLDevice::UpdateKey()
{
    // Starting from a fresh key keeps the fields of unused stages at their defaults, so leftovers
    // in a disabled stage do not lead to a separate program.
    FixedFunctionKey key;
    for (const VertexElement& e : CurrentElements())
    {
        switch (e.usage)
        {
        case VertexElementUsage::PositionT:
            key.pretransformed = 1;
            break;
        case VertexElementUsage::Normal:
            // Only the first normal counts; a further one leaves the value as it was.
            key.hasNormal = e.usageIndex == 0 ? 1 : key.hasNormal;
            break;
        case VertexElementUsage::Color:
            if (e.usageIndex == 0)
                key.hasColor0 = 1;
            else if (e.usageIndex == 1)
                key.hasColor1 = 1;
            break;
        case VertexElementUsage::TexCoord:
            // Records how many components the coordinate set supplies: Float2 gives 2 and Short4
            // gives 4.
            if (e.usageIndex < kFixedTexCoords)
                key.texCoordDims[e.usageIndex] = Dimensions(e.type);
            break;
        default:
            break;
        }
    }
    auto rs = [this](RenderState s) { return m_state.renderStates[static_cast<uint32_t>(s)]; };
    // Vertices that are already transformed are not lit, whatever the lighting state says.
    key.lighting = rs(RenderState::Lighting) && !key.pretransformed;
    key.specular = rs(RenderState::SpecularEnable) ? 1 : 0;
    key.normalizeNormals = rs(RenderState::NormalizeNormals) ? 1 : 0;
    key.localViewer = rs(RenderState::LocalViewer) ? 1 : 0;
    if (rs(RenderState::FogEnable))
    {
        const uint32_t table = rs(RenderState::FogTableMode);
        const uint32_t vertex = rs(RenderState::FogVertexMode);
        // Table fog takes precedence; the vertex mode matters only while the table mode is
        // FOG_NONE.
        const uint32_t mode = table != FOG_NONE ? table : vertex;
        // With pretransformed vertices and no table fog the fog comes from the alpha of the second
        // vertex colour. Without that colour there is no fog, even if a vertex mode is set.
        if (key.pretransformed && table == FOG_NONE)
            key.fog = static_cast<uint8_t>(key.hasColor1 ? FogKind::SpecularAlpha : FogKind::None);
        else if (mode >= FOG_EXP && mode <= FOG_LINEAR)
            key.fog = static_cast<uint8_t>(mode);
        // Range-based distance applies only when table fog is off.
        key.rangeFog = table == FOG_NONE && rs(RenderState::RangeFogEnable) ? 1 : 0;
    }
    // Zero stands for no alpha test, so programs do not differ by a comparison function that is
    // switched off. Values above 8 are held at 8.
    key.alphaFunc = rs(RenderState::AlphaTestEnable)
                        ? static_cast<uint8_t>(std::min<uint32_t>(rs(RenderState::AlphaFunc), 8))
                        : 0;
    // Keeps the six low bits, one for each plane. Pretransformed vertices are not clipped by user
    // planes.
    key.clipPlaneMask =
        key.pretransformed ? 0 : static_cast<uint8_t>(rs(RenderState::ClipPlaneEnable) & 0x3F);
    int count = 0;
    for (; count < kFixedStages; ++count)
    {
        auto ts = [this, count](TextureStageState s)
        { return m_state.stageStates[count][static_cast<uint32_t>(s)]; };
        const uint32_t colorOp = ts(TextureStageState::ColorOp);
        // The first disabled stage ends the chain. With operations set on stages 0, 1 and 3 but
        // stage 2 disabled, stageCount is 2 and stage 3 is ignored.
        if (colorOp == TOP_DISABLE || colorOp == 0)
            break;
        FixedStageKey& st = key.stages[count];
        st.colorOp = static_cast<uint8_t>(colorOp);
        st.colorArg0 = static_cast<uint8_t>(ts(TextureStageState::ColorArg0));
        st.colorArg1 = static_cast<uint8_t>(ts(TextureStageState::ColorArg1));
        st.colorArg2 = static_cast<uint8_t>(ts(TextureStageState::ColorArg2));
        st.alphaOp = static_cast<uint8_t>(ts(TextureStageState::AlphaOp));
        st.alphaArg0 = static_cast<uint8_t>(ts(TextureStageState::AlphaArg0));
        st.alphaArg1 = static_cast<uint8_t>(ts(TextureStageState::AlphaArg1));
        st.alphaArg2 = static_cast<uint8_t>(ts(TextureStageState::AlphaArg2));
        st.resultTemp = ts(TextureStageState::ResultArg) == TA_TEMP ? 1 : 0;
        const uint32_t tci = ts(TextureStageState::TexCoordIndex);
        // The value has two halves: the low 16 bits name the coordinate set, held at 7 or below,
        // and bits 16 and 17 pick the generation mode. For example 0x00020001 gives set 1 with
        // mode 2.
        st.texCoordIndex = static_cast<uint8_t>(std::min<uint32_t>(tci & 0xFFFF, 7));
        st.texGen = static_cast<uint8_t>((tci >> 16) & 3);
        const uint32_t ttf = ts(TextureStageState::TextureTransformFlags);
        // The low byte is the number of transformed components, held at 4 or below; the projection
        // flag is a separate bit tested on the next line.
        st.transformCount = static_cast<uint8_t>(std::min<uint32_t>(ttf & 0xFF, 4));
        st.projected = (ttf & TTFF_PROJECTED) ? 1 : 0;
        IRenderBaseTexture* t = m_state.textures[count].Get();
        // A bound texture enters the key only if an argument or a texture-alpha blend reads it.
        // Otherwise binding a texture that the stage ignores would ask for another program.
        const bool sampled =
            UsesTexture(st.colorArg0) || UsesTexture(st.colorArg1) || UsesTexture(st.colorArg2) ||
            UsesTexture(st.alphaArg0) || UsesTexture(st.alphaArg1) || UsesTexture(st.alphaArg2) ||
            st.colorOp == TOP_BLENDTEXTUREALPHA || st.alphaOp == TOP_BLENDTEXTUREALPHA;
        // The value 2 stands for a cube map and 1 for any other texture; an unread or empty stage
        // keeps the default.
        if (t && sampled)
            st.textureKind = t->GetKind() == ResourceKind::CubeTexture ? 2 : 1;
    }
    key.stageCount = static_cast<uint8_t>(count);
    if (!(key == m_key))
    {
        m_key = key;
        m_program = nullptr;
        Bump(UG_MATERIAL); // material sources depend on the vertex colours
    }
    m_keyDirty = false;
}

// Brings one program's uniforms up to date, group by group. A program that missed several changes
// gets just the latest values. The glUniform calls write to the program in use, so p must be made
// current before this is called.
void CGLDevice::UploadUniforms(GLFixedProgram& p)
{
    auto& l = p.loc;
    if (p.versions[UG_TRANSFORM] != m_versions[UG_TRANSFORM])
    {
        // Only what the program reads: an unlit, unfogged program takes one matrix.
        const M worldView = Multiply(m_state.world, m_state.view);
        glUniformMatrix4fv(l.worldViewProj, 1, GL_FALSE,
                           Multiply(worldView, m_state.projection).Data());
        // A location of -1 means that the linked program does not use the uniform. GL would ignore
        // the call, but the test also saves preparing the data.
        if (l.world >= 0)
            glUniformMatrix4fv(l.world, 1, GL_FALSE, m_state.world.Data());
        if (l.worldView >= 0)
            glUniformMatrix4fv(l.worldView, 1, GL_FALSE, worldView.Data());
        if (l.normalMatrix >= 0)
        {
            // Built from world and view together, so normals end up in camera space, where the
            // lights are.
            float normal[9];
            NormalMatrix(worldView, normal);
            glUniformMatrix3fv(l.normalMatrix, 1, GL_FALSE, normal);
        }
        p.versions[UG_TRANSFORM] = m_versions[UG_TRANSFORM];
    }
    if (p.versions[UG_TEXMATRIX] != m_versions[UG_TEXMATRIX])
    {
        // All matrices go up in one call starting at the first, which relies on their lying next
        // to each other in memory.
        if (l.texMatrix >= 0)
            glUniformMatrix4fv(l.texMatrix, MAX_TEXTURE_TRANSFORMS, GL_FALSE,
                               m_state.textureTransforms[0].Data());
        p.versions[UG_TEXMATRIX] = m_versions[UG_TEXMATRIX];
    }
    if (p.versions[UG_LIGHTS] != m_versions[UG_LIGHTS])
    {
        // Cleared to zero, so the rows after the last enabled light are uploaded as zeros and not
        // as stale values.
        float pos[kFixedLights][4] = {}, dir[kFixedLights][4] = {}, diffuse[kFixedLights][4] = {},
              specular[kFixedLights][4] = {}, ambient[kFixedLights][4] = {},
              atten[kFixedLights][4] = {}, spot[kFixedLights][4] = {};
        // Counts the enabled lights and gives them rows without gaps: lights 0 and 5 enabled land
        // in rows 0 and 1. The arrays need a row for each light that can be enabled at once.
        int n = 0;
        const M& v = m_state.view;
        for (uint32_t i = 0; i < MAX_LIGHTS; ++i)
        {
            if (!m_state.lightsEnabled[i])
                continue;
            const LightDesc& L = m_state.lights[i];
            const Float3& P = L.position;
            const Float3& D = L.direction;
            for (int c = 0; c < 3; ++c)
            {
                // A position takes the translation in row 3 of the view matrix. The direction on
                // the next line must not, as moving the camera does not turn a light.
                pos[n][c] = P.x * v.m[0][c] + P.y * v.m[1][c] + P.z * v.m[2][c] + v.m[3][c];
                dir[n][c] = D.x * v.m[0][c] + D.y * v.m[1][c] + D.z * v.m[2][c];
            }
            // Measured after the transform, because a view matrix with scale would change the
            // length.
            const float len =
                std::sqrt(dir[n][0] * dir[n][0] + dir[n][1] * dir[n][1] + dir[n][2] * dir[n][2]);
            // A zero direction is left at zero, which avoids dividing by zero.
            for (int c = 0; c < 3 && len > 0; ++c)
                dir[n][c] /= len;
            // The unused fourth components carry extra values: the light type here, the range in
            // the next line.
            pos[n][3] = static_cast<float>(L.type);
            // A directional light gets 0 as its range. For the others a range of zero or less
            // becomes 1e30, which in practice means no limit.
            dir[n][3] = L.type == LightType::Directional ? 0.0f : L.range > 0 ? L.range : 1e30f;
            const ColorValue* colors[3] = {&L.diffuse, &L.specular, &L.ambient};
            float(*targets[3])[4] = {&diffuse[n], &specular[n], &ambient[n]};
            for (int k = 0; k < 3; ++k)
            {
                (*targets[k])[0] = colors[k]->r;
                (*targets[k])[1] = colors[k]->g;
                (*targets[k])[2] = colors[k]->b;
                (*targets[k])[3] = colors[k]->a;
            }
            atten[n][0] = L.attenuation0;
            atten[n][1] = L.attenuation1;
            atten[n][2] = L.attenuation2;
            atten[n][3] = L.falloff;
            // Theta and phi are full cone angles, so the cosine is taken of the half angle from
            // the axis. A full angle of 90 degrees gives cos 45 = 0.707, which can be compared
            // with a dot product directly.
            spot[n][0] = std::cos(L.theta * 0.5f);
            spot[n][1] = std::cos(L.phi * 0.5f);
            ++n;
        }
        // An unlit program has no light count and skips the calls. Its version is still updated
        // below, so the lights are not gathered again at each draw.
        if (l.lightCount >= 0)
        {
            glUniform1i(l.lightCount, n);
            glUniform4fv(l.lightPos, kFixedLights, &pos[0][0]);
            glUniform4fv(l.lightDir, kFixedLights, &dir[0][0]);
            glUniform4fv(l.lightDiffuse, kFixedLights, &diffuse[0][0]);
            glUniform4fv(l.lightSpecular, kFixedLights, &specular[0][0]);
            glUniform4fv(l.lightAmbient, kFixedLights, &ambient[0][0]);
            glUniform4fv(l.lightAtten, kFixedLights, &atten[0][0]);
            glUniform4fv(l.lightSpot, kFixedLights, &spot[0][0]);
        }
        p.versions[UG_LIGHTS] = m_versions[UG_LIGHTS];
    }
    if (p.versions[UG_MATERIAL] != m_versions[UG_MATERIAL])
    {
        const MaterialDesc& m = m_state.material;
        glUniform4f(l.matDiffuse, m.diffuse.r, m.diffuse.g, m.diffuse.b, m.diffuse.a);
        glUniform4f(l.matAmbient, m.ambient.r, m.ambient.g, m.ambient.b, m.ambient.a);
        glUniform4f(l.matSpecular, m.specular.r, m.specular.g, m.specular.b, m.specular.a);
        glUniform4f(l.matEmissive, m.emissive.r, m.emissive.g, m.emissive.b, m.emissive.a);
        glUniform1f(l.matPower, m.power);
        float ambient[4];
        ColorVec(m_state.renderStates[static_cast<uint32_t>(RenderState::Ambient)], ambient);
        glUniform4fv(l.ambient, 1, ambient);
        // Vertex colours feed the material only where the vertex has them.
        const bool colorVertex =
            m_state.renderStates[static_cast<uint32_t>(RenderState::ColorVertex)] != 0;
        // Picks where a material colour comes from: 0 is the material, 1 the first vertex colour
        // and 2 the second. If a state asks for the first colour but the vertex lacks it, the
        // answer is 0. This reads m_key, so UpdateKey has to run first; it marks this group when
        // the key changes.
        auto source = [&](RenderState s)
        {
            const uint32_t v = m_state.renderStates[static_cast<uint32_t>(s)];
            if (!colorVertex)
                return 0;
            if (v == MCS_COLOR1 && m_key.hasColor0)
                return 1;
            if (v == MCS_COLOR2 && m_key.hasColor1)
                return 2;
            return 0;
        };
        glUniform4i(l.materialSource, source(RenderState::DiffuseMaterialSource),
                    source(RenderState::SpecularMaterialSource),
                    source(RenderState::AmbientMaterialSource),
                    source(RenderState::EmissiveMaterialSource));
        p.versions[UG_MATERIAL] = m_versions[UG_MATERIAL];
    }
    if (p.versions[UG_FOG] != m_versions[UG_FOG])
    {
        float color[4];
        ColorVec(m_state.renderStates[static_cast<uint32_t>(RenderState::FogColor)], color);
        glUniform4fv(l.fogColor, 1, color);
        // Render states are 32-bit integers, and these three carry the bits of a float, so they
        // are reinterpreted and not converted.
        auto f = [this](RenderState s)
        { return StateBitsToFloat(m_state.renderStates[static_cast<uint32_t>(s)]); };
        glUniform3f(l.fogParams, f(RenderState::FogStart), f(RenderState::FogEnd),
                    f(RenderState::FogDensity));
        p.versions[UG_FOG] = m_versions[UG_FOG];
    }
    if (p.versions[UG_FACTORS] != m_versions[UG_FACTORS])
    {
        float factor[4];
        ColorVec(m_state.renderStates[static_cast<uint32_t>(RenderState::TextureFactor)], factor);
        glUniform4fv(l.tfactor, 1, factor);
        // The array is skipped for programs that read no stage constant.
        if (l.stageConstant >= 0)
        {
            float constants[kFixedStages][4];
            for (int i = 0; i < kFixedStages; ++i)
                ColorVec(m_state.stageStates[i][static_cast<uint32_t>(TextureStageState::Constant)],
                         constants[i]);
            glUniform4fv(l.stageConstant, kFixedStages, &constants[0][0]);
        }
        p.versions[UG_FACTORS] = m_versions[UG_FACTORS];
    }
    if (p.versions[UG_ALPHAREF] != m_versions[UG_ALPHAREF])
    {
        // Sent on a 0 to 255 scale and not divided by 255. Only the low byte counts, so 0x180 is
        // sent as 128.
        glUniform1f(l.alphaRef,
                    static_cast<float>(
                        m_state.renderStates[static_cast<uint32_t>(RenderState::AlphaRef)] & 0xFF));
        p.versions[UG_ALPHAREF] = m_versions[UG_ALPHAREF];
    }
    if (p.versions[UG_CLIPPLANES] != m_versions[UG_CLIPPLANES])
    {
        if (l.clipPlane >= 0)
            glUniform4fv(l.clipPlane, kFixedClipPlanes, m_state.clipPlanes[0].data());
        p.versions[UG_CLIPPLANES] = m_versions[UG_CLIPPLANES];
    }
    if (p.versions[UG_VIEWPORT] != m_versions[UG_VIEWPORT])
    {
        const RenderViewport& vp = m_state.viewport;
        // Width and height are held at 1 or more, so an empty viewport never sends a zero size to
        // the shader.
        glUniform4f(l.viewport, static_cast<float>(vp.x), static_cast<float>(vp.y),
                    static_cast<float>(std::max(vp.width, 1u)),
                    static_cast<float>(std::max(vp.height, 1u)));
        p.versions[UG_VIEWPORT] = m_versions[UG_VIEWPORT];
    }
}

// Sends the whole group of output states whenever one of them has changed, which keeps a single
// flag sufficient.
void CGLDevice::ApplyOutputStates()
{
    auto rs = [this](RenderState s) { return m_state.renderStates[static_cast<uint32_t>(s)]; };
    // Depth and stencil tests stay off without a depth surface. The result therefore depends on
    // the bound surface as well, and a change of that surface has to raise m_outputDirty.
    const bool hasDepth = m_state.depthStencil.Get() != nullptr;
    if (rs(RenderState::ZEnable) && hasDepth)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthFunc(ConvertCompare(rs(RenderState::ZFunc)));
    // GL writes no depth while the depth test is disabled, so with ZEnable off this mask has no
    // effect.
    glDepthMask(rs(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);

    if (rs(RenderState::StencilEnable) && hasDepth)
        glEnable(GL_STENCIL_TEST);
    else
        glDisable(GL_STENCIL_TEST);
    glStencilFunc(ConvertCompare(rs(RenderState::StencilFunc)),
                  static_cast<GLint>(rs(RenderState::StencilRef)), rs(RenderState::StencilMask));
    glStencilOp(ConvertStencilOp(rs(RenderState::StencilFail)),
                ConvertStencilOp(rs(RenderState::StencilZFail)),
                ConvertStencilOp(rs(RenderState::StencilPass)));
    glStencilMask(rs(RenderState::StencilWriteMask));

    if (rs(RenderState::AlphaBlendEnable))
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    const GLenum src = ConvertBlend(rs(RenderState::SrcBlend));
    const GLenum dst = ConvertBlend(rs(RenderState::DestBlend));
    const GLenum op = ConvertBlendOp(rs(RenderState::BlendOp));
    // Without separate alpha blending, one set of factors and one equation serve both colour and
    // alpha, and the alpha states are ignored.
    if (rs(RenderState::SeparateAlphaBlendEnable))
    {
        glBlendFuncSeparate(src, dst, ConvertBlend(rs(RenderState::SrcBlendAlpha)),
                            ConvertBlend(rs(RenderState::DestBlendAlpha)));
        glBlendEquationSeparate(op, ConvertBlendOp(rs(RenderState::BlendOpAlpha)));
    }
    else
    {
        glBlendFunc(src, dst);
        glBlendEquation(op);
    }

    const GLCull cull = ConvertCullMode(rs(RenderState::CullMode));
    if (cull.enable)
    {
        glEnable(GL_CULL_FACE);
        glCullFace(cull.face);
    }
    else
        glDisable(GL_CULL_FACE);
    // The winding that counts as front stays fixed; the cull mode is expressed only by which face
    // is removed.
    glFrontFace(GL_CCW);

    const uint32_t fill = rs(RenderState::FillMode);
    glPolygonMode(GL_FRONT_AND_BACK, fill == FILL_POINT       ? GL_POINT
                                     : fill == FILL_WIREFRAME ? GL_LINE
                                                              : GL_FILL);
    const uint32_t mask = rs(RenderState::ColorWriteEnable);
    glColorMask((mask & COLORWRITE_RED) != 0, (mask & COLORWRITE_GREEN) != 0,
                (mask & COLORWRITE_BLUE) != 0, (mask & COLORWRITE_ALPHA) != 0);

    // The rectangle is sent only while the test is on. Switching the test on marks the output
    // dirty, so the recorded rectangle arrives with it.
    if (rs(RenderState::ScissorTestEnable))
    {
        glEnable(GL_SCISSOR_TEST);
        ApplyScissor(m_state.scissor);
    }
    else
        glDisable(GL_SCISSOR_TEST);
    ApplyViewport(m_state.viewport);

    // Depth bias is in depth-range units; GL's offset unit is the smallest depth step.
    const float bias = StateBitsToFloat(rs(RenderState::DepthBias));
    const float slope = StateBitsToFloat(rs(RenderState::SlopeScaleDepthBias));
    // Either value alone is enough to need the offset, which GL applies here to filled polygons
    // only.
    if (bias != 0.0f || slope != 0.0f)
    {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // 16777216 is 2 to the power 24, the number of steps in a 24-bit depth buffer. A bias of
        // 0.0001 becomes about 1678 steps.
        glPolygonOffset(slope, bias * 16777216.0f);
    }
    else
        glDisable(GL_POLYGON_OFFSET_FILL);
    const float pointSize = StateBitsToFloat(rs(RenderState::PointSize));
    // GL rejects a point size of zero or less, so such values fall back to 1.
    glPointSize(pointSize > 0.0f ? pointSize : 1.0f);
    m_outputDirty = false;
}

void CGLDevice::ApplySamplers()
{
    // Stages from kFixedStages up have no texture unit here, so their bits are masked off.
    const uint32_t textureBits = m_textureDirty & ((1u << kFixedStages) - 1);
    for (uint32_t i = 0; textureBits && i < kFixedStages; ++i)
    {
        if (!(textureBits & (1u << i)))
            continue;
        glActiveTexture(GL_TEXTURE0 + i);
        CGLTextureBase* t = AsGLTexture(m_state.textures[i].Get());
        // Zero for an empty stage and for a cube map. Both targets of the unit are then written,
        // so a texture of the other kind does not stay bound behind the new one.
        const GLuint flat = t && t->Target() == GL_TEXTURE_2D ? t->Name() : 0;
        glBindTexture(GL_TEXTURE_2D, flat);
        glBindTexture(GL_TEXTURE_CUBE_MAP, t && t->Target() == GL_TEXTURE_CUBE_MAP ? t->Name() : 0);
        const bool compare =
            m_state.samplerStates[i][static_cast<uint32_t>(SamplerState::DepthCompare)] != 0;
        // A stage that compares depth has its 2D texture on a second unit as well; otherwise that
        // unit is emptied. The active unit is left changed, so code that binds textures elsewhere
        // must select its own unit first.
        glActiveTexture(GL_TEXTURE0 + kShadowUnits + i);
        glBindTexture(GL_TEXTURE_2D, compare ? flat : 0);
    }
    m_textureDirty = 0;
    // Sampler parameters live in sampler objects and not in the textures, so they need no update
    // when only the texture changes.
    const uint32_t samplerBits = m_samplerDirty & ((1u << kFixedStages) - 1);
    for (uint32_t i = 0; samplerBits && i < kFixedStages; ++i)
    {
        if (!(samplerBits & (1u << i)))
            continue;
        auto ss = [this, i](SamplerState s)
        { return m_state.samplerStates[i][static_cast<uint32_t>(s)]; };
        const GLint wrap[3] = {static_cast<GLint>(ConvertAddress(ss(SamplerState::AddressU))),
                               static_cast<GLint>(ConvertAddress(ss(SamplerState::AddressV))),
                               static_cast<GLint>(ConvertAddress(ss(SamplerState::AddressW)))};
        float border[4];
        ColorVec(ss(SamplerState::BorderColor), border);
        const GLint minFilter = static_cast<GLint>(
            ConvertMinFilter(ss(SamplerState::MinFilter), ss(SamplerState::MipFilter), true));
        const GLint magFilter = static_cast<GLint>(ConvertMagFilter(ss(SamplerState::MagFilter)));
        // The stage's plain unit reads depth; its shadow unit samples alike and compares.
        const uint32_t compare = ss(SamplerState::DepthCompare);
        for (const GLuint s : {m_samplers[i], m_samplers[kShadowUnits + i]})
        {
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap[0]);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap[1]);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_R, wrap[2]);
            glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, border);
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, magFilter);
            glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS,
                                StateBitsToFloat(ss(SamplerState::MipMapLodBias)));
            // The state names the largest mip level allowed, and level numbers grow as the images
            // shrink, so it becomes GL's lower limit. A value of 2 skips the two largest levels.
            glSamplerParameterf(s, GL_TEXTURE_MIN_LOD,
                                static_cast<float>(ss(SamplerState::MaxMipLevel)));
        }
        const GLuint shadow = m_samplers[kShadowUnits + i];
        // Comparison is set on the shadow sampler alone, so the plain one keeps returning the
        // stored depth.
        glSamplerParameteri(shadow, GL_TEXTURE_COMPARE_MODE,
                            compare ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
        if (compare)
            glSamplerParameteri(shadow, GL_TEXTURE_COMPARE_FUNC,
                                static_cast<GLint>(ConvertCompare(compare)));
    }
    m_samplerDirty = 0;
}

// Points the vertex attributes at their data, either in the recorded streams or in a scratch
// buffer holding the caller's vertices. Returns false if there are no elements or a stream that is
// needed has no buffer.
bool CGLDevice::BindVertexInput(GLuint scratchBuffer, uint32_t scratchStride, int32_t baseVertex)
{
    const bool sameScratch = scratchBuffer == m_boundScratch;
    // The shortcut is for stream draws only. A scratch draw always sets its pointers, since its
    // stride and elements may differ from the last one even though the buffer is the same.
    if (!m_inputDirty && sameScratch && baseVertex == m_boundBaseVertex && !scratchBuffer)
        return true;
    const std::vector<VertexElement>& elements = CurrentElements();
    if (elements.empty())
        return false;
    uint32_t enabled = 0;
    for (const VertexElement& e : elements)
    {
        // Effect programs number their attributes themselves. Pointers set for one kind of program
        // do not suit the other, so m_inputDirty must be raised when m_effect changes.
        const int loc = m_effect ? m_effect->AttributeLocation(e) : AttributeLocation(e);
        // The first element that claims a location keeps it; later ones for the same location are
        // skipped.
        if (loc < 0 || (enabled & (1u << loc)))
            continue;
        const GLAttribFormat f = AttribFormat(e.type);
        if (!f.size)
            continue;
        GLuint buffer;
        uint32_t stride, offset;
        if (scratchBuffer)
        {
            // The caller's memory stands in for stream 0 only, so elements of other streams have
            // no data and stay disabled.
            if (e.stream != 0)
                continue;
            buffer = scratchBuffer;
            stride = scratchStride;
            offset = 0;
        }
        else
        {
            const StreamBinding& s = m_state.streams[e.stream];
            auto* vb = static_cast<CGLVertexBuffer*>(s.buffer.Get());
            if (!vb)
                return false;
            buffer = vb->Name();
            stride = s.stride;
            offset = s.offset;
        }
        // Adds stream offset, element offset and base vertex in bytes: 64 + 12 + 3 x 32 = 172. The
        // multiplication is done in signed 64 bits so that a negative base vertex subtracts.
        const uintptr_t start = offset + static_cast<uintptr_t>(e.offset) +
                                static_cast<uintptr_t>(static_cast<int64_t>(baseVertex) * stride);
        // glVertexAttribPointer remembers the buffer bound to GL_ARRAY_BUFFER at the time of the
        // call, so the bind has to come first.
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glVertexAttribPointer(static_cast<GLuint>(loc), f.size, f.type, f.normalized,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(start));
        const uint32_t freq = m_state.streams[e.stream].frequency;
        // A divisor of 1 advances the attribute once per instance and 0 once per vertex. It is
        // written for scratch draws too, to undo a divisor left by an instanced draw.
        glVertexAttribDivisor(static_cast<GLuint>(loc),
                              !scratchBuffer && (freq & STREAMFREQ_INSTANCEDATA) ? 1 : 0);
        enabled |= 1u << loc;
    }
    // Only arrays whose state differs are switched. Disabling the leftovers matters, because an
    // enabled array would go on reading from its old buffer.
    for (int loc = 0; loc < kGLAttributeSlots; ++loc)
    {
        const uint32_t bit = 1u << loc;
        if ((enabled & bit) && !(m_enabledAttributes & bit))
            glEnableVertexAttribArray(static_cast<GLuint>(loc));
        else if (!(enabled & bit) && (m_enabledAttributes & bit))
            glDisableVertexAttribArray(static_cast<GLuint>(loc));
    }
    m_enabledAttributes = enabled;
    m_inputDirty = scratchBuffer != 0; // the next buffer draw binds its streams again
    m_boundScratch = scratchBuffer;
    m_boundBaseVertex = baseVertex;
    return true;
}

RenderResult CGLDevice::CheckDraw() const
{
    if (!m_inScene)
        return RENDER_INVALID_CALL;
    // Either a layout or a format code must describe the vertices. A lost device is not an error
    // here; the draws test m_lost themselves.
    if (!m_state.layout && !m_state.vertexFormat)
        return RENDER_INVALID_CALL;
    return RENDER_OK;
}

// Brings everything but the vertex input up to date. The key comes before the program lookup,
// because UpdateKey may drop the program, and glUseProgram comes before UploadUniforms, which
// writes into the current program.
bool CGLDevice::PrepareDraw(GLuint scratchBuffer, uint32_t scratchStride)
{
    if (!BindDrawTargets())
        return false;
    if (m_outputDirty)
        ApplyOutputStates();
    if (m_textureDirty || m_samplerDirty)
        ApplySamplers();
    // Targets, output states and samplers are shared by both paths. From here an effect needs
    // neither the key nor the fixed-function uniforms.
    if (m_effect)
        return PrepareEffectDraw();
    if (m_keyDirty)
        UpdateKey();
    if (!m_program)
    {
        m_program = m_programs.Get(m_key);
        // m_program stays null after a failure, so the next draw tries the lookup again.
        if (!m_program)
            return false;
        // Forces glUseProgram below after a lookup, even if the name matches the recorded one.
        m_boundProgram = 0;
    }
    if (m_boundProgram != m_program->program)
    {
        glUseProgram(m_program->program);
        m_boundProgram = m_program->program;
    }
    // Runs for each draw, but costs only a few version comparisons when nothing has moved.
    UploadUniforms(*m_program);
    EnableClipDistances(m_key.clipPlaneMask);
    (void)scratchBuffer;
    (void)scratchStride;
    return true;
}

bool CGLDevice::PrepareEffectDraw()
{
    if (m_boundProgram != m_effect->Name())
    {
        glUseProgram(m_effect->Name());
        m_boundProgram = m_effect->Name();
    }
    auto rs = [this](RenderState s) { return m_state.renderStates[static_cast<uint32_t>(s)]; };
    // Zero means no alpha test, as in the fixed-function key.
    const uint32_t alphaFunc = rs(RenderState::AlphaTestEnable) ? rs(RenderState::AlphaFunc) : 0;
    // Effect programs write clip plane 0 only; while it is off they write w, which keeps every
    // point (some drivers clip by the distance even with the plane disabled).
    const bool clip = (rs(RenderState::ClipPlaneEnable) & CLIPPLANE0) != 0;
    static const float kKeepAll[4] = {0, 0, 0, 1};
    // There is no version check on this path: the current plane, alpha function and reference are
    // handed over at each draw.
    m_effect->Upload(clip ? m_state.clipPlanes[0].data() : kKeepAll, alphaFunc,
                     rs(RenderState::AlphaRef));
    EnableClipDistances(clip ? static_cast<uint8_t>(CLIPPLANE0) : uint8_t{0});
    return true;
}

void CGLDevice::EnableClipDistances(uint8_t mask)
{
    if (m_clipEnabled == mask)
        return;
    // Bit p stands for plane p: a mask of 0x05 enables planes 0 and 2 and disables the others. The
    // early return above relies on m_clipEnabled matching GL.
    for (int p = 0; p < kFixedClipPlanes; ++p)
    {
        if (mask & (1 << p))
            glEnable(GL_CLIP_DISTANCE0 + p);
        else
            glDisable(GL_CLIP_DISTANCE0 + p);
    }
    m_clipEnabled = mask;
}

RenderResult CGLDevice::DrawPrimitive(PrimitiveType type, uint32_t startVertex,
                                      uint32_t primitiveCount)
{
    RenderResult r = CheckDraw();
    // On a lost device, or with nothing to draw, the result is the success from CheckDraw, so
    // callers do not see an error.
    if (RenderFailed(r) || m_lost || primitiveCount == 0)
        return r;
    const StreamBinding& s0 = m_state.streams[0];
    auto* vb = static_cast<CGLVertexBuffer*>(s0.buffer.Get());
    const uint32_t count = PrimitiveVertexCount(type, primitiveCount);
    if (!vb || vb->IsLocked() || s0.stride == 0 ||
        static_cast<uint64_t>(startVertex + count) * s0.stride + s0.offset > vb->Size())
        return RENDER_INVALID_CALL;
    // The zeros select the recorded streams. Preparation can fail after part of the GL state has
    // been updated; the flags already cleared match what was sent.
    if (!PrepareDraw(0, 0) || !BindVertexInput(0, 0, 0))
        return RENDER_FAIL;
    glDrawArrays(ConvertPrimitive(type), static_cast<GLint>(startVertex),
                 static_cast<GLsizei>(count));
    return RENDER_OK;
}

RenderResult CGLDevice::DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex,
                                             uint32_t minIndex, uint32_t vertexCount,
                                             uint32_t startIndex, uint32_t primitiveCount)
{
    (void)minIndex;
    (void)vertexCount;
    RenderResult r = CheckDraw();
    if (RenderFailed(r) || m_lost || primitiveCount == 0)
        return r;
    auto* ib = static_cast<CGLIndexBuffer*>(m_state.indices.Get());
    auto* vb = static_cast<CGLVertexBuffer*>(m_state.streams[0].buffer.Get());
    const uint32_t count = PrimitiveVertexCount(type, primitiveCount);
    // Indices are 16 bits wide, hence two bytes for each. A buffer that is still locked is
    // refused.
    if (!ib || !vb || ib->IsLocked() || vb->IsLocked() ||
        static_cast<uint64_t>(startIndex + count) * 2 > ib->Size())
        return RENDER_INVALID_CALL;
    // The base vertex passed here is 0 because GL gets the real one in the draw call. Draws that
    // differ only in base vertex can then keep the same attribute pointers.
    if (!PrepareDraw(0, 0) || !BindVertexInput(0, 0, 0))
        return RENDER_FAIL;
    if (m_boundIndices != ib->Name())
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->Name());
        m_boundIndices = ib->Name();
    }
    // With an element buffer bound, GL reads this pointer as a byte offset into it: startIndex 30
    // becomes offset 60.
    const void* first = reinterpret_cast<const void*>(static_cast<uintptr_t>(startIndex) * 2);
    const uint32_t freq = m_state.streams[0].frequency;
    // Stream 0 carries the instance count in the low 20 bits of its frequency. A count of 50 draws
    // 50 instances, and a count of 0 is raised to 1.
    if (freq & STREAMFREQ_INDEXEDDATA)
        glDrawElementsInstancedBaseVertex(
            ConvertPrimitive(type), static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, first,
            static_cast<GLsizei>(std::max(freq & 0xFFFFFu, 1u)), baseVertex);
    else
        glDrawElementsBaseVertex(ConvertPrimitive(type), static_cast<GLsizei>(count),
                                 GL_UNSIGNED_SHORT, first, baseVertex);
    return RENDER_OK;
}

RenderResult CGLDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount,
                                        const void* vertices, uint32_t stride)
{
    RenderResult r = CheckDraw();
    if (RenderSucceeded(r) && (!vertices || stride == 0))
        r = RENDER_INVALID_CALL;
    if (RenderSucceeded(r) && !m_lost && primitiveCount)
    {
        const uint32_t count = PrimitiveVertexCount(type, primitiveCount);
        glBindBuffer(GL_ARRAY_BUFFER, m_scratchVertices);
        // Replaces the buffer's storage with a copy of the caller's vertices, so that memory is
        // free for reuse once the draw returns.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * stride, vertices,
                     GL_STREAM_DRAW);
        if (!PrepareDraw(m_scratchVertices, stride) ||
            !BindVertexInput(m_scratchVertices, stride, 0))
            r = RENDER_FAIL;
        else
            glDrawArrays(ConvertPrimitive(type), 0, static_cast<GLsizei>(count));
    }
    // Stream 0 and the indices are cleared on every path, including a rejected draw, so the caller
    // has to set them again before the next buffer draw.
    SetStreamSource(0, nullptr, 0, 0);
    SetIndices(nullptr);
    return r;
}

RenderResult CGLDevice::DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex,
                                               uint32_t vertexCount, uint32_t primitiveCount,
                                               const uint16_t* indices, const void* vertices,
                                               uint32_t stride)
{
    RenderResult r = CheckDraw();
    if (RenderSucceeded(r) && (!vertices || !indices || stride == 0))
        r = RENDER_INVALID_CALL;
    if (RenderSucceeded(r) && !m_lost && primitiveCount)
    {
        const uint32_t count = PrimitiveVertexCount(type, primitiveCount);
        glBindBuffer(GL_ARRAY_BUFFER, m_scratchVertices);
        // Indices count from the start of the caller's array and not from minIndex, so the
        // vertices before it are uploaded too: minIndex 4 with vertexCount 8 uploads 12 vertices.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(minIndex + vertexCount) * stride,
                     vertices, GL_STREAM_DRAW);
        if (!PrepareDraw(m_scratchVertices, stride) ||
            !BindVertexInput(m_scratchVertices, stride, 0))
            r = RENDER_FAIL;
        else
        {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_scratchIndices);
            // Recording the scratch buffer makes the next DrawIndexedPrimitive bind its own index
            // buffer again.
            m_boundIndices = m_scratchIndices;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * 2, indices,
                         GL_STREAM_DRAW);
            // The null pointer is an offset of 0 into the element buffer bound just above.
            glDrawElements(ConvertPrimitive(type), static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                           nullptr);
        }
    }
    // The same clean-up as in DrawPrimitiveUP, again after success and failure alike.
    SetStreamSource(0, nullptr, 0, 0);
    SetIndices(nullptr);
    return r;
}

} // namespace VornEngine
