// Drawing a VornX model: static models from device buffers made at first draw, skinned ones
// skinned on the processor into the shared dynamic buffer in runs, pass by pass through the
// current effect or the fixed function.
#include "core/assets/BufferEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "models/vornx/VornXMath.h"
#include "models/vornx/VornXModel.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/VertexFormat.h"
#include "scene/SceneState.h"

#include <cstring>

namespace VornEngine
{
namespace
{

constexpr uint32_t kStaticStride = sizeof(ModelStaticVertex);
constexpr uint32_t kStaticFormat = VF_XYZ | VF_NORMAL | VF_TEX1;

// The scene's own device comes first; the global one serves a null scene or a scene without a
// device.
IRenderDevice* DeviceOf(const SceneState* state)
{
    return state && state->device ? state->device : EngineGlobals::GetRenderDevice();
}

CEffectFile* CurrentEffect()
{
    EffectLibrary* library = EngineGlobals::GetEffectManager();
    return library ? library->GetCurrentEffectFile() : nullptr;
}

BufferEntity* SkinningBuffer()
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    return assets ? assets->GetDynamicBuffer(BufferEntity::KIND_POSITION_NORMAL_TEX) : nullptr;
}

// w / 255 of each used slot times the bone's matrix applied to p (translation included).
template <class MatrixOf>
Vector3 BlendBones(const ModelVertex& v, const Vector3& p, const MatrixOf& matrixOf)
{
    // The weights are not rescaled to a full sum. Weights 128 and 127 add up to 255 and give a
    // full blend, while a vertex whose four weights are all 0 ends at the origin.
    Vector3 sum(0, 0, 0);
    for (int k = 0; k < 4; ++k)
    {
        if (v.weights[k] == 0)
            continue;
        const Matrix4& m = matrixOf(v.bones[k]);
        const float w = v.weights[k] * (1.0f / 255.0f);
        sum.x += w * (m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][2] * p.z + m.m[0][3]);
        sum.y += w * (m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][2] * p.z + m.m[1][3]);
        sum.z += w * (m.m[2][0] * p.x + m.m[2][1] * p.y + m.m[2][2] * p.z + m.m[2][3]);
    }
    return sum;
}

} // namespace

// On false, startMs and endMs keep whatever the caller had in them.
bool CVornXModel::GetAnimationRange(int index, int& startMs, int& endMs) const
{
    if (index < 0 || size_t(index) >= m_anims.size())
        return false;
    startMs = static_cast<int>(m_anims[index].timeStart);
    endMs = static_cast<int>(m_anims[index].timeEnd);
    return true;
}

// Sets both ends of the blend to the same animation and time with factor 0 and no next animation,
// so nothing of an earlier blend is left over.
void CVornXModel::SetAnimationState(int animation, int timeMs)
{
    m_currentAnim = animation;
    m_currentFrame = timeMs;
    m_nextAnim = -1;
    m_blendingAnim = animation;
    m_blendingFrame = timeMs;
    m_blendingFactor = 0;
}

// Resets only the computed matrices; the bones' other data stay as they are. With identity
// matrices, a vertex whose weights add up to 255 skins to its stored position.
void CVornXModel::SetRestPose()
{
    for (ModelBone& bone : m_bones)
    {
        bone.matrix = Matrix4::Identity();
        bone.rotationMatrix = Matrix4::Identity();
    }
}

void CVornXModel::AnimateInScene(SceneState* /*state*/)
{
    Animate(kNoTurningAngle);
}

const Matrix4& CVornXModel::GetSkinningMatrix(int32_t bone) const
{
    // A model without bones (texture- or colour-only animation) skins in model space.
    if ((m_animFlags & ANIM_BONES) == 0)
        return EngineGlobals::GetIdentityMatrix();
    return GetBoneMatrix(bone);
}

// The counterpart of GetSkinningMatrix for normals, with the same identity answer for a model
// without bones.
const Matrix4& CVornXModel::GetSkinningRotation(int32_t bone) const
{
    if ((m_animFlags & ANIM_BONES) == 0)
        return EngineGlobals::GetIdentityMatrix();
    return GetBoneRotationMatrix(bone);
}

// Uses the same blend and matrices as DrawPassSkinned, so the answer is where the vertex is drawn
// in model space. An index past the vertices gives the origin.
Vector3 CVornXModel::GetSkinnedVertexPosition(size_t index) const
{
    if (index >= m_vertices.size())
        return Vector3(0, 0, 0);
    const ModelVertex& v = m_vertices[index];
    auto matrixOf = [this](int32_t b) -> const Matrix4& { return GetSkinningMatrix(b); };
    return BlendBones(v, v.pos, matrixOf);
}

