/*
 * Draws one frame of a sprite as a textured quad, either alone or as part of a batch. During the
 * collecting pass Draw only queues the object in the scene state's batch list; DrawBatch later
 * walks that list, binds buffers and states, and calls Draw again for the matrix and the draw
 * call. Outside both passes Draw does its own binding. Animation time advances while the world
 * matrix is computed, so queuing an object does not advance it.
 */
#include "scene/objects/FloorObject.h"

#include "core/assets/SpriteEntity.h"
#include "core/assets/TextureEntity.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "platform/render/VertexFormat.h"
#include "scene/SceneServices.h"
#include "scene/SceneState.h"

namespace VornEngine
{

CFloorObject::CFloorObject()
{
    m_technique = kTechnique;
}

CFloorObject::~CFloorObject()
{
    if (m_sprite)
        m_sprite->Release();
    if (m_texture)
        m_texture->Release();
}

AssetEntity* CFloorObject::GetPrimaryAsset()
{
    return m_sprite;
}

void CFloorObject::InitObject(SpriteEntity* sprite, TextureEntity* texture, float a, float b,
                              float c, float width, float height, int32_t floorFlags)
{
    // The new references are taken before the old ones are dropped, so passing the sprite or
    // texture already held cannot free it in between.
    if (sprite)
        sprite->AddRef();
    if (texture)
        texture->AddRef();
    if (m_sprite)
        m_sprite->Release();
    if (m_texture)
        m_texture->Release();
    m_sprite = sprite;
    m_texture = texture;
    m_unused[0] = a, m_unused[1] = b, m_unused[2] = c;
    m_quadWidth = width;
    m_quadHeight = height;
    m_floorFlags = floorFlags;
    const int32_t frames = sprite ? sprite->GetFrameCount() : 1;
    // A missing sprite or an empty frame count is treated as one frame. Eight frames give the
    // range 0 to 7.
    SetFrames(frames > 0 ? frames : 1, 0, (frames > 0 ? frames : 1) - 1);
}

void CFloorObject::SetFrames(int32_t count, int32_t first, int32_t last)
{
    m_frameCount = count;
    m_first = first;
    m_last = last;
    m_offset = 0;
    m_time = 0;
}

void CFloorObject::Animate(double elapsed)
{
    if (!m_animated)
        return;
    m_time += elapsed;
    // Both branches clear the time, so a call moves on by one frame at most and the remainder is
    // dropped. With an interval of 0.1 and 8 frames, an elapsed 0.25 gives one step, while 1.0
    // exceeds the whole cycle and restarts it.
    if (m_time > m_interval * m_frameCount)
    {
        m_offset = m_first;
        m_time = 0;
    }
    else if (m_time > m_interval)
    {
        ++m_offset;
        m_time = 0;
    }
    if (m_first + m_offset > m_last)
        m_offset = m_loop ? m_first : m_last;
}

Matrix4 CFloorObject::ComputeWorld(SceneState* state)
{
    const int32_t mode = m_floorFlags & MODE_MASK;
    // The object's own matrix is used as it stands: no size, position or render origin is applied,
    // and drawing does not advance the animation.
    if (mode == MODE_OWN_MATRIX)
        return m_matrix;
    // Scaling has to come first, while the quad still lies along its own x and y axes. Mode floor
    // then tips it by a quarter turn, and other modes take the billboard matrix.
    Matrix4 world = Matrix4::Scaling(m_quadWidth, m_quadHeight, 1);
    if (mode == MODE_FLOOR)
        world = world * Matrix4::RotationX(1.5707964f);
    else
        world = world * (state ? state->billboard : Matrix4::Identity());
    Animate(state ? state->elapsedTime : 0.0);
    world.SetTranslation(m_position - ISceneServices::Get().GetRenderOrigin());
    return world;
}

void CFloorObject::BeginBatch(IRenderDevice* device, int32_t floorFlags)
{
    // Without culling the quad shows from both sides. EndBatch must get the same flags, since it
    // turns blending off only when they asked for it.
    device->SetRenderState(RenderState::CullMode, CULL_NONE);
    device->SetRenderState(RenderState::ZWriteEnable, 1);
    const bool blend = (floorFlags & FLOOR_ALPHA_BLENDED) != 0;
    device->SetRenderState(RenderState::AlphaBlendEnable, blend);
    if (blend)
    {
        device->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
        device->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
    }
}

void CFloorObject::EndBatch(IRenderDevice* device, int32_t floorFlags)
{
    if (floorFlags & FLOOR_ALPHA_BLENDED)
        device->SetRenderState(RenderState::AlphaBlendEnable, 0);
    if (EffectLibrary* library = EngineGlobals::GetEffectManager())
        library->SetCullingMode(true);
    else
        device->SetRenderState(RenderState::CullMode, CULL_CCW);
}

int CFloorObject::Draw(SceneState* state)
{
    if (state && (state->flags & SceneState::FLAG_COLLECT_BATCH))
    {
        state->lists.batch.push_back(this);
        return 0;
    }
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    if (!device || !m_sprite)
        return 0;
    // This also steps the animation, so it must run before the start vertex is worked out below.
    const Matrix4 world = ComputeWorld(state);
    device->SetTransform(TransformKind::World, RenderMatrix::FromFloats(world.Data()));
    const bool batch = state && (state->flags & SceneState::FLAG_BATCH_PASS);
    if (!batch)
    {
        // No batch pass binds for it: its own buffer, texture, format and states.
        IRenderVertexBuffer* vb = m_sprite->GetBuffer();
        if (!vb)
            return 0;
        if (device->GetShaderProgram())
            device->SetShaderProgram(nullptr);
        device->SetVertexFormat(VF_XYZ | VF_DIFFUSE | VF_TEX1);
        device->SetStreamSource(0, vb, 0, kStride);
        device->SetTexture(0, m_texture ? m_texture->GetTexture() : nullptr);
        BeginBatch(device, m_floorFlags);
    }
    // Each frame owns four consecutive vertices, drawn as a strip of two triangles; frame 3 starts
    // at vertex 12.
    device->DrawPrimitive(PrimitiveType::TriangleStrip,
                          static_cast<uint32_t>((m_first + m_offset) * 4), 2);
    if (!batch)
        EndBatch(device, m_floorFlags);
    return 1;
}

} // namespace VornEngine

