/*
 * Orbits a look-at point at a distance, a rotation and a lift-up angle. The zoom, rotate and
 * elevate calls change only these values; the eye, the render origin and the view matrix follow at
 * the next FrameMove. SetViewParams places the eye directly but leaves the orbit values alone, so
 * the next FrameMove moves the eye back onto the orbit.
 */
#include "scene/camera/MiniSceneCamera.h"

#include "platform/math/GeometryHelpers.h"
#include "platform/math/MathConstants.h"
#include "scene/camera/CameraScene.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

namespace
{
// Below pi/2, so Rotate cannot line the view axis up with the fixed up vector, where a look-at
// matrix degenerates. SetEyePosition does not apply this limit.
constexpr float kMaxLiftUpAngle = 1.2566371f;
} // namespace

CMiniSceneCamera::CMiniSceneCamera()
{
    // Placed with the base's projection values, before the narrower projection below.
    ZoomSphere(Vector3(0, 1, 0), 1);
    SetProjParams(0.5235988f, 1.0f, 0.3f, 200.0f);
}

void CMiniSceneCamera::ZoomSphere(const Vector3& center, float radius)
{
    m_liftUpAngle = kPi / 4;
    m_rotation = 0;
    m_lookAt = m_defaultLookAt = center;
    // Radius 1 with field of view pi/4 and near plane 1 gives 1 / (0.383 * 0.707) + 1, about 4.70.
    m_distance = radius / (std::sin(m_fov / 2) * std::sin(kPi / 4)) + m_near;
}

void CMiniSceneCamera::Zoom(float factor)
{
    m_distance = std::max(m_distance * factor, m_near);
}

void CMiniSceneCamera::Rotate(float liftChange, float rotationChange, float /*unused*/)
{
    m_rotation = NormalizeAngle(m_rotation + rotationChange);
    m_liftUpAngle = std::clamp(m_liftUpAngle + liftChange, -kMaxLiftUpAngle, kMaxLiftUpAngle);
}

void CMiniSceneCamera::Elevate(float /*unused*/, float heightChange)
{
    m_lookAt.y += heightChange;
}

void CMiniSceneCamera::SetLookAtPos(float x, float y, float z)
{
    m_lookAt = m_defaultLookAt = Vector3(x, y, z);
}

void CMiniSceneCamera::SetEyePosition(float rotation, float liftUpAngle, float distance)
{
    m_rotation = rotation;
    m_liftUpAngle = liftUpAngle;
    m_distance = distance;
}

void CMiniSceneCamera::SetViewParams(const Vector3* eye, const Vector3* lookAt)
{
    if (eye && lookAt)
    {
        m_eye = m_defaultEye = *eye;
        m_lookAt = m_defaultLookAt = *lookAt;
        m_view = BuildViewMatrix(m_eye, m_lookAt, Vector3(0, 1, 0));
        UpdateYawPitch();
    }
    m_scene->SetRenderOrigin(m_eye);
}

void CMiniSceneCamera::FrameMove(float /*elapsed*/)
{
    const float dirX = std::cos(m_rotation), dirZ = -std::sin(m_rotation);
    const float flat = m_distance * std::cos(m_liftUpAngle);
    // At rotation 0, lift pi/4 and distance 4.70 the eye sits at about (-3.32, 3.32, 0) from the
    // look-at.
    m_eye = m_lookAt + Vector3(-flat * dirX, m_distance * std::sin(m_liftUpAngle), -flat * dirZ);
    // Comes before BuildViewMatrix, which subtracts the scene's current origin.
    m_scene->SetRenderOrigin(m_eye);
    m_view = BuildViewMatrix(m_eye, m_lookAt, Vector3(0, 1, 0));
}

} // namespace VornEngine
