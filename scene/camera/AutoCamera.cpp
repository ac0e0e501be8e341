/*
 * Moves a camera once a frame, by free flight or by following a target. FrameMove picks the path:
 * FreeFlight turns velocity and mouse into movement, while Follow steers the character, derives a
 * goal eye and look-at point from angles and distance, and pulls the eye in front of obstacles.
 * Both results then go through LiftAboveGround, and the render origin is set before the view
 * matrix is built. m_scene has to be set before a view is set or a frame is moved. The last drag
 * button and the minimum-distance flag live outside the object and carry over between frames and
 * cameras.
 */
#include "scene/camera/AutoCamera.h"

#include "core/attributes/AttributeAccessors.h"
#include "core/globals/EngineGlobals.h"
#include "core/report/Report.h"
#include "platform/math/GeometryHelpers.h"
#include "platform/math/MathConstants.h"
#include "scene/camera/CameraInput.h"
#include "scene/camera/CameraScene.h"
#include "scene/camera/FollowedBiped.h"
#include "scene/objects/BaseObject.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

namespace
{
// 72 degrees in radians. It keeps a drag away from the vertical, where the cosine that Follow
// divides by would reach zero; here it is still about 0.31.
constexpr float kMaxLiftUpAngle = 1.2566371f;
// Shared by every auto camera.
int g_lastDragButton = 0;
// Changes when a zoom changes the distance, and Follow then switches to the head view.
bool g_atMinimumDistance = false;

bool IsCharacter(CBaseObject* object)
{
    return object->GetMyType() >= CBaseObject::CATEGORY_FIRST_CHARACTER;
}
} // namespace

IFollowedBiped* IFollowedBiped::Of(CBaseObject* object)
{
    // The result can be null even for a character, when its class does not implement the
    // interface, so callers test it.
    return object && IsCharacter(object) ? dynamic_cast<IFollowedBiped*>(object) : nullptr;
}

CAutoCamera::CAutoCamera()
{
    SetProjParams(kPi / 3, 1.0f, 0.5f, 150.0f);
    // Starting the last values equal to the current ones keeps the first frame from reporting a
    // change that did not happen.
    m_lastEye = m_eye;
    m_lastLookAt = m_lookAt;
    m_lastUp = Vector3(0, 1, 0);
}

CAutoCamera::~CAutoCamera() = default;

bool CAutoCamera::IsAtMinimumDistance()
{
    return g_atMinimumDistance;
}

int CAutoCamera::GetLastDragButton()
{
    return g_lastDragButton;
}

void CAutoCamera::ResetSharedState()
{
    // These values outlive any one camera; without the reset a new camera would start with the old
    // drag button or in the head view.
    g_lastDragButton = 0;
    g_atMinimumDistance = false;
}

void CAutoCamera::HandleUserInput()
{
    if (m_input)
        m_input->HandleUserInput(*this);
}

void CAutoCamera::SetInput(std::unique_ptr<ICameraInput> input)
{
    m_input = std::move(input);
}

const char* CAutoCamera::GetModeText(int mode)
{
    switch (mode)
    {
    case MODE_FIRST_PERSON:
        return "first person(key: W,A,S,D, hold right mouse)";
    case MODE_THIRD_PERSON:
        return "Third person(key: W,A,S,D, hold right mouse)";
    case MODE_DEFAULT:
        return "Fixed(key: W,A,S,D)";
    case MODE_FREE:
        return "free(key: W,A,S,D, hold right mouse)";
    default:
        return "Undefined";
    }
}

void CAutoCamera::SetCameraMode(int mode)
{
    m_mode = mode;
    if (EngineGlobals::WillGenerateReport())
        EngineGlobals::GetReport()->SetString("camera mode", GetModeText(mode));
}

void CAutoCamera::Reset()
{
    // The target, angles and distances stay as they are. With no transition time left, Follow puts
    // the eye straight at its goal.
    m_mode = MODE_FIRST_PERSON;
    m_transitionTime = 0;
}

