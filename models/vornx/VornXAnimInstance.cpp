/*
 * Plays animation sequences on one model instance and draws it in the resulting pose. Requests by
 * id or name are resolved to a sequence index, which PlaySequence either starts with a blend from
 * the old sequence or queues. AdvanceTime moves the current frame, fades the blend and decides
 * what follows when a sequence ends. Draw and BuildShadowVolume hand that shared state to
 * m_charModel before using its root, so time should be advanced before them. The queries report
 * values of the model's sequences, with lengths and speeds multiplied by the instance's size.
 */
#include "models/vornx/VornXAnimInstance.h"

#include "core/assets/StoreEntities.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "models/animation/AnimationRegistry.h"
#include "models/vornx/VornXModel.h"

#include <cmath>

namespace VornEngine
{
namespace
{
// Sizes within this of 1 draw unscaled.
constexpr float kScaleTolerance = 0.001f;
} // namespace

CVornXAnimInstance::~CVornXAnimInstance() = default;

// The reset comes before the lookup and sets the default animation to 0, so a new model starts
// with id 0 and an earlier default is lost. If the model lacks that id the current sequence
// becomes negative, which the other methods test for.
void CVornXAnimInstance::SetModel(VornXEntity* entity)
{
    m_entity = RefPtr<VornXEntity>(entity);
    ResetAnimation();
    m_charModel.InitBaseModel(entity);
    if (CVornXModel* model = Model())
    {
        m_currentSequence = model->GetAnimIndexByID(uint32_t(m_defaultAnimation));
        // Frames are absolute times between a sequence's timeStart and timeEnd, not offsets from
        // its start.
        if (m_currentSequence >= 0)
            m_currentFrame = int32_t(model->m_anims[size_t(m_currentSequence)].timeStart);
    }
}

// Turns an animation id into a sequence index, walking the registry's fallbacks while the model
// lacks the id. If id 7 is missing and falls back to 4, then 4 is looked up next. The walk stops
// at a match, at a negative fallback or after id 0, and returns a negative index if nothing fits.
int32_t CVornXAnimInstance::FindAnimation(int id) const
{
    CVornXModel* model = Model();
    if (!model || id < 0)
        return -1;
    int32_t index = model->GetAnimIndexByID(uint32_t(id));
    while (index < 0 && id > 0)
    {
        id = AnimationRegistry::GetInstance().GetFallbackAnimationID(id);
        if (id < 0)
            break;
        index = model->GetAnimIndexByID(uint32_t(id));
    }
    return index;
}

void CVornXAnimInstance::LoadAnimation(int animation, float* speed, bool append)
{
    const int32_t index = FindAnimation(animation);
    if (index >= 0)
        PlaySequence(index, speed, append);
}

void CVornXAnimInstance::LoadAnimationByName(const char* name, float* speed, bool append)
{
    LoadAnimation(AnimationRegistry::GetInstance().GetAnimationIDByName(name ? name : ""), speed,
                  append);
}

// Starts a sequence now or queues it for the end of the current one. An invalid index changes
// nothing and leaves speed unwritten; a valid one reports its speed even when it is only queued.
void CVornXAnimInstance::PlaySequence(int index, float* speed, bool append)
{
    CVornXModel* model = Model();
    if (!model || index < 0 || size_t(index) >= model->m_anims.size())
        return;
    const bool currentValid =
        m_currentSequence >= 0 && size_t(m_currentSequence) < model->m_anims.size();
    const bool playingOnce =
        currentValid && model->m_anims[size_t(m_currentSequence)].loopType == 1;
    // Asking for the sequence already playing does not restart it. append waits only behind a
    // play-once sequence; over a looping one the new sequence starts at once.
    if (index == m_currentSequence || (append && playingOnce))
    {
        m_nextSequence = index;
    }
    else
    {
        // The old sequence is held at the frame it had reached, as AdvanceTime moves only the
        // current frame. Its weight starts at 1 and falls to 0.
        m_blendingSequence = m_currentSequence;
        m_blendingFrame = m_currentFrame;
        m_blendingFactor = 1.0f;
        m_currentSequence = index;
        m_currentFrame = int32_t(model->m_anims[size_t(index)].timeStart);
        m_nextSequence = -1;
    }
    if (speed)
        *speed = model->m_anims[size_t(index)].moveSpeed * m_speedScale * m_sizeScale;
}

// The result 0 is also a valid id, so it does not tell a missing model from animation 0.
int CVornXAnimInstance::GetCurrentAnimation()
{
    CVornXModel* model = Model();
    if (!model || m_currentSequence < 0)
        return 0;
    return int(model->GetAnimIDByIndex(m_currentSequence));
}

// Returns the playback state to its start values; a blending factor of 0 means no blend is
// running. Speed and size scales are kept.
void CVornXAnimInstance::ResetAnimation()
{
    m_currentSequence = 0;
    m_currentFrame = 1;
    m_nextSequence = -1;
    m_blendingSequence = 0;
    m_blendingFrame = 1;
    m_blendingFactor = 0;
    m_defaultAnimation = 0;
}

void CVornXAnimInstance::AdvanceTime(double seconds)
{
    const double dt = seconds * m_speedScale;
    CVornXModel* model = Model();
    if (!model || m_currentSequence < 0 || size_t(m_currentSequence) >= model->m_anims.size())
        return;
    const ModelAnimation& a = model->m_anims[size_t(m_currentSequence)];
    const int64_t start = a.timeStart, end = a.timeEnd;
    // Clamps first, so a frame outside the sequence, such as the 1 set by ResetAnimation, is
    // brought into range before time is added.
    int64_t frame = std::max(start, std::min(end, int64_t(m_currentFrame)));
    // Frames count milliseconds: 0.05 seconds at a speed scale of 2 adds 100.
    int64_t f = frame + int64_t(dt * 1000.0);
    if (m_blendingFactor > 0)
    {
        // A model without a blend time uses a quarter of a second. A scaled step of 0.05 seconds
        // then lowers the factor by 0.2, so the blend lasts five steps.
        const float blendTime = model->m_blendTime > 0 ? model->m_blendTime : 0.25f;
        m_blendingFactor = std::max(0.0f, m_blendingFactor - float(dt) / blendTime);
    }
    if (f > end)
    {
        // Wraps by the sequence's length and keeps the overshoot: from 1000 to 2000, a frame of
        // 2030 becomes 1030.
        f -= end - start;
        float scratch = 0;
        // A queued sequence goes before the default animation. If it is the current one, it
        // carries on from the wrapped frame; any other starts at its own first frame with a new
        // blend.
        if (m_nextSequence >= 0 && size_t(m_nextSequence) < model->m_anims.size())
        {
            if (m_nextSequence == m_currentSequence)
                m_currentFrame = int32_t(f);
            else
                PlaySequence(m_nextSequence, &scratch, false);
            m_nextSequence = -1;
            return;
        }
        // A finished play-once sequence gives way to the default animation. If it is the default
        // itself, it falls through and repeats.
        if (a.loopType == 1)
        {
            const int32_t index = model->GetAnimIndexByID(uint32_t(m_defaultAnimation));
            if (index != m_currentSequence)
            {
                PlaySequence(index, &scratch, false);
                return;
            }
        }
    }
    m_currentFrame = int32_t(f);
}

int CVornXAnimInstance::Draw(SceneState* state, const Matrix4& world)
{
    Matrix4 m = world;
    // Near a scale of 1 the multiplication is skipped and world is used as given.
    if (std::fabs(m_sizeScale - 1) > kScaleTolerance)
        m = Matrix4::Scaling(m_sizeScale, m_sizeScale, m_sizeScale) * world;
    MatrixStack* stack = EngineGlobals::GetWorldMatrixStack();
    stack->Push(m);
    // The pose is computed from the stored state on each draw, so the root must not be drawn
    // before this call.
    m_charModel.UpdateModel(m_currentSequence, m_currentFrame, m_nextSequence, m_blendingSequence,
                            m_blendingFrame, m_blendingFactor);
    if (Model())
        m_charModel.GetRoot().Draw(state);
    // The pop is unconditional, matching the push above even when there is no model to draw.
    stack->Pop();
    return 0;
}

// Uses the same size, sequence and blend values as Draw, so the shadow matches the drawn pose.
void CVornXAnimInstance::BuildShadowVolume(CFrustumCuller& volume, const ShadowLightParams& light,
                                           const Matrix4& world)
{
    MatrixStack* stack = EngineGlobals::GetWorldMatrixStack();
    stack->Push(Matrix4::Scaling(m_sizeScale, m_sizeScale, m_sizeScale) * world);
    m_charModel.UpdateModel(m_currentSequence, m_currentFrame, m_nextSequence, m_blendingSequence,
                            m_blendingFrame, m_blendingFactor);
    if (Model())
        m_charModel.GetRoot().BuildShadowVolume(volume, light);
    stack->Pop();
}

// Leaves out untouched when there is no valid sequence, so callers should initialise it.
void CVornXAnimInstance::GetCurrentRadius(float* out)
{
    CVornXModel* model = Model();
    if (out && model && m_currentSequence >= 0 && size_t(m_currentSequence) < model->m_anims.size())
        *out = model->m_anims[size_t(m_currentSequence)].rad * m_sizeScale;
}

void CVornXAnimInstance::GetCurrentSize(float* x, float* y)
{
    CVornXModel* model = Model();
    if (!model || m_currentSequence < 0 || size_t(m_currentSequence) >= model->m_anims.size())
        return;
    const ModelAnimation& a = model->m_anims[size_t(m_currentSequence)];
    // The absolute difference makes the order of the box corners irrelevant: corners at -1 and 2
    // with a size of 2 give 6. Either pointer may be null.
    if (x)
        *x = std::fabs(a.boxA.x - a.boxB.x) * m_sizeScale;
    if (y)
        *y = std::fabs(a.boxA.y - a.boxB.y) * m_sizeScale;
}

void CVornXAnimInstance::GetCurrentSpeed(float* out)
{
    CVornXModel* model = Model();
    if (out && model && m_currentSequence >= 0 && size_t(m_currentSequence) < model->m_anims.size())
        *out = model->m_anims[size_t(m_currentSequence)].moveSpeed * m_speedScale * m_sizeScale;
}

// Resolves the name through the same fallbacks as LoadAnimationByName, so it gives the speed that
// call would report, without changing what is playing.
void CVornXAnimInstance::GetSpeedOf(const char* name, float* out)
{
    const int32_t index =
        FindAnimation(AnimationRegistry::GetInstance().GetAnimationIDByName(name ? name : ""));
    CVornXModel* model = Model();
    if (out && model && index >= 0)
        *out = model->m_anims[size_t(index)].moveSpeed * m_speedScale * m_sizeScale;
}

// Fills the caller's matrix and returns it, or returns null if there is no model or the model
// cannot supply the attachment.
Matrix4* CVornXAnimInstance::GetAttachmentMatrix(Matrix4* out, int32_t id)
{
    CVornXModel* model = Model();
    if (!out || !model ||
        !model->GetAttachmentMatrix(*out, id, m_currentSequence, m_currentFrame, m_blendingSequence,
                                    m_blendingFrame, m_blendingFactor))
        return nullptr;
    // The size goes on the right here and on the left of world in Draw, so the result times world
    // gives attachment, size, world in that order.
    if (std::fabs(m_sizeScale - 1) > kScaleTolerance)
        *out = *out * Matrix4::Scaling(m_sizeScale, m_sizeScale, m_sizeScale);
    return out;
}

// Computes the whole matrix just to see whether it succeeds, so the answer also depends on the
// current state.
bool CVornXAnimInstance::HasAttachmentPoint(int32_t id)
{
    Matrix4 m;
    return GetAttachmentMatrix(&m, id) != nullptr;
}

} // namespace VornEngine
