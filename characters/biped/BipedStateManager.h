#pragma once

// The action codes through which scripts, controllers, players and the movement step tell a
// character what to do; a short list of states, turned once per step into a move angle, a
// facing, movement orders and an animation played by its short code. Main thread only.

#include "platform/math/Vector.h"

#include <functional>
#include <string>
#include <vector>

namespace VornEngine
{

class CBipedObject;

class CBipedStateManager
{
public:
    enum Action : int
    {
        ACTION_STOP = 0,
        ACTION_IN_WATER = 1,
        ACTION_OUT_OF_WATER = 2,
        ACTION_FORWARD = 5,
        ACTION_LEFT = 7,
        ACTION_RIGHT = 8,
        ACTION_GOTO = 9,
        ACTION_TURN = 10,
        ACTION_BACKWARD = 11,
        ACTION_JUMP = 16,
        ACTION_LANDED = 18,
        ACTION_MOUNT = 19,
        ACTION_FALLING = 20,
        ACTION_COMMAND = 25,
    };
    enum State : int
    {
        STATE_FORWARD = 1,
        STATE_LEFT = 3,
        STATE_RIGHT = 4,
        STATE_BACKWARD = 5,
        STATE_GOTO = 6,
        STATE_SWIM_FORWARD = 7,
        STATE_SWIM_LEFT = 8,
        STATE_SWIM_RIGHT = 9,
        STATE_SWIM_BACKWARD = 10,
        STATE_STAND = 100,
        STATE_IN_WATER = 101,
        STATE_SWIM_IDLE = 102,
        STATE_IN_AIR = 103,
        STATE_JUMP_START = 104,
        STATE_JUMP_END = 105,
        STATE_STAND_PLAYED = 106,
        STATE_TURN = 107,
        STATE_ATTACK1 = 109,
        STATE_ATTACK2 = 110,
        STATE_MOUNT = 111,
        STATE_EMOTE = 112,
    };
    static constexpr size_t kMaxStates = 6;
    // Command kinds of action 25.
    static const char* CommandOfKind(int kind);

    explicit CBipedStateManager(CBipedObject* biped) : m_biped(biped) {}

    // The current state afterwards. The parameter is a name for action 19 and a command text
    // for action 25.
    int AddAction(int action, const char* parameter = nullptr);
    void Update(float dt);

    void SetPos(const Vector3& position) { m_targetPosition = position; }
    void SetTargetFacing(float facing) { m_targetFacing = facing; }
    bool IsWalkMode() const { return (m_flags & kWalk) != 0; }
    void SetWalkMode(bool on) { SetFlag(kWalk, on); }
    bool IsRecording() const { return (m_flags & kRecord) != 0; }
    void SetRecording(bool on) { SetFlag(kRecord, on); }
    bool IsMounted() const { return (m_flags & kMounted) != 0; }
    void SetMounted(bool on) { SetFlag(kMounted, on); }
    // Where recorded command texts go (the character's movie controller).
    void SetRecorder(std::function<void(const std::string&)> recorder)
    {
        m_recorder = std::move(recorder);
    }

    bool IsSwimming() const { return !m_states.empty() && m_states.front() == STATE_IN_WATER; }
    bool HasMovementState() const;
    int FindState(int code) const;
    int GetLastState() const { return m_states.empty() ? STATE_STAND : m_states.back(); }
    const std::vector<int>& GetStates() const { return m_states; }
    void PushBack(int code);
    void PushFront(int code);
    void RemoveState(int code);
    void RemoveDuplicates(int code);
    float GetJumpTimer() const { return m_jumpTimer; }
    int GetLastAnimationState() const { return m_lastAnimationState; }

    // The animation code of an animation state; false for the states that play nothing.
    static bool GetAnimationCode(int state, bool walkMode, std::string& code);
    // A text whose first character is '1' to '8' is a number; any other goes by name.
    static int AnimationIdOfText(const std::string& text);

private:
    static constexpr unsigned kWalk = 1, kRecord = 2, kMounted = 4;

    void SetFlag(unsigned bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
    void Record(const std::string& text);
    bool Mount(const char* name);
    void RemoveMovementStates();

    std::vector<int> m_states;
    CBipedObject* m_biped;
    float m_jumpTimer = 0;
    int m_lastAnimationState = 0;
    unsigned m_flags = 0;
    Vector3 m_targetPosition;
    float m_targetFacing = 0;
    std::function<void(const std::string&)> m_recorder;
};

} // namespace VornEngine
