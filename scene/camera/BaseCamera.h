#pragma once

#include "core/attributes/AttributeFields.h"
#include "platform/math/Matrix4.h"
#include "platform/math/ShapeFrustum.h"
#include "platform/math/Vector.h"

#include <cstdint>

namespace VornEngine
{

class CBaseObject;
class ICameraScene;

// The view volume the scene culls against: six inward planes (a point is inside when its
// distance is above 0) and the corners, 0 to 3 on the near plane and 4 to 7 on the far one.
struct CCameraFrustum : CShapeFrustum
{
    // False when no point lies inside one of the planes.
    bool CullPointsWithFrustum(const Vector3* points, int count) const;
    // The object's bounding vertices relative to the render origin.
    bool TestObject(CBaseObject* object) const;
};

// What every camera shares: eye and look-at, yaw and pitch, view and projection matrices, the
// frustum, the camera keys and mouse buttons, mouse smoothing, key velocity with drag and the
// projection parameters as attribute fields.
class CBaseCamera : public IAttributeFields
{
public:
    enum Key
    {
        KEY_STRAFE_LEFT = 0,
        KEY_STRAFE_RIGHT,
        KEY_MOVE_FORWARD,
        KEY_MOVE_BACKWARD,
        KEY_MOVE_UP,
        KEY_MOVE_DOWN,
        KEY_UNUSED,
        KEY_CONTROL,
        KEY_RESET,
        KEY_ZOOM_IN,
        KEY_ZOOM_OUT,
        KEY_COUNT,
        KEY_UNKNOWN = 0xff,
    };
    // The window messages HandleMessages reads.
    enum Message : uint32_t
    {
        MSG_KEYDOWN = 0x0100,
        MSG_KEYUP = 0x0101,
        MSG_LBUTTONDOWN = 0x0201,
        MSG_LBUTTONUP = 0x0202,
        MSG_RBUTTONDOWN = 0x0204,
        MSG_RBUTTONUP = 0x0205,
        MSG_MBUTTONDOWN = 0x0207,
        MSG_MBUTTONUP = 0x0208,
        MSG_MOUSEWHEEL = 0x020A,
    };
    enum Button
    {
        BUTTON_LEFT = 1,
        BUTTON_MIDDLE = 2,
        BUTTON_RIGHT = 4,
    };

    CBaseCamera();

