// Bone, light, emitter and texture-animation evaluation of a VornX model.
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "models/vornx/VornXModel.h"

#include <cmath>

namespace VornEngine
{

// Evaluates the pose of a model: bone matrices first, then the lights, emitters and texture
// animations. Animate passes the current and the blending animation to CalcBones, which clears the
// calculated flags and has CalcMatrix evaluate each bone after its ancestors through CalcLocal.
// That flag is the shared state: a bone that has it is not evaluated again, so a pass for another
// time must clear it first. Bone matrices follow the column convention, and the attachment methods
// transpose them for their row-order products.
void ModelBone::CalcMatrix(std::vector<ModelBone>& bones, int32_t a, int32_t t, int32_t b,
                           int32_t tb, float f)
{
    if (calculated)
        return;
    // The ancestors not yet evaluated, nearest first, walked without recursion so that a long
    // chain cannot exhaust the stack; a cycle stops the walk.
    thread_local std::vector<ModelBone*> chain;
    // The list keeps its storage between calls and is shared within a thread, so CalcLocal must
    // not call back into CalcMatrix.
    chain.clear();
    // With parents 2 to 5 and 5 back to 2, the walk collects 2 and 5 and stops at the marked 2.
    for (ModelBone* bone = this; bone && !bone->calculated && !bone->m_calculating;)
    {
        bone->m_calculating = true;
        chain.push_back(bone);
        bone = bone->parent >= 0 && size_t(bone->parent) < bones.size() ? &bones[bone->parent]
                                                                        : nullptr;
    }
    // Runs from the far end because CalcLocal reads the parent's finished matrix: for bone 7 under
    // 3 under 0 the order is 0, 3, 7.
    for (size_t i = chain.size(); i-- > 0;)
        chain[i]->CalcLocal(bones, a, t, b, tb, f);
    // A mark left set would end the next pass's walk at this bone and leave it unevaluated.
    for (ModelBone* bone : chain)
        bone->m_calculating = false;
}

void ModelBone::CalcLocal(std::vector<ModelBone>& bones, int32_t a, int32_t t, int32_t b,
                          int32_t tb, float f)
{
    const bool animated = translation.IsUsed() || rotation.IsUsed() || scale.IsUsed() ||
                          (flags & FLAG_BILLBOARD) != 0;
    Matrix4 m = Matrix4::Identity();
    Quaternion q;
    if (rotation.IsUsed())
        q = rotation.GetBlendedValue(a, t, b, tb, f);
    if (animated)
    {
        const bool pivoted = (flags & FLAG_PIVOT) != 0;
        // Each later step is applied after the earlier ones, so scale and rotation act around the
        // pivot. With pivot x = 2 and scale 2, x = 3 goes to 1, then 2, then back to 4.
        if (pivoted)
            m = ColumnTranslation(-pivot);
        if (scale.IsUsed())
            m = ColumnScaling(scale.GetValue(a, t)) * m; // scale is never blended
        if (rotation.IsUsed())
            m = QuaternionToColumnMatrix(q) * m;
        if (translation.IsUsed())
            AddColumnTranslation(m, translation.GetBlendedValue(a, t, b, tb, f));
        if (pivoted)
            AddColumnTranslation(m, pivot);
    }

    const ModelBone* up = parent >= 0 && size_t(parent) < bones.size() && &bones[parent] != this
                              ? &bones[parent]
                              : nullptr;
    matrix = up ? up->matrix * m : m;
    if (rotation.IsUsed())
    {
        Matrix4 r = QuaternionToColumnMatrix(q);
        rotationMatrix = up ? up->rotationMatrix * r : r;
    }
    else
    {
        rotationMatrix = Matrix4::Identity();
    }
    calculated = true;
}

namespace
{
float Distance1(const Vector3& a, const Vector3& b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
}

bool AllKeysNear(const KeyframeTrack<Vector3>& track, const Vector3& value, float tolerance)
{
    for (const Vector3& key : track.keys)
    {
        // Written as a negated comparison so that a NaN key also counts as not near. A track
        // without keys passes.
        if (!(Distance1(key, value) <= tolerance))
            return false;
    }
    return true;
}
} // namespace

void ModelBone::OptimizeTracks()
{
    if (pivot.x != 0 || pivot.y != 0 || pivot.z != 0)
        flags |= FLAG_PIVOT;
    else
        flags &= ~FLAG_PIVOT;
    // The tolerance is for the sum over the three axes: a key (1.00002, 1, 1.00003) is off by
    // 0.00005 and still counts as 1. The keys stay; only used is cleared.
    if (AllKeysNear(scale, Vector3(1, 1, 1), 0.0001f))
        scale.used = 0;
    if (AllKeysNear(translation, Vector3(0, 0, 0), 0.00001f))
        translation.used = 0;
}

// A track that is not used leaves the earlier value in place. There is no blending with a second
// animation here.
void ModelTextureAnim::Calc(int32_t a, int32_t t)
{
    if (trans.IsUsed())
        tval = trans.GetValue(a, t);
    if (rot.IsUsed())
        rval = rot.GetValue(a, t);
    if (scale.IsUsed())
        sval = scale.GetValue(a, t);
}

void CVornXModel::CalcBones(const float* turningAngle, int32_t a, int32_t t, int32_t b, int32_t tb,
                            float f)
{
    // Must cover all bones before the first CalcMatrix, which would otherwise return at once with
    // the last frame's matrix.
    for (ModelBone& bone : m_bones)
        bone.calculated = false;

    const int32_t attachment = m_attLookup[kTurningAttachment];
    if (turningAngle && *turningAngle != 0 && attachment >= 0 &&
        size_t(attachment) < m_attachments.size())
    {
        const int32_t start = m_attachments[attachment].bone;
        if (start >= 0 && size_t(start) < m_bones.size())
        {
            // The four ancestors above the attachment's bone, highest first; each turns by a
            // quarter of the angle.
            int32_t chain[4];
            int32_t bone = start;
            // The attachment's own bone is not in the chain. Starting at 9 with ancestors 7, 4 and
            // 2, the result is -1, 2, 4, 7, and the -1 is skipped below.
            for (int i = 3; i >= 0; --i)
            {
                bone = bone >= 0 && size_t(bone) < m_bones.size() ? m_bones[bone].parent : -1;
                chain[i] = bone;
            }
            // A quaternion takes half the rotation angle, in radians here: an angle of 1 gives a
            // quarter of 0.25 and a half of -0.125.
            const float half = -*turningAngle * 0.25f / 2;
            const Matrix4 turn =
                QuaternionToColumnMatrix(Quaternion(0, std::sin(half), 0, std::cos(half)));
            for (int32_t index : chain)
            {
                if (index < 0 || size_t(index) >= m_bones.size())
                    continue;
                ModelBone& chained = m_bones[index];
                // The bone above is already turned and marked calculated, so this bone inherits
                // its turn and the quarters add up down the chain.
                chained.CalcMatrix(m_bones, a, t, b, tb, f);
                Matrix4 rm = turn;
                if (chained.flags & ModelBone::FLAG_PIVOT)
                    rm = ColumnTranslation(chained.pivot) * rm * ColumnTranslation(-chained.pivot);
                chained.matrix = chained.matrix * rm;
                chained.rotationMatrix = chained.rotationMatrix * rm;
            }
        }
    }

    // Bones of the turned chain return at once and keep their turn; the bones below them inherit
    // it.
    for (ModelBone& bone : m_bones)
        bone.CalcMatrix(m_bones, a, t, b, tb, f);
}

void CVornXModel::Animate(const float* turningAngle)
{
    if (!(m_animFlags & ANIM_ANIMATED) || m_currentAnim < 0 ||
        size_t(m_currentAnim) >= m_anims.size())
        return;
    // Has to come before the lights, which read the bone matrices of this frame.
    if (m_animFlags & ANIM_BONES)
        CalcBones(turningAngle, m_currentAnim, m_currentFrame, m_blendingAnim, m_blendingFrame,
                  m_blendingFactor);
    for (ModelLight& light : m_lights)
    {
        if (light.bone < 0 || size_t(light.bone) >= m_bones.size())
            continue;
        const ModelBone& bone = m_bones[light.bone];
        light.tpos = ColumnTransformPoint(bone.matrix, light.pos);
        light.tdir = ColumnTransformPoint(bone.rotationMatrix, light.dir);
    }
    // Emitters built in code may not know their model yet.
    for (auto& system : m_particleSystems)
    {
        system->model = this;
        system->SetAnimState(m_currentAnim, m_currentFrame);
    }
    for (auto& ribbon : m_ribbons)
    {
        ribbon->model = this;
        ribbon->Setup(m_currentAnim, m_currentFrame);
    }
    if (m_animFlags & ANIM_TEXTURES)
    {
        for (ModelTextureAnim& texAnim : m_texAnims)
            texAnim.Calc(m_currentAnim, m_currentFrame);
    }
}

const ModelAttachment* CVornXModel::FindAttachment(int32_t id) const
{
    // The range check must precede the lookup, since the id indexes m_attLookup directly. The
    // result points into m_attachments and is valid until that list changes.
    if (id < 0 || id >= kAttachmentIds)
        return nullptr;
    const int32_t index = m_attLookup[id];
    if (index < 0 || size_t(index) >= m_attachments.size())
        return nullptr;
    return &m_attachments[index];
}

bool CVornXModel::GetAttachmentMatrix(Matrix4& out, int32_t id, int32_t a, int32_t t, int32_t b,
                                      int32_t tb, float f)
{
    const ModelAttachment* found = FindAttachment(id);
    if (!found)
        return false;
    const ModelAttachment& attachment = *found;
    if (attachment.bone < 0 || size_t(attachment.bone) >= m_bones.size())
        return false;
    // Evaluates only the attachment's bone and its ancestors for the given times, without the
    // turning angle. Those matrices are overwritten, while other bones keep theirs from the
    // earlier pass.
    for (ModelBone& bone : m_bones)
        bone.calculated = false;
    ModelBone& bone = m_bones[attachment.bone];
    bone.CalcMatrix(m_bones, a, t, b, tb, f);
    out = Matrix4::Translation(attachment.pos) * Matrix4::Transpose(bone.matrix);
    return true;
}

bool CVornXModel::SetupAttachmentTransform(int32_t id)
{
    const ModelAttachment* attachment = FindAttachment(id);
    if (!attachment)
        return false;
    MatrixStack* world = EngineGlobals::GetWorldMatrixStack();
    // Uses the bone matrices as they stand, so the pose must have been evaluated before. The order
    // is offset, bone, then world.
    Matrix4 m = Matrix4::Translation(attachment->pos) *
                Matrix4::Transpose(GetBoneMatrix(attachment->bone)) * world->Top();
    // On true one matrix has been pushed, which the caller has to pop; on false the stack is
    // unchanged.
    world->Push(m);
    return true;
}

} // namespace VornEngine
