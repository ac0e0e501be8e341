/*
 * Keeps an ordered list of at most six state codes and turns it into steering and one animation
 * per step. AddAction edits the list when something happens, and Update later reads it, drops the
 * one-shot entries, ages the jump phases and drives the character. Position in the list carries
 * meaning: water counts only at the front, and the last entry is the current state. Both sides
 * share the jump timer, which AddAction resets whenever a jump or landing begins. A target
 * position or facing has to be set before the Update that consumes the goto or turn.
 */
#include "characters/biped/BipedStateManager.h"

#include "characters/biped/BipedObject.h"
#include "models/animation/AnimationRegistry.h"
#include "models/vornx/VornXAnimInstance.h"
#include "platform/math/GeometryHelpers.h"
#include "scene/SceneServices.h"
#include "scene/root/SceneObject.h"

#include <algorithm>
#include <cstdlib>

namespace VornEngine
{

namespace
{
constexpr float kPi = 3.14159265f;
// Slightly less than pi / 2 (1.5708), so a sideways move stays just short of a full quarter turn.
constexpr float kSideTurn = 1.5676548f;
constexpr float kJumpTime = 0.2f;
constexpr float kJumpSpeed = 5.0f;
// Compared with squared distances, hence 3 * 3.
constexpr float kMountReachSq = 9.0f;
constexpr int kSwimIdleAnimation = 41;
} // namespace

const char* CBipedStateManager::CommandOfKind(int kind)
{
    static const char* const kCommands[] = {"_toggletowalk", "_toggletorun", "js", "_mount"};
    return kind >= 0 && kind < 4 ? kCommands[kind] : nullptr;
}

// On false the code is left as it was and Update makes no play call; standing and resting in water
// end up here. STATE_STAND_PLAYED differs from STATE_STAND in that it returns true, so the call is
// made. Walk mode changes only the forward and backward codes.
bool CBipedStateManager::GetAnimationCode(int state, bool walkMode, std::string& code)
{
    switch (state)
    {
    case STATE_FORWARD:
        code = walkMode ? "F" : "f";
        return true;
    case STATE_BACKWARD:
        code = walkMode ? "B" : "b";
        return true;
    case STATE_SWIM_FORWARD:
        code = "sf";
        return true;
    case STATE_SWIM_LEFT:
        code = "sl";
        return true;
    case STATE_SWIM_RIGHT:
        code = "sr";
        return true;
    case STATE_SWIM_BACKWARD:
        code = "sb";
        return true;
    case STATE_SWIM_IDLE:
        code = "s";
        return true;
    case STATE_IN_AIR:
        code = "j";
        return true;
    case STATE_JUMP_START:
        code = "js";
        return true;
    case STATE_JUMP_END:
        code = "je";
        return true;
    case STATE_STAND_PLAYED:
        code.clear();
        return true;
    case STATE_ATTACK1:
        code = "a1";
        return true;
    case STATE_ATTACK2:
        code = "a2";
        return true;
    case STATE_MOUNT:
        code = "m";
        return true;
    case STATE_EMOTE:
        code = "e_d";
        return true;
    default:
        return false;
    }
}

int CBipedStateManager::AnimationIdOfText(const std::string& text)
{
    // "41" becomes 41, while "0" and "95" are looked up as names.
    if (!text.empty() && text[0] >= '1' && text[0] <= '8')
        return std::atoi(text.c_str());
    return AnimationRegistry::GetInstance().GetAnimationIDByName(text);
}

// Codes 0 to 99 are movement; stance, jump and turn codes start at 100. A new movement state has
// to stay below 100 or ACTION_STOP will not clear it.
bool CBipedStateManager::HasMovementState() const
{
    return std::any_of(m_states.begin(), m_states.end(), [](int s) { return s >= 0 && s <= 99; });
}

int CBipedStateManager::FindState(int code) const
{
    const auto it = std::find(m_states.begin(), m_states.end(), code);
    return it == m_states.end() ? -1 : static_cast<int>(it - m_states.begin());
}

// Removing the code first keeps it unique and makes it the most recent. A full list loses its last
// entry, not its first: pushing g onto a b c d e f gives a b c d e g, so a water marker at the
// front survives.
void CBipedStateManager::PushBack(int code)
{
    RemoveState(code);
    while (m_states.size() > kMaxStates - 1)
        m_states.pop_back();
    m_states.push_back(code);
}

void CBipedStateManager::PushFront(int code)
{
    RemoveState(code);
    while (m_states.size() > kMaxStates - 1)
        m_states.pop_back();
    m_states.insert(m_states.begin(), code);
}

void CBipedStateManager::RemoveState(int code)
{
    m_states.erase(std::remove(m_states.begin(), m_states.end(), code), m_states.end());
}

// Keeps the first occurrence and erases the later ones.
void CBipedStateManager::RemoveDuplicates(int code)
{
    const int first = FindState(code);
    if (first < 0)
        return;
    m_states.erase(std::remove(m_states.begin() + first + 1, m_states.end(), code), m_states.end());
}

void CBipedStateManager::RemoveMovementStates()
{
    m_states.erase(
        std::remove_if(m_states.begin(), m_states.end(), [](int s) { return s >= 0 && s <= 99; }),
        m_states.end());
}

void CBipedStateManager::Record(const std::string& text)
{
    if (IsRecording() && m_recorder)
        m_recorder(text);
}

// Without a name the nearest candidate is looked up first. Every check comes before the first
// change, so a refused mount leaves this character's waypoints, references and mounted flag alone.
bool CBipedStateManager::Mount(const char* name)
{
    std::string target = name ? name : "";
    if (target.empty())
    {
        // The nearest other character within 3 m.
        CSceneObject* scene = CGameObject::GetScene();
        if (!scene)
            return false;
        float best = kMountReachSq;
        CBaseObject* first = scene->GetNextObject(m_biped);
        // The walk starts after this character and ends at null, at itself or when the first
        // object comes round again, so it ends whether or not the list is circular.
        for (CBaseObject* o = first; o && o != m_biped;)
        {
            Vector3 p, me;
            o->GetPosition(p);
            m_biped->GetPosition(me);
            const float dx = p.x - me.x, dz = p.z - me.z, d = dx * dx + dz * dz;
            // Height is ignored and the limit is exclusive: an offset of (2, 2) gives 8 and
            // qualifies, (3, 0) gives 9 and does not.
            if (d < best)
            {
                best = d;
                target = o->GetIdentifier();
            }
            o = scene->GetNextObject(o);
            if (o == first)
                break;
        }
        if (target.empty())
            return false;
    }
    auto* mount = dynamic_cast<CBipedObject*>(ISceneServices::Get().GetGlobalObject(target));
    // A character can ride neither itself nor one that is riding already.
    if (!mount || mount == m_biped || mount->GetBipedStateManager(true)->IsMounted())
        return false;
    CVornXAnimInstance* instance = mount->GetCharacterAnimInstance();
    if (!instance || !instance->HasAttachmentPoint(0))
        return false;
    // The ride order takes the place of the current waypoint. Jumping off undoes these steps by
    // popping the waypoint, dropping the references and clearing the flag.
    m_biped->PopWaypoint();
    BipedWayPoint ride;
    ride.type = BipedWayPoint::RIDE;
    ride.timer = 0;
    ride.name = target;
    m_biped->AddWaypoint(ride);
    m_biped->AddReference(mount);
    SetMounted(true);
    Record("_mount");
    return true;
}

// Changes the list only; movement and animation follow in the next Update. Returns the last state
// in the list, or STATE_STAND if it is empty, even when the action was refused.
int CBipedStateManager::AddAction(int action, const char* parameter)
{
    if (!m_biped)
        return GetLastState();
    // A rider can only jump, mount or run a command; walking orders would compete with the ride
    // waypoint.
    if (IsMounted() && action != ACTION_JUMP && action != ACTION_MOUNT && action != ACTION_COMMAND)
        return GetLastState();
    switch (action)
    {
    case ACTION_STOP:
        // Water and jump states stay, so stopping in mid-air does not end the fall.
        RemoveMovementStates();
        break;
    case ACTION_IN_WATER:
        // Has to go to the front, the only place IsSwimming looks.
        if (!IsSwimming())
            PushFront(STATE_IN_WATER);
        break;
    case ACTION_OUT_OF_WATER:
        if (IsSwimming())
            RemoveState(STATE_IN_WATER);
        break;
    case ACTION_FORWARD:
        PushBack(STATE_FORWARD);
        break;
    case ACTION_LEFT:
        PushBack(STATE_LEFT);
        break;
    case ACTION_RIGHT:
        PushBack(STATE_RIGHT);
        break;
    case ACTION_GOTO:
        PushBack(STATE_GOTO);
        break;
    case ACTION_TURN:
        PushBack(STATE_TURN);
        break;
    case ACTION_BACKWARD:
        PushBack(STATE_BACKWARD);
        break;
    case ACTION_JUMP:
        if (IsMounted())
        {
            SetMounted(false);
            m_biped->PopWaypoint();
            m_biped->DeleteAllRefs();
        }
        // A zero timer makes Update apply the upward speed. Leftover air and landing states go
        // too, so that a repeated jump starts afresh.
        m_jumpTimer = 0;
        RemoveState(STATE_JUMP_END);
        RemoveState(STATE_IN_AIR);
        PushBack(STATE_JUMP_START);
        Record("js");
        break;
    case ACTION_LANDED:
        m_jumpTimer = 0;
        RemoveState(STATE_JUMP_START);
        // The landing phase is entered only from the air. Touching ground while still in the start
        // phase just cancels that phase.
        if (FindState(STATE_IN_AIR) >= 0)
        {
            RemoveState(STATE_IN_AIR);
            PushBack(STATE_JUMP_END);
        }
        break;
    case ACTION_MOUNT:
        Mount(parameter);
        break;
    case ACTION_FALLING:
        PushBack(STATE_IN_AIR);
        break;
    case ACTION_COMMAND:
    {
        if (!parameter)
            break;
        const std::string text = parameter;
        if (text == "js")
            AddAction(ACTION_JUMP);
        else if (text == "_toggletorun")
            SetWalkMode(false);
        else if (text == "_toggletowalk")
            SetWalkMode(true);
        else
            m_biped->PlayAnimation(AnimationIdOfText(text), true);
        Record(text);
        break;
    }
    default:
        break;
    }
    return GetLastState();
}

// Works in order: reduce the list to a stance, derive angles from the movement states, send them
// to the character, then settle the animation. The variable s holds the chosen animation state and
// is overwritten by later stages, so their order matters.
void CBipedStateManager::Update(float dt)
{
    if (!m_biped)
        return;
    const bool swimming = IsSwimming();
    int s = swimming ? STATE_IN_WATER : STATE_STAND;
    bool goTo = false, turn = false, inAir = false, landing = false;
    bool updateSpeed = true, setFacing = true;

    // The index advances only when nothing was erased, since erasing moves the next entry into the
    // same slot.
    for (size_t i = 0; i < m_states.size();)
    {
        int& state = m_states[i];
        // Goto and turn last one step: they are taken out as they are read and need a new action
        // to repeat.
        if (state == STATE_GOTO || state == STATE_TURN)
        {
            (state == STATE_GOTO ? goTo : turn) = true;
            m_states.erase(m_states.begin() + static_cast<long>(i));
            continue;
        }
        if (state == STATE_IN_AIR)
        {
            inAir = true;
            if (!swimming)
                s = STATE_IN_AIR;
        }
        else if (state == STATE_JUMP_START)
        {
            inAir = true;
            // In water the start phase is skipped: the upward speed is set at once and the swim
            // animation stays.
            if (swimming)
            {
                m_biped->SetMinVerticalSpeed(kJumpSpeed, false);
                state = STATE_IN_AIR;
            }
            else if (m_jumpTimer < kJumpTime)
            {
                if (m_jumpTimer == 0)
                    m_biped->SetMinVerticalSpeed(kJumpSpeed, false);
                m_jumpTimer += dt;
                s = STATE_JUMP_START;
            }
            else
            {
                m_jumpTimer = 0;
                state = STATE_IN_AIR;
                s = STATE_JUMP_START;
            }
        }
        else if (state == STATE_JUMP_END)
        {
            landing = true;
            // Landing overrides an in-air entry earlier in the list.
            inAir = false;
            if (swimming)
                s = STATE_SWIM_IDLE;
            else if (m_jumpTimer < kJumpTime)
            {
                m_jumpTimer += dt;
                s = STATE_JUMP_END;
            }
            else
            {
                m_jumpTimer = 0;
                s = STATE_STAND_PLAYED;
                m_states.erase(m_states.begin() + static_cast<long>(i));
                continue;
            }
        }
        ++i;
    }
    // A start state rewritten to in-air above may meet one already added by ACTION_FALLING.
    RemoveDuplicates(STATE_IN_AIR);
    // Kept because the movement branches overwrite s, and the air animation is needed again
    // afterwards.
    const int stepTwoState = s;

    float m = 0, e = 0, b = 0;
    bool afterMove = false;
    if (goTo || m_biped->GetCurrentWaypoint().type == BipedWayPoint::GOTO)
    {
        // The waypoint carries the facing here, so the angles below are not sent.
        setFacing = false;
        if (goTo)
        {
            BipedWayPoint& current = m_biped->GetCurrentWaypoint();
            // An existing order is overwritten in place; a new waypoint is added only when there
            // is none.
            if (current.type == BipedWayPoint::NONE)
            {
                BipedWayPoint w;
                w.type = BipedWayPoint::GOTO;
                w.position = m_targetPosition;
                w.facing = m_targetFacing;
                w.useFacing = true;
                m_biped->AddWaypoint(w);
            }
            else
            {
                current.type = BipedWayPoint::GOTO;
                current.position = m_targetPosition;
                current.facing = m_targetFacing;
                current.useFacing = true;
            }
        }
        s = swimming ? STATE_SWIM_FORWARD : STATE_FORWARD;
        afterMove = true;
    }
    else if (HasMovementState())
    {
        const bool forward = FindState(STATE_FORWARD) >= 0, left = FindState(STATE_LEFT) >= 0,
                   right = FindState(STATE_RIGHT) >= 0, backward = FindState(STATE_BACKWARD) >= 0;
        // For a turn the target facing is an offset added to the current one, whereas a goto
        // passes it on as the waypoint's facing.
        if (turn)
            m_biped->SetFacing(NormalizeAngle(m_biped->GetFacing() + m_targetFacing));
        // Here b is the body's total direction, m the direction of travel and e the facing to
        // reach. Forward and left on land with b = 0 gives m = e = -pi / 4; a swimmer keeps e = b
        // and moves diagonally without turning.
        b = m_biped->GetFacing() + m_biped->GetBodyRotation();
        m = b;
        e = b;
        if (forward && (left || right))
        {
            m = left ? b - kPi / 4 : b + kPi / 4;
            if (swimming)
                s = STATE_SWIM_FORWARD;
            else
                e = m, s = STATE_FORWARD;
        }
        else if (forward)
            s = swimming ? STATE_SWIM_FORWARD : STATE_FORWARD;
        else if (backward)
        {
            // Only the travel direction changes, so the character backs away still facing b. Left
            // wins if both sides are held.
            m = left ? b - 3 * kPi / 4 : right ? b + 3 * kPi / 4 : b + kPi;
            s = swimming ? STATE_SWIM_BACKWARD : STATE_BACKWARD;
        }
        else if (left || right)
        {
            m = left ? b - kSideTurn : b + kSideTurn;
            if (swimming)
                s = left ? STATE_SWIM_LEFT : STATE_SWIM_RIGHT;
            else
                e = m, s = STATE_FORWARD;
        }
        else
            s = swimming ? STATE_IN_WATER : STATE_STAND;
        // On land the facing eases toward e, and the body rotation set later makes up the rest. A
        // swimmer takes b at once.
        if (!swimming)
        {
            float facing = m_biped->GetFacing();
            SmoothMoveAngle(facing, NormalizeAngle(e), 4 * dt);
            e = facing;
        }
        afterMove = true;
    }
    else if (turn)
    {
        // The offset may not exceed kSideTurn on either side, so the facing is dragged along.
        // Facing 0 with t = 2 gives f = 2 and facing 0.432, from where it eases toward 2.
        const float t = m_targetFacing + m_biped->GetBodyRotation();
        const float f = m_biped->GetFacing() + t;
        if (t > kSideTurn)
            m_biped->SetFacing(f - kSideTurn);
        else if (t < -kSideTurn)
            m_biped->SetFacing(f + kSideTurn);
        m = f;
        b = f;
        float facing = m_biped->GetFacing();
        SmoothMoveAngle(facing, NormalizeAngle(f), 3 * dt);
        e = facing;
    }
    else
        setFacing = false;

    if (afterMove)
    {
        // The movement code is used only for the speed. The jump or fall animation then comes
        // back, and updateSpeed is cleared so that playing it does not ask for a speed of its own.
        if (inAir && !swimming)
        {
            std::string code;
            if (GetAnimationCode(s, IsWalkMode(), code))
                m_biped->SetSpeedFromAnimation(code.c_str());
            s = stepTwoState;
            updateSpeed = false;
        }
        else if (landing)
            RemoveState(STATE_JUMP_END);
        m_biped->EnsureForwardWaypoint();
    }
    if (setFacing)
    {
        m_biped->SetMoveAngle(NormalizeAngle(m));
        m_biped->SetFacing(NormalizeAngle(e));
        // Facing plus body rotation again adds up to b, so easing the facing does not shift the
        // total direction.
        m_biped->SetBodyRotation(NormalizeAngle(b - e));
    }

    // Plain standing and resting in water play nothing, so a character that still has speed is
    // switched to the variants that do make a play call.
    if (m_biped->GetSpeed() != 0)
    {
        if (s == STATE_STAND)
            s = STATE_STAND_PLAYED;
        else if (s == STATE_IN_WATER)
            s = STATE_SWIM_IDLE;
    }
    if (s == STATE_STAND || s == STATE_IN_WATER)
    {
        if (CVornXAnimInstance* instance = m_biped->GetCharacterAnimInstance())
        {
            const int wanted = s == STATE_STAND ? 0 : kSwimIdleAnimation;
            // Entering or leaving water changes the default animation. The play call is made only
            // in the step of that change, not on every idle step.
            if (instance->GetDefaultAnimation() != wanted)
            {
                instance->SetDefaultAnimation(wanted);
                s = s == STATE_STAND ? STATE_STAND_PLAYED : STATE_SWIM_IDLE;
            }
        }
    }
    if (IsMounted())
    {
        if (s == STATE_STAND_PLAYED)
        {
            s = STATE_MOUNT;
            m_jumpTimer = 0;
        }
        else
        {
            CVornXAnimInstance* instance = m_biped->GetCharacterAnimInstance();
            // A rider who stands while some other animation plays is left alone so it can finish.
            // Anything else clears the whole list, water marker included, and returns to the
            // riding pose.
            if (!(s == STATE_STAND && instance && instance->GetCurrentAnimation() != 0))
            {
                m_states.clear();
                s = STATE_MOUNT;
            }
        }
    }
    std::string code;
    if (GetAnimationCode(s, IsWalkMode(), code))
        m_biped->PlayAnimationByName(code.c_str(), updateSpeed);
    m_lastAnimationState = s;
}

} // namespace VornEngine
