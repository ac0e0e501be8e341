/*
 * Switches a character's four controllers on and off and picks which of them run in a frame. The
 * setters build a controller only when it is first needed, and switching one off suspends it, so
 * its settings are still there at the next enable. FrameMove then asks each controller whether it
 * is active, and one that was never made counts as inactive. A separate reset puts the
 * process-wide movie and sequence state back.
 */
#include "characters/ai/AIModule.h"

#include "characters/ai/BipedController.h"
#include "characters/ai/MovieCtrler.h"
#include "characters/ai/SequenceCtler.h"
#include "characters/biped/BipedObject.h"
#include "scene/root/SceneObject.h"

namespace VornEngine
{

namespace
{
// A true result also proves the pointer is set, which lets FrameMove use the controller without
// another null check.
template <class T> bool Active(const std::unique_ptr<T>& controller)
{
    return controller && controller->IsActive();
}
} // namespace

CAIModule::CAIModule(CBipedObject* biped) : m_biped(biped) {}

// Defaulted here because the header only forward-declares the controllers, and unique_ptr needs
// their full types to delete them.
CAIModule::~CAIModule() = default;

CAIModule* CAIModule::From(IAIObject* object)
{
    return object && object->GetType() == kCharacterKind ? static_cast<CAIModule*>(object)
                                                         : nullptr;
}

void CAIModule::SetFaceTracking(bool enable)
{
    if (enable && !m_face)
        m_face = std::make_unique<CFaceTrackingCtrler>(this);
    if (!m_face)
        return;
    if (enable)
        m_face->Resume();
    else
        m_face->Suspend();
}

void CAIModule::SetFollowTarget(const std::string& text)
{
    // Clearing a target that was never set must not create a controller.
    if (!m_follow && text.empty())
        return;
    if (!m_follow)
        m_follow = std::make_unique<CFollowCtrler>(this);
    if (text.empty())
    {
        m_follow->Suspend();
        return;
    }
    m_follow->SetTarget(text);
    m_follow->Resume();
}

void CAIModule::SetMovieMode(bool enable)
{
    // A controller that exists but is suspended is left so; the caller resumes it through the
    // controller itself.
    if (enable && !m_movie)
        m_movie = std::make_unique<CMovieCtrler>(this);
    else if (!enable && m_movie)
        m_movie->Suspend();
}

void CAIModule::SetSequenceMode(bool enable)
{
    if (enable && !m_sequence)
        m_sequence = std::make_unique<CSequenceCtler>(this);
    else if (!enable && m_sequence)
        m_sequence->Suspend();
}

bool CAIModule::IsFaceTrackingActive() const
{
    return Active(m_face);
}
bool CAIModule::IsFollowActive() const
{
    return Active(m_follow);
}
bool CAIModule::IsMovieActive() const
{
    return Active(m_movie);
}
bool CAIModule::IsSequenceActive() const
{
    return Active(m_sequence);
}

void CAIModule::FrameMove(float elapsedSeconds)
{
    if (IsMovieActive())
    {
        m_movie->FrameMove(elapsedSeconds);
        return;
    }
    if (IsFaceTrackingActive())
    {
        CSceneObject* scene = CGameObject::GetScene();
        // With no scene there is no current player to compare with, so tracking runs.
        if (!scene || scene->GetCurrentPlayer() != m_biped)
            m_face->FrameMove(elapsedSeconds);
    }
    if (IsFollowActive())
        m_follow->FrameMove(elapsedSeconds);
    else if (IsSequenceActive())
        m_sequence->FrameMove(elapsedSeconds);
}

void ResetAIProcessState()
{
    CMovieCtrler::ResetDefaultFileName();
    CSequenceManager& manager = CSequenceManager::GetInstance();
    manager.Cleanup();
    CSequenceEntity* fallback = manager.GetDefaultSequence();
    fallback->keys.clear();
    fallback->labels.clear();
    fallback->playMode = 1;
    fallback->startPosition = Vector3();
    fallback->startFacing = 0;
}

} // namespace VornEngine
