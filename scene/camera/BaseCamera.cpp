/*
 * Holds the state and steps that cameras share. Input becomes key bits, button flags and smoothed
 * mouse movement; from these come the velocity and the yaw and pitch that a derived FrameMove can
 * apply to the eye. Each setter of a projection value rebuilds the projection matrix at once. The
 * frustum is refreshed only by UpdateFrustum, which reads the global matrix stacks and not the
 * camera's own matrices.
 */
#include "scene/camera/BaseCamera.h"

#include "core/attributes/AttributeAccessors.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/settings/VornEngineSettings.h"
#include "platform/math/MathConstants.h"
#include "scene/camera/CameraScene.h"
#include "scene/objects/BaseObject.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

// The local static is built on the first call, so a camera constructed during static
// initialization can already use it.
ICameraScene& ICameraScene::Empty()
{
    static ICameraScene empty;
    return empty;
}

// Rejects only when a single plane has all the points outside, so a box near an edge of the volume
// can pass while lying outside it. With a count of 0 the first plane already rejects.
bool CCameraFrustum::CullPointsWithFrustum(const Vector3* points, int count) const
{
    for (const CShapePlane& plane : planes)
    {
        bool inside = false;
        for (int i = 0; i < count && !inside; ++i)
            inside = plane.Distance(points[i]) > 0;
        if (!inside)
            return false;
    }
    return true;
}

bool CCameraFrustum::TestObject(CBaseObject* object) const
{
    Vector3 points[8];
    int count = 0;
    object->GetRenderVertices(points, &count);
    return CullPointsWithFrustum(points, count);
}

CBaseCamera::CBaseCamera() : m_scene(&ICameraScene::Empty()), m_fov(kPi / 4)
{
    if (VornEngineSettings* settings = EngineGlobals::GetSettings())
        m_invertPitch = settings->GetMouseInverse();
    const Vector3 eye(0, 0, 0), lookAt(0, 0, 1);
    CBaseCamera::SetViewParams(&eye, &lookAt);
    SetProjParams(kPi / 4, 1.0f, 1.0f, 1000.0f);
}

void CBaseCamera::SetScene(ICameraScene* scene)
{
    // Null becomes the empty scene, so m_scene can be dereferenced without a check.
    m_scene = scene ? scene : &ICameraScene::Empty();
}

Matrix4 CBaseCamera::BuildViewMatrix(const Vector3& eye, const Vector3& lookAt,
                                     const Vector3& up) const
{
    // Relative points keep the matrix translation small far from the world's zero: with eye and
    // origin both at (5000, 10, 0), the eye enters as (0, 0, 0).
    const Vector3 origin = m_scene->GetRenderOrigin();
    return Matrix4::LookAtLH(eye - origin, lookAt - origin, up);
}

void CBaseCamera::UpdateYawPitch()
{
    Matrix4 inverse;
    if (!Matrix4::Inverse(m_view, inverse))
        return;
    // The inverse is the camera's world matrix, whose third row is the view axis. Pitch is
    // positive looking down: an axis along (0, 1, 1) gives -atan2(1, 1), which is -pi/4.
    const Vector3 z(inverse(2, 0), inverse(2, 1), inverse(2, 2));
    m_yaw = std::atan2(z.x, z.z);
    m_pitch = -std::atan2(z.y, std::sqrt(z.x * z.x + z.z * z.z));
}

void CBaseCamera::SetViewParams(const Vector3* eye, const Vector3* lookAt)
{
    if (!eye || !lookAt)
        return;
    m_eye = m_defaultEye = *eye;
    m_lookAt = m_defaultLookAt = *lookAt;
    m_view = Matrix4::LookAtLH(m_eye, m_lookAt, Vector3(0, 1, 0));
    UpdateYawPitch();
}

void CBaseCamera::Reset()
{
    // SetViewParams is virtual, so a derived camera resets through its own version; the copies
    // keep the arguments apart from the default members it overwrites.
    const Vector3 eye = m_defaultEye, lookAt = m_defaultLookAt;
    SetViewParams(&eye, &lookAt);
}

void CBaseCamera::SetProjParams(float fieldOfView, float aspect, float nearPlane, float farPlane)
{
    m_fov = fieldOfView;
    m_aspect = aspect;
    m_near = nearPlane;
    m_far = farPlane;
    UpdateProjMatrix();
}

