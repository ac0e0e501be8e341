#pragma once

#include <memory>
#include <string>

namespace VornEngine
{

class CBipedObject;
class CFaceTrackingCtrler;
class CFollowCtrler;
class CMovieCtrler;
class CSequenceCtler;

// The AI of one game object: the environment simulator steps it after the object's own time
// step. Kind 0 is the bare interface; the characters' module is kind 1.
class IAIObject
{
public:
    virtual int GetType() { return 0; }
    virtual ~IAIObject() = default;
    virtual void FrameMove(float elapsedSeconds) = 0;
};

// A character's AI: up to four controllers, each made on first use. In a step the movie runs
// alone when active; otherwise face tracking (never on the current player), then follow or,
// when follow is not active, the sequence.
class CAIModule : public IAIObject
{
public:
    static constexpr int kCharacterKind = 1;

    explicit CAIModule(CBipedObject* biped);
    ~CAIModule() override;
    CAIModule(const CAIModule&) = delete;
    CAIModule& operator=(const CAIModule&) = delete;

    // The module when it is of the characters' kind, else null.
    static CAIModule* From(IAIObject* object);

    int GetType() override { return kCharacterKind; }
    void FrameMove(float elapsedSeconds) override;
    CBipedObject* GetBiped() const { return m_biped; }

    // Enabling creates the controller when missing and resumes it; disabling suspends it.
    void SetFaceTracking(bool enable);
    // "name [radius [angle]]": creates (only for a non-empty text), sets and resumes the
    // follow controller; an empty text suspends it.
    void SetFollowTarget(const std::string& text);
    // Enabling creates the controller when missing (a suspended one stays suspended);
    // disabling suspends it.
    void SetMovieMode(bool enable);
    void SetSequenceMode(bool enable);

    bool IsFaceTrackingActive() const;
    bool IsFollowActive() const;
    bool IsMovieActive() const;
    bool IsSequenceActive() const;

    CFaceTrackingCtrler* GetFaceTrackingController() const { return m_face.get(); }
    CFollowCtrler* GetFollowController() const { return m_follow.get(); }
    CMovieCtrler* GetMovieController() const { return m_movie.get(); }
    CSequenceCtler* GetSequenceController() const { return m_sequence.get(); }

private:
    CBipedObject* m_biped;
    std::unique_ptr<CFaceTrackingCtrler> m_face;
    std::unique_ptr<CFollowCtrler> m_follow;
    std::unique_ptr<CMovieCtrler> m_movie;
    std::unique_ptr<CSequenceCtler> m_sequence;
};

// The process-wide state of the AI (the sequence manager's store and default sequence, the
// default movie file name) back as at start-up: for tests.
void ResetAIProcessState();

} // namespace VornEngine
