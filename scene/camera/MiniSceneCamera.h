#pragma once

#include "scene/camera/BaseCamera.h"

namespace VornEngine
{

// The orbit camera of the off-screen scenes: it looks at a point from a distance, a lift-up
// angle and a rotation about Y. FrameMove places the eye from those values.
class CMiniSceneCamera : public CBaseCamera
{
public:
    CMiniSceneCamera();

    void FrameMove(float elapsed) override;
    void SetViewParams(const Vector3* eye, const Vector3* lookAt) override;

    void ZoomSphere(const Vector3& center, float radius);
    // The distance times the factor, never below the near plane.
    void Zoom(float factor);
    // The lift-up angle is clamped to +-0.4 pi; the third value is ignored.
    void Rotate(float liftChange, float rotationChange, float unused);
    void Elevate(float unused, float heightChange);
    void SetLookAtPos(float x, float y, float z);
    // Stored as given, without clamping.
    void SetEyePosition(float rotation, float liftUpAngle, float distance);

    float GetDistance() const { return m_distance; }
    float GetLiftUpAngle() const { return m_liftUpAngle; }
    float GetRotation() const { return m_rotation; }

private:
    float m_distance = 0;
    float m_liftUpAngle = 0;
    float m_rotation = 0;
};

} // namespace VornEngine