void CBaseCamera::SetAspectRatio(float aspect)
{
    m_aspect = aspect;
    UpdateProjMatrix();
}

void CBaseCamera::UpdateProjMatrix()
{
    m_proj = Matrix4::PerspectiveFovLH(m_fov, m_aspect, m_near, m_far);
}

void CBaseCamera::SetNearPlane(float value)
{
    m_near = value;
    UpdateProjMatrix();
}

void CBaseCamera::SetFarPlane(float value)
{
    m_far = value;
    UpdateProjMatrix();
}

void CBaseCamera::SetFieldOfView(float value)
{
    m_fov = value;
    UpdateProjMatrix();
}

void CBaseCamera::SetSmoothFramesNum(int frames)
{
    // UpdateMouseDelta divides by this value, so it has to stay above 0.
    if (frames > 0)
        m_framesToSmooth = static_cast<float>(frames);
}

void CBaseCamera::SetClipToBoundary(bool clip, const Vector3* minimum, const Vector3* maximum)
{
    m_clipToBoundary = clip;
    if (minimum)
        m_minBoundary = *minimum;
    if (maximum)
        m_maxBoundary = *maximum;
}

int CBaseCamera::MapKey(uint32_t key)
{
    switch (key)
    {
    case 37:
    case 'A':
    case 100:
        return KEY_STRAFE_LEFT;
    case 39:
    case 'D':
    case 102:
        return KEY_STRAFE_RIGHT;
    case 38:
    case 'W':
    case 104:
        return KEY_MOVE_FORWARD;
    case 40:
    case 'S':
    case 98:
        return KEY_MOVE_BACKWARD;
    case 33:
    case 'E':
    case 105:
        return KEY_MOVE_UP;
    case 36:
    case 'Q':
    case 103:
        return KEY_MOVE_DOWN;
    case 17:
    case 32:
        return KEY_CONTROL;
    case 35:
        return KEY_RESET;
    default:
        return KEY_UNKNOWN;
    }
}

void CBaseCamera::UpdateKeyState(int index, bool down)
{
    if (index < 0 || index >= KEY_COUNT)
        return;
    if (down)
    {
        // Bit 0 means held; bit 7 is set by a press and stays after the release, so a key goes
        // 0x00, 0x81, 0x80. A repeated key-down changes nothing while bit 0 is set.
        if ((m_keys[index] & 0x01) == 0)
            m_keys[index] = 0x81;
    }
    else
        m_keys[index] &= ~0x01;
}

void CBaseCamera::SetButtonDown(int button, bool down)
{
    bool* flag = button == BUTTON_LEFT     ? &m_leftDown
                 : button == BUTTON_MIDDLE ? &m_middleDown
                 : button == BUTTON_RIGHT  ? &m_rightDown
                                           : nullptr;
    if (!flag)
        return;
    *flag = down;
    if (down)
        m_buttonMask |= button;
    else
        m_buttonMask &= ~button;
}

int CBaseCamera::HandleMessages(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    switch (message)
    {
    case MSG_KEYDOWN:
    case MSG_KEYUP:
    {
        const int key = MapKey(static_cast<uint32_t>(wParam));
        if (key != KEY_UNKNOWN)
            UpdateKeyState(key, message == MSG_KEYDOWN);
        return 0;
    }
    case MSG_LBUTTONDOWN:
    case MSG_MBUTTONDOWN:
    case MSG_RBUTTONDOWN:
        SetButtonDown(message == MSG_LBUTTONDOWN   ? BUTTON_LEFT
                      : message == MSG_MBUTTONDOWN ? BUTTON_MIDDLE
                                                   : BUTTON_RIGHT,
                      true);
        // The halves are signed: 0xffff becomes -1, a cursor just left of or above the client
        // area.
        m_lastCursorX = static_cast<int16_t>(lParam & 0xffff);
        m_lastCursorY = static_cast<int16_t>((lParam >> 16) & 0xffff);
        return 1;
    case MSG_LBUTTONUP:
    case MSG_MBUTTONUP:
    case MSG_RBUTTONUP:
        SetButtonDown(message == MSG_LBUTTONUP   ? BUTTON_LEFT
                      : message == MSG_MBUTTONUP ? BUTTON_MIDDLE
                                                 : BUTTON_RIGHT,
                      false);
        return 0;
    case MSG_MOUSEWHEEL:
        // The high word is signed and 120 is one notch: -240 gives -2, while 60 truncates to 0.
        // Each message replaces the previous count.
        m_wheelDelta = static_cast<int16_t>((wParam >> 16) & 0xffff) / 120;
        return 0;
    default:
        return 0;
    }
}

