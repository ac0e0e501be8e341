#include "app/engine/AudioEngineSlot.h"

#include "app/engine/EngineSubsystems.h"
#include "media/audio/CAudioEngine.h"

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

void RegisterAudioEngineSlot()
{
    static AudioEngineSlot slot;
    EngineSubsystems::Get().audio = &slot;
}

} // namespace VornEngine
