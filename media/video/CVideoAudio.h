#pragma once

// A video's sound on the audio engine's device: one stream voice fed by the video's audio
// thread. Without a started audio engine the video plays silently on the wall clock.

#include "platform/audio/AudioDevice.h"
#include "platform/video/VideoStream.h"

#include <mutex>

namespace VornEngine
{

class CVideoAudio final : public IVideoAudioOutput
{
public:
    // device null: the audio engine's device at the time the sound opens.
    explicit CVideoAudio(IAudioDevice* device = nullptr) : m_device(device) {}
    ~CVideoAudio() override;
    CVideoAudio(const CVideoAudio&) = delete;
    CVideoAudio& operator=(const CVideoAudio&) = delete;

    bool OpenAudio(int channels, int rate) override;
    bool SubmitAudio(const int16_t* samples, size_t frames) override;
    size_t GetQueuedBlocks() override;
    uint64_t GetPlayedFrames() override;
    void RunAudio(bool run) override;
    void FlushAudio() override;

private:
    std::mutex m_lock;
    IAudioDevice* m_device;
    AudioStream* m_stream = nullptr;
    int m_channels = 0;
};

} // namespace VornEngine