    int GetAttributeClassID() override { return 16; }
    const char* GetAttributeClassName() override { return "CBaseCamera"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;

    // 1 for a button press, else 0. The cursor position comes with the message.
    virtual int HandleMessages(uint32_t message, uintptr_t wParam, intptr_t lParam);
    virtual void FrameMove(float elapsed) = 0;
    virtual void Reset();
    // Both must be given (null changes nothing).
    virtual void SetViewParams(const Vector3* eye, const Vector3* lookAt);
    virtual int MapKey(uint32_t virtualKey);

    void SetProjParams(float fieldOfView, float aspect, float nearPlane, float farPlane);
    void SetAspectRatio(float aspect);
    void UpdateProjMatrix();
    void UpdateKeyState(int index, bool down);
    void UpdateMouseDelta(float dx, float dy);
    void UpdateVelocity(float elapsed);
    void ConstrainToBoundary(Vector3& v) const;
    // The pick ray through the screen point, in the space the view matrix maps from.
    void GetMouseRay(Vector3& origin, Vector3& direction, int x, int y, int width, int height,
                     const Matrix4& world) const;
    void UpdateViewProjMatrix() { m_viewProj = m_view * m_proj; }
    const Matrix4& GetViewProjMatrix() const { return m_viewProj; }
    // From the tops of the global view and projection stacks; also the look-ahead point.
    void UpdateFrustum();
    bool IntersectFrustum(const Vector3& origin, const Vector3& direction) const;

    const Vector3& GetEyePt() const { return m_eye; }
    const Vector3& GetLookAtPt() const { return m_lookAt; }
    const Matrix4& GetViewMatrix() const { return m_view; }
    const Matrix4& GetProjMatrix() const { return m_proj; }
    const CCameraFrustum& GetFrustum() const { return m_frustum; }
    float GetFieldOfView() const { return m_fov; }
    float GetAspectRatio() const { return m_aspect; }
    float GetNearPlane() const { return m_near; }
    float GetFarPlane() const { return m_far; }
    float GetYaw() const { return m_yaw; }
    float GetPitch() const { return m_pitch; }
    const Vector3& GetVelocity() const { return m_velocity; }
    // World x and z of the point ahead on the view axis.
    float GetLookAheadX() const { return m_lookAheadX; }
    float GetLookAheadZ() const { return m_lookAheadZ; }
    float GetLookAheadDistance() const { return m_lookAheadDistance; }
    uint8_t GetKeyState(int index) const { return m_keys[index]; }
    int GetWheelDelta() const { return m_wheelDelta; }
    void SetWheelDelta(int notches) { m_wheelDelta = notches; }
    float GetSmoothedDeltaX() const { return m_smoothX; }
    float GetSmoothedDeltaY() const { return m_smoothY; }
    float GetRotVelocityX() const { return m_rotVelX; }
    float GetRotVelocityY() const { return m_rotVelY; }
    int GetButtonMask() const { return m_buttonMask; }
    bool IsAnyButtonDown() const { return m_leftDown || m_middleDown || m_rightDown; }

    void SetNearPlane(float value);
    void SetFarPlane(float value);
    void SetFieldOfView(float value);
    bool GetInvertPitch() const { return m_invertPitch; }
    void SetInvertPitch(bool invert) { m_invertPitch = invert; }
    bool GetMovementDrag() const { return m_movementDrag; }
    void SetMovementDrag(bool drag) { m_movementDrag = drag; }
    float GetTotalDragTime() const { return m_totalDragTime; }
    void SetTotalDragTime(float seconds) { m_totalDragTime = seconds; }
    int GetSmoothFramesNum() const { return static_cast<int>(m_framesToSmooth); }
    // Values of 0 or below are ignored.
    void SetSmoothFramesNum(int frames);
    void SetScalers(float rotation, float move)
    {
        m_rotationScaler = rotation;
        m_moveScaler = move;
    }
    void SetEnablePositionMovement(bool enable) { m_enablePositionMovement = enable; }
    void SetEnableYAxisMovement(bool enable) { m_enableYAxisMovement = enable; }
    void SetClipToBoundary(bool clip, const Vector3* minimum, const Vector3* maximum);
    void SetButtonDown(int button, bool down);

    // The scene the camera lives in (not owned; null gives the empty scene).
    void SetScene(ICameraScene* scene);
    ICameraScene& GetScene() const { return *m_scene; }
    // A left-handed look-at matrix from eye and look-at taken relative to the render origin.
    Matrix4 BuildViewMatrix(const Vector3& eye, const Vector3& lookAt, const Vector3& up) const;

protected:
    // Yaw and pitch from the view matrix.
    void UpdateYawPitch();
    // The rotation the keys and the held buttons give this frame (pitch clamped).
    void TurnWithMouse();

    ICameraScene* m_scene;
    CCameraFrustum m_frustum;
    float m_lookAheadX = 0, m_lookAheadZ = 0, m_lookAheadDistance = 0;
    Matrix4 m_view = Matrix4::Identity();
    Matrix4 m_proj = Matrix4::Identity();
    Matrix4 m_viewProj = Matrix4::Identity();
    uint8_t m_keys[KEY_COUNT] = {};
    int m_lastCursorX = 0, m_lastCursorY = 0;
    bool m_leftDown = false, m_middleDown = false, m_rightDown = false;
    int m_buttonMask = 0;
    int m_wheelDelta = 0;
    float m_smoothX = 0, m_smoothY = 0;
    float m_framesToSmooth = 2.0f;
    Vector3 m_defaultEye, m_defaultLookAt;
    Vector3 m_eye, m_lookAt = Vector3(0, 0, 1);
    float m_yaw = 0, m_pitch = 0;
    Vector3 m_velocity;
    bool m_movementDrag = true;
    Vector3 m_velocityDrag;
    float m_dragTimer = 0;
    float m_totalDragTime = 0.5f;
    float m_rotVelX = 0, m_rotVelY = 0;
    float m_fov, m_aspect = 1.0f, m_near = 1.0f, m_far = 1000.0f;
    float m_rotationScaler = 0.01f;
    float m_moveScaler = 5.0f;
    bool m_invertPitch = false;
    bool m_enablePositionMovement = true;
    bool m_enableYAxisMovement = true;
    bool m_clipToBoundary = false;
    Vector3 m_minBoundary = Vector3(-1, -1, -1), m_maxBoundary = Vector3(1, 1, 1);
};

} // namespace VornEngine
