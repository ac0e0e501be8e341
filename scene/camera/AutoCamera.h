#pragma once

#include "scene/camera/FirstPersonCamera.h"

#include <memory>
#include <string>

namespace VornEngine
{

class ICameraInput;
class IFollowedBiped;

// The scene's camera: it follows a scene object at a distance, lift-up angle and rotation
// (modes 2 and 3), or flies freely (mode 11). Each frame it keeps the eye out of the ground and
// the physics shapes, glides through transitions, moves the render origin to the eye and
// builds the view matrix. Modes 4 to 10 keep the previous goal.
class CAutoCamera : public CFirstPersonCamera
{
public:
    enum Mode
    {
        MODE_FIRST_PERSON = 2,
        MODE_THIRD_PERSON = 3,
        MODE_DEFAULT = 5,
        MODE_FREE = 11,
    };

    CAutoCamera();
    ~CAutoCamera() override;

    int GetAttributeClassID() override { return 17; }
    const char* GetAttributeClassName() override { return "CAutoCamera"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;

    // Window messages do not reach this camera.
    int HandleMessages(uint32_t, uintptr_t, intptr_t) override { return 0; }
    void FrameMove(float elapsed) override;
    // Mode 2 and no transition; the eye stays.
    void Reset() override;
    // Also sets the render origin to the eye, given or not.
    void SetViewParams(const Vector3* eye, const Vector3* lookAt) override;

    // The input step, once per GUI step after the GUI took its share of the frame's input;
    // nothing without an input (the GUI's, gui/input/AutoCameraInput.h, or a test's).
    void HandleUserInput();
    void SetInput(std::unique_ptr<ICameraInput> input);
    ICameraInput* GetInput() const { return m_input.get(); }
    // The keys + and - of the input step.
    void AddHeightOffset(float delta) { m_heightOffset += delta; }
    float GetHeightOffset() const { return m_heightOffset; }

    // The mode is ignored; with keepPosition 0 the eye moves beside the new target; a previous
    // biped target is told to stop.
    void SetFollowTarget(CBaseObject* target, int mode, int keepPosition);
    void SetFollowMode(CBaseObject* target, bool transition, int mode, double a, double b,
                       double c);
    void SetCameraMode(int mode);
    int GetCameraMode() const { return m_mode; }
    static const char* GetModeText(int mode);
    void SetInverseMouse(bool inverse) { m_invertPitch = inverse; }
    CBaseObject* GetFollowTarget() const { return m_target; }
    // Drops the target without touching it (the object is going away).
    void ForgetTarget() { m_target = nullptr; }
    bool IsViewChanged() const { return m_viewChanged; }

    float GetDesiredDistance() const { return m_desiredDistance; }
    float GetCurrentDistance() const { return m_currentDistance; }
    float GetLiftUpAngle() const { return m_liftUpAngle; }
    float GetRotation() const { return m_rotation; }
    double GetTransitionTime() const { return m_transitionTime; }
    void SetTransitionTime(double seconds) { m_transitionTime = seconds; }
    float GetKeyboardMovVelocity() const { return m_keyboardMoveVelocity; }
    void SetKeyboardMovVelocity(float v) { m_keyboardMoveVelocity = v; }
    float GetKeyboardRotVelocity() const { return m_keyboardRotVelocity; }
    void SetKeyboardRotVelocity(float v) { m_keyboardRotVelocity = v; }
    bool GetAlwaysRun() const { return m_alwaysRun; }
    void SetAlwaysRun(bool run) { m_alwaysRun = run; }
    void SetControlTarget(bool control) { m_controlTarget = control; }
    bool GetTurnCharacterWithRightButton() const { return m_turnWithRightButton; }
    void SetDistanceRecoverySpeed(float speed) { m_recoverySpeed = speed; }
    // A wheel event of the input step: notches and the wheel counter.
    void OnWheel(int notches)
    {
        m_wheelDelta = notches;
        m_wheelCounter = 1;
    }

    // The field actions "FreeCameraMode" and "FollowMode".
    void FreeCameraMode();
    void FollowMode();

    // Moves out toward goal by at most step; true (out = goal) once within the step or below
    // the minimum.
    static bool MovePointTowards(Vector3& out, const Vector3& goal, const Vector3& current,
                                 float step, float minimum);
    // Shared by every auto camera: whether the follow distance sits at its minimum, and the
    // last button dragged (BUTTON_LEFT or BUTTON_RIGHT, 0 before any).
    static bool IsAtMinimumDistance();
    static int GetLastDragButton();
    // Both back to 0, as at start-up.
    static void ResetSharedState();

private:
    void FreeFlight(float elapsed, Vector3& up);
    // Modes 2 to 10 with a target.
    void Follow(float elapsed);
    // The orders of the keys to a followed biped (null: nothing to order).
    void SteerBiped(IFollowedBiped* biped, float elapsed);
    // Zoom, the drags and aligning behind the character.
    void SteerFollowAngles(IFollowedBiped* biped, float elapsed, float minDistance,
                           float maxDistance);
    // Keeps the near plane out of the ground.
    void LiftAboveGround(const Vector3& up);
    void UpdateViewChanged(const Vector3& up);

    CBaseObject* m_target = nullptr;
    int m_mode = MODE_FIRST_PERSON;
    int m_previousMode = MODE_FIRST_PERSON;
    double m_transitionTime = 0;
    float m_catchUpSpeed = 4.0f;
    float m_maxDistance = 15.0f;
    float m_desiredDistance = 3.0f;
    float m_currentDistance = 3.0f;
    float m_liftUpAngle = 0.4487989f;
    float m_rotation = 0;
    bool m_turnWithRightButton = true;
    bool m_controlTarget = true;
    bool m_alwaysRun = false;
    float m_heightOffset = 0;
    float m_zoomSpeed = 5.0f;
    float m_recoverySpeed = 3.0f;
    float m_keyboardMoveVelocity = 5.0f;
    float m_keyboardRotVelocity = 0.7853982f;
    int m_wheelCounter = 0;
    bool m_viewChanged = false;
    Vector3 m_lastEye, m_lastLookAt, m_lastUp;
    std::unique_ptr<ICameraInput> m_input;
    // The last follow goal, kept by the modes that compute none.
    Vector3 m_goalEye, m_goalLookAt;
    bool m_hasGoal = false;
};

} // namespace VornEngine