void CAutoCamera::SetViewParams(const Vector3* eye, const Vector3* lookAt)
{
    // If either pointer is null the view stays and just the render origin is set again.
    if (eye && lookAt)
    {
        m_eye = m_defaultEye = *eye;
        m_lookAt = m_defaultLookAt = *lookAt;
        // The origin moves first so that the view matches it.
        m_scene->SetRenderOrigin(m_eye);
        m_view = BuildViewMatrix(m_eye, m_lookAt, Vector3(0, 1, 0));
        UpdateYawPitch();
        m_lastEye = m_eye;
        m_lastLookAt = m_lookAt;
        m_lastUp = Vector3(0, 1, 0);
    }
    m_scene->SetRenderOrigin(m_eye);
}

void CAutoCamera::SetFollowTarget(CBaseObject* target, int /*mode*/, int keepPosition)
{
    // A null target keeps the current one. Otherwise the old target is shown again and told to
    // stop before its pointer is replaced, even when the same object is passed again.
    if (target)
    {
        if (m_target)
        {
            m_target->SetVisible(true);
            if (IFollowedBiped* previous = IFollowedBiped::Of(m_target))
                previous->AddStateAction(IFollowedBiped::ACTION_STOP);
        }
        m_target = target;
    }
    if (keepPosition != 0 || !m_target)
        return;
    Vector3 p;
    m_target->GetPosition(p);
    const Vector3 eye = p + Vector3(1.0f, 0.55f, 1.0f);
    SetViewParams(&eye, &p);
    SetScalers(0.01f, 1.0f);
}

// The meaning of a, b and c depends on the mode: distance, lift angle and (third person) rotation
// when following, or the eye's offset from the target in free mode. Zero leaves a value unchanged.
void CAutoCamera::SetFollowMode(CBaseObject* target, bool transition, int mode, double a, double b,
                                double c)
{
    if (!((mode >= 2 && mode <= 9) || mode == MODE_FREE))
        mode = m_mode;
    SetFollowTarget(target, mode, transition ? 1 : 0);
    SetCameraMode(mode);
    if (mode == MODE_FIRST_PERSON || mode == MODE_THIRD_PERSON)
    {
        // Setting both distances makes the new one apply at once, without the gradual recovery in
        // Follow.
        if (a != 0)
            m_desiredDistance = m_currentDistance = static_cast<float>(a);
        if (b != 0)
            m_liftUpAngle = static_cast<float>(b);
        if (mode == MODE_THIRD_PERSON && c != 0)
            m_rotation = static_cast<float>(c);
    }
    else if (mode == MODE_FREE)
    {
        Vector3 p;
        if (m_target)
            m_target->GetPosition(p);
        if (a != 0)
            m_eye.x = p.x + static_cast<float>(a);
        if (b != 0)
            m_eye.y = p.y + static_cast<float>(b);
        if (c != 0)
            m_eye.z = p.z + static_cast<float>(c);
        if (!transition)
        {
            const Vector3 eye = m_eye;
            SetViewParams(&eye, &p);
        }
    }
}

void CAutoCamera::FreeCameraMode()
{
    SetCameraMode(MODE_FREE);
    m_previousMode = MODE_FREE;
    // Sending the current eye and look-at point back through SetViewParams brings yaw and pitch in
    // line with them, so FreeFlight goes on in the direction the camera already faces.
    const Vector3 eye = m_eye, lookAt = m_lookAt;
    SetViewParams(&eye, &lookAt);
}

void CAutoCamera::FollowMode()
{
    // The first call after free mode starts a glide of at most about 5 seconds; a repeated call
    // switches what the right button does instead. m_previousMode is set here and in
    // FreeCameraMode, not in SetCameraMode, so a mode set there does not count.
    if (m_previousMode == MODE_FIRST_PERSON)
        m_turnWithRightButton = !m_turnWithRightButton;
    else
        m_transitionTime = 5.0;
    m_previousMode = MODE_FIRST_PERSON;
    SetCameraMode(MODE_FIRST_PERSON);
}

// Moves a point by at most step and returns true once it takes the goal. out may be the same
// object as current, as Follow passes it, because the difference is taken first.
bool CAutoCamera::MovePointTowards(Vector3& out, const Vector3& goal, const Vector3& current,
                                   float step, float minimum)
{
    const Vector3 diff = goal - current;
    float len = diff.LengthSq();
    // At 0.001 or below the squared length stands in for the length: a gap of 0.03 gives 0.0009,
    // which nearly any step covers. A zero gap returns before Normalized for any step that is not
    // negative.
    if (len > 0.001f)
        len = std::sqrt(len);
    if (len <= step || len < minimum)
    {
        out = goal;
        return true;
    }
    out = current + diff.Normalized() * step;
    return false;
}

