#pragma once

// Script handles on a character's sequence and movie controllers. Weak: once the controller
// is gone (UseAIModule("NULL"), the character deleted) every method gives its neutral result.

#include "characters/ai/MovieCtrler.h"
#include "characters/ai/SequenceCtler.h"
#include "core/handles/WeakTarget.h"

#include <string>

#include <luabind/scope.hpp>

namespace VornScripting
{

class VornSeqCtrler
{
public:
    VornSeqCtrler() = default;
    explicit VornSeqCtrler(VornEngine::CSequenceCtler* controller) : m_target(controller) {}

    bool IsValid() const { return m_target.IsValid(); }
    VornEngine::CSequenceCtler* Get() const { return m_target.Get(); }

    int GetKeyPos() const;
    void SetKeyPos(int position);
    int GetTotalKeys() const;
    int AdvanceKey(int count);
    void BeginAddKeys();
    void EndAddKeys();
    bool DeleteKeysRange(int from, int to);
    bool GetPlayDirection() const;
    void SetPlayDirection(bool forward);
    float GetInterval() const;
    void SetInterval(float seconds);
    void GetStartPos(float& x, float& y, float& z) const;
    void SetStartPos(float x, float y, float z);
    float GetStartFacing() const;
    void SetStartFacing(float facing);
    int GetPlayMode() const;
    void SetPlayMode(int mode);
    float GetMovingTimeout() const;
    void SetMovingTimeout(float seconds);
    void Suspend();
    void Resume();
    void RunTo(float x, float y, float z);
    void WalkTo(float x, float y, float z);
    void MoveTo(float x, float y, float z);
    void PlayAnim(const char* name);
    void PlayAnimId(int id);
    void Wait(float seconds);
    void Exec(const char* script);
    void Pause();
    void Turn(float facing);
    void MoveForward(float distance);
    void MoveBack(float distance);
    void MoveLeft(float distance);
    void MoveRight(float distance);
    void Jump();
    void Goto(int offset);
    void GotoLabel(const char* label);
    void Lable(const char* label);

private:
    VornEngine::CSequenceCtler* Target(const char* method) const;

    CScriptHandle<VornEngine::CSequenceCtler> m_target;
};

class VornMovieCtrler
{
public:
    VornMovieCtrler() = default;
    explicit VornMovieCtrler(VornEngine::CMovieCtrler* controller) : m_target(controller) {}

    bool IsValid() const { return m_target.IsValid(); }
    VornEngine::CMovieCtrler* Get() const { return m_target.Get(); }

    // The whole seconds in decimal for an empty format, else through strftime.
    std::string GetTime(const char* format) const;
    void SetTime(float seconds);
    void Play();
    void Record();
    void Suspend();
    void Resume();
    void RecordNewDialog(const char* text);
    bool RecordNewAction(const char* action);
    bool RecordNewActionAt(const char* action, float time);
    void RecordNewEffect(int effectId, const char* target);
    void GetOffsetPosition(float& x, float& y, float& z) const;
    void SetOffsetPosition(float x, float y, float z);
    // Written only where scripts may write.
    void SaveMovie(const char* fileName);
    void LoadMovie(const char* fileName);

private:
    VornEngine::CMovieCtrler* Target(const char* method) const;

    CScriptHandle<VornEngine::CMovieCtrler> m_target;
};

// Formats whole seconds: decimal for an empty format, else strftime with the seconds,
// minutes and hours (mod 60) of the time.
std::string FormatMovieTime(float seconds, const char* format);

// The classes VornSeqCtrler and VornMovieCtrler, registered inside the VornScene table.
luabind::scope VornControllerClasses();

} // namespace VornScripting
