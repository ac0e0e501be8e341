// The sound device over FAudio: one FAudio object with a stereo mastering voice, handed to its
// XACT3-style engine (FACT), which then owns both and destroys them at shut-down. Banks, cues
// and loose waves share the one mix, so the 2 x 2 3D settings always match it.
#include "platform/audio/AudioDevice.h"

#include <F3DAudio.h>
#include <FACT.h>
#include <FACT3D.h>
#include <FAudio.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace VornEngine
{
namespace
{

// Plays cues, loose waves and fed streams through FAudio, and passes FACT's notifications to the
// IAudioEvents sink given to Start. Start builds the FAudio object, the engine and the 3D state,
// and the other calls rely on it; Shutdown first destroys the voices made here, then the engine.
// Banks and cues are FACT objects behind cast handles, while waves and streams are source voices
// looked up in a set before use. Wave calls take no lock, stream calls share m_streamLock, and
// notifications pass through a process-wide registry of live devices.
constexpr float kDefaultSpeedOfSound = 343.5f;
constexpr int kMixChannels = 2;
constexpr uint32_t kMixRate = 44100;

// The Audio* handle types are mere labels: the pointer is FACT's own, so the cast back yields the
// same object and there is no wrapper to free.
FACTCue* AsFact(AudioCue* cue)
{
    return reinterpret_cast<FACTCue*>(cue);
}
AudioCue* AsCue(FACTCue* cue)
{
    return reinterpret_cast<AudioCue*>(cue);
}
FACTSoundBank* AsFact(AudioSoundBank* bank)
{
    return reinterpret_cast<FACTSoundBank*>(bank);
}
FACTWaveBank* AsFact(AudioWaveBank* bank)
{
    return reinterpret_cast<FACTWaveBank*>(bank);
}

F3DAUDIO_VECTOR ToF3D(const AudioVector& v)
{
    return {v.x, v.y, v.z};
}

// FAudio reads a submitted buffer in place, so data must stay unchanged until the voice is
// destroyed. The two flags record what the caller asked for, which the length of the voice's queue
// alone cannot tell.
struct LooseWave
{
    FAudioSourceVoice* voice = nullptr;
    std::vector<uint8_t> data;
    bool started = false;
    bool stopped = false;
};

// A fed voice: a ring of block copies, each kept until the voice has played it.
struct FedStream
{
    FAudioSourceVoice* voice = nullptr;
    std::vector<uint8_t> blocks[kAudioStreamBlocks];
    // Counts accepted blocks, not bytes, and a flush does not reset it. Modulo kAudioStreamBlocks
    // it gives the next slot to fill.
    uint64_t submitted = 0;
    // The state last asked for through RunStream, so that FlushStream can stop the voice and then
    // put it back.
    bool running = false;
};

class FAudioDevice final : public IAudioDevice
{
public:
    // The class is final, so this virtual call from the destructor can reach no other override.
    ~FAudioDevice() override { Shutdown(); }

    // Each failure up to Initialize frees what was built so far and nulls the members, so the
    // device is back in its unstarted state and Start can be tried again. The order of the
    // unwinding matters: the mastering voice goes before the FAudio object that made it.
    int32_t Start(const void* settings, size_t size, IAudioEvents* events) override
    {
        // Makes a second Start a clean restart; on a device without an engine it returns at once.
        Shutdown();
        // Set before the notifications are registered, because OnNotification reads it. The sink
        // is not owned and must outlive the device's use of it.
        m_events = events;
        if (FAudioCreate(&m_audio, 0, FAUDIO_DEFAULT_PROCESSOR) != 0)
        {
            m_audio = nullptr;
            return kAudioFail;
        }
        FAudioMasteringVoice* master = nullptr;
        if (FAudio_CreateMasteringVoice(m_audio, &master, kMixChannels, kMixRate, 0, 0, nullptr) !=
            0)
        {
            FAudio_Release(m_audio);
            m_audio = nullptr;
            return kAudioFail;
        }
        if (FACTCreateEngine(0, &m_engine) != 0 || !m_engine)
        {
            FAudioVoice_DestroyVoice(master);
            FAudio_Release(m_audio);
            m_audio = nullptr;
            m_engine = nullptr;
            return kAudioFail;
        }
        // FACT may read the settings after Initialize: they live as long as the engine.
        const uint8_t* bytes = static_cast<const uint8_t*>(settings);
        m_settings.assign(bytes, bytes + size);
        FACTRuntimeParameters params;
        std::memset(&params, 0, sizeof(params));
        params.lookAheadTime = FACT_ENGINE_LOOKAHEAD_DEFAULT;
        params.pGlobalSettingsBuffer = m_settings.empty() ? nullptr : m_settings.data();
        params.globalSettingsBufferSize = static_cast<uint32_t>(m_settings.size());
        params.fnNotificationCallback = &FAudioDevice::OnNotification;
        params.pXAudio2 = m_audio;
        params.pMasteringVoice = master;
        const uint32_t init = FACTAudioEngine_Initialize(m_engine, &params);
        // Ownership passes to the engine when Initialize succeeds. On this path it has not, so the
        // voice and the FAudio object are released by hand.
        if (init != 0)
        {
            FACTAudioEngine_Release(m_engine);
            m_engine = nullptr;
            FAudioVoice_DestroyVoice(master);
            FAudio_Release(m_audio);
            m_audio = nullptr;
            return static_cast<int32_t>(init);
        }
        RegisterNotification(FACTNOTIFICATIONTYPE_WAVEBANKPREPARED);
        RegisterNotification(FACTNOTIFICATIONTYPE_CUESTOP);
        RegisterNotification(FACTNOTIFICATIONTYPE_CUEPREPARED);
        // If the 3D set-up fails, the engine stays in place and m_engine stays set, so the next
        // Shutdown, Start or the destructor takes it down.
        return Init3D() ? 0 : kAudioFail;
    }

    void Shutdown() override
    {
        // m_engine is the mark of a started device, which makes repeated calls harmless.
        if (!m_engine)
            return;
        // Source voices send their sound to the mastering voice, so they must be destroyed before
        // the engine's shut-down destroys that voice. Handles still held by callers are dead from
        // here on.
        for (LooseWave* wave : m_waves)
        {
            FAudioVoice_DestroyVoice(wave->voice);
            delete wave;
        }
        m_waves.clear();
        {
            std::lock_guard<std::mutex> lock(m_streamLock);
            for (FedStream* stream : m_streams)
            {
                FAudioVoice_DestroyVoice(stream->voice);
                delete stream;
            }
            m_streams.clear();
        }
        // FACT's shut-down destroys the mastering voice and releases the FAudio object.
        FACTAudioEngine_ShutDown(m_engine);
        FACTAudioEngine_Release(m_engine);
        m_engine = nullptr;
        m_audio = nullptr;
        m_settings.clear();
        // Taken after the engine's shut-down and not around it: OnNotification locks the same
        // non-recursive mutex, so a notification sent during the shut-down would otherwise wait
        // for a lock that this thread holds.
        std::lock_guard<std::mutex> lock(Registry());
        Devices().erase(this);
    }

    // FACT needs this called regularly, such as once a frame, to do its periodic work. Like the
    // category calls below, it uses m_engine unchecked and so needs a started device.
    int32_t DoWork() override { return static_cast<int32_t>(FACTAudioEngine_DoWork(m_engine)); }

    uint16_t GetCategory(const char* name) override
    {
        return FACTAudioEngine_GetCategory(m_engine, name);
    }
    int32_t PauseCategory(uint16_t category, bool pause) override
    {
        return static_cast<int32_t>(FACTAudioEngine_Pause(m_engine, category, pause ? 1 : 0));
    }
    // A stop with release lets cues play their release phase, so the category may still be heard
    // for a while after the call.
    int32_t StopCategory(uint16_t category) override
    {
        return static_cast<int32_t>(
            FACTAudioEngine_Stop(m_engine, category, FACT_FLAG_STOP_RELEASE));
    }
    int32_t SetCategoryVolume(uint16_t category, float volume) override
    {
        return static_cast<int32_t>(FACTAudioEngine_SetVolume(m_engine, category, volume));
    }

    int32_t CreateInMemoryWaveBank(const void* data, size_t size, AudioWaveBank** out) override
    {
        FACTWaveBank* bank = nullptr;
        const uint32_t r = FACTAudioEngine_CreateInMemoryWaveBank(
            m_engine, const_cast<void*>(data), static_cast<uint32_t>(size), 0, 0, &bank);
        *out = r == 0 ? reinterpret_cast<AudioWaveBank*>(bank) : nullptr;
        // Success needs both a zero result and a bank. A zero result with a null bank goes through
        // Failure, which turns it into kAudioFail, so the caller does not take it for success.
        return r == 0 && bank ? 0 : Failure(r);
    }

    int32_t CreateStreamingWaveBank(const char* path, AudioWaveBank** out) override
    {
        *out = nullptr;
        FAudioIOStream* stream = FAudio_fopen(path);
        if (!stream)
            return kAudioFail;
        FACTStreamingParameters params;
        std::memset(&params, 0, sizeof(params));
        params.file = stream; // the wave bank closes it
        params.packetSize = 64;
        FACTWaveBank* bank = nullptr;
        const uint32_t r = FACTAudioEngine_CreateStreamingWaveBank(m_engine, &params, &bank);
        if (r != 0 || !bank)
        {
            // No bank was made that could close the file, so it is closed here.
            FAudio_close(stream);
            return Failure(r);
        }
        *out = reinterpret_cast<AudioWaveBank*>(bank);
        return 0;
    }

    int32_t CreateSoundBank(const void* data, size_t size, AudioSoundBank** out) override
    {
        FACTSoundBank* bank = nullptr;
        const uint32_t r = FACTAudioEngine_CreateSoundBank(
            m_engine, data, static_cast<uint32_t>(size), 0, 0, &bank);
        *out = r == 0 ? reinterpret_cast<AudioSoundBank*>(bank) : nullptr;
        return r == 0 && bank ? 0 : Failure(r);
    }

    void DestroyWaveBank(AudioWaveBank* bank) override
    {
        if (bank)
            FACTWaveBank_Destroy(AsFact(bank));
    }
    void DestroySoundBank(AudioSoundBank* bank) override
    {
        if (bank)
            FACTSoundBank_Destroy(AsFact(bank));
    }

    uint16_t GetCueIndex(AudioSoundBank* bank, const char* name) override
    {
        // A null bank gives the same kind of answer as a failed look-up, an index that callers can
        // test, and not an error code.
        return bank ? FACTSoundBank_GetCueIndex(AsFact(bank), name) : kAudioInvalidIndex;
    }

    int32_t PrepareCue(AudioSoundBank* bank, uint16_t index, AudioCue** out) override
    {
        FACTCue* cue = nullptr;
        const uint32_t r = FACTSoundBank_Prepare(AsFact(bank), index, 0, 0, &cue);
        *out = r == 0 ? AsCue(cue) : nullptr;
        if (r != 0 || !cue)
            return Failure(r);
        // FACT sends no "cue prepared" for sound-bank cues: the cue is ready now.
        if (m_events)
            m_events->OnCuePrepared(AsCue(cue));
        return 0;
    }

    int32_t PlayCueOnce(AudioSoundBank* bank, uint16_t index) override
    {
        // The null last argument asks for no cue handle, so a cue played this way can't be stopped
        // or positioned by itself, but its category can still be paused, stopped or turned down.
        return static_cast<int32_t>(FACTSoundBank_Play(AsFact(bank), index, 0, 0, nullptr));
    }
    int32_t PlayCue(AudioCue* cue) override
    {
        return static_cast<int32_t>(FACTCue_Play(AsFact(cue)));
    }
    int32_t PauseCue(AudioCue* cue, bool pause) override
    {
        return static_cast<int32_t>(FACTCue_Pause(AsFact(cue), pause ? 1 : 0));
    }
    int32_t StopCue(AudioCue* cue, bool immediate) override
    {
        return static_cast<int32_t>(FACTCue_Stop(AsFact(cue), immediate ? FACT_FLAG_STOP_IMMEDIATE
                                                                        : FACT_FLAG_STOP_RELEASE));
    }
    uint32_t GetCueState(AudioCue* cue) override
    {
        // Stays 0, with no state bit set, for a null cue.
        uint32_t state = 0;
        if (cue)
            FACTCue_GetState(AsFact(cue), &state);
        return state;
    }
    void DestroyCue(AudioCue* cue) override
    {
        if (cue)
            FACTCue_Destroy(AsFact(cue));
    }

    // Works out the pan matrix for one cue and sets it on the cue's voices, then hands distance,
    // Doppler and angle to the cue's variables. It holds for this moment: call it again whenever
    // the listener or the source moves. m_emitter, m_dsp and m_matrix are scratch shared by all
    // cues, so calls must not overlap.
    int32_t Position3D(AudioCue* cue, const AudioListener& listener,
                       const AudioVector& position) override
    {
        if (!cue)
            return 0;
        F3DAUDIO_LISTENER l;
        // Clears the velocity too. The emitter's velocity is also left at zero, so movement
        // between calls adds no Doppler shift.
        std::memset(&l, 0, sizeof(l));
        l.OrientFront = ToF3D(listener.front);
        l.OrientTop = ToF3D(listener.top);
        l.Position = ToF3D(listener.position);
        m_emitter.Position = ToF3D(position);
        const float dx = position.x - listener.position.x;
        const float dy = position.y - listener.position.y;
        const float dz = position.z - listener.position.z;
        // The straight-line distance: a source offset from the listener by (3, 0, 4) gives 5.
        m_dsp.EmitterToListenerDistance = std::sqrt(dx * dx + dy * dy + dz * dz);
        FACT3DCalculate(m_3d, &l, &m_emitter, &m_dsp);
        // FACT3DApply sets cue variables without checking that they exist, and its matrix call
        // (FACTCue_SetMatrixCoefficients) stops a playing cue in FAudio 23.02: the mix goes to
        // the cue's output voices instead.
        FACTCue* c = AsFact(cue);
        const uint32_t r = FACTCue_SetOutputVoiceMatrix(c, nullptr, m_dsp.SrcChannelCount,
                                                        m_dsp.DstChannelCount, m_matrix);
        SetCueVariable(c, "Distance", m_dsp.EmitterToListenerDistance);
        SetCueVariable(c, "DopplerPitchScalar", m_dsp.DopplerFactor);
        // F3DAudio gives the angle in radians and the variable gets degrees: about 1.5708 becomes
        // 90.
        SetCueVariable(c, "OrientationAngle", m_dsp.EmitterToListenerAngle * 57.295776f);
        return static_cast<int32_t>(r);
    }

    // Makes a one-buffer voice that is loaded but silent until PlayWave. playOffset counts frames,
    // not bytes.
    int32_t CreateWave(const PcmFormat& format, const uint8_t* data, size_t size, int loopCount,
                       uint32_t playOffset, AudioWave** out) override
    {
        *out = nullptr;
        if (!m_audio || format.BlockAlign() <= 0 || size < static_cast<size_t>(format.BlockAlign()))
            return kAudioFail;
        FAudioWaveFormatEx fmt = WaveFormat(format);
        auto wave = std::make_unique<LooseWave>();
        if (FAudio_CreateSourceVoice(m_audio, &wave->voice, &fmt, 0, FAUDIO_DEFAULT_FREQ_RATIO,
                                     nullptr, nullptr, nullptr) != 0)
            return kAudioFail;
        // Drops a trailing partial frame: 10 bytes with a block of 4 give 2 frames, and 8 bytes
        // are kept. The size check above ensures that at least one frame remains.
        const uint32_t frames = static_cast<uint32_t>(size / fmt.nBlockAlign);
        wave->data.assign(data, data + static_cast<size_t>(frames) * fmt.nBlockAlign);
        FAudioBuffer buffer;
        std::memset(&buffer, 0, sizeof(buffer));
        buffer.Flags = FAUDIO_END_OF_STREAM;
        buffer.AudioBytes = static_cast<uint32_t>(wave->data.size());
        buffer.pAudioData = wave->data.data();
        // An offset at or past the end starts the wave from the beginning instead of making the
        // submit fail.
        buffer.PlayBegin = playOffset < frames ? playOffset : 0;
        if (loopCount > 0)
        {
            // The loop starts where play starts and, with LoopLength left at 0, runs to the end of
            // the data. LoopCount counts repeats, so 2 is heard three times; 255 and above loop
            // until StopWave.
            buffer.LoopBegin = buffer.PlayBegin;
            buffer.LoopCount =
                loopCount >= 255 ? FAUDIO_LOOP_INFINITE : static_cast<uint32_t>(loopCount);
        }
        if (FAudioSourceVoice_SubmitSourceBuffer(wave->voice, &buffer, nullptr) != 0)
        {
            FAudioVoice_DestroyVoice(wave->voice);
            return kAudioFail;
        }
        // Find accepts a handle only while it is in this set, so the wave is entered before its
        // pointer is given out.
        m_waves.insert(wave.get());
        *out = reinterpret_cast<AudioWave*>(wave.release());
        return 0;
    }

    int32_t PlayWave(AudioWave* handle) override
    {
        LooseWave* wave = Find(handle);
        if (!wave)
            return kAudioFail;
        wave->started = true;
        return static_cast<int32_t>(FAudioSourceVoice_Start(wave->voice, 0, FAUDIO_COMMIT_NOW));
    }

    uint32_t GetWaveState(AudioWave* handle) override
    {
        LooseWave* wave = Find(handle);
        if (!wave)
            return 0;
        // Tested before the queue, because a flush takes effect at a later mixer pass and the
        // buffer may still be counted for a moment. Nothing clears the flag, so a wave stopped at
        // once reports stopped until it is destroyed.
        if (wave->stopped)
            return kAudioStateStopped;
        // The buffer is queued from CreateWave on, so without this test a wave that was not yet
        // played would count as playing.
        if (!wave->started)
            return kAudioStatePrepared;
        FAudioVoiceState state;
        FAudioSourceVoice_GetState(wave->voice, &state, 0);
        // The single buffer leaves the queue when it has played to its end, which is how a wave
        // that ran out is noticed.
        return state.BuffersQueued > 0 ? kAudioStatePlaying : kAudioStateStopped;
    }

    int32_t StopWave(AudioWave* handle, bool immediate) override
    {
        LooseWave* wave = Find(handle);
        if (!wave)
            return kAudioFail;
        if (immediate)
        {
            // Stop comes before the flush because a running voice keeps the buffer it is playing.
            FAudioSourceVoice_Stop(wave->voice, 0, FAUDIO_COMMIT_NOW);
            FAudioSourceVoice_FlushSourceBuffers(wave->voice);
            wave->stopped = true;
            return 0;
        }
        // With release: the loop ends and the wave plays out.
        return static_cast<int32_t>(FAudioSourceVoice_ExitLoop(wave->voice, FAUDIO_COMMIT_NOW));
    }

    void DestroyWave(AudioWave* handle) override
    {
        LooseWave* wave = Find(handle);
        if (!wave)
            return;
        m_waves.erase(wave);
        // The voice goes before the wave: it may be reading wave->data until DestroyVoice returns.
        FAudioVoice_DestroyVoice(wave->voice);
        delete wave;
    }

    int32_t CreateStream(const PcmFormat& format, AudioStream** out) override
    {
        *out = nullptr;
        if (!m_audio || format.BlockAlign() <= 0 || format.bits != 16)
            return kAudioFail;
        FAudioWaveFormatEx fmt = WaveFormat(format);
        auto stream = std::make_unique<FedStream>();
        if (FAudio_CreateSourceVoice(m_audio, &stream->voice, &fmt, 0, FAUDIO_DEFAULT_FREQ_RATIO,
                                     nullptr, nullptr, nullptr) != 0)
            return kAudioFail;
        // The voice is made outside the lock, since no other thread can know of the stream yet;
        // the lock guards just the set.
        std::lock_guard<std::mutex> lock(m_streamLock);
        m_streams.insert(stream.get());
        *out = reinterpret_cast<AudioStream*>(stream.release());
        return 0;
    }

    // Queues a copy of one block. It fails without waiting when the ring is full, so the feeder
    // should look at GetStreamQueued and try again later.
    int32_t SubmitStream(AudioStream* handle, const uint8_t* data, size_t size) override
    {
        std::lock_guard<std::mutex> lock(m_streamLock);
        FedStream* stream = Find(handle);
        if (!stream || !data || size == 0 || QueuedLocked(stream) >= kAudioStreamBlocks)
            return kAudioFail;
        // With fewer than kAudioStreamBlocks queued, this slot holds a block that has been played,
        // so overwriting it is allowed. In a ring of 4, the block with submitted at 5 goes to slot
        // 1; at most blocks 2, 3 and 4 can still be queued, so block 1 is done.
        std::vector<uint8_t>& block = stream->blocks[stream->submitted % kAudioStreamBlocks];
        block.assign(data, data + size);
        FAudioBuffer buffer;
        std::memset(&buffer, 0, sizeof(buffer));
        buffer.AudioBytes = static_cast<uint32_t>(block.size());
        buffer.pAudioData = block.data();
        if (FAudioSourceVoice_SubmitSourceBuffer(stream->voice, &buffer, nullptr) != 0)
            return kAudioFail;
        // Counted after the submit succeeded, so a refused block leaves its slot to the next try.
        ++stream->submitted;
        return 0;
    }

    int32_t RunStream(AudioStream* handle, bool run) override
    {
        std::lock_guard<std::mutex> lock(m_streamLock);
        FedStream* stream = Find(handle);
        if (!stream)
            return kAudioFail;
        stream->running = run;
        return static_cast<int32_t>(
            run ? FAudioSourceVoice_Start(stream->voice, 0, FAUDIO_COMMIT_NOW)
                : FAudioSourceVoice_Stop(stream->voice, 0, FAUDIO_COMMIT_NOW));
    }

    int32_t FlushStream(AudioStream* handle) override
    {
        std::lock_guard<std::mutex> lock(m_streamLock);
        FedStream* stream = Find(handle);
        if (!stream)
            return kAudioFail;
        // A started voice keeps the block it plays: stopped, it drops them all. The mixer
        // drops them at its next pass, which is waited for, so that no later block goes too.
        FAudioSourceVoice_Stop(stream->voice, 0, FAUDIO_COMMIT_NOW);
        FAudioSourceVoice_FlushSourceBuffers(stream->voice);
        // The time limit keeps a stalled mixer from hanging the caller. m_streamLock is held
        // throughout, so no SubmitStream can slip a block in, and calls on other streams wait as
        // well.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        while (QueuedLocked(stream) > 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (stream->running)
            FAudioSourceVoice_Start(stream->voice, 0, FAUDIO_COMMIT_NOW);
        return 0;
    }

    uint32_t GetStreamQueued(AudioStream* handle) override
    {
        std::lock_guard<std::mutex> lock(m_streamLock);
        FedStream* stream = Find(handle);
        return stream ? QueuedLocked(stream) : 0;
    }

    uint64_t GetStreamPlayed(AudioStream* handle) override
    {
        std::lock_guard<std::mutex> lock(m_streamLock);
        FedStream* stream = Find(handle);
        if (!stream)
            return 0;
        FAudioVoiceState state;
        FAudioSourceVoice_GetState(stream->voice, &state, 0);
        // Counts frames, not bytes: a stereo pair is one. SubmitStream sets no end-of-stream flag,
        // at which FAudio would restart the count, so it runs on from block to block.
        return state.SamplesPlayed;
    }

    void DestroyStream(AudioStream* handle) override
    {
        std::lock_guard<std::mutex> lock(m_streamLock);
        FedStream* stream = Find(handle);
        if (!stream)
            return;
        m_streams.erase(stream);
        FAudioVoice_DestroyVoice(stream->voice);
        delete stream;
    }

private:
    // PCM needs nBlockAlign to be channels * bits / 8 and nAvgBytesPerSec to be that times the
    // rate: 16-bit stereo at 44100 needs 4 and 176400. The cleared cbSize says that no extra
    // format bytes follow.
    static FAudioWaveFormatEx WaveFormat(const PcmFormat& format)
    {
        FAudioWaveFormatEx fmt;
        std::memset(&fmt, 0, sizeof(fmt));
        fmt.wFormatTag = FAUDIO_FORMAT_PCM;
        fmt.nChannels = static_cast<uint16_t>(format.channels);
        fmt.nSamplesPerSec = static_cast<uint32_t>(format.rate);
        fmt.wBitsPerSample = static_cast<uint16_t>(format.bits);
        fmt.nBlockAlign = static_cast<uint16_t>(format.BlockAlign());
        fmt.nAvgBytesPerSec = static_cast<uint32_t>(format.BytesPerSecond());
        return fmt;
    }

    // Call with m_streamLock held, and keep it while the result is used, or DestroyStream could
    // free the stream meanwhile. The handle is merely compared until it is found, so null or an
    // already destroyed stream gives null.
    FedStream* Find(AudioStream* handle)
    {
        FedStream* stream = reinterpret_cast<FedStream*>(handle);
        return m_streams.count(stream) ? stream : nullptr;
    }

    // The caller must hold m_streamLock. The count includes the block being played.
    static uint32_t QueuedLocked(FedStream* stream)
    {
        FAudioVoiceState state;
        FAudioSourceVoice_GetState(stream->voice, &state, 0);
        return state.BuffersQueued;
    }

    static int32_t Failure(uint32_t r) { return r != 0 ? static_cast<int32_t>(r) : kAudioFail; }

    // Notifications carry the device as context; a device that has shut down is gone from the
    // registry, so a late one is dropped.
    static std::mutex& Registry()
    {
        static std::mutex mutex;
        return mutex;
    }
    // Shared by all devices in the process; touch it only with Registry() locked.
    static std::set<FAudioDevice*>& Devices()
    {
        static std::set<FAudioDevice*> devices;
        return devices;
    }

    // May run on one of FACT's threads. The sink is called with the registry locked, which keeps
    // the device from leaving it meanwhile; a handler must therefore not call Start or Shutdown,
    // as both can take that lock again.
    static void FACTCALL OnNotification(const FACTNotification* note)
    {
        if (!note)
            return;
        FAudioDevice* device = static_cast<FAudioDevice*>(note->pvContext);
        std::lock_guard<std::mutex> lock(Registry());
        // The context pointer may belong to a device that is gone, so it serves as a mere key
        // until the set confirms it.
        if (!Devices().count(device) || !device->m_events)
            return;
        switch (note->type)
        {
        case FACTNOTIFICATIONTYPE_WAVEBANKPREPARED:
            device->m_events->OnWaveBankPrepared(
                reinterpret_cast<AudioWaveBank*>(note->waveBank.pWaveBank));
            break;
        case FACTNOTIFICATIONTYPE_CUEPREPARED:
            device->m_events->OnCuePrepared(AsCue(note->cue.pCue));
            break;
        case FACTNOTIFICATIONTYPE_CUESTOP:
            device->m_events->OnCueStopped(AsCue(note->cue.pCue));
            break;
        default:
            break;
        }
    }

    void RegisterNotification(uint8_t type)
    {
        {
            // The inner block frees the lock before FACT is called, as a notification sent from
            // within that call would need it. Later calls insert the same pointer again, which a
            // set ignores.
            std::lock_guard<std::mutex> lock(Registry());
            Devices().insert(this);
        }
        FACTNotificationDescription description;
        std::memset(&description, 0, sizeof(description));
        description.type = type;
        // Without the persist flag FACT drops the registration after its first notification. The
        // invalid cue index and the null objects leave it open to every bank and cue.
        description.flags = FACT_FLAG_NOTIFICATION_PERSIST;
        description.cueIndex = FACTINDEX_INVALID;
        description.pvContext = this;
        FACTAudioEngine_RegisterNotification(m_engine, &description);
    }

    // Needs an initialized engine, as it reads the engine's global variables and its final mix
    // format. The speakers' channel mask comes from that format.
    bool Init3D()
    {
        // FACT3DInitialize reads "SpeedOfSound" without checking that it exists.
        float speed = kDefaultSpeedOfSound;
        const uint16_t index = FACTAudioEngine_GetGlobalVariableIndex(m_engine, "SpeedOfSound");
        if (index != FACTVARIABLEINDEX_INVALID)
            FACTAudioEngine_GetGlobalVariable(m_engine, index, &speed);
        FAudioWaveFormatExtensible mix;
        std::memset(&mix, 0, sizeof(mix));
        if (FACTAudioEngine_GetFinalMixFormat(m_engine, &mix) != 0)
            return false;
        F3DAudioInitialize(mix.dwChannelMask, speed, m_3d);
        // The null curve and azimuth pointers are filled in with defaults by FACT3DCalculate.
        std::memset(&m_emitter, 0, sizeof(m_emitter));
        m_emitter.OrientFront = {0.0f, 0.0f, 1.0f};
        m_emitter.OrientTop = {0.0f, 1.0f, 0.0f};
        m_emitter.ChannelCount = kMixChannels;
        m_emitter.ChannelRadius = 1.0f;
        m_emitter.CurveDistanceScaler = 1.0f;
        m_emitter.DopplerScaler = 0.0f;
        std::memset(&m_dsp, 0, sizeof(m_dsp));
        m_dsp.SrcChannelCount = kMixChannels;
        m_dsp.DstChannelCount = kMixChannels;
        // m_dsp points into this object, so the device must stay at its address after Start.
        m_dsp.pMatrixCoefficients = m_matrix;
        m_dsp.pDelayTimes = m_delays;
        return true;
    }

    // Skips a variable that the cue's project does not define, so banks need not declare all the
    // names that Position3D sets.
    static void SetCueVariable(FACTCue* cue, const char* name, float value)
    {
        const uint16_t index = FACTCue_GetVariableIndex(cue, name);
        if (index != FACTVARIABLEINDEX_INVALID)
            FACTCue_SetVariable(cue, index, value);
    }

    LooseWave* Find(AudioWave* handle)
    {
        LooseWave* wave = reinterpret_cast<LooseWave*>(handle);
        return m_waves.count(wave) ? wave : nullptr;
    }

    // Owned here until Initialize succeeds and by the engine afterwards, which is why Shutdown
    // nulls it without releasing it.
    FAudio* m_audio = nullptr;
    FACTAudioEngine* m_engine = nullptr;
    IAudioEvents* m_events = nullptr;
    std::vector<uint8_t> m_settings;
    // No lock guards this set, so the wave calls must not overlap.
    std::set<LooseWave*> m_waves;
    // Streams are fed from other threads.
    std::mutex m_streamLock;
    std::set<FedStream*> m_streams;
    F3DAUDIO_HANDLE m_3d{};
    F3DAUDIO_EMITTER m_emitter{};
    F3DAUDIO_DSP_SETTINGS m_dsp{};
    // One level for each pair of source and output channel, four in all; its size must match the
    // channel counts in m_dsp.
    float m_matrix[kMixChannels * kMixChannels] = {};
    float m_delays[kMixChannels] = {};
};

} // namespace

std::unique_ptr<IAudioDevice> CreateAudioDevice()
{
    return std::make_unique<FAudioDevice>();
}

} // namespace VornEngine
