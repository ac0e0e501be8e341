#pragma once

// The animation instance of a character whose model is an MDX model. The model holds one
// animation state for all its instances, so the instance pushes its own state into the model
// before every advance, draw and shadow build and pulls it back after an advance. Sequence
// indexes stand in for animation ids.

#include "models/animation/AnimInstanceBase.h"
#include "platform/render/RenderResource.h"

namespace VornEngine
{

class CMDXModel;
class MultiAnimationEntity;

class CMDXAnimInstance : public CAnimInstanceBase
{
public:
    CMDXAnimInstance();
    ~CMDXAnimInstance() override;
    CMDXAnimInstance(const CMDXAnimInstance&) = delete;
    CMDXAnimInstance& operator=(const CMDXAnimInstance&) = delete;

    // Binds the model asset (one reference held).
    void SetModel(MultiAnimationEntity* entity);
    // For tests and tools: a model not owned by an asset.
    void SetModel(CMDXModel* model);

    void LoadAnimation(int index, float* speed, bool append) override;
    void LoadAnimationByName(const char* name, float* speed, bool append) override;
    void LoadDefaultStandAnim(float* speed) override;
    void LoadDefaultWalkAnim(float* speed) override;
    int GetCurrentAnimation() override { return 0; }
    void ResetAnimation() override {}
    void SetGeosetMask(int mask) override { m_geosetMask = uint32_t(mask); }
    void ShowGeoset(bool show, int geoset) override;
    void AdvanceTime(double seconds) override;
    int Draw(SceneState* state, const Matrix4& world) override;
    void BuildShadowVolume(CFrustumCuller& volume, const ShadowLightParams& light,
                           const Matrix4& world) override;
    void SetSizeScale(float scale) override;
    void GetCurrentRadius(float* out) override;
    void GetCurrentSize(float* x, float* y) override;
    void GetCurrentSpeed(float* out) override;
    void GetSpeedOf(const char* name, float* out) override;

    uint32_t GetGeosetMask() const { return m_geosetMask; }
    const Matrix4& GetLocalTransform() const { return m_localTransform; }
    CMDXModel* GetModel() const;

private:
    // Writes this instance's state into the shared model.
    void PushState(CMDXModel& model) const;
    float Scaled(float speed) const { return speed * m_speedScale * m_sizeScale * 0.01f; }

    RefPtr<MultiAnimationEntity> m_entity;
    CMDXModel* m_model = nullptr;
    uint32_t m_geosetMask = 0xFFFFFFFFu;
};

} // namespace VornEngine
