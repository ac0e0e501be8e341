#pragma once

#include "media/audio/AudioWorld.h"

namespace VornEngine
{

// The audio listener follows the scene's current camera (the first of its list).
class SceneCameraListener final : public IAudioListenerSource
{
public:
    bool GetListener(AudioListener& listener) override;
};

// Puts the audio engine into the engine object's audio slot and lets it hear from the camera.
void RegisterAudioEngineSlot();

} // namespace VornEngine
