/*
 * Records commands into a sequence and plays them on a character. Recording runs from BeginAddKeys
 * to EndAddKeys, which compiles the keys into facings and positions relative to the start.
 * Playback is driven by FrameMove: at each step it judges the key under the cursor, moves the
 * cursor when that key is done and executes the key it lands on. The cursor decides what happens
 * at the ends of the list, and a controller begins on the shared default sequence until it makes
 * its own.
 */
#include "characters/ai/SequenceCtler.h"

#include <cmath>

#include "characters/ai/AIModule.h"
#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "platform/log/OutputLog.h"
#include "platform/math/GeometryHelpers.h"

namespace VornEngine
{

namespace
{
// Serves both as a distance, |dx| + |dz|, and as an angle in radians.
constexpr float kReached = 0.01f;
}

CSequenceCtler::CSequenceCtler(CAIModule* module) : CBipedController(module)
{
    Attach(CSequenceManager::GetInstance().GetDefaultSequence());
}

CSequenceCtler::~CSequenceCtler()
{
    // The default sequence belongs to the manager, so a release is due just for one made in
    // BeginAddKeys.
    if (m_owned && m_sequence)
        m_sequence->Release();
}

void CSequenceCtler::Attach(CSequenceEntity* sequence)
{
    m_sequence = sequence;
    if (sequence)
    {
        m_startPosition = sequence->startPosition;
        m_startFacing = sequence->startFacing;
        m_cursor.SetPlayMode(sequence->playMode);
    }
    // Runs after the copy from the sequence, so for a sequence that is not owned the character's
    // place and facing win; without a character the sequence's own values stay.
    CBipedObject* c = GetBiped();
    if (!m_owned && c)
    {
        m_startPosition = c->GetObjectPosition();
        m_startFacing = c->GetFacing();
    }
}

void CSequenceCtler::BeginAddKeys()
{
    m_adding = true;
    // A second batch extends the sequence already owned, and its keys are appended to the earlier
    // ones.
    if (m_owned)
        return;
    CSequenceEntity* made = CSequenceManager::GetInstance().CreateSequence();
    if (!made)
    {
        DebugTrace("failed creating sequence\r\n");
        return;
    }
    // Attach must come before m_owned is set: while the flag is false it takes the start from
    // where the character stands.
    Attach(made);
    m_owned = true;
}

void CSequenceCtler::EndAddKeys()
{
    if (!m_adding)
        DebugTrace("warning: CSequenceCtler::BeginAddKeys not called. ");
    m_adding = false;
    // Compiles the whole list, so keys of a later batch continue from the position and facing that
    // the earlier ones end with.
    if (m_sequence)
        m_sequence->Compile();
}

void CSequenceCtler::Lable(const std::string& label)
{
    // The label marks the next key to be added: after three keys it holds index 3. Using the same
    // label again moves it.
    if (m_adding && m_sequence)
        m_sequence->labels[label] = static_cast<int>(m_sequence->keys.size());
}

void CSequenceCtler::AddKey(const SequenceKey& key)
{
    if (m_adding && m_sequence)
        m_sequence->keys.push_back(key);
}

void CSequenceCtler::AddKey(int command, float number, const std::string& text)
{
    SequenceKey key;
    key.command = command;
    key.number = number;
    key.text = text;
    AddKey(key);
}

void CSequenceCtler::AddMove(int command, const Vector3& offset)
{
    if (!m_adding)
    {
        if (CBipedObject* c = GetBiped())
            c->MoveByOffset(offset, false, command == kSeqWalkTo);
        return;
    }
    SequenceKey key;
    key.command = command;
    key.parameter = offset;
    AddKey(key);
}

void CSequenceCtler::RunTo(const Vector3& offset)
{
    AddMove(kSeqRunTo, offset);
}
void CSequenceCtler::WalkTo(const Vector3& offset)
{
    AddMove(kSeqWalkTo, offset);
}
void CSequenceCtler::MoveTo(const Vector3& offset)
{
    AddMove(kSeqMoveTo, offset);
}
void CSequenceCtler::PlayAnim(const std::string& name)
{
    AddKey(kSeqPlayAnim, 0, name);
}
void CSequenceCtler::PlayAnim(int id)
{
    // The id travels in number with an empty text, which is how Execute tells it from an animation
    // name.
    AddKey(kSeqPlayAnim, static_cast<float>(id));
}
void CSequenceCtler::Wait(float seconds)
{
    AddKey(kSeqWait, seconds);
}
void CSequenceCtler::Exec(const std::string& script)
{
    AddKey(kSeqExec, 0, script);
}
void CSequenceCtler::Pause()
{
    AddKey(kSeqPause);
}
void CSequenceCtler::Turn(float facing)
{
    if (!m_adding)
    {
        if (CBipedObject* c = GetBiped())
            c->SetFacingTarget(facing);
        return;
    }
    SequenceKey key;
    key.command = kSeqTurn;
    key.facing = facing;
    AddKey(key);
}
void CSequenceCtler::MoveForward(float distance)
{
    AddKey(kSeqMoveForward, distance);
}
void CSequenceCtler::MoveBack(float distance)
{
    AddKey(kSeqMoveBack, distance);
}
void CSequenceCtler::MoveLeft(float distance)
{
    AddKey(kSeqMoveLeft, distance);
}
void CSequenceCtler::MoveRight(float distance)
{
    AddKey(kSeqMoveRight, distance);
}
void CSequenceCtler::Jump()
{
    AddKey(kSeqJump);
}
void CSequenceCtler::Goto(int offset)
{
    AddKey(kSeqGoto, static_cast<float>(offset));
}
void CSequenceCtler::Goto(const std::string& label)
{
    // The number stays 0 until Compile looks up the label and stores its key index there.
    AddKey(kSeqGoto, 0, label);
}

int CSequenceCtler::AdvanceKey(int n)
{
    return m_cursor.Advance(GetTotalKeys(), n);
}

int CSequenceCtler::GetTotalKeys() const
{
    return m_sequence ? static_cast<int>(m_sequence->keys.size()) : 0;
}

bool CSequenceCtler::DeleteKeysRange(int first, int last)
{
    return m_sequence && m_sequence->DeleteKeysRange(first, last);
}

// Expects a character, which FrameMove has checked. Movements and turns end on arrival or timeout,
// waits on the clock, and other commands count as done at the next step.
bool CSequenceCtler::IsKeyFinished(const SequenceKey& key, int& d)
{
    CBipedObject* c = GetBiped();
    if (IsSequenceMovement(key.command))
    {
        // Tested first, so a character that is blocked for good cannot hold the sequence beyond
        // the timeout.
        if (m_inKey > m_movingTimeout)
            return true;
        const Vector3 target = m_startPosition + key.position;
        const Vector3 p = c->GetObjectPosition();
        // Height is ignored, as the floor decides it. Being 0.004 off in x and 0.005 in z sums to
        // 0.009 and counts as there.
        if (std::fabs(p.x - target.x) + std::fabs(p.z - target.z) <= kReached)
            return true;
        if (c->GetSpeed() == 0) // standing short of it: the key is issued again
        {
            d = 0;
            return true;
        }
        return false;
    }
    switch (key.command)
    {
    case kSeqTurn:
        // Judged against the facing the key sets.
        return m_inKey > m_turnTimeout ||
               std::fabs(NormalizeAngle(key.facing - c->GetFacing())) < kReached;
    case kSeqWait:
        return m_inKey >= key.number;
    default:
        return true;
    }
}

void CSequenceCtler::Execute(const SequenceKey& key)
{
    CBipedObject* c = GetBiped();
    CBipedStateManager* s = c->GetBipedStateManager(true);
    switch (key.command)
    {
    case kSeqRunTo:
    case kSeqWalkTo:
    case kSeqMoveTo:
    case kSeqMoveForward:
    case kSeqMoveBack:
    case kSeqMoveLeft:
    case kSeqMoveRight:
        s->SetPos(m_startPosition + key.position);
        s->SetTargetFacing(key.facing);
        // Just RunTo and WalkTo choose the gait; MoveTo and the four relative moves keep the
        // current one.
        if (key.command == kSeqRunTo)
            s->SetWalkMode(false);
        else if (key.command == kSeqWalkTo)
            s->SetWalkMode(true);
        s->AddAction(CBipedStateManager::ACTION_GOTO);
        break;
    case kSeqPlayAnim:
    {
        // Id 5 without a name becomes the command text "5".
        const std::string text =
            key.text.empty() ? std::to_string(static_cast<int>(key.number)) : key.text;
        s->AddAction(CBipedStateManager::ACTION_COMMAND, text.c_str());
        break;
    }
    case kSeqExec:
    {
        std::string file, code;
        CGameObject::SplitScriptReference(key.text, file, code);
        c->QueueEventScript(0, file, code); // a sensor event of id 0
        break;
    }
    case kSeqPause:
        Suspend();
        break;
    case kSeqTurn:
        c->SetFacingTarget(key.facing);
        break;
    case kSeqJump:
        s->AddAction(CBipedStateManager::ACTION_JUMP);
        break;
    case kSeqGoto:
    {
        // With a label the number is a key index, so the distance from the cursor is needed: from
        // key 5 to a label at key 2 gives -3. Without one the number is already relative, and a
        // jump cut short by an end suspends the controller.
        const int target = static_cast<int>(key.number);
        if (!key.text.empty())
            AdvanceKey(target - m_cursor.current);
        else if (AdvanceKey(target) != target)
            Suspend();
        break;
    }
    default:
        break;
    }
}

bool CSequenceCtler::FrameMove(float elapsedSeconds)
{
    CBipedObject* c = GetBiped();
    // An active controller with no keys or no character reports false, so it is not taken as
    // finished while it waits for them.
    if (!IsActive() || GetTotalKeys() == 0 || !c || !c->GetBipedStateManager(true))
        return !IsActive();
    // Both clocks run on every frame but keys are judged at steps. With frames of 0.04 s and an
    // interval of 0.1 s a step comes every 0.12 s, so a wait of 0.25 s ends at 0.36 s.
    m_sinceStep += elapsedSeconds;
    m_inKey += elapsedSeconds;
    if (!(m_sinceStep > m_interval))
        return false;
    m_sinceStep = 0;

    if (m_cursor.current >= GetTotalKeys()) // keys deleted under the cursor
        m_cursor.current = GetTotalKeys() - 1;
    int d = m_cursor.forward ? 1 : -1;
    const SequenceKey current = m_sequence->keys[static_cast<size_t>(m_cursor.current)];
    if (!IsKeyFinished(current, d))
        return false;
    // A key issued again keeps its clock, so that a blocked move still times out.
    if (d != 0)
        m_inKey = 0;
    // With d at 0 the cursor stays put and the same key is executed again. A differing result
    // comes from the play modes that stop at an end, and finishes the sequence.
    if (AdvanceKey(d) != d)
    {
        Suspend();
        return true;
    }
    // Indexed afresh because AdvanceKey has moved the cursor; current is still the key that was
    // judged.
    Execute(m_sequence->keys[static_cast<size_t>(m_cursor.current)]);
    return !IsActive();
}

} // namespace VornEngine