namespace VornEngine
{

int CFloorObject::DrawBatch(SceneState* state)
{
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    if (!state || !device || state->lists.batch.empty())
        return 0;
    if (device->GetShaderProgram())
        device->SetShaderProgram(nullptr);
    device->SetVertexFormat(VF_XYZ | VF_DIFFUSE | VF_TEX1);
    const uint8_t flags = state->flags;
    // Collecting must be off here, or Draw would append to the list this loop is walking and
    // invalidate its iterators. The saved flags are put back at the end.
    state->flags = static_cast<uint8_t>((flags | SceneState::FLAG_BATCH_PASS) &
                                        ~SceneState::FLAG_COLLECT_BATCH);
    CFloorObject* open = nullptr;
    int drawn = 0;
    for (CBaseObject* object : state->lists.batch)
    {
        // The list holds base pointers and static_cast checks nothing at run time, so the type
        // test has to come first.
        if (object->GetType() != TYPE_FLOOR)
            continue;
        auto* floor = static_cast<CFloorObject*>(object);
        // Draw does not look at the buffer during a batch pass, so an object without one is
        // skipped here.
        if (!floor->m_sprite || !floor->m_sprite->GetBuffer())
            continue;
        // Neighbours with the same sprite share one binding, with the texture and flags of the
        // run's first object. Sprites in the order A, A, B, A bind three times.
        if (!open || open->m_sprite != floor->m_sprite)
        {
            if (open)
                EndBatch(device, open->m_floorFlags);
            device->SetStreamSource(0, floor->m_sprite->GetBuffer(), 0, kStride);
            device->SetTexture(0, floor->m_texture ? floor->m_texture->GetTexture() : nullptr);
            BeginBatch(device, floor->m_floorFlags);
            open = floor;
        }
        drawn += floor->Draw(state);
    }
    // The last run has no successor to close it, so its states are undone here. The list itself is
    // left filled.
    if (open)
        EndBatch(device, open->m_floorFlags);
    state->flags = flags;
    return drawn;
}

} // namespace VornEngine
