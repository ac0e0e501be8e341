#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/assets/AssetEntity.h"
#include "core/assets/AssetManager.h"
#include "platform/math/Vector.h"

namespace VornEngine
{

// The commands of a sequence, by their codes.
enum SequenceCommand : int
{
    kSeqRunTo = 0,
    kSeqWalkTo = 1,
    kSeqMoveTo = 2,
    kSeqPlayAnim = 3,
    kSeqWait = 4,
    kSeqExec = 5,
    kSeqPause = 6,
    kSeqTurn = 7,
    kSeqMoveForward = 8,
    kSeqMoveBack = 9,
    kSeqMoveLeft = 10,
    kSeqMoveRight = 11,
    kSeqJump = 12,
    kSeqGoto = 13,
};

bool IsSequenceMovement(int command);

struct SequenceKey
{
    int command = kSeqWait;
    Vector3 parameter; // displacement of a movement command
    Vector3 position;  // compiled: where the character stands after this key, from the start
    float facing = 0;  // the Turn angle, or compiled: the facing after this key
    std::string text;  // animation name, script reference or label
    float number = 0;  // animation id, seconds, distance, goto offset or label index
};

// A list of commands a sequence controller acts out, with its labels.
class CSequenceEntity : public AssetEntity
{
public:
    std::vector<SequenceKey> keys;
    int playMode = 1;
    Vector3 startPosition;
    float startFacing = 0;
    std::map<std::string, int> labels;

    RenderResult InitDeviceObjects() override;
    RenderResult DeleteDeviceObjects() override;
    void Cleanup() override { labels.clear(); }

    // Computes each key's facing, displacement (side moves) and start-relative position, and
    // resolves labels of Goto keys (a missing one logs a warning and gives key 0).
    void Compile();
    // Removes [first, last), or to the end when last < 0; false (nothing removed) when first
    // < 0, last >= the key count, first > last, or last < 0 with first past the keys.
    bool DeleteKeysRange(int first, int last);
};

// Where a sequence controller stands in its keys and how it moves on.
struct SequenceCursor
{
    int current = 0;
    int playMode = 1; // 0 forward once, 1 loop, 2 backward once, 3 backward loop, 4 ping-pong
    bool forward = true;

    void SetPlayMode(int mode)
    {
        playMode = mode;
        forward = mode != 2 && mode != 3;
    }
    // Moves n keys; the result differs from n when the move ran into an end.
    int Advance(int count, int n);
};

// The process's sequences: a keyed store, plus the empty default sequence every controller
// starts with.
class CSequenceManager : public AssetManager<CSequenceEntity>
{
public:
    static CSequenceManager& GetInstance();
    CSequenceEntity* GetDefaultSequence() { return &m_default; }
    // A new empty sequence, not entered in the store; its owner releases it.
    CSequenceEntity* CreateSequence() { return new CSequenceEntity(); }

private:
    CSequenceEntity m_default;
};

} // namespace VornEngine
