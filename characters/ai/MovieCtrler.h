#pragma once

#include <string>

#include "characters/ai/BipedController.h"
#include "characters/ai/MovieKeyFile.h"

namespace VornEngine
{

class CBipedStateManager;

// Records what a character does (positions, actions, effects, dialog lines) as timed keys
// and plays them back. While recording, the state manager reports every command into it.
class CMovieCtrler : public CBipedController
{
public:
    enum Mode : int
    {
        MODE_PLAY = 0,
        MODE_RECORD = 1,
        MODE_STOPPED = 2,
    };

    explicit CMovieCtrler(CAIModule* module);
    // Saves to the default file first when recording.
    ~CMovieCtrler() override;

    // The process's default movie file, "script/movie/movie_recorded.txt".
    static std::string& DefaultFileName();
    static void ResetDefaultFileName();

    void Suspend() override;
    void Resume() override;
    // Places the character at the keys of time t; the keys at or before it fire again.
    void SetTime(float t) override;
    bool FrameMove(float elapsedSeconds) override;

    // 2 suspends, 1 resumes and records (from the character's position at time 0), 0 only
    // stores the mode.
    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    void SetOffsetPosition(const Vector3& offset);
    const Vector3& GetOffsetPosition() const { return m_offset; }
    bool IsOffsetValid() const { return m_offsetValid; }

    // A time below 0 is the current time (later keys go); above 0 inserts in time order;
    // exactly 0 marks a loop back to the start after the current time. False in play mode.
    bool RecordNewAction(const std::string& text, float time);
    void RecordNewDialog(const std::string& text, float time);
    void RecordNewEffect(int effectId, const std::string& target, float time);

    // Writes the key file (nothing when it cannot be created); then stopped and suspended.
    void SaveMovie(const std::string& fileName);
    // "file [pos(x,y,z)]": the keys of the file, offset from where the character stands.
    void LoadMovie(const std::string& text);
    // Has the character say the text over its head through the shared script.
    void Speak(const std::string& text);

    const CMovieKeys& GetKeys() const { return m_keys; }
    CMovieKeys& GetKeys() { return m_keys; }

    // The shared-script call that shows a line over a character's head, its texts quoted.
    static std::string SpeechCode(const std::string& name, const std::string& text);

private:
    void Play(float elapsedSeconds);
    void Record();
    void PlayPositions(CBipedObject* c);
    // The states of the character, hooked to record into this controller.
    CBipedStateManager* States(bool create) const;

    CMovieKeys m_keys;
    Vector3 m_offset;
    bool m_offsetValid = false;
    int m_firedAction = -1, m_firedEffect = -1, m_firedDialog = -1;
    int m_mode = MODE_STOPPED;
};

} // namespace VornEngine
