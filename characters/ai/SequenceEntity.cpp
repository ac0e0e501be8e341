/*
 * Holds the data side of sequences: compiling recorded commands into absolute steps, and moving a
 * cursor through them. Compile walks the keys in order and carries a running facing and position,
 * so each result depends on all the keys before it and must be computed again after keys change.
 * SequenceCursor knows nothing of the keys but their count, which the caller passes in.
 */
#include "characters/ai/SequenceEntity.h"

#include <algorithm>
#include <cmath>

#include "platform/log/OutputLog.h"
#include "platform/math/GeometryHelpers.h"

namespace VornEngine
{

namespace
{
constexpr float kPi = 3.14159265358979f;
}

bool IsSequenceMovement(int command)
{
    // The range test relies on the four relative moves having consecutive codes, from
    // kSeqMoveForward to kSeqMoveRight.
    return command == kSeqRunTo || command == kSeqWalkTo || command == kSeqMoveTo ||
           (command >= kSeqMoveForward && command <= kSeqMoveRight);
}

RenderResult CSequenceEntity::InitDeviceObjects()
{
    SetLoaded(true);
    return RENDER_OK;
}

RenderResult CSequenceEntity::DeleteDeviceObjects()
{
    SetLoaded(false);
    // The keys go here, while the labels stay until Cleanup.
    keys.clear();
    return RENDER_OK;
}

void CSequenceEntity::Compile()
{
    float facing = 0;
    Vector3 position;
    for (SequenceKey& key : keys)
    {
        switch (key.command)
        {
        case kSeqRunTo:
        case kSeqWalkTo:
        case kSeqMoveTo:
            // The displacement is measured from the origin, so its direction is the facing. When
            // it yields none, the previous facing carries on.
            if (ComputeFacingTarget(key.parameter, Vector3(), key.facing))
                facing = key.facing;
            else
                key.facing = facing;
            break;
        case kSeqTurn:
            facing = key.facing;
            break;
        case kSeqMoveForward:
        case kSeqMoveBack:
        case kSeqMoveLeft:
        case kSeqMoveRight:
        {
            // The character keeps its facing while it steps sideways or back. At facing 0,
            // MoveLeft by 2 gives an angle of -pi/2 and the displacement (0, 0, -2).
            key.facing = facing;
            float a = facing;
            if (key.command == kSeqMoveBack)
                a = NormalizeAngle(facing + kPi);
            else if (key.command == kSeqMoveLeft)
                a = NormalizeAngle(facing - kPi / 2);
            else if (key.command == kSeqMoveRight)
                a = NormalizeAngle(facing + kPi / 2);
            key.parameter = {std::cos(a) * key.number, 0, std::sin(a) * key.number};
            break;
        }
        case kSeqGoto:
            if (!key.text.empty())
            {
                const auto it = labels.find(key.text);
                if (it == labels.end())
                    OutputLog("warning: label %s not found\r\n", key.text.c_str());
                key.number = it == labels.end() ? 0.0f : static_cast<float>(it->second);
            }
            key.facing = facing;
            break;
        default:
            key.facing = facing;
            break;
        }
        // Keys that are not movements leave their parameter at its default, so they share the
        // position of the key before them.
        position += key.parameter;
        key.position = position;
    }
}

bool CSequenceEntity::DeleteKeysRange(int first, int last)
{
    const int count = static_cast<int>(keys.size());
    if (first < 0 || last >= count)
        return false;
    // The range is half-open: of 5 keys, (2, 4) removes keys 2 and 3, and reaching the last key
    // takes a negative last, as in (2, -1).
    if (last < 0)
    {
        if (first >= count)
            return false;
        keys.erase(keys.begin() + first, keys.end());
        return true;
    }
    if (first > last)
        return false;
    keys.erase(keys.begin() + first, keys.begin() + last);
    return true;
}

int SequenceCursor::Advance(int count, int n)
{
    if (count <= 0)
        return 0;
    const int c = current + n;
    if (c >= 0 && c < count)
    {
        current = c;
        return n;
    }
    switch (playMode)
    {
    case 0:
    case 2:
    {
        const int old = current;
        if (c >= count)
        {
            current = count - 1;
            // The distance really moved: with 5 keys, going 4 on from key 3 stops at key 4 and
            // returns 1.
            return count - 1 - old;
        }
        current = 0;
        return old;
    }
    case 1:
    case 3:
        // The remainder of a negative number is negative in C++, hence the added count: with 5
        // keys, -1 gives -1, then 4.
        current = ((c % count) + count) % count;
        return n;
    case 4:
        if (c >= count)
        {
            forward = false;
            // Mirrors the overshoot at the end: with 5 keys, index 5 becomes 8 - 5 = 3, and the
            // direction turns round.
            current = 2 * (count - 1) - c;
        }
        else
        {
            forward = true;
            current = -c;
        }
        // One mirroring may still miss the list: with a single key, index 1 mirrors to -1 and is
        // brought back to 0.
        current = std::max(0, std::min(current, count - 1));
        return n;
    default:
        return n;
    }
}

CSequenceManager& CSequenceManager::GetInstance()
{
    static CSequenceManager manager;
    return manager;
}

} // namespace VornEngine