void CAutoCamera::FreeFlight(float elapsed, Vector3& up)
{
    // In free flight the wheel sets the speed: a delta of 2 multiplies it by 1.2. It is cleared so
    // that the next frame does not apply it again.
    if (m_wheelDelta != 0)
    {
        m_keyboardMoveVelocity *= 1 + 0.1f * m_wheelDelta;
        m_wheelDelta = 0;
    }
    UpdateVelocity(elapsed);
    const Vector3 delta = m_velocity * (elapsed * m_keyboardMoveVelocity);
    if (m_rightDown)
        TurnWithMouse();
    const Matrix4 r = Matrix4::RotationYawPitchRoll(m_yaw, m_pitch, 0);
    // Up turns with the same rotation as ahead, so the two stay at right angles. A fixed world up
    // would give no usable view when looking straight up or down.
    up = Vector3::TransformNormal(Vector3(0, 1, 0), r);
    const Vector3 ahead = Vector3::TransformNormal(Vector3(0, 0, 1), r);
    Vector3 worldDelta = Vector3::TransformNormal(delta, r);
    // The height is dropped after the rotation, so forward flight at a pitch of 60 degrees covers
    // half the ground it would when level.
    if (!m_enableYAxisMovement)
        worldDelta.y = 0;
    m_eye += worldDelta;
    m_lookAt = m_eye + ahead;
}

void CAutoCamera::SteerBiped(IFollowedBiped* biped, float t)
{
    if (!biped)
        return;
    // The stop goes first and the held keys add their moves after it, so letting go of the keys
    // halts the character. With m_alwaysRun no stop is sent.
    const bool moving = biped->GetSpeed() != 0 && !m_alwaysRun;
    if (moving)
        biped->AddStateAction(IFollowedBiped::ACTION_STOP);
    auto down = [this](int key) { return (m_keys[key] & 0x01) != 0; };
    bool moved = false;
    if (down(KEY_MOVE_FORWARD))
    {
        biped->AddStateAction(IFollowedBiped::ACTION_FORWARD);
        moved = true;
    }
    if (down(KEY_MOVE_BACKWARD))
    {
        biped->AddStateAction(IFollowedBiped::ACTION_BACKWARD);
        moved = true;
    }
    const bool strafe = m_mode == MODE_FIRST_PERSON && m_rightDown && m_turnWithRightButton;
    // Radians for this frame: 0.02 seconds gives 0.054, positive for the right key and negative
    // for the left.
    const float turn = 2.7f * t;
    // The side keys strafe while the right button steers, else they turn the character.
    const struct
    {
        int key, strafeAction;
        float turn;
    } sides[] = {{KEY_STRAFE_RIGHT, IFollowedBiped::ACTION_RIGHT, turn},
                 {KEY_STRAFE_LEFT, IFollowedBiped::ACTION_LEFT, -turn}};
    for (const auto& side : sides)
    {
        if (!down(side.key))
            continue;
        if (strafe)
            biped->AddStateAction(side.strafeAction);
        else
        {
            biped->AddStateAction(IFollowedBiped::ACTION_TURN);
            biped->SetStateTargetFacing(side.turn);
        }
        moved = true;
    }
    if (down(KEY_MOVE_UP))
    {
        biped->AddStateAction(IFollowedBiped::ACTION_RIGHT);
        moved = true;
    }
    if (down(KEY_MOVE_DOWN))
        biped->AddStateAction(IFollowedBiped::ACTION_LEFT);
    else if (!moved && moving)
        biped->AddStateAction(IFollowedBiped::ACTION_STOP);
}

