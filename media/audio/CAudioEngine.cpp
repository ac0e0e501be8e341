/*
 * Turns play, pause and stop calls by cue or file name into work on one IAudioDevice, and keeps
 * the cue, bank and wave pointers that the device hands out. Until InitAudioEngine has succeeded
 * the playing calls return kAudioFail, and cue names resolve only after EnableAudioBank. Device
 * callbacks just append to three lists under m_section; FrameMove calls ProcessNotifications,
 * which takes the lists over, starts prepared tracks and destroys stopped cues. A music or dialog
 * cue is therefore prepared by the call and started from a frame, while ambient and static 3D cues
 * are started by the call itself.
 */
#include "media/audio/CAudioEngine.h"

#include "core/files/CVornFile.h"
#include "core/files/DiskFiles.h"
#include "media/audio/AudioBankCheck.h"
#include "media/audio/WaveFile.h"
#include "platform/log/OutputLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VornEngine
{
namespace
{

// Indexed by AudioCategory, so the order must follow the enum: kUI is 3 and gives "UI". The device
// is asked for a category by this text.
const char* const kCategoryNames[CAudioEngine::kCategoryCount] = {
    "Background", "Dialog", "Ambient", "UI", "3DSound", "Interactive"};

// The pointer lives outside the engine object, so a source can be registered before an engine
// exists and stays registered across Cleanup. It is not owned: Update3D calls through it, so it
// must be set to null before the source is destroyed.
IAudioListenerSource*& ListenerSource()
{
    static IAudioListenerSource* source = nullptr;
    return source;
}
IAudioWaterSource*& WaterSource()
{
    static IAudioWaterSource* source = nullptr;
    return source;
}

// Removes every element equal to value, so a cue noted twice is gone after one call. A value that
// is not in the list changes nothing.
template <typename T> void Erase(std::vector<T>& list, T value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// A null value never matches, so callers may pass an empty track's cue or an unset bank without a
// test of their own.
template <typename T> bool Contains(const std::vector<T>& list, T value)
{
    return value && std::find(list.begin(), list.end(), value) != list.end();
}

// The disk path of an engine file name: '\' as '/', canonical, found ignoring case.
bool DiskPath(const std::string& name, std::string& path)
{
    return DiskFiles::Resolve(CVornFile::ToCanonicalFilePath(DiskFiles::ToSlashes(name)), path) &&
           DiskFiles::IsRegularFile(path);
}

bool ReadDiskFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    // The buffer from ReadWhole belongs to this function: it is copied into the vector and freed
    // with delete[]. When the read fails, bytes keeps its old content.
    char* buffer = nullptr;
    size_t size = 0;
    if (!DiskFiles::ReadWhole(path, buffer, size))
        return false;
    bytes.assign(buffer, buffer + size);
    delete[] buffer;
    return true;
}

// Reads the leading part of a streaming wave bank that the check needs.
bool CheckStreamingWaveBank(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    bool ok = false;
    if (size > 0)
    {
        // The file is read in two steps, since only its header tells how much the check needs. got
        // carries the count really read, so a file shorter than 52 bytes is judged by its own
        // length, and a prefix of 0 leaves ok false.
        std::vector<uint8_t> bytes(52);
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
        const size_t prefix = WaveBankPrefixSize(bytes.data(), got, static_cast<uint64_t>(size));
        if (prefix)
        {
            bytes.resize(prefix);
            // The prefix counts from the start of the file and includes the bytes already read,
            // hence the rewind. A short second read fails the check.
            std::fseek(file, 0, SEEK_SET);
            ok = std::fread(bytes.data(), 1, prefix, file) == prefix &&
                 CheckWaveBank(bytes.data(), prefix, static_cast<uint64_t>(size));
        }
    }
    std::fclose(file);
    return ok;
}

} // namespace

CAudioEngine& CAudioEngine::GetInstance()
{
    static CAudioEngine engine;
    return engine;
}

CAudioEngine::CAudioEngine()
{
    // Each track points at its own switch, so PlayTrack, PauseTrack and StopTrack can serve both.
    // The pointers aim into this very object; a copy would follow the switches of the first one.
    m_music.enabled = &m_musicOn;
    m_dialog.enabled = &m_dialogOn;
}

CAudioEngine::~CAudioEngine()
{
    // Ends a running recording before playback is shut down.
    m_recorder.ReleaseCapture();
    Cleanup();
}

void CAudioEngine::SetDevice(std::unique_ptr<IAudioDevice> device)
{
    // Runs while m_device still points at the old device, because the cues, banks and waves held
    // here came from it. The engine is left stopped, so InitAudioEngine must be called again.
    Cleanup();
    m_device = std::move(device);
}

void CAudioEngine::SetListenerSource(IAudioListenerSource* source)
{
    ListenerSource() = source;
}

void CAudioEngine::SetWaterSource(IAudioWaterSource* source)
{
    WaterSource() = source;
}

int32_t CAudioEngine::InitAudioEngine()
{
    // A repeated call reports success without touching m_engineOn, so an engine switched off by
    // DisableAudioEngine stays off.
    if (m_started)
        return 0;
    if (!m_device)
        m_device = CreateAudioDevice();
    std::vector<uint8_t> settings;
    CVornFile file;
    // Missing, empty or damaged settings do not stop the start: the vector stays empty and Start
    // gets a size of 0.
    if (file.OpenFile("Audio/Global.xgs") && file.getSize() > 0)
    {
        const uint8_t* data = reinterpret_cast<const uint8_t*>(file.getBuffer());
        if (CheckGlobalSettings(data, file.getSize()))
            settings.assign(data, data + file.getSize());
        else
            OutputLog("audio settings file %s is damaged; starting without it\r\n",
                      "Audio/Global.xgs");
    }
    // Passing this makes the engine the receiver of the device's callbacks. After a failure
    // m_started stays false but the device is kept, so a later call can try again.
    const int32_t result = m_device->Start(settings.data(), settings.size(), this);
    if (result < 0)
        return result;
    m_listener = AudioListener();
    m_parity = 0;
    m_started = true;
    m_engineOn = true;
    return 0;
}

void CAudioEngine::Cleanup()
{
    // Comes before the clearing below: the bank's bytes must outlive the banks made from them, and
    // whatever the callbacks note during Shutdown is thrown away with the lists. The switches and
    // volumes keep their values.
    if (m_device && m_started)
        m_device->Shutdown(); // its banks, cues and waves go with it
    m_started = false;
    m_waves.clear();
    m_soundBank = nullptr;
    m_memoryBank = m_streamBank = nullptr;
    m_soundBytes.clear();
    m_memoryBytes.clear();
    m_bankLoaded = false;
    m_bankName.clear();
    m_waveBankPrepared = false;
    m_music.cue = m_dialog.cue = nullptr;
    m_music.index = m_dialog.index = kAudioInvalidIndex;
    m_retired.clear();
    m_ambient.clear();
    m_slots.clear();
    m_waterOn = false;
    std::lock_guard<std::mutex> lock(m_section);
    m_preparedBanks.clear();
    m_preparedCues.clear();
    m_stoppedCues.clear();
}

// Device callbacks: only note what happened.
void CAudioEngine::OnWaveBankPrepared(AudioWaveBank* bank)
{
    // The lock keeps this append apart from the swap in ProcessNotifications. Callbacks make no
    // device calls and touch no tracks; that work is left to the frame.
    std::lock_guard<std::mutex> lock(m_section);
    m_preparedBanks.push_back(bank);
}

void CAudioEngine::OnCuePrepared(AudioCue* cue)
{
    std::lock_guard<std::mutex> lock(m_section);
    m_preparedCues.push_back(cue);
}

void CAudioEngine::OnCueStopped(AudioCue* cue)
{
    std::lock_guard<std::mutex> lock(m_section);
    m_stoppedCues.push_back(cue);
}

int32_t CAudioEngine::EnableAudioEngine()
{
    m_engineOn = true;
    return 0;
}

// Only the flag changes, and nothing is paused. While it is off FrameMove does no work, so what
// the callbacks note waits in the lists until the engine is enabled again.
int32_t CAudioEngine::DisableAudioEngine()
{
    m_engineOn = false;
    return 0;
}

// Uses m_device without a test, so callers check Ready() first. CueIndex relies on the same rule.
uint16_t CAudioEngine::FindCategory(const char* name)
{
    return name ? m_device->GetCategory(name) : kAudioInvalidIndex;
}

// Without a bank or a name the answer is kAudioInvalidIndex, so callers have a single value to
// test.
uint16_t CAudioEngine::CueIndex(const char* name)
{
    return m_soundBank && name ? m_device->GetCueIndex(m_soundBank, name) : kAudioInvalidIndex;
}

int32_t CAudioEngine::PauseCategory(const char* name)
{
    if (!Ready())
        return kAudioFail;
    const uint16_t category = FindCategory(name);
    return category == kAudioInvalidIndex ? 1 : m_device->PauseCategory(category, true);
}

int32_t CAudioEngine::ResumeCategory(const char* name)
{
    if (!Ready())
        return kAudioFail;
    const uint16_t category = FindCategory(name);
    return category == kAudioInvalidIndex ? 1 : m_device->PauseCategory(category, false);
}

int32_t CAudioEngine::StopCategory(const char* name)
{
    if (!Ready())
        return kAudioFail;
    const uint16_t category = FindCategory(name);
    return category == kAudioInvalidIndex ? 1 : m_device->StopCategory(category);
}

int32_t CAudioEngine::SetCategoryVolume(AudioCategory category, float volume)
{
    // kCategoryCount is the length of both m_volumes and kCategoryNames, so this test keeps both
    // lookups in range.
    if (category < 0 || category >= kCategoryCount)
        return kAudioFail;
    // Stored before the Ready test, so GetCategoryVolume returns the wanted value even when this
    // call ends in kAudioFail.
    m_volumes[category] = volume;
    if (!Ready())
        return kAudioFail;
    const uint16_t index = FindCategory(kCategoryNames[category]);
    return index == kAudioInvalidIndex ? 1 : m_device->SetCategoryVolume(index, volume);
}

int32_t CAudioEngine::EnableBGMusic()
{
    if (!Ready())
        return kAudioFail;
    if (!m_musicOn)
    {
        // The switch must be on first: ResumeBGMusic ends in PauseTrack, which ignores a track
        // whose switch is off.
        m_musicOn = true;
        ResumeBGMusic();
    }
    return 0;
}

int32_t CAudioEngine::DisableBGMusic()
{
    if (!Ready())
        return kAudioFail;
    if (m_musicOn)
    {
        // The cue and its index are kept, so EnableBGMusic continues the same piece where it was
        // paused. A cue that is not playing is left alone.
        if (m_music.cue && (m_device->GetCueState(m_music.cue) & kAudioStatePlaying))
            m_device->PauseCue(m_music.cue, true);
        m_musicOn = false;
    }
    return 0;
}

int32_t CAudioEngine::EnableDialog()
{
    if (!Ready())
        return kAudioFail;
    m_dialogOn = true;
    return 0;
}

int32_t CAudioEngine::DisableDialog()
{
    if (!Ready())
        return kAudioFail;
    // Unlike DisableBGMusic this does not pause the cue: a dialog that is already playing runs on.
    m_dialogOn = false;
    return 0;
}

int32_t CAudioEngine::EnableAmbientSound()
{
    if (!Ready())
        return kAudioFail;
    // Acting only on a change means that a repeated call does not resume a category that
    // PauseCategory paused in between.
    if (m_ambientOn)
        return 0;
    m_ambientOn = true;
    return ResumeCategory("Ambient");
}

int32_t CAudioEngine::DisableAmbientSound()
{
    if (!Ready())
        return kAudioFail;
    if (!m_ambientOn)
        return 0;
    // The category is paused as a whole, so m_ambient keeps its cues and EnableAmbientSound can
    // continue them.
    m_ambientOn = false;
    return PauseCategory("Ambient");
}

int32_t CAudioEngine::EnableAudioBank(const char* name)
{
    if (!Ready() || !name)
        return kAudioFail;
    // One bank at a time: the same name counts as done, and another name is refused while the
    // current bank stays in use.
    if (m_bankLoaded)
    {
        if (m_bankName == name)
            return 0;
        OutputLog("EnableAudioBank(%s) fail. Audio Bank: %s already working, call DisableAudioBank "
                  "before EnableAudioBank\n",
                  name, m_bankName.c_str());
        return 1;
    }
    // For the name Menu the three files are Audio\Menu\Menu-InMemory.xwb,
    // Audio\Menu\Menu-Stream.xwb and Audio\Menu\Menu.xsb. DiskPath turns the backslashes into
    // slashes.
    const std::string base = std::string("Audio\\") + name + "\\" + name;
    m_bankName.clear();
    std::string memoryPath, streamPath, soundPath;
    bool ok = DiskPath(base + "-InMemory.xwb", memoryPath) &&
              DiskPath(base + "-Stream.xwb", streamPath) && DiskPath(base + ".xsb", soundPath);
    // The in-memory bank is read whole, so its available size and file size are the same number.
    // The streaming bank is checked by its leading part alone and is later handed to the device as
    // a path.
    if (ok && (!ReadDiskFile(memoryPath, m_memoryBytes) ||
               !CheckWaveBank(m_memoryBytes.data(), m_memoryBytes.size(), m_memoryBytes.size()) ||
               !CheckStreamingWaveBank(streamPath) || !ReadDiskFile(soundPath, m_soundBytes) ||
               !CheckSoundBank(m_soundBytes.data(), m_soundBytes.size())))
    {
        OutputLog("EnableAudioBank(%s): the bank's files are damaged\n", name);
        ok = false;
    }
    // The device gets pointers into the member vectors, so these must not change until the banks
    // are destroyed. After one failure the later steps are skipped and their pointers stay null.
    ok = ok && m_device->CreateInMemoryWaveBank(m_memoryBytes.data(), m_memoryBytes.size(),
                                                &m_memoryBank) >= 0;
    ok = ok && m_device->CreateStreamingWaveBank(streamPath.c_str(), &m_streamBank) >= 0;
    ok = ok &&
         m_device->CreateSoundBank(m_soundBytes.data(), m_soundBytes.size(), &m_soundBank) >= 0;
    if (!ok)
    {
        // Undoes a partial load: what was created is destroyed and the bytes are dropped, so the
        // next call starts from nothing.
        ReleaseBank();
        return kAudioFail;
    }
    m_bankName = name;
    // Loaded does not yet mean prepared. Music and dialog wait for m_waveBankPrepared, which
    // ProcessNotifications sets once the streaming bank has reported.
    m_bankLoaded = true;
    return 0;
}

int32_t CAudioEngine::DisableAudioBank(const char* name)
{
    if (!Ready())
        return kAudioFail;
    if (!m_bankLoaded)
    {
        OutputLog("Call DisableAudioBank(%s) fails! No audio bank initialized yet.",
                  name ? name : "");
        return 1;
    }
    if (!name || m_bankName != name)
    {
        OutputLog("Call DisableAudioBank(%s) tempt to release audio bank %s's resource\n",
                  name ? name : "", m_bankName.c_str());
        return 1;
    }
    ReleaseBank();
    return 0;
}

// The bank's cues go first, then the banks and what they were made from.
void CAudioEngine::ReleaseBank()
{
    // Gathers the cues from every place that holds one: the retired list, both tracks, the ambient
    // map and the 3D slots. A new kind of holder must be added here, or its cue would outlive the
    // bank.
    std::vector<AudioCue*> cues = m_retired;
    cues.push_back(m_music.cue);
    cues.push_back(m_dialog.cue);
    for (auto& ambient : m_ambient)
        cues.push_back(ambient.second);
    for (Static3DSoundSlot& slot : m_slots)
        cues.push_back(slot.cue);
    for (AudioCue* cue : cues)
        if (cue)
            m_device->DestroyCue(cue);
    m_retired.clear();
    m_ambient.clear();
    m_slots.clear();
    m_music.cue = m_dialog.cue = nullptr;
    m_music.index = m_dialog.index = kAudioInvalidIndex;
    m_device->DestroySoundBank(m_soundBank);
    m_device->DestroyWaveBank(m_memoryBank);
    m_device->DestroyWaveBank(m_streamBank);
    m_soundBank = nullptr;
    m_memoryBank = m_streamBank = nullptr;
    m_soundBytes.clear();
    m_memoryBytes.clear();
    m_bankName.clear();
    m_bankLoaded = false;
    m_waveBankPrepared = false;
    // Notes about the destroyed cues must go as well, since a cue of the next bank may get the
    // same address and be taken for stopped.
    std::lock_guard<std::mutex> lock(m_section);
    m_preparedBanks.clear();
    m_preparedCues.clear();
    m_stoppedCues.clear();
}

void CAudioEngine::Retire(AudioCue* cue)
{
    if (cue)
        m_retired.push_back(cue);
}

// Does not play the cue: ProcessNotifications does so after OnCuePrepared has noted it. On failure
// track.cue stays null while the index is kept.
void CAudioEngine::PrepareTrack(Track& track)
{
    AudioCue* cue = nullptr;
    if (m_device->PrepareCue(m_soundBank, track.index, &cue) >= 0)
        track.cue = cue;
}

// Stores the wanted cue in track.index and prepares it at once if the streaming bank is ready;
// otherwise ProcessNotifications prepares it later. Only the last wish counts: with the bank not
// ready, a call for index 4 and then one for index 7 leave just 7 to be prepared.
int32_t CAudioEngine::PlayTrack(Track& track, const char* name)
{
    if (!Ready())
        return kAudioFail;
    if (!*track.enabled)
        return 1;
    if (!m_soundBank)
        return 0;
    const uint16_t index = CueIndex(name);
    if (index == kAudioInvalidIndex)
        return 1;
    // An idle track takes the new index. Asking again for the track's own cue resumes it if it is
    // paused and never restarts it; a different cue replaces the old one.
    if (track.index == kAudioInvalidIndex)
    {
        track.index = index;
        if (m_waveBankPrepared && !track.cue)
            PrepareTrack(track);
    }
    else if (index == track.index)
        PauseTrack(track, false);
    else
    {
        if (track.cue)
        {
            // The old cue moves to m_retired and track.cue is cleared, so its stop report is
            // matched there and does not reset the index that is set for the new cue.
            m_device->StopCue(track.cue, true);
            Retire(track.cue);
            track.cue = nullptr;
        }
        track.index = index;
        if (m_waveBankPrepared)
            PrepareTrack(track);
    }
    return 0;
}

int32_t CAudioEngine::PauseTrack(Track& track, bool pause)
{
    if (!Ready())
        return kAudioFail;
    if (!*track.enabled || !track.cue)
        return 1;
    // Pausing needs the playing bit and resuming needs the paused bit; in other states the call
    // returns 1 and leaves the cue alone.
    const uint32_t state = m_device->GetCueState(track.cue);
    if (!(state & (pause ? kAudioStatePlaying : kAudioStatePaused)))
        return 1;
    return m_device->PauseCue(track.cue, pause);
}

// Stops at once and forgets the index; the cue waits for the device to report it stopped.
int32_t CAudioEngine::StopTrack(Track& track)
{
    if (!Ready())
        return kAudioFail;
    if (!*track.enabled)
        return 1;
    if (track.index == kAudioInvalidIndex && !track.cue)
        return 0;
    int32_t result = 0;
    if (track.cue)
    {
        result = m_device->StopCue(track.cue, true);
        Retire(track.cue);
        track.cue = nullptr;
    }
    // This also withdraws a request still waiting for the bank, because ProcessNotifications
    // prepares only tracks with a valid index.
    track.index = kAudioInvalidIndex;
    return result;
}

int32_t CAudioEngine::PlayBGMusic(const char* cue)
{
    return PlayTrack(m_music, cue);
}
int32_t CAudioEngine::PauseBGMusic()
{
    return PauseTrack(m_music, true);
}
int32_t CAudioEngine::ResumeBGMusic()
{
    return PauseTrack(m_music, false);
}
int32_t CAudioEngine::StopBGMusic()
{
    return StopTrack(m_music);
}
int32_t CAudioEngine::PlayDialog(const char* cue, const char*)
{
    return PlayTrack(m_dialog, cue);
}
int32_t CAudioEngine::SkipDialog()
{
    if (!Ready())
        return kAudioFail;
    return m_dialogOn && m_dialog.cue ? 0 : 1;
}
int32_t CAudioEngine::PauseDialog()
{
    return PauseTrack(m_dialog, true);
}
int32_t CAudioEngine::ResumeDialog()
{
    return PauseTrack(m_dialog, false);
}
int32_t CAudioEngine::StopDialog()
{
    return StopTrack(m_dialog);
}

int32_t CAudioEngine::PlayAmbientSound(const char* name)
{
    if (!Ready())
        return kAudioFail;
    if (!m_ambientOn || !m_soundBank)
        return 1;
    const uint16_t index = CueIndex(name);
    // An index holds one cue at a time, so a sound that is already in the map, even paused, is
    // refused until it ends or is stopped.
    if (index == kAudioInvalidIndex || m_ambient.count(index))
        return 1;
    AudioCue* cue = nullptr;
    if (m_device->PrepareCue(m_soundBank, index, &cue) < 0 || !cue)
        return 1;
    // The cue is not in m_ambient yet, so after a failed start it must be destroyed here;
    // ProcessNotifications would find no holder for it.
    if (m_device->PlayCue(cue) < 0)
    {
        m_device->DestroyCue(cue);
        return 1;
    }
    m_ambient[index] = cue;
    return 0;
}

int32_t CAudioEngine::PauseAmbient(const char* name, bool pause)
{
    if (!Ready())
        return kAudioFail;
    if (!m_ambientOn || !m_soundBank)
        return 1;
    // A bad name gives kAudioInvalidIndex, which is never a key because PlayAmbientSound refuses
    // it, so find returns end().
    auto found = m_ambient.find(CueIndex(name));
    const uint32_t needed = pause ? kAudioStatePlaying : kAudioStatePaused;
    if (found == m_ambient.end() || !(m_device->GetCueState(found->second) & needed))
        return 1;
    return m_device->PauseCue(found->second, pause) < 0 ? 1 : 0;
}

int32_t CAudioEngine::PauseAmbientSound(const char* name)
{
    return PauseAmbient(name, true);
}

int32_t CAudioEngine::ResumeAmbientSound(const char* name)
{
    return PauseAmbient(name, false);
}

int32_t CAudioEngine::StopAmbientSound(const char* name)
{
    if (!Ready())
        return kAudioFail;
    if (!m_ambientOn || !m_soundBank)
        return 1;
    auto found = m_ambient.find(CueIndex(name));
    if (found == m_ambient.end())
        return 1;
    // The map entry goes at once, so the same sound can be played again while the old cue waits in
    // m_retired for its stop report.
    m_device->StopCue(found->second, true);
    Retire(found->second);
    m_ambient.erase(found);
    return 0;
}

int32_t CAudioEngine::PlayCue(const char* name)
{
    if (!Ready())
        return kAudioFail;
    if (!m_waveOn || !m_soundBank)
        return 1;
    const uint16_t index = CueIndex(name);
    if (index == kAudioInvalidIndex)
        return 1;
    // No cue pointer comes back, so the engine keeps nothing to pause, stop or destroy for this
    // sound.
    return m_device->PlayCueOnce(m_soundBank, index);
}

int32_t CAudioEngine::PlayStatic3DSound(const char* name, const char*, float x, float y, float z)
{
    if (!Ready())
        return kAudioFail;
    if (!m_3dOn)
        return 1;
    // Takes the first free slot or appends one: with slots 0 and 2 in use and 1 free, it takes 1.
    // The slot is kept as an index because growing the vector can move its elements.
    size_t slot = 0;
    {
        std::lock_guard<std::mutex> lock(m_section);
        while (slot < m_slots.size() && m_slots[slot].inUse)
            ++slot;
        if (slot == m_slots.size())
            m_slots.emplace_back();
        m_slots[slot].inUse = true;
    }
    // Every early return gives the slot back.
    auto release = [&](int32_t result)
    {
        std::lock_guard<std::mutex> lock(m_section);
        m_slots[slot] = Static3DSoundSlot();
        return result;
    };
    const uint16_t index = CueIndex(name);
    if (!m_soundBank || index == kAudioInvalidIndex)
        return release(1);
    AudioCue* cue = nullptr;
    const int32_t prepared = m_device->PrepareCue(m_soundBank, index, &cue);
    // A success code without a cue is turned into kAudioFail, so the caller never sees success for
    // a sound that does not exist.
    if (prepared < 0 || !cue)
        return release(prepared < 0 ? prepared : kAudioFail);
    m_slots[slot].cue = cue;
    m_slots[slot].position = {x, y, z};
    const int32_t result = m_device->PlayCue(cue);
    // Uses the listener of the last Update3D, so the sound has a place before the next update;
    // from then on Update3D moves it while the slot is held.
    m_device->Position3D(cue, m_listener, m_slots[slot].position);
    if (result < 0)
    {
        // release wipes the slot, so the cue that failed to start is destroyed first.
        m_device->DestroyCue(cue);
        return release(result);
    }
    return result;
}

int32_t CAudioEngine::PlayDynamic3DSound(const char*, const char*)
{
    return Ready() ? 0 : kAudioFail;
}

int32_t CAudioEngine::PlayWaveFile(const char* file, int loopCount, int, int playOffset, int)
{
    if (!Ready() || !m_waveOn || !file)
        return kAudioFail;
    // The key is the name exactly as passed, with its case and slashes, so StopWaveFile and
    // ReleaseWaveFile must use the same spelling.
    const std::string name = file;
    auto found = m_waves.find(name);
    if (found != m_waves.end())
    {
        AudioWave* wave = found->second;
        // A null entry marks a file that failed before. It is refused without being read again
        // until ReleaseWaveFile or Cleanup removes the entry.
        if (!wave)
            return kAudioFail;
        const uint32_t state = m_device->GetWaveState(wave);
        if (state & kAudioStatePlaying)
            return 0;
        // A wave that is neither playing nor preparing is made anew from the file, so this call's
        // loopCount and playOffset take effect.
        if (!(state & kAudioStatePreparing))
        {
            m_device->DestroyWave(wave);
            m_waves.erase(found);
            found = m_waves.end();
        }
    }
    if (found == m_waves.end())
    {
        // The file layer reads disk or archive alike; the samples are copied by the device.
        CVornFile reader;
        WaveData data;
        AudioWave* wave = nullptr;
        // A negative playOffset is raised to 0 before the cast, which would turn -1 into
        // 4294967295.
        if (!reader.OpenFile(DiskFiles::ToSlashes(name).c_str()) ||
            !ParseWaveFile(reinterpret_cast<const uint8_t*>(reader.getBuffer()), reader.getSize(),
                           data) ||
            m_device->CreateWave(data.format, data.samples, data.size, loopCount,
                                 static_cast<uint32_t>(std::max(playOffset, 0)), &wave) < 0)
        {
            m_waves[name] = nullptr;
            OutputLog("unable to prepare wave file %s\r\n", name.c_str());
            return kAudioFail;
        }
        found = m_waves.emplace(name, wave).first;
    }
    if (m_device->GetWaveState(found->second) & kAudioStatePrepared)
        m_device->PlayWave(found->second);
    return 0;
}

int32_t CAudioEngine::StopWaveFile(const char* file, bool immediate)
{
    if (!Ready() || !file)
        return kAudioFail;
    auto found = m_waves.find(file);
    if (found == m_waves.end() || !found->second)
        return kAudioFail;
    // The entry stays in the map, so the wave lives on until it is released, replaced by a later
    // play or dropped by Cleanup.
    m_device->StopWave(found->second, immediate);
    return 0;
}

int32_t CAudioEngine::ReleaseWaveFile(const char* file)
{
    if (!Ready())
        return kAudioFail;
    auto found = file ? m_waves.find(file) : m_waves.end();
    if (found == m_waves.end())
        return 0;
    if (found->second)
    {
        m_device->StopWave(found->second, true);
        m_device->DestroyWave(found->second);
    }
    // Also removes the null entry of a file that failed, so the next PlayWaveFile reads it again.
    m_waves.erase(found);
    return 0;
}

void CAudioEngine::ProcessNotifications()
{
    if (!Ready())
        return;
    std::vector<AudioWaveBank*> banks;
    std::vector<AudioCue*> prepared, stopped;
    {
        // The lists are swapped out so that the device calls below run without the lock. A
        // callback raised inside such a call takes m_section itself and would block on a mutex
        // that this thread already held.
        std::lock_guard<std::mutex> lock(m_section);
        banks.swap(m_preparedBanks);
        prepared.swap(m_preparedCues);
        stopped.swap(m_stoppedCues);
    }
    // Only the streaming bank's report counts; that of the in-memory bank is ignored.
    if (Contains(banks, m_streamBank) && !m_waveBankPrepared)
    {
        m_waveBankPrepared = true;
        for (Track* track : {&m_dialog, &m_music})
            if (track->index != kAudioInvalidIndex && !track->cue)
            {
                PrepareTrack(*track);
                std::lock_guard<std::mutex> lock(m_section);
                // PrepareCue may report through OnCuePrepared before it returns. Taking those
                // notes over now lets the track start in this frame instead of the next.
                prepared.insert(prepared.end(), m_preparedCues.begin(), m_preparedCues.end());
                m_preparedCues.clear();
            }
    }
    // Ambient and 3D cues may be in the list too, but they match no track and were started when
    // they were made.
    for (Track* track : {&m_dialog, &m_music})
        if (Contains(prepared, track->cue) &&
            !(m_device->GetCueState(track->cue) & kAudioStatePlaying))
            m_device->PlayCue(track->cue);

    // Each stopped cue is matched to what holds it now; a replaced track cue is retired.
    std::vector<AudioCue*> destroy;
    for (AudioCue* cue : stopped)
    {
        if (!cue)
            continue;
        // A track whose cue ended by itself also forgets its index, so the same name starts it
        // afresh instead of being taken for a resume.
        for (Track* track : {&m_dialog, &m_music})
            if (track->cue == cue)
            {
                destroy.push_back(cue);
                track->cue = nullptr;
                track->index = kAudioInvalidIndex;
            }
        if (Contains(m_retired, cue))
        {
            destroy.push_back(cue);
            Erase(m_retired, cue);
        }
        for (auto it = m_ambient.begin(); it != m_ambient.end(); ++it)
            if (it->second == cue)
            {
                // The erase makes the iterator invalid, so the loop must end here.
                destroy.push_back(cue);
                m_ambient.erase(it);
                break;
            }
        for (Static3DSoundSlot& slot : m_slots)
            if (slot.cue == cue)
            {
                // The slot is reset in place and not removed, so the other slots keep their
                // indexes and PlayStatic3DSound can use it again.
                destroy.push_back(cue);
                std::lock_guard<std::mutex> lock(m_section);
                slot = Static3DSoundSlot();
            }
    }
    // Retired cues that never played report no stop.
    for (AudioCue* cue : m_retired)
        if (!(m_device->GetCueState(cue) &
              (kAudioStatePlaying | kAudioStateStopping | kAudioStatePaused)))
            destroy.push_back(cue);
    // Done after the scan, since erasing inside it would invalidate the loop over m_retired.
    for (AudioCue* cue : destroy)
        Erase(m_retired, cue);
    // A cue can be collected more than once but must be destroyed once. Sorting puts equal
    // pointers side by side, which unique needs to drop the repeats.
    std::sort(destroy.begin(), destroy.end());
    destroy.erase(std::unique(destroy.begin(), destroy.end()), destroy.end());
    for (AudioCue* cue : destroy)
        m_device->DestroyCue(cue);
    if (!destroy.empty())
    {
        // A destroyed cue's address may come back for a new cue: drop what was noted for it.
        std::lock_guard<std::mutex> lock(m_section);
        for (AudioCue* cue : destroy)
        {
            Erase(m_preparedCues, cue);
            Erase(m_stoppedCues, cue);
        }
    }

    // m_parity runs 0, 1, 0, 1, so 3D positions are refreshed on every second call, beginning with
    // the first after the start.
    if (m_3dOn && m_parity == 0)
        Update3D();
    m_parity = (m_parity + 1) % 2;
}

void CAudioEngine::Update3D()
{
    if (IAudioListenerSource* source = ListenerSource())
    {
        // Filled as a local first, so the last good listener stays in use when the source has no
        // camera.
        AudioListener listener;
        if (source->GetListener(listener))
            m_listener = listener;
    }
    for (Static3DSoundSlot& slot : m_slots)
        if (slot.inUse && slot.cue)
            m_device->Position3D(slot.cue, m_listener, slot.position);
}

int32_t CAudioEngine::UpdateAmbientWater()
{
    if (!Ready())
        return kAudioFail;
    IAudioWaterSource* water = WaterSource();
    bool inWater = false;
    if (water && water->IsOceanDrawn())
    {
        float height = 0.0f;
        // Without a player the state is unknown, so m_waterOn and the sound are left as they are.
        if (!water->GetPlayerHeightAboveWater(height))
            return 1;
        inWater = height < 0.2f;
    }
    // m_waterOn holds the last state, so the sound changes only when the player crosses the limit.
    // Heights of 0.5, 0.1, 0.1 and 0.4 start it once at the second call and stop it once at the
    // fourth.
    if (inWater && !m_waterOn)
    {
        PlayAmbientSound("Amb_Water");
        m_waterOn = true;
    }
    else if (!inWater && m_waterOn)
    {
        StopAmbientSound("Amb_Water");
        m_waterOn = false;
    }
    return 0;
}

int32_t CAudioEngine::FrameMove()
{
    if (!m_started || !m_engineOn)
        return 0;
    // Comes before DoWork, so what the callbacks note during DoWork is handled in the next frame.
    ProcessNotifications();
    UpdateAmbientWater();
    return m_device->DoWork();
}

} // namespace VornEngine
