/*
 * Turns the key velocity into a step along the camera's own axes, moves the eye by it and rebuilds
 * the view and world matrices with the look-at one unit ahead.
 */
#include "scene/camera/FirstPersonCamera.h"

namespace VornEngine
{

void CFirstPersonCamera::FrameMove(float elapsed)
{
    if (m_keys[KEY_RESET] & 0x01)
        Reset();
    UpdateVelocity(elapsed);
    const Vector3 delta = m_velocity * elapsed;
    if (IsAnyButtonDown())
        TurnWithMouse();
    const Matrix4 r = Matrix4::RotationYawPitchRoll(m_yaw, m_pitch, 0);
    const Vector3 up = Vector3::TransformCoord(Vector3(0, 1, 0), r);
    const Vector3 ahead = Vector3::TransformCoord(Vector3(0, 0, 1), r);
    Vector3 worldDelta = Vector3::TransformCoord(delta, r);
    // Cleared after the rotation, because moving forward with a pitched view also gives a vertical
    // part.
    if (!m_enableYAxisMovement)
        worldDelta.y = 0;
    m_eye += worldDelta;
    if (m_clipToBoundary)
        ConstrainToBoundary(m_eye);
    m_lookAt = m_eye + ahead;
    m_view = Matrix4::LookAtLH(m_eye, m_lookAt, up);
    Matrix4::Inverse(m_view, m_cameraWorld);
}

} // namespace VornEngine
