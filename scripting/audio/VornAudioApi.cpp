// Namespace VornAudio: the script face of the audio engine and the microphone recorder. Guarded
// functions do nothing unless the engine runs and is switched on, and log only errors.
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <string>

#include "media/audio/CAudioEngine.h"
#include "platform/log/OutputLog.h"
#include "scripting/ScriptApi.h"
#include "scripting/io/ScriptPaths.h"

using VornEngine::CAudioEngine;
using VornEngine::OutputLog;

namespace VornScripting
{
namespace
{

CAudioEngine& Audio()
{
    return CAudioEngine::GetInstance();
}

bool Guard()
{
    return Audio().IsValid() && Audio().IsAudioEngineEnabled();
}

// Runs a guarded operation; true when it ran and failed.
template <typename F> bool Failed(F operation)
{
    return Guard() && operation() < 0;
}

bool IsAudioEngineEnabled()
{
    return Audio().IsAudioEngineEnabled();
}
void EnableAudioEngine()
{
    Audio().EnableAudioEngine();
}
void DisableAudioEngine()
{
    Audio().DisableAudioEngine();
}

void PauseCategory(const char* name)
{
    if (Failed([&] { return Audio().PauseCategory(name); }))
        OutputLog("PauseCategory(%s) failed!\n", name);
}
void ResumeCategory(const char* name)
{
    if (Failed([&] { return Audio().ResumeCategory(name); }))
        OutputLog("ResumeCategory(%s) failed!\n", name);
}
void StopCategory(const char* name)
{
    if (Failed([&] { return Audio().StopCategory(name); }))
        OutputLog("StopCategory(%s) failed!\n", name);
}
void EnableAudioBank(const char* name)
{
    if (Failed([&] { return Audio().EnableAudioBank(name); }))
        OutputLog("EnableAudioBank(%s) failed!\n", name);
}
void DisableAudioBank(const char* name)
{
    if (Failed([&] { return Audio().DisableAudioBank(name); }))
        OutputLog("DisableAudioBank(%s) failed!\n", name);
}
std::string GetCurrentAudioBankName()
{
    return Audio().GetCurrentAudioBankName();
}
void SetAudioStereo() {}
void SetAudio5Point1() {}
int GetAudioFormat()
{
    return 2;
}

void PlayBGMusic(const char* name)
{
    if (Failed([&] { return Audio().PlayBGMusic(name); }))
        OutputLog("PlayBGMusic() fail. Music didn't found: %s.\n", name);
}
void PauseBGMusic()
{
    if (Failed([] { return Audio().PauseBGMusic(); }))
        OutputLog("PauseBGMusic() fail.\n");
}
void ResumeBGMusic()
{
    if (Failed([] { return Audio().ResumeBGMusic(); }))
        OutputLog("ResumeBGMusic() fail.\n");
}
void StopBGMusic()
{
    if (Failed([] { return Audio().StopBGMusic(); }))
        OutputLog("StopBGMusic() fail.\n");
}
bool IsBGMusicEnabled()
{
    return Audio().IsBGMusicEnabled();
}
void EnableBGMusic()
{
    if (Failed([] { return Audio().EnableBGMusic(); }))
        OutputLog("EnableBGMusic() fail.\n");
}
void DisableBGMusic()
{
    if (Failed([] { return Audio().DisableBGMusic(); }))
        OutputLog("DisableBGMusic() fail.\n");
}

float GetVolume(CAudioEngine::AudioCategory category)
{
    return Audio().GetCategoryVolume(category);
}
bool SetVolume(CAudioEngine::AudioCategory category, float volume)
{
    return Failed([&] { return Audio().SetCategoryVolume(category, volume); });
}

float GetBGMusicVolume()
{
    return GetVolume(CAudioEngine::kBackground);
}
void SetBGMusicVolume(float volume)
{
    if (SetVolume(CAudioEngine::kBackground, volume))
        OutputLog("SetBGMusicVolume() fail.\n");
}

void PlayDialog(const char* name, const char* text)
{
    if (Failed([&] { return Audio().PlayDialog(name, text); }))
        OutputLog("PlayDialog() fail. Music didn't found: %s.\n", name);
}
void SkipDialog()
{
    if (Failed([] { return Audio().SkipDialog(); }))
        OutputLog("SkipDialog() fail.\n");
}
void PauseDialog()
{
    if (Failed([] { return Audio().PauseDialog(); }))
        OutputLog("PauseDialog() fail.\n");
}
void ResumeDialog()
{
    if (Failed([] { return Audio().ResumeDialog(); }))
        OutputLog("ResumeDialog() fail.\n");
}
void StopDialog()
{
    if (Failed([] { return Audio().StopDialog(); }))
        OutputLog("StopDialog() fail.\n");
}
bool IsDialogEnabled()
{
    return Audio().IsDialogEnabled();
}
void EnableDialog()
{
    if (Failed([] { return Audio().EnableDialog(); }))
        OutputLog("EnableDialog() fail.\n");
}
void DisableDialog()
{
    if (Failed([] { return Audio().DisableDialog(); }))
        OutputLog("DisableDialog() fail.\n");
}
float GetDialogVolume()
{
    return GetVolume(CAudioEngine::kDialog);
}
void SetDialogVolume(float volume)
{
    if (SetVolume(CAudioEngine::kDialog, volume))
        OutputLog("SetDialogVolume() fail.\n");
}

void PlayAmbientSound(const char* name)
{
    if (Failed([&] { return Audio().PlayAmbientSound(name); }))
        OutputLog("PlayAmbientSound(%s) fail.\n", name);
}
void PauseAmbientSound(const char* name)
{
    if (Failed([&] { return Audio().PauseAmbientSound(name); }))
        OutputLog("PauseAmbientSound(%s) fail.\n", name);
}
void ResumeAmbientSound(const char* name)
{
    if (Failed([&] { return Audio().ResumeAmbientSound(name); }))
        OutputLog("ResumeAmbientSound(%s) fail.\n", name);
}
void StopAmbientSound(const char* name)
{
    if (Failed([&] { return Audio().StopAmbientSound(name); }))
        OutputLog("StopAmbientSound(%s) fail.\n", name);
}
bool IsAmbientSoundEnabled()
{
    return Audio().IsAmbientSoundEnabled();
}
void EnableAmbientSound()
{
    if (Failed([] { return Audio().EnableAmbientSound(); }))
        OutputLog("EnableAmbientSound() fail.\n");
}
void DisableAmbientSound()
{
    if (Failed([] { return Audio().DisableAmbientSound(); }))
        OutputLog("DisableAmbientSound() fail.\n");
}
float GetAmbientSoundVolume()
{
    return GetVolume(CAudioEngine::kAmbient);
}
void SetAmbientSoundVolume(float volume)
{
    if (SetVolume(CAudioEngine::kAmbient, volume))
        OutputLog("SetAmbientSoundVolume(%f) fail.\n", volume);
}

void PlayUISound(const char* name)
{
    if (Failed([&] { return Audio().PlayCue(name); }))
        OutputLog("PlayUISound(%s) fail!\n", name);
}
float GetUISoundVolume()
{
    return GetVolume(CAudioEngine::kUI);
}
void SetUISoundVolume(float volume)
{
    if (SetVolume(CAudioEngine::kUI, volume))
        OutputLog("SetUISoundVolume(%f) fail!\n", volume);
}

void PlayStatic3DSound(const char* name, const char* object, float x, float y, float z)
{
    if (Failed([&] { return Audio().PlayStatic3DSound(name, object, x, y, z); }))
        OutputLog("PlayStatic3DSound(%s, %s, %f, %f, %f) fail!\n", name, object, x, y, z);
}
// Accepted and ignored.
void PauseStatic3DSound(const char*) {}
void ResumeStatic3DSound(const char*) {}
void StopStatic3DSound(const char*) {}
void PlayDynamic3DSound(const char* name, const char* object)
{
    if (Failed([&] { return Audio().PlayDynamic3DSound(name, object); }))
        OutputLog("PlayDynamic3DSound(%s, %s) fail!\n", name, object);
}
float Get3DSoundVolume()
{
    return GetVolume(CAudioEngine::k3DSound);
}
void Set3DSoundVolume(float volume)
{
    if (SetVolume(CAudioEngine::k3DSound, volume))
        OutputLog("Set3DSoundVolume(%f) fail!\n", volume);
}

void PlayInteractiveSound(const char* name)
{
    if (Failed([&] { return Audio().PlayCue(name); }))
        OutputLog("PlayInteractiveSound(%s) fail!\n", name);
}
float GetInteractiveSoundVolume()
{
    return GetVolume(CAudioEngine::kInteractive);
}
void SetInteractiveSoundVolume(float volume)
{
    if (SetVolume(CAudioEngine::kInteractive, volume))
        OutputLog("SetInteractiveSoundVolume(%f) fail!\n", volume);
}

bool PlayWaveFileLooped(const char* file, int loopCount)
{
    return Audio().PlayWaveFile(file, loopCount, 0, 0, 2048) >= 0;
}
bool PlayWaveFile(const char* file)
{
    return PlayWaveFileLooped(file, 0);
}
bool StopWaveFileHow(const char* file, bool immediate)
{
    return Audio().StopWaveFile(file, immediate) >= 0;
}
bool StopWaveFile(const char* file)
{
    return StopWaveFileHow(file, true);
}
bool ReleaseWaveFile(const char* file)
{
    return Audio().ReleaseWaveFile(file) >= 0;
}

std::string GetRecordingDeviceEnum()
{
    return Audio().Recorder().GetRecordingDeviceEnum();
}
luabind::object GetRecordingFormatEnum(lua_State* L)
{
    const char* text = Audio().Recorder().GetRecordingFormatEnum();
    return text ? luabind::object(L, std::string(text)) : luabind::object();
}
// The output file must pass the write check; a refused name keeps the old one.
bool SetRecordingOutput(const char* file, int device, int format)
{
    std::string checked;
    if (file && !CheckWritePath(file, "record sound to", checked))
        return false;
    return Audio().Recorder().SetRecordingOutput(file ? checked.c_str() : nullptr, device, format);
}
bool BeginRecording()
{
    return Audio().Recorder().BeginRecording();
}
bool IsRecording()
{
    return Audio().Recorder().IsRecording();
}
bool IsRecordingPaused()
{
    return false;
}
luabind::object GetLastRecordedData(int)
{
    return luabind::object();
}
bool PauseOrResumeRecording(int)
{
    return true;
}
bool StopRecording()
{
    return Audio().Recorder().StopRecording();
}

} // namespace

void RegisterAudioApi(lua_State* L)
{
    using luabind::def;
    luabind::module(L)
        [luabind::namespace_("VornAudio")
             [def("IsAudioEngineEnabled", &IsAudioEngineEnabled),
              def("EnableAudioEngine", &EnableAudioEngine),
              def("DisableAudioEngine", &DisableAudioEngine), def("PauseCategory", &PauseCategory),
              def("ResumeCategory", &ResumeCategory), def("StopCategory", &StopCategory),
              def("EnableAudioBank", &EnableAudioBank), def("DisableAudioBank", &DisableAudioBank),
              def("GetCurrentAudioBankName", &GetCurrentAudioBankName),
              def("SetAudioStereo", &SetAudioStereo), def("SetAudio5Point1", &SetAudio5Point1),
              def("GetAudioFormat", &GetAudioFormat), def("PlayBGMusic", &PlayBGMusic),
              def("PauseBGMusic", &PauseBGMusic), def("ResumeBGMusic", &ResumeBGMusic),
              def("StopBGMusic", &StopBGMusic), def("IsBGMusicEnabled", &IsBGMusicEnabled),
              def("EnableBGMusic", &EnableBGMusic), def("DisableBGMusic", &DisableBGMusic),
              def("GetBGMusicVolume", &GetBGMusicVolume),
              def("SetBGMusicVolume", &SetBGMusicVolume), def("PlayDialog", &PlayDialog),
              def("SkipDialog", &SkipDialog), def("PauseDialog", &PauseDialog),
              def("ResumeDialog", &ResumeDialog), def("StopDialog", &StopDialog),
              def("IsDialogEnabled", &IsDialogEnabled), def("EnableDialog", &EnableDialog),
              def("DisableDialog", &DisableDialog), def("GetDialogVolume", &GetDialogVolume),
              def("SetDialogVolume", &SetDialogVolume), def("PlayAmbientSound", &PlayAmbientSound),
              def("PauseAmbientSound", &PauseAmbientSound),
              def("ResumeAmbientSound", &ResumeAmbientSound),
              def("StopAmbientSound", &StopAmbientSound),
              def("IsAmbientSoundEnabled", &IsAmbientSoundEnabled),
              def("EnableAmbientSound", &EnableAmbientSound),
              def("DisableAmbientSound", &DisableAmbientSound),
              def("GetAmbientSoundVolume", &GetAmbientSoundVolume),
              def("SetAmbientSoundVolume", &SetAmbientSoundVolume),
              def("PlayUISound", &PlayUISound), def("GetUISoundVolume", &GetUISoundVolume),
              def("SetUISoundVolume", &SetUISoundVolume),
              def("PlayStatic3DSound", &PlayStatic3DSound),
              def("PauseStatic3DSound", &PauseStatic3DSound),
              def("ResumeStatic3DSound", &ResumeStatic3DSound),
              def("StopStatic3DSound", &StopStatic3DSound),
              def("PlayDynamic3DSound", &PlayDynamic3DSound),
              def("Get3DSoundVolume", &Get3DSoundVolume),
              def("Set3DSoundVolume", &Set3DSoundVolume),
              def("PlayInteractiveSound", &PlayInteractiveSound),
              def("GetInteractiveSoundVolume", &GetInteractiveSoundVolume),
              def("SetInteractiveSoundVolume", &SetInteractiveSoundVolume),
              def("PlayWaveFile", &PlayWaveFileLooped), def("PlayWaveFile", &PlayWaveFile),
              def("StopWaveFile", &StopWaveFileHow), def("StopWaveFile", &StopWaveFile),
              def("ReleaseWaveFile", &ReleaseWaveFile),
              def("GetRecordingDeviceEnum", &GetRecordingDeviceEnum),
              def("GetRecordingFormatEnum", &GetRecordingFormatEnum),
              def("SetRecordingOutput", &SetRecordingOutput),
              def("BeginRecording", &BeginRecording), def("IsRecording", &IsRecording),
              def("IsRecordingPaused", &IsRecordingPaused),
              def("GetLastRecordedData", &GetLastRecordedData),
              def("PauseOrResumeRecording", &PauseOrResumeRecording),
              def("StopRecording", &StopRecording)]];
}

} // namespace VornScripting
