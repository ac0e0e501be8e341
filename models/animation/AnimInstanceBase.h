/*
 * Stores the render colour, transform, scales and sequence state of one playing instance, and
 * leaves loading, timing and drawing to a derived class. The setters here only record values, so
 * the derived class has to read the protected fields for them to take effect. The sequence and
 * blending getters report fields that nothing here updates, so the derived class must keep them
 * current as it plays.
 */
#pragma once

// The per-character playing state of a shared animated model, and the operations through which
// a biped drives any model kind without knowing its format. A query without an answer leaves
// its out-parameter untouched: callers preset it.

#include "core/assets/AssetLoaders.h"
#include "platform/math/Matrix4.h"

#include <cstdint>

namespace VornEngine
{

class CFrustumCuller;
struct ShadowLightParams;
struct SceneState;

class CAnimInstanceBase : public IAnimInstance
{
public:
    virtual void LoadAnimation(int animation, float* speed, bool append) = 0;
    virtual void LoadAnimationByName(const char* name, float* speed, bool append) = 0;
    virtual void LoadDefaultStandAnim(float* speed) = 0;
    virtual void LoadDefaultWalkAnim(float* speed) = 0;
    virtual int GetCurrentAnimation() = 0;
    virtual void ResetAnimation() = 0;
    virtual void SetRenderParams(float red, float green, float blue, float alpha)
    {
        m_renderParams[0] = red, m_renderParams[1] = green, m_renderParams[2] = blue;
        m_renderParams[3] = alpha;
    }
    virtual void SetGeosetMask(int mask) = 0;
    virtual void ShowGeoset(bool show, int geoset) = 0;
    // Replaces the earlier transform; it does not multiply onto it.
    virtual void SetLocalTransform(const Matrix4& transform) { m_localTransform = transform; }
    virtual void AdvanceTime(double seconds) = 0;
    virtual int Draw(SceneState* state, const Matrix4& world) = 0;
    virtual void BuildShadowVolume(CFrustumCuller& volume, const ShadowLightParams& light,
                                   const Matrix4& world) = 0;
    // Absolute, not cumulative: setting 2 and then 3 leaves 3. Zero and negative values are stored
    // as given.
    virtual void SetSizeScale(float scale) { m_sizeScale = scale; }
    virtual float GetSizeScale() { return m_sizeScale; }
    virtual void GetCurrentRadius(float* out) = 0;
    virtual void GetCurrentSize(float* x, float* y) = 0;
    virtual void SetSpeedScale(float scale) { m_speedScale = scale; }
    virtual float GetSpeedScale() { return m_speedScale; }
    virtual void GetCurrentSpeed(float* out) = 0;
    virtual void GetSpeedOf(const char* name, float* out) = 0;

    int32_t GetCurrentSequence() const { return m_currentSequence; }
    int32_t GetCurrentFrame() const { return m_currentFrame; }
    int32_t GetNextSequence() const { return m_nextSequence; }
    int32_t GetBlendingSequence() const { return m_blendingSequence; }
    int32_t GetBlendingFrame() const { return m_blendingFrame; }
    float GetBlendingFactor() const { return m_blendingFactor; }

protected:
    // Red and green start at 0, blue and alpha at 1, so an instance is not white until
    // SetRenderParams is called.
    float m_renderParams[4] = {0, 0, 1.0f, 1.0f};
    Matrix4 m_localTransform = Matrix4::Identity();
    float m_sizeScale = 1.0f;
    float m_speedScale = 1.0f;
    int32_t m_currentSequence = 0;
    // Frame numbers start at 1 here and for blending, while the sequence numbers beside them start
    // at 0.
    int32_t m_currentFrame = 1;
    // Starts at -1, so readers of GetNextSequence must expect a negative value and not use it as
    // an index unchecked.
    int32_t m_nextSequence = -1;
    int32_t m_blendingSequence = 0;
    int32_t m_blendingFrame = 1;
    float m_blendingFactor = 0;
    // VornX: the animation id played on binding and after a play-once animation.
    int32_t m_defaultAnimation = 0;
};

} // namespace VornEngine