void CAutoCamera::SteerFollowAngles(IFollowedBiped* biped, float t, float minDistance,
                                    float maxDistance)
{
    float zoom = 0;
    if (m_keys[KEY_ZOOM_IN] & 0x01)
        zoom = -m_zoomSpeed * t;
    else if (m_keys[KEY_ZOOM_OUT] & 0x01)
        zoom = m_zoomSpeed * t;
    if (m_wheelDelta != 0)
    {
        // The wheel zooms in proportion to the distance: at 10 units a delta of 1 brings the
        // camera to 9.
        zoom -= m_wheelDelta * m_desiredDistance * 0.1f;
        m_wheelDelta = 0;
    }
    if (zoom != 0)
    {
        // The minimum is applied last, so it wins if the scene's limit makes maxDistance the
        // smaller one; std::clamp does not allow such a range.
        m_desiredDistance = std::max(std::min(m_desiredDistance + zoom, maxDistance), minDistance);
        g_atMinimumDistance = m_desiredDistance <= minDistance;
    }
    if (m_rightDown)
        g_lastDragButton = BUTTON_RIGHT;
    // Tested second, so left wins when both buttons are down. The value outlasts the release and
    // decides below whether the camera swings back.
    if (m_leftDown)
        g_lastDragButton = BUTTON_LEFT;
    const float headFacing = biped ? biped->GetHeadFacing() : m_target->GetFacing();
    const bool steering = m_mode == MODE_FIRST_PERSON && m_rightDown && m_turnWithRightButton;
    if (m_leftDown || m_rightDown)
    {
        m_liftUpAngle += 0.5f * (m_invertPitch ? -m_rotVelY : m_rotVelY);
        m_liftUpAngle = std::clamp(m_liftUpAngle, -kMaxLiftUpAngle, kMaxLiftUpAngle);
        if (steering)
        {
            // The character turns with the mouse and the camera follows its head.
            if (biped)
            {
                biped->AddStateAction(IFollowedBiped::ACTION_TURN);
                biped->SetStateTargetFacing(m_rotVelX);
            }
            SmoothMoveAngle(m_rotation, m_rotation + NormalizeAngle(headFacing - m_rotation),
                            5 * t);
        }
        else
            m_rotation = NormalizeAngle(m_rotation + m_rotVelX);
    }
    else if (m_mode == MODE_FIRST_PERSON)
    {
        // With m_turnWithRightButton set, the camera returns behind the character after a right
        // drag or whenever the target is not standing; after a left drag it keeps its angle around
        // a standing target. Without the switch, a left drag is what brings it back.
        const bool align = m_turnWithRightButton
                               ? (g_lastDragButton == BUTTON_RIGHT || !m_target->IsStanding())
                               : g_lastDragButton == BUTTON_LEFT;
        // Adding a normalized difference to the rotation turns the short way round: from 3.0 to
        // -3.0 the difference of -6.0 becomes about 0.28.
        const float diff = NormalizeAngle(headFacing - m_rotation);
        if (align && std::fabs(diff) > 0.001f)
            SmoothMoveAngle(m_rotation, m_rotation + diff, 5 * t);
    }
}