// The mesh goes first, then particles, then ribbons. A model that is not animated stops after its
// mesh, so its particle systems and ribbons are neither moved nor drawn.
void CVornXModel::Draw(SceneState* state)
{
    if (!IsValid())
        return;
    DrawModel(state);
    if (!IsAnimated())
        return;
    const double dt = state ? state->elapsedTime : 0;
    // With no scene or no time passed, the simulation is skipped, but the particles are still
    // drawn as they last stood.
    if (dt > 0)
        for (auto& system : m_particleSystems)
        {
            system->model = this;
            system->Simulate(state, float(dt));
        }
    for (auto& system : m_particleSystems)
        system->DrawCurrent(state);
    for (auto& ribbon : m_ribbons)
        ribbon->Draw(state);
}

void CVornXModel::DrawModel(SceneState* state)
{
    IRenderDevice* device = DeviceOf(state);
    if (!device)
        return;
    CEffectFile* effect = CurrentEffect();
    if (effect)
    {
        // Works on a copy, so the white colours set here do not reach the scene's own material.
        MaterialDesc material = state ? state->material : MaterialDesc();
        // White, as a mesh's material takes its diffuse for its ambient: the side away from the
        // sun shows the sun's ambient light (the scene's material would dim it to near black).
        material.diffuse = material.ambient = {1, 1, 1, 1};
        if (!state || !state->IsLightingEnabled())
            material.ambient = {0.6f, 0.6f, 0.6f, 1};
        effect->ApplyMaterial(material, true);
    }
    else
    {
        // The fixed function takes the world matrix from the top of the stack, so the caller must
        // have placed the model there before drawing.
        device->SetTransform(
            TransformKind::World,
            RenderMatrix::FromFloats(EngineGlobals::GetWorldMatrixStack()->Top().Data()));
        device->SetVertexFormat(kStaticFormat);
    }
    if (m_drawMode == DRAW_SKINNED)
        DrawSkinned(state, effect);
    else if (m_drawMode == DRAW_STATIC)
        DrawStatic(state, effect);
}

// Makes the device buffers once per device and answers true at once while they still belong to
// this one. The vertex and index arrays are read only while the buffers are made, so later changes
// to them do not show until the buffers are made again.
bool CVornXModel::MakeStaticBuffers(IRenderDevice* device)
{
    if (m_bufferDevice == device && m_staticVertices && m_staticIndices)
        return true;
    m_staticVertices = nullptr;
    m_staticIndices = nullptr;
    m_bufferDevice = nullptr;
    if (m_vertices.empty() || m_indices.empty())
        return false;
    const uint32_t vertexBytes = uint32_t(m_vertices.size()) * kStaticStride;
    const uint32_t indexBytes = uint32_t(m_indices.size()) * sizeof(uint16_t);
    if (RenderFailed(device->CreateVertexBuffer(vertexBytes, USAGE_WRITEONLY, kStaticFormat,
                                                ResourcePool::Managed, m_staticVertices)) ||
        RenderFailed(device->CreateIndexBuffer(indexBytes, USAGE_WRITEONLY, ResourcePool::Managed,
                                               m_staticIndices)))
    {
        m_staticVertices = nullptr;
        m_staticIndices = nullptr;
        return false;
    }
    void* bytes = nullptr;
    if (RenderFailed(m_staticVertices->Lock(0, vertexBytes, &bytes, 0)) || !bytes)
        return false;
    auto* out = static_cast<ModelStaticVertex*>(bytes);
    // Copies position, normal and texture coordinates. Weights, bones and colours are left out,
    // which takes each vertex from 48 bytes to 32.
    for (const ModelVertex& v : m_vertices)
    {
        out->pos = v.pos;
        out->normal = v.normal;
        out->texcoords[0] = v.texcoords[0];
        out->texcoords[1] = v.texcoords[1];
        ++out;
    }
    m_staticVertices->Unlock();
    if (RenderFailed(m_staticIndices->Lock(0, indexBytes, &bytes, 0)) || !bytes)
        return false;
    std::memcpy(bytes, m_indices.data(), indexBytes);
    m_staticIndices->Unlock();
    // Set last, after both buffers are filled. If a lock fails earlier, this stays null, so the
    // next draw makes the buffers anew and does not use half-filled ones.
    m_bufferDevice = device;
    return true;
}