// Blends the new movement into a running average with weight 1/frames. With 2 frames and the
// scaler 0.01, a dx of 10 from rest smooths to 5 and turns by 0.05; a second one gives 7.5. The
// rotation velocity keeps its last value until the next call.
void CBaseCamera::UpdateMouseDelta(float dx, float dy)
{
    const float p = 1.0f / m_framesToSmooth;
    m_smoothX = p * dx + (1 - p) * m_smoothX;
    m_smoothY = p * dy + (1 - p) * m_smoothY;
    m_rotVelX = m_smoothX * m_rotationScaler;
    m_rotVelY = m_smoothY * m_rotationScaler;
}

// Sets m_velocity in camera axes from the held keys. Opposite keys cancel, and normalizing makes a
// diagonal as fast as a straight move.
void CBaseCamera::UpdateVelocity(float elapsed)
{
    auto down = [this](int key) { return (m_keys[key] & 0x01) != 0; };
    Vector3 a;
    if (m_enablePositionMovement)
    {
        if (down(KEY_MOVE_FORWARD))
            a.z += 1;
        if (down(KEY_MOVE_BACKWARD))
            a.z -= 1;
        if (m_enableYAxisMovement)
        {
            if (down(KEY_MOVE_UP))
                a.y = 1;
            if (down(KEY_MOVE_DOWN))
                a.y -= 1;
        }
        if (down(KEY_STRAFE_RIGHT))
            a.x = 1;
        if (down(KEY_STRAFE_LEFT))
            a.x -= 1;
    }
    a = a.Normalized() * m_moveScaler;
    if (!m_movementDrag)
        m_velocity = a;
    else if (a.LengthSq() > 0)
    {
        m_velocity = a;
        m_dragTimer = m_totalDragTime;
        // The slowdown that brings this velocity to zero over the drag time: speed 5 over 0.5
        // seconds loses 10 per second, so 0.1 seconds after release it is 4.
        m_velocityDrag = a / m_totalDragTime;
    }
    else if (m_dragTimer > 0)
    {
        // The last step can pass zero a little; once the timer has run out, the final branch
        // clears the remainder.
        m_velocity -= m_velocityDrag * elapsed;
        m_dragTimer -= elapsed;
    }
    else
        m_velocity = Vector3();
}

void CBaseCamera::TurnWithMouse()
{
    m_yaw += m_rotVelX;
    m_pitch += m_invertPitch ? -m_rotVelY : m_rotVelY;
    m_pitch = std::clamp(m_pitch, -kPi / 2, kPi / 2);
}

void CBaseCamera::ConstrainToBoundary(Vector3& v) const
{
    // Works per axis; the maximum is applied last and wins if the bounds cross.
    v = Vector3::Minimize(Vector3::Maximize(v, m_minBoundary), m_maxBoundary);
}

void CBaseCamera::GetMouseRay(Vector3& origin, Vector3& direction, int x, int y, int width,
                              int height, const Matrix4& world) const
{
    // Undoes the projection for a point at view depth 1. Screen y grows downward, hence the minus
    // sign; the middle, such as x 400 of width 800, gives 0.
    const Vector3 v((2.0f * x / width - 1) / m_proj(0, 0), -(2.0f * y / height - 1) / m_proj(1, 1),
                    1);
    Matrix4 m;
    // The inverse leads back to the space that world maps from: its first three rows turn the
    // direction, and its last row is the eye's position there.
    Matrix4::Inverse(world * m_view, m);
    direction =
        Vector3(v.x * m(0, 0) + v.y * m(1, 0) + m(2, 0), v.x * m(0, 1) + v.y * m(1, 1) + m(2, 1),
                v.x * m(0, 2) + v.y * m(1, 2) + m(2, 2))
            .Normalized();
    origin = Vector3(m(3, 0), m(3, 1), m(3, 2));
}

