#pragma once

#include <string>

#include "core/handles/WeakTarget.h"

namespace VornEngine
{

class CAIModule;
class CBipedObject;
class CGameObject;

// Base of the AI module's controllers: a suspended flag and a clock. Controllers give orders
// to the character's state manager; they never move it themselves. Script handles on a
// controller turn invalid when it is deleted.
class CBipedController : public VornScripting::CWeakTarget
{
public:
    explicit CBipedController(CAIModule* module) : m_module(module) {}
    ~CBipedController() override = default;

    virtual void Suspend() { m_suspended = true; }
    virtual void Resume() { m_suspended = false; }
    virtual void SetTime(float t) { m_time = t; }
    // Advances the clock when not suspended; returns the suspended flag.
    virtual bool FrameMove(float elapsedSeconds);

    bool IsActive() const { return !m_suspended; }
    float GetTime() const { return m_time; }
    CBipedObject* GetBiped() const;
    CAIModule* GetModule() const { return m_module; }

    // The perceived object nearest on the ground (below 1e9 squared; the earlier on a tie).
    static CGameObject* FindNearestPerceived(CBipedObject* biped);
    // The first perceived object whose name matches the pattern ('*' matches the rest).
    static CGameObject* FindPerceivedByName(CBipedObject* biped, const std::string& pattern);

protected:
    float m_time = 0;

private:
    bool m_suspended = false;
    CAIModule* m_module;
};

// Turns the upper body toward the nearest perceived object within 4 units, back to straight
// when it is behind.
class CFaceTrackingCtrler : public CBipedController
{
public:
    using CBipedController::CBipedController;
    bool FrameMove(float elapsedSeconds) override;
};

// Keeps the character at radius and angle (from the target's facing) beside a named
// perceived object once it is more than 3 units away.
class CFollowCtrler : public CBipedController
{
public:
    using CBipedController::CBipedController;
    bool FrameMove(float elapsedSeconds) override;

    // "name [radius [angle]]": absent tokens keep their values; non-numbers read as 0.
    void SetTarget(const std::string& text);
    const std::string& GetTargetName() const { return m_target; }
    float GetRadius() const { return m_radius; }
    float GetAngle() const { return m_angle; }

private:
    std::string m_target;
    float m_radius = 2.5f;
    float m_angle = 3.14159265f;
};

} // namespace VornEngine