// Runs drawPass for each pass whose Begin answered true; a pass that answered false gets neither a
// draw nor an End. One effect Begin and BeginPass enclose all the model's passes, and EndPass and
// End are called only where their openings succeeded.
template <class DrawPass>
void CVornXModel::DrawPasses(SceneState* state, CEffectFile* effect, const DrawPass& drawPass)
{
    if (!effect)
    {
        for (const ModelRenderPass& pass : m_passes)
        {
            if (!pass.Begin(*this, state))
                continue;
            drawPass(pass);
            pass.End(*this, state);
        }
        return;
    }
    if (!effect->Begin())
        return;
    if (effect->BeginPass(0))
    {
        for (const ModelRenderPass& pass : m_passes)
        {
            if (!pass.BeginEffect(*this, state, *effect))
                continue;
            // BeginEffect changes parameters while the effect's pass is already open, so they must
            // be committed before the draw call can see them.
            effect->CommitChanges();
            drawPass(pass);
            pass.EndEffect(*this, state, *effect);
        }
        effect->EndPass();
    }
    effect->End();
}

void CVornXModel::DrawStatic(SceneState* state, CEffectFile* effect)
{
    IRenderDevice* device = DeviceOf(state);
    if (m_passes.empty() || !device || !MakeStaticBuffers(device))
        return;
    device->SetStreamSource(0, m_staticVertices.Get(), 0, kStaticStride);
    device->SetIndices(m_staticIndices.Get());
    const uint32_t vertexCount = uint32_t(m_vertices.size());
    auto drawPass = [&](const ModelRenderPass& pass)
    {
        // The sum is taken as size_t and checked against the index array, so a range past the end
        // draws nothing. The division drops a partial triangle: 7 indices draw 2 triangles.
        if (pass.indexCount >= 3 && size_t(pass.indexStart) + pass.indexCount <= m_indices.size())
            device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, vertexCount,
                                         pass.indexStart, pass.indexCount / 3);
    };
    DrawPasses(state, effect, drawPass);
    // Leaves the device without this model's index buffer once its passes are drawn; stream 0
    // stays set.
    device->SetIndices(nullptr);
}

// Binds the shared buffer once for all passes. Every run is written into that same buffer, and
// DrawPassSkinned picks its part by start vertex.
void CVornXModel::DrawSkinned(SceneState* state, CEffectFile* effect)
{
    IRenderDevice* device = DeviceOf(state);
    BufferEntity* buffer = SkinningBuffer();
    if (m_passes.empty() || !device || !buffer || !buffer->GetBuffer())
        return;
    device->SetStreamSource(0, buffer->GetBuffer(), 0, kStaticStride);
    DrawPasses(state, effect, [&](const ModelRenderPass& pass) { DrawPassSkinned(device, pass); });
}

// Draws without an index buffer: each index is expanded into a skinned vertex of its own, so a
// vertex shared by several triangles is skinned once for each use.
void CVornXModel::DrawPassSkinned(IRenderDevice* device, const ModelRenderPass& pass)
{
    BufferEntity* buffer = SkinningBuffer();
    if (!device || !buffer)
        return;
    auto matrixOf = [this](int32_t b) -> const Matrix4& { return GetSkinningMatrix(b); };
    auto rotationOf = [this](int32_t b) -> const Matrix4& { return GetSkinningRotation(b); };
    // Cuts the count down to whole triangles, so 10 indices are drawn as 9. The check below keeps
    // every read of m_indices in the loop inside the array.
    const uint32_t end = pass.indexStart + uint32_t(pass.indexCount / 3) * 3;
    if (end > m_indices.size())
        return;
    const size_t vertexCount = m_vertices.size();
    uint32_t next = pass.indexStart;
    while (next < end)
    {
        void* bytes = nullptr;
        // Asks for all that is left, in multiples of 3, and may get less. With 300 indices left
        // and 120 granted, this run draws 40 triangles and the next starts with 180 left.
        const uint32_t n = buffer->LockUpTo(end - next, 3, &bytes);
        if (n == 0)
            return;
        auto* out = static_cast<ModelStaticVertex*>(bytes);
        for (uint32_t k = 0; k < n; ++k, ++out)
        {
            const uint16_t index = m_indices[next + k];
            // A bad index still fills its place with a zero vertex. Leaving it out would shift the
            // later vertices and break up the triangles after it.
            if (index >= vertexCount)
            {
                *out = ModelStaticVertex();
                continue;
            }
            const ModelVertex& v = m_vertices[index];
            out->pos = BlendBones(v, v.pos, matrixOf);
            // BlendBones also adds the matrix's translation column, so normals need the rotation
            // matrices; the full ones would push them off by the bone's movement.
            out->normal = BlendBones(v, v.normal, rotationOf);
            out->texcoords[0] = v.texcoords[0];
            out->texcoords[1] = v.texcoords[1];
        }
        // The run must be unlocked before it is drawn, and next moves on only after the draw.
        buffer->Unlock();
        device->DrawPrimitive(PrimitiveType::TriangleList, buffer->GetRunStart(), n / 3);
        next += n;
    }
}

} // namespace VornEngine
