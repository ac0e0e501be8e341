/*
 * Implements the audio device interface in memory for tests. Cues and waves are heap records whose
 * addresses serve as the engine's handles, and public counters and sets show what the engine asked
 * for. Preparing a cue is reported inside the call, while stops and streaming banks are queued
 * until DoWork passes them to the listener given to Start. Start must therefore come before any of
 * these reports.
 */
#pragma once

// A sound device that keeps cues and waves as records: states change at once, and the device
// reports stopped cues and the prepared streaming bank at its next DoWork, as FAudio does.

#include "platform/audio/AudioDevice.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace VornTest
{

struct FakeCue
{
    uint16_t index = 0;
    // A new cue is ready at once, which matches the report PrepareCue sends.
    uint32_t state = VornEngine::kAudioStatePrepared;
    // How often Position3D was called for this cue.
    int positioned = 0;
};

class FakeAudioDevice final : public VornEngine::IAudioDevice
{
public:
    using AudioCue = VornEngine::AudioCue;
    // The position in this list is the cue index. The order follows the first rows of the
    // generated sound bank, so Tone880 is 1 in both.
    std::vector<std::string> cueNames = {"Tone440",   "Tone880", "Speech",
                                         "Amb_Water", "Click",   "Bell3D"};
    // The position is the category index, for example 4 for 3DSound.
    std::vector<std::string> categories = {"Background", "Dialog",  "Ambient",
                                           "UI",         "3DSound", "Interactive"};
    // Makes CreateSoundBank fail until it is set back; wave banks are still made.
    bool failSoundBank = false;
    std::set<FakeCue*> live;      // cues made and not destroyed
    std::set<FakeCue*> destroyed; // kept so that a double destroy shows
    // Wave banks and sound banks together, so a fully loaded bank counts three.
    int liveBanks = 0;
    int playedOnce = 0;
    int liveWaves = 0;
    int waveStarts = 0;
    std::map<uint16_t, float> volumes;

    // DestroyCue moves a cue from one set to the other, so each record is deleted once.
    ~FakeAudioDevice() override
    {
        for (FakeCue* cue : live)
            delete cue;
        for (FakeCue* cue : destroyed)
            delete cue;
        for (uint32_t* wave : m_waves)
            delete wave;
    }

    // The listener is borrowed and must stay valid while DoWork or PrepareCue can run. The
    // settings are not read; only a size of zero matters, as it leaves the device without
    // categories.
    int32_t Start(const void*, size_t size, VornEngine::IAudioEvents* events) override
    {
        m_events = events;
        if (size == 0)
            categories.clear();
        return 0;
    }
    void Shutdown() override {}
    int32_t DoWork() override
    {
        // Banks are reported before stops, and each queue is emptied after its loop so that
        // nothing is reported again in the next frame.
        for (VornEngine::AudioWaveBank* bank : m_pendingBanks)
            m_events->OnWaveBankPrepared(bank);
        m_pendingBanks.clear();
        // A cue destroyed after its stop was queued is no longer live and is passed over. The same
        // test covers a cue queued twice whose first report led to its destruction.
        for (FakeCue* cue : m_pendingStops)
            if (live.count(cue))
                m_events->OnCueStopped(Handle(cue));
        m_pendingStops.clear();
        return 0;
    }
    // Compares names exactly, including case, and gives kAudioInvalidIndex when there is no match.
    uint16_t GetCategory(const char* name) override
    {
        for (size_t i = 0; i < categories.size(); ++i)
            if (categories[i] == name)
                return static_cast<uint16_t>(i);
        return VornEngine::kAudioInvalidIndex;
    }
    int32_t PauseCategory(uint16_t, bool) override { return 0; }
    int32_t StopCategory(uint16_t) override { return 0; }
    int32_t SetCategoryVolume(uint16_t category, float volume) override
    {
        volumes[category] = volume;
        return 0;
    }
    int32_t CreateInMemoryWaveBank(const void*, size_t, VornEngine::AudioWaveBank** out) override
    {
        // The handle is the address of a tag member and serves only as an identity. Every
        // in-memory bank gets the same one.
        ++liveBanks;
        *out = reinterpret_cast<VornEngine::AudioWaveBank*>(&m_memoryTag);
        return 0;
    }
    int32_t CreateStreamingWaveBank(const char*, VornEngine::AudioWaveBank** out) override
    {
        ++liveBanks;
        *out = reinterpret_cast<VornEngine::AudioWaveBank*>(&m_streamTag);
        // Holds back the report until the next DoWork, so a test can look at the engine while the
        // bank is still waiting.
        m_pendingBanks.push_back(*out);
        return 0;
    }
    int32_t CreateSoundBank(const void*, size_t, VornEngine::AudioSoundBank** out) override
    {
        // Returns before counting and leaves the out pointer untouched.
        if (failSoundBank)
            return VornEngine::kAudioFail;
        ++liveBanks;
        *out = reinterpret_cast<VornEngine::AudioSoundBank*>(&m_soundTag);
        return 0;
    }
    // A null bank is accepted and leaves the count alone.
    void DestroyWaveBank(VornEngine::AudioWaveBank* bank) override { liveBanks -= bank ? 1 : 0; }
    void DestroySoundBank(VornEngine::AudioSoundBank* bank) override { liveBanks -= bank ? 1 : 0; }
    uint16_t GetCueIndex(VornEngine::AudioSoundBank*, const char* name) override
    {
        for (size_t i = 0; i < cueNames.size(); ++i)
            if (cueNames[i] == name)
                return static_cast<uint16_t>(i);
        return VornEngine::kAudioInvalidIndex;
    }
    int32_t PrepareCue(VornEngine::AudioSoundBank*, uint16_t index, AudioCue** out) override
    {
        FakeCue* cue = new FakeCue;
        cue->index = index;
        live.insert(cue);
        *out = Handle(cue);
        // The out pointer is set first, because the listener is called before this method returns
        // to the engine.
        m_events->OnCuePrepared(*out);
        return 0;
    }
    int32_t PlayCueOnce(VornEngine::AudioSoundBank*, uint16_t) override
    {
        ++playedOnce;
        return 0;
    }
    int32_t PlayCue(AudioCue* cue) override
    {
        Cue(cue)->state = VornEngine::kAudioStatePlaying;
        return 0;
    }
    int32_t PauseCue(AudioCue* cue, bool pause) override
    {
        // Ending a pause sets the state to playing whatever it was before.
        Cue(cue)->state = pause ? VornEngine::kAudioStatePaused : VornEngine::kAudioStatePlaying;
        return 0;
    }
    int32_t StopCue(AudioCue* cue, bool) override
    {
        Cue(cue)->state = VornEngine::kAudioStateStopped;
        // The state is already stopped here, but the listener hears of it in DoWork, which is the
        // gap the change-of-track test relies on.
        m_pendingStops.push_back(Cue(cue));
        return 0;
    }
    uint32_t GetCueState(AudioCue* cue) override { return Cue(cue)->state; }
    void DestroyCue(AudioCue* cue) override
    {
        FakeCue* c = Cue(cue);
        live.erase(c);
        // The record is kept, not freed: tests can still compare its address, and no later cue can
        // be given the same one.
        destroyed.insert(c);
    }
    int32_t Position3D(AudioCue* cue, const VornEngine::AudioListener&,
                       const VornEngine::AudioVector&) override
    {
        ++Cue(cue)->positioned;
        return 0;
    }
    int32_t CreateWave(const VornEngine::PcmFormat&, const uint8_t*, size_t, int, uint32_t,
                       VornEngine::AudioWave** out) override
    {
        ++liveWaves;
        // A wave is nothing but its state, one number on the heap; format, samples and loop data
        // are ignored.
        uint32_t* wave = new uint32_t(VornEngine::kAudioStatePrepared);
        m_waves.insert(wave);
        *out = reinterpret_cast<VornEngine::AudioWave*>(wave);
        return 0;
    }
    int32_t PlayWave(VornEngine::AudioWave* wave) override
    {
        ++waveStarts;
        *reinterpret_cast<uint32_t*>(wave) = VornEngine::kAudioStatePlaying;
        return 0;
    }
    uint32_t GetWaveState(VornEngine::AudioWave* wave) override
    {
        return *reinterpret_cast<uint32_t*>(wave);
    }
    int32_t StopWave(VornEngine::AudioWave* wave, bool) override
    {
        *reinterpret_cast<uint32_t*>(wave) = VornEngine::kAudioStateStopped;
        return 0;
    }
    void DestroyWave(VornEngine::AudioWave* wave) override
    {
        --liveWaves;
        // Taken out of the set before it is freed, so that the destructor does not delete it a
        // second time.
        m_waves.erase(reinterpret_cast<uint32_t*>(wave));
        delete reinterpret_cast<uint32_t*>(wave);
    }

    // The cue the device would report as ended on its own.
    void EndCue(AudioCue* cue) { StopCue(cue, false); }
    // Handles are record addresses under another type, so Cue and Handle undo each other and a
    // null handle gives a null cue.
    static FakeCue* Cue(AudioCue* cue) { return reinterpret_cast<FakeCue*>(cue); }
    static AudioCue* Handle(FakeCue* cue) { return reinterpret_cast<AudioCue*>(cue); }

private:
    VornEngine::IAudioEvents* m_events = nullptr;
    std::vector<VornEngine::AudioWaveBank*> m_pendingBanks;
    std::vector<FakeCue*> m_pendingStops;
    // Waves not yet destroyed; the device owns them and frees what is left at its end.
    std::set<uint32_t*> m_waves;
    // Three separate members, so that the handles of the three kinds of bank differ. Their values
    // are not used.
    int m_memoryTag = 0, m_streamTag = 0, m_soundTag = 0;
};

} // namespace VornTest
