/*
 * Gives the controllers their clock and object lookup, and implements face tracking and following
 * on top of them. Both controllers fetch the character through the module in each step and do
 * nothing without one. Both look only among the objects the character perceives, so a target that
 * drops out of that list is ignored until it returns. Tracking changes the body rotation directly,
 * while following queues a goto with the state manager.
 */
#include "characters/ai/BipedController.h"

#include <cmath>

#include "characters/ai/AIModule.h"
#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "platform/math/GeometryHelpers.h"
#include "platform/text/NumberText.h"
#include "platform/text/Wildcard.h"

namespace VornEngine
{

namespace
{
constexpr float kBehindAngle = 1.5393804f; // 0.49 pi
// Ranges are kept squared to match GetDistanceSq2D: 16 means 4 units and the 9 below means 3.
constexpr float kTrackRangeSq = 16.0f;
constexpr float kFollowRangeSq = 9.0f;
constexpr float kBodyTurnRate = 4.0f;

// A token's leading number; 0 when it starts with none.
float LeadingNumber(const std::string& token)
{
    float value = 0;
    ParseFloat(token.c_str(), value);
    return value;
}
} // namespace

bool CBipedController::FrameMove(float elapsedSeconds)
{
    // The face tracking and follow steps below override this without calling it, so their clocks
    // do not advance by themselves.
    if (!m_suspended)
        m_time += elapsedSeconds;
    return m_suspended;
}

CBipedObject* CBipedController::GetBiped() const
{
    return m_module ? m_module->GetBiped() : nullptr;
}

CGameObject* CBipedController::FindNearestPerceived(CBipedObject* biped)
{
    CGameObject* nearest = nullptr;
    float best = 1e9f;
    for (int i = 0; i < biped->GetNumOfPerceivedObject(); ++i)
    {
        CGameObject* o = biped->GetPerceivedObject(i);
        if (!o)
            continue;
        const float d = biped->GetDistanceSq2D(o);
        if (d < best)
        {
            best = d;
            nearest = o;
        }
    }
    return nearest;
}

CGameObject* CBipedController::FindPerceivedByName(CBipedObject* biped, const std::string& pattern)
{
    for (int i = 0; i < biped->GetNumOfPerceivedObject(); ++i)
    {
        CGameObject* o = biped->GetPerceivedObject(i);
        if (o && MatchWildcard(pattern.c_str(), o->GetIdentifier().c_str()))
            return o;
    }
    return nullptr;
}

bool CFaceTrackingCtrler::FrameMove(float elapsedSeconds)
{
    CBipedObject* c = GetBiped();
    if (!c)
        return !IsActive();
    CGameObject* o = FindNearestPerceived(c);
    // Out of range, which includes exactly 4 units, the body keeps its last rotation instead of
    // straightening.
    if (!o || c->GetDistanceSq2D(o) >= kTrackRangeSq)
        return !IsActive();
    float facing = 0;
    if (!ComputeFacingTarget(o->GetObjectPosition(), c->GetObjectPosition(), facing))
        return !IsActive();
    // The body rotation is relative to the character's facing, hence the subtraction. With a
    // character facing 0.4, a target direction of 1.9 gives 1.5 and is tracked, while 2.0 gives
    // 1.6, beyond the limit, and turns the body back to 0.
    float d = NormalizeAngle(facing - c->GetFacing());
    if (std::fabs(d) >= kBehindAngle)
        d = 0;
    float r = c->GetBodyRotation();
    // The step grows with the frame time: a frame of 0.05 s gives 4 * 0.05 = 0.2 radians.
    SmoothMoveAngle(r, d, kBodyTurnRate * elapsedSeconds);
    c->SetBodyRotation(r);
    return !IsActive();
}

void CFollowCtrler::SetTarget(const std::string& text)
{
    const size_t first = text.find(' ');
    m_target = text.substr(0, first);
    if (first == std::string::npos)
        return;
    const size_t second = text.find(' ', first + 1);
    // For "bob 3 1.5" the spaces are at 3 and 5, so one character, "3", is cut out. Without a
    // second space the length wraps to a huge number and substr stops at the end of the text. Two
    // spaces in a row make an empty token, which reads as 0.
    m_radius = LeadingNumber(text.substr(first + 1, second - first - 1));
    if (second == std::string::npos)
        return;
    const size_t third = text.find(' ', second + 1);
    m_angle = LeadingNumber(text.substr(second + 1, third - second - 1));
}

bool CFollowCtrler::FrameMove(float /*elapsedSeconds*/)
{
    CBipedObject* c = GetBiped();
    if (!c)
        return !IsActive();
    CGameObject* o = FindPerceivedByName(c, m_target);
    if (!o || c->GetDistanceSq2D(o) <= kFollowRangeSq)
        return !IsActive();
    // Behind the target for the default angle pi: facing f looks along (cos f, 0, -sin f).
    const float a = o->GetFacing() + m_angle;
    // For a target facing 0 with the defaults, a is pi and the goal lies at x - 2.5 with z
    // practically unchanged.
    const Vector3 goal =
        o->GetObjectPosition() + Vector3(m_radius * std::cos(a), 0, -m_radius * std::sin(a));
    CBipedStateManager* s = c->GetBipedStateManager(true);
    if (!s)
        return !IsActive();
    const Vector3 p = c->GetObjectPosition();
    // Already at the goal on the ground, so no new goto is queued.
    if (std::fabs(p.x - goal.x) <= 0.01f && std::fabs(p.z - goal.z) <= 0.01f)
        return !IsActive();
    float facing = 0;
    if (ComputeFacingTarget(goal, p, facing))
        c->SetFacing(facing);
    // The goto action carries no arguments, so its destination and final facing are handed to the
    // state manager first.
    s->SetPos(goal);
    s->SetTargetFacing(o->GetFacing());
    s->AddAction(CBipedStateManager::ACTION_GOTO);
    return !IsActive();
}

} // namespace VornEngine
