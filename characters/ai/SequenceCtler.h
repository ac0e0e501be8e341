#pragma once

#include <string>

#include "characters/ai/BipedController.h"
#include "characters/ai/SequenceEntity.h"

namespace VornEngine
{

// Acts out a sequence of commands: keys added between BeginAddKeys and EndAddKeys, stepped
// at most every interval, each judged finished before the next one is executed. Key
// positions are relative to the start position.
class CSequenceCtler : public CBipedController
{
public:
    explicit CSequenceCtler(CAIModule* module);
    // Releases a sequence made by BeginAddKeys.
    ~CSequenceCtler() override;

    bool FrameMove(float elapsedSeconds) override;

    // Takes the sequence's start and play mode; a sequence not the controller's own starts
    // where the character stands.
    void Attach(CSequenceEntity* sequence);
    CSequenceEntity* GetSequence() const { return m_sequence; }
    void BeginAddKeys();
    void EndAddKeys();
    bool IsAddingKeys() const { return m_adding; }
    void Lable(const std::string& label);

    // Keys while adding; outside a batch RunTo, WalkTo, MoveTo move at once, Turn turns at
    // once and the others do nothing.
    void RunTo(const Vector3& offset);
    void WalkTo(const Vector3& offset);
    void MoveTo(const Vector3& offset);
    void PlayAnim(const std::string& name);
    void PlayAnim(int id);
    void Wait(float seconds);
    void Exec(const std::string& script);
    void Pause();
    void Turn(float facing);
    void MoveForward(float distance);
    void MoveBack(float distance);
    void MoveLeft(float distance);
    void MoveRight(float distance);
    void Jump();
    void Goto(int offset);
    void Goto(const std::string& label);

    // Moves n keys by the play mode; a result other than n ran into an end.
    int AdvanceKey(int n);
    void SetKeyPos(int k) { AdvanceKey(k - m_cursor.current); }
    int GetKeyPos() const { return m_cursor.current; }
    int GetTotalKeys() const;
    bool DeleteKeysRange(int first, int last);

    void SetPlayMode(int mode) { m_cursor.SetPlayMode(mode); }
    int GetPlayMode() const { return m_cursor.playMode; }
    void SetPlayDirection(bool forward) { m_cursor.forward = forward; }
    bool GetPlayDirection() const { return m_cursor.forward; }
    void SetInterval(float seconds) { m_interval = seconds; }
    float GetInterval() const { return m_interval; }
    void SetStartPosition(const Vector3& p) { m_startPosition = p; }
    const Vector3& GetStartPosition() const { return m_startPosition; }
    void SetStartFacing(float facing) { m_startFacing = facing; }
    float GetStartFacing() const { return m_startFacing; }
    void SetMovingTimeout(float seconds) { m_movingTimeout = seconds; }
    float GetMovingTimeout() const { return m_movingTimeout; }
    float GetTurnTimeout() const { return m_turnTimeout; }

private:
    void AddKey(const SequenceKey& key);
    void AddKey(int command, float number = 0, const std::string& text = std::string());
    void AddMove(int command, const Vector3& offset);
    // Whether the current key is done; d becomes 0 when a movement key must be issued again.
    bool IsKeyFinished(const SequenceKey& key, int& d);
    void Execute(const SequenceKey& key);

    CSequenceEntity* m_sequence = nullptr;
    bool m_owned = false;
    Vector3 m_startPosition;
    float m_startFacing = 0;
    SequenceCursor m_cursor;
    bool m_adding = false;
    float m_interval = 0.1f;
    float m_sinceStep = 0;
    float m_inKey = 0;
    float m_movingTimeout = 30.0f;
    float m_turnTimeout = 2.0f;
};

} // namespace VornEngine
