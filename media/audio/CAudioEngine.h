#pragma once

// The engine's one sound player: global settings, one sound bank with an in-memory and a
// streaming wave bank, six categories, background music, dialog, ambient, UI, interactive and
// static 3D sounds, loose wave files, and microphone recording. Results: negative is an
// error, 0 done, 1 ignored (switched off, no bank, unknown name, or the wrong state).

#include "media/audio/AudioWorld.h"
#include "media/audio/CAudioRecorder.h"
#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace VornEngine
{

struct Static3DSoundSlot
{
    bool inUse = false;
    AudioCue* cue = nullptr;
    AudioVector position;
};

class CAudioEngine : private IAudioEvents
{
public:
    enum AudioCategory
    {
        kBackground,
        kDialog,
        kAmbient,
        kUI,
        k3DSound,
        kInteractive,
        kCategoryCount
    };

    static CAudioEngine& GetInstance();

    CAudioEngine();
    ~CAudioEngine() override;
    CAudioEngine(const CAudioEngine&) = delete;
    CAudioEngine& operator=(const CAudioEngine&) = delete;

    // Tests put a fake device in place of FAudio's before InitAudioEngine.
    void SetDevice(std::unique_ptr<IAudioDevice> device);
    // The device while the engine is started (videos play their sound on it), else null.
    IAudioDevice* GetDevice() const { return m_started ? m_device.get() : nullptr; }
    // The scene and the ocean register these when they exist (null: none).
    static void SetListenerSource(IAudioListenerSource* source);
    static void SetWaterSource(IAudioWaterSource* source);

    int32_t InitAudioEngine();
    void Cleanup();
    int32_t FrameMove();
    void ProcessNotifications();
    int32_t UpdateAmbientWater();

    bool IsValid() const { return m_started; }
    bool IsAudioEngineEnabled() const { return m_engineOn; }
    int32_t EnableAudioEngine();
    int32_t DisableAudioEngine();

    bool IsBGMusicEnabled() const { return m_musicOn; }
    bool IsDialogEnabled() const { return m_dialogOn; }
    bool IsAmbientSoundEnabled() const { return m_ambientOn; }
    int32_t EnableBGMusic();
    int32_t DisableBGMusic();
    int32_t EnableDialog();
    int32_t DisableDialog();
    int32_t EnableAmbientSound();
    int32_t DisableAmbientSound();

    int32_t PauseCategory(const char* name);
    int32_t ResumeCategory(const char* name);
    int32_t StopCategory(const char* name);
    int32_t SetCategoryVolume(AudioCategory category, float volume);
    float GetCategoryVolume(AudioCategory category) const { return m_volumes[category]; }

    int32_t EnableAudioBank(const char* name);
    int32_t DisableAudioBank(const char* name);
    std::string GetCurrentAudioBankName() const { return m_bankName; }
    bool IsBankLoaded() const { return m_bankLoaded; }

    int32_t PlayBGMusic(const char* cue);
    int32_t PauseBGMusic();
    int32_t ResumeBGMusic();
    int32_t StopBGMusic();
    int32_t PlayDialog(const char* cue, const char* text);
    int32_t SkipDialog();
    int32_t PauseDialog();
    int32_t ResumeDialog();
    int32_t StopDialog();

    int32_t PlayAmbientSound(const char* cue);
    int32_t PauseAmbientSound(const char* cue);
    int32_t ResumeAmbientSound(const char* cue);
    int32_t StopAmbientSound(const char* cue);
    int32_t PlayCue(const char* cue);
    int32_t PlayStatic3DSound(const char* cue, const char* text, float x, float y, float z);
    int32_t PlayDynamic3DSound(const char* cue, const char* object);

    int32_t PlayWaveFile(const char* file, int loopCount, int packetSize, int playOffset,
                         int alignment);
    int32_t StopWaveFile(const char* file, bool immediate);
    int32_t ReleaseWaveFile(const char* file);

    CAudioRecorder& Recorder() { return m_recorder; }

    // For tests and the benchmark.
    const std::vector<Static3DSoundSlot>& Get3DSlots() const { return m_slots; }
    size_t GetAmbientCount() const { return m_ambient.size(); }
    AudioCue* GetMusicCue() const { return m_music.cue; }
    uint16_t GetMusicIndex() const { return m_music.index; }
    AudioCue* GetDialogCue() const { return m_dialog.cue; }
    bool IsWaveBankPrepared() const { return m_waveBankPrepared; }
    const AudioListener& GetListener() const { return m_listener; }

private:
    // Music and dialog behave alike.
    struct Track
    {
        bool* enabled = nullptr;
        uint16_t index = kAudioInvalidIndex;
        AudioCue* cue = nullptr;
    };

    void OnWaveBankPrepared(AudioWaveBank* bank) override;
    void OnCuePrepared(AudioCue* cue) override;
    void OnCueStopped(AudioCue* cue) override;

    bool Ready() const { return m_started && m_engineOn; }
    uint16_t FindCategory(const char* name);
    uint16_t CueIndex(const char* name);
    int32_t PlayTrack(Track& track, const char* cue);
    int32_t PauseTrack(Track& track, bool pause);
    int32_t StopTrack(Track& track);
    int32_t PauseAmbient(const char* name, bool pause);
    void PrepareTrack(Track& track);
    // A stopped or replaced cue waits here until the device says it stopped.
    void Retire(AudioCue* cue);
    void ReleaseBank();
    void Update3D();
    void StartNotifications();

    std::unique_ptr<IAudioDevice> m_device;
    bool m_started = false;
    bool m_engineOn = true;
    bool m_musicOn = true;
    bool m_dialogOn = true;
    bool m_ambientOn = true;
    bool m_waveOn = true;
    bool m_3dOn = true;
    float m_volumes[kCategoryCount] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

    std::string m_bankName;
    bool m_bankLoaded = false;
    AudioSoundBank* m_soundBank = nullptr;
    AudioWaveBank* m_memoryBank = nullptr;
    AudioWaveBank* m_streamBank = nullptr;
    std::vector<uint8_t> m_memoryBytes;
    std::vector<uint8_t> m_soundBytes;
    bool m_waveBankPrepared = false;

    Track m_music;
    Track m_dialog;
    std::vector<AudioCue*> m_retired;
    std::map<uint16_t, AudioCue*> m_ambient;
    std::vector<Static3DSoundSlot> m_slots;
    std::map<std::string, AudioWave*> m_waves;

    // Noted by the device's callback under the section, consumed each frame.
    std::mutex m_section;
    std::vector<AudioWaveBank*> m_preparedBanks;
    std::vector<AudioCue*> m_preparedCues;
    std::vector<AudioCue*> m_stoppedCues;

    AudioListener m_listener;
    int m_parity = 0;
    bool m_waterOn = false;

    CAudioRecorder m_recorder;
};

} // namespace VornEngine