void CAutoCamera::Follow(float t)
{
    Vector3 p;
    m_target->GetPosition(p);
    const bool isBiped = IsCharacter(m_target);
    IFollowedBiped* biped = isBiped ? IFollowedBiped::Of(m_target) : nullptr;
    float r = 0, h = 0;
    if (isBiped)
    {
        r = m_target->GetPhysicsRadius();
        // A character without the interface counts as four radii tall, so a radius of 0.25 gives
        // 1. Other objects keep both sizes at zero.
        h = biped ? biped->GetPhysicsHeight() : 4 * r;
        m_catchUpSpeed = std::fabs(biped ? biped->GetSpeed() : 0.0f) + 1;
    }
    // A standing character gives 1, which is raised to 4 so that the eye still catches up; a speed
    // of 6 gives 7.
    m_catchUpSpeed = std::max(m_catchUpSpeed, 4.0f);

    bool steered = false;
    if (m_mode == MODE_FIRST_PERSON || m_mode == MODE_THIRD_PERSON)
    {
        // Dividing by the cosine keeps the flat distance above the body's radius at a tilt: with r
        // and m_near at 0.5, a lift of 60 degrees gives 1.5, of which 0.75 is flat.
        const float minDistance = m_near + r / std::cos(m_liftUpAngle);
        const float maxDistance = std::min(m_scene->GetMinPopUpDistance(), m_maxDistance);
        if (m_controlTarget && isBiped)
        {
            SteerBiped(biped, t);
            SteerFollowAngles(biped, t, minDistance, maxDistance);
            steered = true;
        }
        const Vector3 dir(std::cos(m_rotation), 0, -std::sin(m_rotation));
        m_goalLookAt = p + Vector3(0, 0.875f * h + m_heightOffset, 0);
        // The distance splits into a flat and an upright part: 4 units at 30 degrees put the eye
        // about 3.46 behind the look-at point and 2 above it.
        const float flat = m_desiredDistance * std::cos(m_liftUpAngle);
        m_goalEye =
            m_goalLookAt +
            Vector3(-flat * dir.x, m_desiredDistance * std::sin(m_liftUpAngle), -flat * dir.z);
        m_hasGoal = true;
    }
    // Modes other than first and third person compute no goal. They hold the one already set, or
    // else the place where the camera stands now.
    if (!m_hasGoal)
    {
        m_goalEye = m_eye;
        m_goalLookAt = m_lookAt;
        m_hasGoal = true;
    }
    Vector3 eyeGoal = m_goalEye, lookAt = m_goalLookAt;
    float glide = m_catchUpSpeed;
    Vector3 v = eyeGoal - lookAt;
    if (g_atMinimumDistance)
    {
        // The head view: the eye at the look-at point, one unit ahead.
        v = v.Normalized();
        eyeGoal = lookAt;
        // v runs from the look-at point to the eye, so subtracting it keeps the direction of view.
        lookAt = lookAt - v;
        glide = m_catchUpSpeed * 5;
    }
    else
    {
        const float len = std::max(v.Length(), r + m_near);
        v = v.Normalized();
        // The ray starts at the look-at point, so it meets the obstacle nearest the target first.
        // With r and m_near at 0.5 and a wanted distance of 5, a hit at 3 puts the eye at 2.5,
        // while a hit at 0.8 leaves no room and gives the head view.
        const float d = m_scene->PickClosest(lookAt, v, 0);
        if (d >= 0 && d < len)
        {
            if (d <= r + m_near)
            {
                eyeGoal = lookAt;
                lookAt = lookAt - v;
            }
            else
                eyeGoal = lookAt + v * (d - m_near);
            // The glide speed counts during a transition; otherwise the eye is placed directly.
            glide = m_catchUpSpeed * 5;
        }
        if (steered)
        {
            const float a = (lookAt - eyeGoal).Length();
            // The eye moves in at once but backs out slowly after an obstacle is gone. With a
            // current distance of 2, a goal of 5 and a step of 0.06, this frame uses 2.06. A gap
            // of 0.1 or less closes at once, and recent wheel use or a recovery speed of 1000
            // skips the delay.
            if (m_wheelCounter != 0 || m_recoverySpeed >= 1000)
                m_currentDistance = a;
            else
            {
                const float step = t * m_recoverySpeed;
                if (m_currentDistance + std::max(step, 0.1f) < a)
                {
                    m_currentDistance += step;
                    eyeGoal = lookAt + (eyeGoal - lookAt) / a * m_currentDistance;
                }
                else
                    m_currentDistance = a;
            }
        }
    }
    // Just the eye glides; the look-at point jumps to its goal. If the time runs out first, the
    // next frame puts the eye at its goal.
    if (m_transitionTime > 0)
    {
        if (MovePointTowards(m_eye, eyeGoal, m_eye, glide * t, 0))
            m_transitionTime = 0;
        else
            m_transitionTime -= t;
    }
    else
        m_eye = eyeGoal;
    m_lookAt = lookAt;
}

