#include "app/engine/AudioEngineSlot.h"

#include "app/engine/EngineSubsystems.h"
#include "media/audio/AudioWorld.h"
#include "media/audio/CAudioEngine.h"
#include "scene/SceneServices.h"
#include "scene/camera/AutoCamera.h"
#include "scene/root/SceneObject.h"

namespace VornEngine
{
namespace
{

class AudioEngineSlot final : public IEngineAudio
{
public:
    bool Init() override { return CAudioEngine::GetInstance().InitAudioEngine() >= 0; }
    // The engine object drives the audio engine only while it exists and is switched on.
    bool IsValid() const override
    {
        const CAudioEngine& audio = CAudioEngine::GetInstance();
        return audio.IsValid() && audio.IsAudioEngineEnabled();
    }
    void FrameMove() override { CAudioEngine::GetInstance().FrameMove(); }
    void Cleanup() override { CAudioEngine::GetInstance().Cleanup(); }
};

} // namespace

bool SceneCameraListener::GetListener(AudioListener& listener)
{
    CSceneObject* scene = ISceneServices::Get().GetSceneRoot();
    const CBaseCamera* camera = scene != nullptr ? scene->GetCamera() : nullptr;
    if (camera == nullptr)
        return false;
    // The view matrix holds the camera's axes in its columns: y is up, z ahead.
    const Matrix4& view = camera->GetViewMatrix();
    const Vector3& eye = camera->GetEyePt();
    listener.front = {view.m[0][2], view.m[1][2], view.m[2][2]};
    listener.top = {view.m[0][1], view.m[1][1], view.m[2][1]};
    listener.position = {eye.x, eye.y, eye.z};
    return true;
}

void RegisterAudioEngineSlot()
{
    static AudioEngineSlot slot;
    static SceneCameraListener listener;
    EngineSubsystems::Get().audio = &slot;
    CAudioEngine::SetListenerSource(&listener);
}

} // namespace VornEngine