void CBaseCamera::UpdateFrustum()
{
    // Both stacks must already hold the matrices to cull with when this runs.
    const Matrix4 vp = EngineGlobals::GetViewMatrixStack()->Top() *
                       EngineGlobals::GetProjectionMatrixStack()->Top();
    m_frustum.SetFromMatrix(vp);
    m_lookAheadDistance = m_far * 0.677f + m_near;
    const Vector3 nearCenter = (m_frustum.corners[0] + m_frustum.corners[3]) * 0.5f;
    const Vector3 farCenter = (m_frustum.corners[4] + m_frustum.corners[7]) * 0.5f;
    const Vector3 axis = (farCenter - nearCenter).Normalized();
    const Vector3 p = nearCenter + axis * m_lookAheadDistance;
    const Vector3 origin = m_scene->GetRenderOrigin();
    // The frustum is relative to the render origin; adding the origin back gives world
    // coordinates.
    m_lookAheadX = p.x + origin.x;
    m_lookAheadZ = p.z + origin.z;
}

bool CBaseCamera::IntersectFrustum(const Vector3& origin, const Vector3& direction) const
{
    // The ray meets the volume unless its start and every later point lie outside one plane.
    for (const CShapePlane& plane : m_frustum.planes)
    {
        const float start = plane.Distance(origin);
        // The distance gained per unit along the ray: a start at -2 with slope 0.5 reaches the
        // plane at 4, so this plane does not reject it.
        const float slope = Vector3::Dot(Vector3(plane.a, plane.b, plane.c), direction);
        if (start < 0 && slope <= 0)
            return false;
    }
    return true;
}

void CBaseCamera::RegisterFields(CAttributeClass* c, bool override)
{
    IAttributeFields::RegisterFields(c, override);
    // Writes go through the setters, so a new near plane, far plane or field of view also rebuilds
    // the projection matrix.
    c->AddField("NearPlane", FieldType_Float, &SetByMethod<&CBaseCamera::SetNearPlane>,
                &GetByMethod<&CBaseCamera::GetNearPlane>, nullptr, nullptr, override);
    c->AddField("FarPlane", FieldType_Float, &SetByMethod<&CBaseCamera::SetFarPlane>,
                &GetByMethod<&CBaseCamera::GetFarPlane>, nullptr, nullptr, override);
    c->AddField("FieldOfView", FieldType_Float, &SetByMethod<&CBaseCamera::SetFieldOfView>,
                &GetByMethod<&CBaseCamera::GetFieldOfView>, nullptr, nullptr, override);
    c->AddField("InvertPitch", FieldType_Bool, &SetByMethod<&CBaseCamera::SetInvertPitch>,
                &GetByMethod<&CBaseCamera::GetInvertPitch>, nullptr, nullptr, override);
    c->AddField("MovementDrag", FieldType_Bool, &SetByMethod<&CBaseCamera::SetMovementDrag>,
                &GetByMethod<&CBaseCamera::GetMovementDrag>, nullptr, nullptr, override);
    c->AddField("TotalDragTime", FieldType_Float, &SetByMethod<&CBaseCamera::SetTotalDragTime>,
                &GetByMethod<&CBaseCamera::GetTotalDragTime>, nullptr, nullptr, override);
    c->AddField("SmoothFramesNum", FieldType_Int, &SetByMethod<&CBaseCamera::SetSmoothFramesNum>,
                &GetByMethod<&CBaseCamera::GetSmoothFramesNum>, nullptr, nullptr, override);
    c->AddField(
        "Eye position", FieldType_Vector3, nullptr,
        +[](IAttributeFields* o, Vector3* v)
        { return *v = static_cast<CBaseCamera*>(o)->GetEyePt(), S_OK; },
        nullptr, nullptr, override);
    c->AddField(
        "Lookat position", FieldType_Vector3, nullptr,
        +[](IAttributeFields* o, Vector3* v)
        { return *v = static_cast<CBaseCamera*>(o)->GetLookAtPt(), S_OK; },
        nullptr, nullptr, override);
}

} // namespace VornEngine
