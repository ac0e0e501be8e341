/*
 * Records a character's positions, actions, effects and spoken lines on four key tracks that share
 * one clock, and replays them as orders to the character. FrameMove plays or records according to
 * the mode and does nothing when stopped. Positions are stored relative to an offset, so a movie
 * can be replayed from another place. A track that meets its loop marker turns the shared clock
 * back, and the fired markers are then reset so that keys can fire again.
 */
#include "characters/ai/MovieCtrler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/ai/AIModule.h"
#include "characters/ai/CharacterEffect.h"
#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "core/files/CVornFile.h"
#include "krt/ai/CAISimulator.h"
#include "platform/text/LuaStringText.h"
#include "platform/text/NumberText.h"

namespace VornEngine
{

namespace
{
constexpr float kStretchLength = 0.3f;

// An exact comparison that ignores height and facing, so turning on the spot counts as standing
// still.
bool SameGround(const MoviePositionKey& a, const MoviePositionKey& b)
{
    return a.x == b.x && a.z == b.z;
}
} // namespace

CMovieCtrler::CMovieCtrler(CAIModule* module) : CBipedController(module) {}

CMovieCtrler::~CMovieCtrler()
{
    // Saving leaves the mode stopped, so a movie already saved by hand is not written again here.
    if (m_mode == MODE_RECORD)
        SaveMovie(DefaultFileName());
    // The recorder callback holds a pointer to this controller and must be gone before the
    // controller is.
    if (CBipedStateManager* s = States(false))
    {
        s->SetRecording(false);
        s->SetRecorder(nullptr);
    }
}

namespace
{
const char* const kDefaultMovieFile = "script/movie/movie_recorded.txt";
}

std::string& CMovieCtrler::DefaultFileName()
{
    // Returned by reference, so a caller can change the name for the whole process.
    static std::string name = kDefaultMovieFile;
    return name;
}

void CMovieCtrler::ResetDefaultFileName()
{
    DefaultFileName() = kDefaultMovieFile;
}

CBipedStateManager* CMovieCtrler::States(bool create) const
{
    CBipedObject* c = GetBiped();
    return c ? c->GetBipedStateManager(create) : nullptr;
}

void CMovieCtrler::Suspend()
{
    CBipedController::Suspend();
    if (CBipedStateManager* s = States(false))
        s->SetRecording(false);
}

void CMovieCtrler::Resume()
{
    CBipedController::Resume();
    // Only recording needs the state manager to exist, since the commands are reported through it;
    // otherwise it is not created just for this.
    CBipedStateManager* s = States(m_mode == MODE_RECORD);
    if (!s)
        return;
    if (m_mode == MODE_RECORD)
        s->SetRecorder([this](const std::string& text) { RecordNewAction(text, -1); });
    // Resuming in another mode also switches reporting off.
    s->SetRecording(m_mode == MODE_RECORD);
}

void CMovieCtrler::SetMode(int mode)
{
    m_mode = mode;
    if (mode == MODE_STOPPED)
    {
        Suspend();
    }
    else if (mode == MODE_RECORD)
    {
        Resume();
        CBipedObject* c = GetBiped();
        // Fixing the offset at time 0 makes the first recorded position (0, 0, 0). Recording that
        // goes on from a later time keeps the old offset, so new keys line up with the earlier
        // ones.
        if (m_time == 0 && c)
            SetOffsetPosition(c->GetObjectPosition());
    }
}

void CMovieCtrler::SetOffsetPosition(const Vector3& offset)
{
    m_offset = offset;
    m_offsetValid = true;
}

void CMovieCtrler::SetTime(float t)
{
    CBipedObject* c = GetBiped();
    if (!c)
        return;
    m_time = t;
    // Each track takes the clock by reference and may turn it back at a loop marker, so the tracks
    // after it search with the changed time.
    m_keys.positions.UpdateCurrentKey(m_time);
    m_keys.actions.UpdateCurrentKey(m_time);
    m_keys.effects.UpdateCurrentKey(m_time);
    m_keys.dialogs.UpdateCurrentKey(m_time);
    if (m_keys.positions.Count() > 0 && m_offsetValid)
    {
        const MoviePositionKey& k = m_keys.positions.GetValue(0);
        c->SetPosition(m_offset + Vector3(k.x, k.y, k.z));
        c->PopWaypoint();
    }
    if (CBipedStateManager* s = c->GetBipedStateManager(true))
    {
        s->SetWalkMode(false);
        s->SetMounted(false);
    }
    // Cursors are never negative, so -1 matches none of them and the key before each cursor is due
    // again.
    m_firedAction = m_firedEffect = m_firedDialog = -1;
}

bool CMovieCtrler::FrameMove(float elapsedSeconds)
{
    if (m_mode == MODE_PLAY)
        Play(elapsedSeconds);
    else if (m_mode == MODE_RECORD && GetBiped())
    {
        // Records before the clock advances, so the first key gets the starting time.
        Record();
        m_time += elapsedSeconds;
    }
    return !IsActive();
}

void CMovieCtrler::PlayPositions(CBipedObject* c)
{
    const float before = m_time;
    m_keys.positions.UpdateCurrentKey(m_time);
    if (m_time < before) // the keys looped back: what fired fires again
        m_firedAction = m_firedEffect = m_firedDialog = -1;
    // The cursor is at the next key, so the character walks toward where it should be later. With
    // keys at 0, 2 and 5 and the clock at 3, the goal is the key of 5; after the last key it stays
    // that key.
    const MoviePositionKey& k = m_keys.positions.GetValue(0);
    const Vector3 target = m_offset + Vector3(k.x, k.y, k.z);
    const BipedWayPoint& w = c->GetCurrentWaypoint();
    const Vector3 p = c->GetObjectPosition();
    // While a goto to the same spot is under way nothing is sent, or every frame would queue
    // another one.
    if (w.type == BipedWayPoint::GOTO)
    {
        if (w.position.x == target.x && w.position.z == target.z)
            return;
    }
    else if (p.x == target.x && p.z == target.z)
    {
        // Already on the spot, so only a turn may be needed.
        if (c->GetFacing() != k.facing)
            c->SetFacingTarget(k.facing);
        return;
    }
    CBipedStateManager* s = c->GetBipedStateManager(true);
    s->SetPos(target);
    s->SetTargetFacing(k.facing);
    s->AddAction(CBipedStateManager::ACTION_GOTO);
}

void CMovieCtrler::Play(float elapsedSeconds)
{
    m_time += elapsedSeconds;
    CBipedObject* c = GetBiped();
    if (!c)
        return;
    // An empty track has no value to return: its clamped index 0 would read outside the vector.
    if (m_keys.positions.Count() > 0)
        PlayPositions(c);

    // The key before the cursor fires once, when the clock has reached it.
    auto due = [this](auto& track, int& fired)
    {
        if (track.Count() == 0)
            return false;
        const float before = m_time;
        const int n = track.UpdateCurrentKey(m_time);
        if (m_time < before)
            m_firedAction = m_firedEffect = m_firedDialog = -1;
        // With keys at 1 and 4, the clock at 0.5 gives cursor 0, and the clamped first key is
        // still ahead, so nothing fires. At 1.2 the cursor is 1 and the first key fires; at 1.3 it
        // is unchanged and nothing repeats. If one frame passes several keys, only the latest
        // fires.
        if (n == fired || track.TimeAt(n - 1) > m_time)
            return false;
        fired = n;
        return true;
    };
    if (due(m_keys.actions, m_firedAction))
    {
        const std::string& text = m_keys.actions.GetValue(-1);
        CBipedStateManager* s = c->GetBipedStateManager(true);
        // This one text is a marker for mounting; other texts go out as commands.
        if (text == "_mount")
            s->AddAction(CBipedStateManager::ACTION_MOUNT);
        else
            s->AddAction(CBipedStateManager::ACTION_COMMAND, text.c_str());
    }
    if (due(m_keys.effects, m_firedEffect))
    {
        // A copy, so the target text stays valid even if the track changes during the cast.
        const MovieEffectKey key = m_keys.effects.GetValue(-1);
        CastCharacterEffect(c, key.effectId, key.target);
    }
    if (due(m_keys.dialogs, m_firedDialog))
        Speak(m_keys.dialogs.GetValue(-1));
}

void CMovieCtrler::Record()
{
    CBipedObject* c = GetBiped();
    // Recording over an old movie drops the positions and actions after the clock. Effects and
    // dialogs keep theirs until a new one is recorded at the current time.
    m_keys.positions.TrimAfter(m_time);
    m_keys.actions.TrimAfter(m_time);
    const Vector3 p = c->GetObjectPosition() - m_offset;
    const MoviePositionKey now{p.x, p.y, p.z, c->GetFacing()};
    CKeyTrack<MoviePositionKey>& track = m_keys.positions;
    const int count = track.Count();
    // The code below compares the last two keys, so the first two are stored unconditionally.
    if (count <= 1)
    {
        track.AddKey(m_time, now);
        return;
    }
    CBipedStateManager* s = States(false);
    // No positions are added while the character is mounted.
    if (!s || s->IsMounted())
        return;
    const MoviePositionKey last = track.GetKey(count - 1), before = track.GetKey(count - 2);
    if (SameGround(now, last))
    {
        // A rest becomes two keys on the same ground, for arriving and leaving. Standing from 5 to
        // 8 seconds adds one key on the first still frame and then moves its time on to 8, so
        // playback waits as long.
        if (SameGround(last, before)) // a standstill stretches its key
            track.SetKey(count - 1, m_time, now);
        else
            track.AddKey(m_time, now);
        return;
    }
    const float dx = last.x - before.x, dz = last.z - before.z;
    const float lengthSq = dx * dx + dz * dz;
    // The last two keys are a rest and have no direction to compare with, so a new segment starts.
    if (lengthSq < 0.001f)
    {
        track.AddKey(m_time, now);
        return;
    }
    const float length = std::sqrt(lengthSq);
    // A segment shorter than 0.3 units is extended whatever the direction, which keeps tiny steps
    // from each adding a key.
    if (length < kStretchLength)
    {
        track.SetKey(count - 1, m_time, now);
        return;
    }
    const float mx = now.x - last.x, mz = now.z - last.z;
    // Equal ground has returned above, so there is a step to divide by.
    const float moved = std::sqrt(mx * mx + mz * mz);
    const float ux = mx / moved - dx / length, uz = mz / moved - dz / length;
    // Compares the unit directions of the new step and the last segment. A squared difference
    // under 0.01 is a length under 0.1, or a turn of less than about 5.7 degrees; a sharper turn
    // adds a corner key.
    if (ux * ux + uz * uz < 0.01f) // the straight segment grows
        track.SetKey(count - 1, m_time, now);
    else
        track.AddKey(m_time, now);
}

bool CMovieCtrler::RecordNewAction(const std::string& text, float time)
{
    if (m_mode == MODE_PLAY)
        return false;
    CKeyTrack<std::string>& track = m_keys.actions;
    if (time > 0)
    {
        track.InsertKey(time, text);
        return true;
    }
    // At clock 0 a loop would have no length, so it is refused.
    if (time == 0 && !(m_time > 0))
        return false;
    track.TrimAfter(m_time);
    track.AddKey(m_time, text);
    // Added at the end on purpose: InsertKey would sort it in, and only an earlier time after a
    // later one, such as 6 then 0, marks a loop.
    if (time == 0) // play loops back to the start after this key
        track.AddKey(0, text);
    return true;
}

void CMovieCtrler::RecordNewDialog(const std::string& text, float time)
{
    if (m_mode == MODE_PLAY)
        return;
    // Unlike for actions, 0 is an ordinary time here and inserts a key at the start.
    if (time < 0)
    {
        m_keys.dialogs.TrimAfter(m_time);
        m_keys.dialogs.AddKey(m_time, text);
    }
    else
        m_keys.dialogs.InsertKey(time, text);
}

void CMovieCtrler::RecordNewEffect(int effectId, const std::string& target, float time)
{
    if (m_mode == MODE_PLAY)
        return;
    if (time < 0)
    {
        m_keys.effects.TrimAfter(m_time);
        m_keys.effects.AddKey(m_time, {effectId, target});
    }
    else
        m_keys.effects.InsertKey(time, {effectId, target});
}

void CMovieCtrler::SaveMovie(const std::string& fileName)
{
    CVornFile file;
    if (file.CreateNewFile(fileName.c_str()))
    {
        file.WriteString(WriteMovieKeyFile(m_keys, m_offset));
        file.close();
    }
    m_mode = MODE_STOPPED;
    Suspend();
}

void CMovieCtrler::LoadMovie(const std::string& text)
{
    // Done before the text is parsed, so the offset moves to the character even when the load then
    // fails.
    if (CBipedObject* c = GetBiped())
        SetOffsetPosition(c->GetObjectPosition());
    // As long as the whole text plus its terminator, so %s has room for the longest possible name.
    std::vector<char> name(text.size() + 1, '\0');
    float x = 0, y = 0, z = 0;
    const int fields = ScanText(text.c_str(), "%s pos(%f,%f,%f)", name.data(), &x, &y, &z);
    if (fields <= 0)
        return;
    // The shift needs all three numbers; an incomplete pos is ignored.
    if (fields == 4)
        m_offset += Vector3(x, y, z);
    CVornFile file;
    // The old keys are cleared only after this check, so a missing or empty file leaves the movie
    // as it was.
    if (!file.OpenFile(name.data()) || file.getSize() == 0)
        return;
    m_keys.Clear();
    ReadMovieKeyFile(std::string(file.getBuffer(), file.getSize()), m_keys);
}

std::string CMovieCtrler::SpeechCode(const std::string& name, const std::string& text)
{
    // One second for every four bytes of text, but at least 3: 8 bytes give 3 seconds and 40 give
    // 10.
    const size_t seconds = std::max<size_t>(3, text.size() / 4);
    // Both texts are escaped because a quote in a name or line would otherwise end the Lua string
    // early.
    return "headon_speech.Speek(\"" + EscapeLuaString(name) + "\", \"" + EscapeLuaString(text) +
           "\", " + std::to_string(seconds) + ");";
}

void CMovieCtrler::Speak(const std::string& text)
{
    CBipedObject* c = GetBiped();
    CAISimulator* simulator = CAISimulator::GetCurrent();
    // Without a current simulator the line is dropped silently.
    if (!c || !simulator)
        return;
    simulator->ActivateShareScript(SpeechCode(c->GetIdentifier(), text));
}

} // namespace VornEngine
