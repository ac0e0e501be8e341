#pragma once

// The animation instance of one character or object that shows a VornX model: animations by
// id along the fallback chain, a queued follow-up, cross-fades over the model's blend time and
// the return to a default animation after a play-once one. It draws through the character
// model instance it owns.

#include "models/animation/AnimInstanceBase.h"
#include "models/vornx/CharModelInstance.h"
#include "platform/render/RenderResource.h"

namespace VornEngine
{

class CVornXAnimInstance : public CAnimInstanceBase
{
public:
    CVornXAnimInstance() = default;
    ~CVornXAnimInstance() override;
    CVornXAnimInstance(const CVornXAnimInstance&) = delete;
    CVornXAnimInstance& operator=(const CVornXAnimInstance&) = delete;

    void LoadAnimation(int animation, float* speed, bool append) override;
    void LoadAnimationByName(const char* name, float* speed, bool append) override;
    void LoadDefaultStandAnim(float* speed) override { LoadAnimation(0, speed, false); }
    // Id 5, "Run".
    void LoadDefaultWalkAnim(float* speed) override { LoadAnimation(5, speed, false); }
    int GetCurrentAnimation() override;
    void ResetAnimation() override;
    // Geosets are chosen by the character model.
    void SetGeosetMask(int /*mask*/) override {}
    void ShowGeoset(bool /*show*/, int /*geoset*/) override {}
    void AdvanceTime(double seconds) override;
    int Draw(SceneState* state, const Matrix4& world) override;
    void BuildShadowVolume(CFrustumCuller& volume, const ShadowLightParams& light,
                           const Matrix4& world) override;
    void GetCurrentRadius(float* out) override;
    void GetCurrentSize(float* x, float* y) override;
    void GetCurrentSpeed(float* out) override;
    void GetSpeedOf(const char* name, float* out) override;
    void PlaySequence(int index, float* speed, bool append);

    // Binds the model entity (one reference held; a previous one is given back), resets the
    // animation and starts the default animation.
    void SetModel(VornXEntity* entity);
    CharModelInstance& GetCharModel() { return m_charModel; }
    int32_t GetDefaultAnimation() const { return m_defaultAnimation; }
    // Used at the next end of a play-once animation; plays nothing by itself.
    void SetDefaultAnimation(int32_t id) { m_defaultAnimation = id; }
    // The attachment's model-space matrix in this instance's state, scaled by the size scale;
    // null when there is no model or no such attachment.
    Matrix4* GetAttachmentMatrix(Matrix4* out, int32_t id);
    bool HasAttachmentPoint(int32_t id);

private:
    CVornXModel* Model() const { return m_charModel.GetBaseModel(); }
    // The animation index of an id or of its first fallback the model has; -1 for none.
    int32_t FindAnimation(int id) const;

    CharModelInstance m_charModel;
    RefPtr<VornXEntity> m_entity;
};

} // namespace VornEngine
