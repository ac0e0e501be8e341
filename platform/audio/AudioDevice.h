#pragma once

// The engine's sound device: an XACT3-style engine of categories, sound banks, wave banks and
// cues, loose PCM waves on the same mix, and 3D positioning of cues. Handles are opaque; the
// one implementation runs over FAudio (CreateAudioDevice), tests use fakes.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace VornEngine
{

struct AudioSoundBank;
struct AudioWaveBank;
struct AudioCue;
struct AudioWave;
struct AudioStream;

// Cue and wave states, as bits.
enum AudioState : uint32_t
{
    kAudioStateCreated = 0x01,
    kAudioStatePreparing = 0x02,
    kAudioStatePrepared = 0x04,
    kAudioStatePlaying = 0x08,
    kAudioStateStopping = 0x10,
    kAudioStateStopped = 0x20,
    kAudioStatePaused = 0x40,
};

constexpr uint16_t kAudioInvalidIndex = 0xFFFF;
constexpr int32_t kAudioFail = static_cast<int32_t>(0x80004005);
// Blocks a stream holds at most, queued and not played to their end.
constexpr uint32_t kAudioStreamBlocks = 16;

struct PcmFormat
{
    int channels = 1;
    int rate = 44100;
    int bits = 16;
    int BlockAlign() const { return channels * bits / 8; }
    int BytesPerSecond() const { return BlockAlign() * rate; }
};

struct AudioVector
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct AudioListener
{
    AudioVector front{0.0f, 0.0f, 1.0f};
    AudioVector top{0.0f, 1.0f, 0.0f};
    AudioVector position;
};

// Called on the device's own thread or inside a device call: implementations only note what
// happened.
class IAudioEvents
{
public:
    virtual ~IAudioEvents() = default;
    virtual void OnWaveBankPrepared(AudioWaveBank* bank) = 0;
    virtual void OnCuePrepared(AudioCue* cue) = 0;
    virtual void OnCueStopped(AudioCue* cue) = 0;
};

class IAudioDevice
{
public:
    virtual ~IAudioDevice() = default;

    // Opens the output, then the engine with the global settings (none: size 0) and a
    // look-ahead of 250 ms, the notifications and 3D. 0 or a negative code.
    virtual int32_t Start(const void* settings, size_t size, IAudioEvents* events) = 0;
    // Shuts the engine down (its banks, cues and waves go with it) and closes the output.
    virtual void Shutdown() = 0;
    virtual int32_t DoWork() = 0;

    // kAudioInvalidIndex when unknown.
    virtual uint16_t GetCategory(const char* name) = 0;
    virtual int32_t PauseCategory(uint16_t category, bool pause) = 0;
    virtual int32_t StopCategory(uint16_t category) = 0;
    virtual int32_t SetCategoryVolume(uint16_t category, float volume) = 0;

    // The device copies nothing: the bytes stay valid until the bank is destroyed.
    virtual int32_t CreateInMemoryWaveBank(const void* data, size_t size, AudioWaveBank** out) = 0;
    // Streams from a disk file.
    virtual int32_t CreateStreamingWaveBank(const char* path, AudioWaveBank** out) = 0;
    virtual int32_t CreateSoundBank(const void* data, size_t size, AudioSoundBank** out) = 0;
    virtual void DestroyWaveBank(AudioWaveBank* bank) = 0;
    // Destroys the bank's cues too.
    virtual void DestroySoundBank(AudioSoundBank* bank) = 0;

    virtual uint16_t GetCueIndex(AudioSoundBank* bank, const char* name) = 0;
    virtual int32_t PrepareCue(AudioSoundBank* bank, uint16_t index, AudioCue** out) = 0;
    // Plays a cue once, kept by the device.
    virtual int32_t PlayCueOnce(AudioSoundBank* bank, uint16_t index) = 0;
    virtual int32_t PlayCue(AudioCue* cue) = 0;
    virtual int32_t PauseCue(AudioCue* cue, bool pause) = 0;
    virtual int32_t StopCue(AudioCue* cue, bool immediate) = 0;
    virtual uint32_t GetCueState(AudioCue* cue) = 0;
    virtual void DestroyCue(AudioCue* cue) = 0;
    // Places the cue's sound at the position relative to the listener (calculation and
    // application of the 3D mix on a stereo output).
    virtual int32_t Position3D(AudioCue* cue, const AudioListener& listener,
                               const AudioVector& position) = 0;

    // A loose PCM wave on the mix; the data is copied. loopCount 255 loops for ever;
    // playOffset is in sample frames.
    virtual int32_t CreateWave(const PcmFormat& format, const uint8_t* data, size_t size,
                               int loopCount, uint32_t playOffset, AudioWave** out) = 0;
    virtual int32_t PlayWave(AudioWave* wave) = 0;
    virtual uint32_t GetWaveState(AudioWave* wave) = 0;
    virtual int32_t StopWave(AudioWave* wave, bool immediate) = 0;
    virtual void DestroyWave(AudioWave* wave) = 0;

    // A voice its owner feeds with PCM blocks as it goes (the sound of a video). Stream calls
    // may come from any thread; each block is copied. A stream is stopped when made.
    virtual int32_t CreateStream(const PcmFormat& format, AudioStream** out)
    {
        (void)format;
        *out = nullptr;
        return kAudioFail;
    }
    // kAudioFail when kAudioStreamBlocks blocks are queued already.
    virtual int32_t SubmitStream(AudioStream*, const uint8_t*, size_t) { return kAudioFail; }
    virtual int32_t RunStream(AudioStream*, bool) { return kAudioFail; }
    // Drops every queued block.
    virtual int32_t FlushStream(AudioStream*) { return kAudioFail; }
    virtual uint32_t GetStreamQueued(AudioStream*) { return 0; }
    // Sample frames played; the count goes on across pauses and flushes.
    virtual uint64_t GetStreamPlayed(AudioStream*) { return 0; }
    virtual void DestroyStream(AudioStream*) {}
};

std::unique_ptr<IAudioDevice> CreateAudioDevice();

} // namespace VornEngine