void CAutoCamera::LiftAboveGround(const Vector3& up)
{
    const Matrix4 view = Matrix4::LookAtLH(m_eye, m_lookAt, up);
    Matrix4 inverse;
    if (!Matrix4::Inverse(view * m_proj, inverse))
        return;
    // The near plane's four corners in world space, the middle of its bottom edge, and the eye.
    // Testing the eye alone would let a corner cut into a slope.
    Vector3 c[6];
    c[0] = Vector3::TransformCoord(Vector3(-1, -1, 0), inverse);
    c[1] = Vector3::TransformCoord(Vector3(1, -1, 0), inverse);
    c[2] = Vector3::TransformCoord(Vector3(-1, 1, 0), inverse);
    c[3] = Vector3::TransformCoord(Vector3(1, 1, 0), inverse);
    c[4] = (c[0] + c[1]) * 0.5f;
    c[5] = m_eye;
    // The small negative start means no lift. Terrain at 1.3 over a corner at 1.0 asks for 0.3.
    float lift = -0.001f;
    for (const Vector3& point : c)
    {
        float height = 0;
        if (m_scene->GetTerrainElevation(point.x, point.z, height))
            lift = std::max(lift, height - point.y);
    }
    // A larger lift is dropped, so a camera deep below the terrain is not thrown up to its
    // surface.
    if (lift > 2)
        lift = -0.001f;
    const Vector3 down(0, -1, 0);
    const float range = 2 * m_near;
    // Rays go down from the centre and both side midpoints of the near plane. One negative result
    // makes the minimum negative and skips the lift, so all three have to be positive.
    const float d = std::min({m_scene->PickClosest((c[0] + c[3]) * 0.5f, down, range),
                              m_scene->PickClosest((c[0] + c[2]) * 0.5f, down, range),
                              m_scene->PickClosest((c[1] + c[3]) * 0.5f, down, range)});
    // Keeps the bottom edge about 0.1 above a floor: with half the plane's height at 0.3 and the
    // floor 0.2 below its centre, the lift is 0.2.
    if (d > 0)
        lift = std::max(lift, 0.5f * (c[2] - c[0]).Length() - d + 0.1f);
    if (lift > -0.001f)
    {
        // Both points rise together, so the direction of view stays.
        m_eye.y += lift;
        m_lookAt.y += lift;
    }
}

void CAutoCamera::UpdateViewChanged(const Vector3& up)
{
    m_viewChanged = false;
    // The loop does not stop at the first difference, because all the last values have to be
    // current for the next frame.
    for (auto [last, now] : {std::pair<Vector3*, const Vector3*>(&m_lastEye, &m_eye),
                             {&m_lastLookAt, &m_lookAt},
                             {&m_lastUp, &up}})
        if (*last != *now)
        {
            *last = *now;
            m_viewChanged = true;
        }
}

void CAutoCamera::FrameMove(float elapsed)
{
    Vector3 up(0, 1, 0);
    bool tail = true;
    if (m_mode == MODE_FREE)
        FreeFlight(elapsed, up);
    else if (m_target && m_mode >= 2)
        Follow(elapsed);
    else
        tail = false;
    // Without a target, or in a mode below 2 that is not free, the view stays as it was last set.
    if (tail)
    {
        LiftAboveGround(up);
        m_scene->SetRenderOrigin(m_eye);
        m_view = BuildViewMatrix(m_eye, m_lookAt, up);
        Matrix4::Inverse(m_view, m_cameraWorld);
    }
    UpdateViewChanged(up);
    // Counts frames. Until it reaches zero, Follow takes a new distance at once, so zooming does
    // not lag.
    if (m_wheelCounter > 0)
        --m_wheelCounter;
}

void CAutoCamera::RegisterFields(CAttributeClass* c, bool override)
{
    CBaseCamera::RegisterFields(c, override);
    c->AddField("KeyboardMovVelocity", FieldType_Float,
                &SetByMethod<&CAutoCamera::SetKeyboardMovVelocity>,
                &GetByMethod<&CAutoCamera::GetKeyboardMovVelocity>, nullptr, nullptr, override);
    c->AddField("KeyboardRotVelocity", FieldType_Float,
                &SetByMethod<&CAutoCamera::SetKeyboardRotVelocity>,
                &GetByMethod<&CAutoCamera::GetKeyboardRotVelocity>, nullptr, nullptr, override);
    c->AddField("AlwaysRun", FieldType_Bool, &SetByMethod<&CAutoCamera::SetAlwaysRun>,
                &GetByMethod<&CAutoCamera::GetAlwaysRun>, nullptr, nullptr, override);
    // A void field holds no value; its setter slot calls the method.
    c->AddField("Reset", FieldType_void, &CallByMethod<&CAutoCamera::Reset>, nullptr, nullptr,
                nullptr, override);
    c->AddField("FreeCameraMode", FieldType_void, &CallByMethod<&CAutoCamera::FreeCameraMode>,
                nullptr, nullptr, nullptr, override);
    c->AddField("FollowMode", FieldType_void, &CallByMethod<&CAutoCamera::FollowMode>, nullptr,
                nullptr, nullptr, override);
}

} // namespace VornEngine
