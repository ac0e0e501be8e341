/*
 * Plays the sequences of one character on a CMDXModel. Loading a sequence makes it current and
 * keeps the old one, with its frame, as the state to fade out of; AdvanceTime then lets the
 * model's clock move both the frame and the fade. A request for the sequence already playing is
 * only queued, and AdvanceTime acts on it once the model's frame is back at a sequence start.
 * Drawing and shadow building put the local size transform in front of the world matrix, and the
 * size and speed queries use the same factor of 0.01 times the size scale.
 */
#include "models/mdx/MDXAnimInstance.h"

#include "core/assets/StoreEntities.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "models/mdx/MDXModel.h"
#include "platform/math/MathConstants.h"
#include "platform/render/IRenderDevice.h"
#include "scene/SceneState.h"

#include <cmath>
#include <cstring>

namespace VornEngine
{
namespace
{

// A size scale of 2 gives a factor of 0.02, followed by a quarter turn about x.
Matrix4 LocalTransformFor(float sizeScale)
{
    const float s = 0.01f * sizeScale;
    return Matrix4::Scaling(s, s, s) * Matrix4::RotationX(-kPi / 2);
}

} // namespace

CMDXAnimInstance::CMDXAnimInstance()
{
    m_localTransform = LocalTransformFor(m_sizeScale);
}

CMDXAnimInstance::~CMDXAnimInstance() = default;

void CMDXAnimInstance::SetModel(MultiAnimationEntity* entity)
{
    m_entity = RefPtr<MultiAnimationEntity>(entity);
    // GetModel prefers m_model, so a direct model left here would hide the new entity.
    m_model = nullptr;
}

void CMDXAnimInstance::SetModel(CMDXModel* model)
{
    // The cast picks the entity overload, as a bare nullptr would fit both. That overload clears
    // m_model, so it has to run before the assignment below.
    SetModel(static_cast<MultiAnimationEntity*>(nullptr));
    m_model = model;
}

CMDXModel* CMDXAnimInstance::GetModel() const
{
    if (m_model)
        return m_model;
    return m_entity ? dynamic_cast<CMDXModel*>(m_entity->GetModel()) : nullptr;
}

// Switches to a sequence with a fade, or queues it if it is already current. The speed is reported
// in both cases.
void CMDXAnimInstance::LoadAnimation(int index, float* speed, bool /*append*/)
{
    CMDXModel* model = GetModel();
    const MDXSequence* s = model ? model->GetSequence(index) : nullptr;
    if (!s)
        return; // outside the sequences: nothing changes, the speed is left as it was
    if (index == m_currentSequence)
        m_nextSequence = index;
    else
    {
        // The old sequence and frame must be saved before they are overwritten. Factor 1 shows the
        // old pose in full; the model's clock then lowers it to 0.
        m_blendingSequence = m_currentSequence;
        m_blendingFrame = m_currentFrame;
        m_blendingFactor = 1.0f;
        m_currentSequence = index;
        m_currentFrame = int32_t(s->startTime);
        // A switch drops a queued request.
        m_nextSequence = -1;
    }
    if (speed)
        *speed = Scaled(s->moveSpeed);
}

void CMDXAnimInstance::LoadAnimationByName(const char* name, float* speed, bool append)
{
    if (CMDXModel* model = GetModel())
        LoadAnimation(model->FindSequence(name ? name : ""), speed, append);
}

void CMDXAnimInstance::LoadDefaultStandAnim(float* speed)
{
    if (CMDXModel* model = GetModel())
        LoadAnimation(model->m_standSequence, speed, false);
}

void CMDXAnimInstance::LoadDefaultWalkAnim(float* speed)
{
    if (CMDXModel* model = GetModel())
        LoadAnimation(model->m_walkSequence, speed, false);
}

void CMDXAnimInstance::ShowGeoset(bool show, int geoset)
{
    // The index wraps at 32 bits, so geoset 33 shares the bit of geoset 1.
    const uint32_t bit = 1u << (uint32_t(geoset) % 32);
    m_geosetMask = show ? m_geosetMask | bit : m_geosetMask & ~bit;
}

void CMDXAnimInstance::SetSizeScale(float scale)
{
    m_sizeScale = scale;
    m_localTransform = LocalTransformFor(scale);
}

// Must run before each use of the model, since another instance may have left its own state there.
void CMDXAnimInstance::PushState(CMDXModel& model) const
{
    // SetSequence puts the frame back to the sequence start, so the instance's frame can only be
    // written after it.
    model.SetSequence(m_currentSequence);
    MDXAnimState& s = model.m_state;
    if (m_currentFrame >= 0)
        s.frame = m_currentFrame;
    s.blendFrame = m_blendingFrame;
    s.blendFactor = m_blendingFactor;
    const MDXSequence* blend = model.GetSequence(m_blendingSequence);
    // The fade window matters only while a fade is running, so otherwise the model's old one
    // stays.
    if (m_blendingFrame >= 0 && m_blendingFactor > 0 && blend)
    {
        s.blendStart = int32_t(blend->startTime);
        s.blendEnd = int32_t(blend->endTime);
    }
    // The flags are one table shared by the models, so they too are written anew on each push.
    int(&flags)[MDXGeosetVisibilityTable::kFlags] = MDXGeosetVisibilityTable::Flags();
    const size_t shown = std::min<size_t>(model.m_geosets.size(), MDXGeosetVisibilityTable::kFlags);
    for (size_t i = 0; i < shown; ++i)
        flags[i] = (m_geosetMask >> i) & 1u;
}

void CMDXAnimInstance::AdvanceTime(double seconds)
{
    CMDXModel* model = GetModel();
    if (!model)
        return;
    PushState(*model);
    model->AdvanceTime(seconds * m_speedScale);
    const MDXAnimState& s = model->m_state;
    // The sequence is read back as well, because the model changes to its stand sequence after one
    // that plays once.
    m_currentSequence = s.sequence;
    m_currentFrame = s.frame;
    m_blendingFrame = s.blendFrame;
    m_blendingFactor = s.blendFactor;
    // The model sets the frame to exactly the start when a sequence wraps or gives way to the
    // stand sequence, which makes this the moment for the queued request. An attack asked for
    // again while it plays once is started here, after the model has gone to stand.
    if (s.frame == s.start && m_nextSequence >= 0)
    {
        const int32_t queued = m_nextSequence;
        m_nextSequence = -1;
        const MDXSequence* q = model->GetSequence(queued);
        if (queued == m_currentSequence && q)
            m_currentFrame = int32_t(q->startTime);
        else if (q)
        {
            const MDXSequence* c = model->GetSequence(m_currentSequence);
            if (c)
                m_currentFrame = int32_t(c->endTime); // blends out from its end
            // LoadAnimation takes m_currentFrame as the frame to fade from, so the end frame has
            // to be set before this call.
            LoadAnimation(queued, nullptr, false);
            m_currentFrame = int32_t(q->startTime);
        }
    }
}

int CMDXAnimInstance::Draw(SceneState* state, const Matrix4& world)
{
    CMDXModel* model = GetModel();
    if (!model)
        return 0;
    PushState(*model);
    model->SetColor(m_renderParams[0], m_renderParams[1], m_renderParams[2], m_renderParams[3]);
    IRenderDevice* device =
        state && state->device ? state->device : EngineGlobals::GetRenderDevice();
    if (device)
    {
        device->SetShaderProgram(nullptr);
        device->SetRenderState(RenderState::Lighting, state && state->IsLightingEnabled());
        if (EffectLibrary* library = EngineGlobals::GetEffectManager())
            library->SetCullingMode(true);
        // The local transform comes first, so the model is sized and turned about its own origin
        // before it is placed in the world.
        const Matrix4 m = m_localTransform * world;
        device->SetTransform(TransformKind::World, RenderMatrix::FromFloats(m.Data()));
    }
    model->Draw(state);
    return 0;
}

void CMDXAnimInstance::BuildShadowVolume(CFrustumCuller& volume, const ShadowLightParams& light,
                                         const Matrix4& world)
{
    CMDXModel* model = GetModel();
    if (!model)
        return;
    PushState(*model);
    model->BuildShadowVolume(volume, light, m_localTransform * world);
}

// Leaves the output as it was when there is no current sequence. A bounds radius of 150 at size
// scale 2 gives 3.
void CMDXAnimInstance::GetCurrentRadius(float* out)
{
    CMDXModel* model = GetModel();
    const MDXSequence* s = model ? model->GetSequence(m_currentSequence) : nullptr;
    if (out && s)
        *out = s->boundsRadius * m_sizeScale * 0.01f;
}

void CMDXAnimInstance::GetCurrentSize(float* x, float* y)
{
    CMDXModel* model = GetModel();
    const MDXSequence* s = model ? model->GetSequence(m_currentSequence) : nullptr;
    if (!s)
        return;
    if (x)
        *x = std::fabs(s->maxExtent[0] - s->minExtent[0]) * m_sizeScale * 0.01f;
    if (y)
        *y = std::fabs(s->maxExtent[1] - s->minExtent[1]) * m_sizeScale * 0.01f;
}

void CMDXAnimInstance::GetCurrentSpeed(float* out)
{
    CMDXModel* model = GetModel();
    const MDXSequence* s = model ? model->GetSequence(m_currentSequence) : nullptr;
    if (out && s)
        *out = Scaled(s->moveSpeed);
}

// Answers for a named sequence without switching to it; a null name is looked up as an empty one.
void CMDXAnimInstance::GetSpeedOf(const char* name, float* out)
{
    CMDXModel* model = GetModel();
    if (!model || !out)
        return;
    const MDXSequence* s = model->GetSequence(model->FindSequence(name ? name : ""));
    if (s)
        *out = Scaled(s->moveSpeed);
}

} // namespace VornEngine
