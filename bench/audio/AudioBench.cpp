// The audio engine's frame with 64 static 3D sounds playing, against a plain loop making the
// same FACT calls on the same content: every other frame the 3D calculation and its
// application for each cue, and every frame the engine's work. The ratio of the two processor
// times is the engine's overhead (wall times swing with the mixer thread holding FACT's lock).
// Runs on SDL's dummy output.
#include <benchmark/benchmark.h>

#include "media/audio/CAudioEngine.h"
#include "tools/audiobank/XactBankWriter.h"

#include <F3DAudio.h>
#include <FACT.h>
#include <FACT3D.h>
#include <FAudio.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

using namespace VornEngine;
using namespace VornTools;

namespace
{
constexpr int kSounds = 64;
constexpr int kFrames = 2000;

// The plain loop hands FACT pointers into these vectors, so they are globals that outlive its
// engine and must not be resized once the benchmarks run.
std::vector<uint8_t> g_settings, g_memoryBank, g_streamBank, g_soundBank;

void Save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read as soon as Save returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A 3D cue of a long wave, so that all 64 play through the run.
void MakeContent()
{
    g_settings = WriteGlobalSettings(
        {{"Background"}, {"Dialog"}, {"Ambient"}, {"UI"}, {"3DSound"}, {"Interactive"}},
        {{"SpeedOfSound", 343.5f, 0.0f, 1e6f, 0x01},
         {"Distance", 0.0f, 0.0f, 1e6f, 0x0D},
         {"DopplerPitchScalar", 1.0f, 0.0f, 4.0f, 0x0D},
         {"OrientationAngle", 0.0f, -180.0f, 180.0f, 0x0D}});
    g_memoryBank = WriteWaveBank("Bench-InMemory", {MakeSineWave(330, 120.0, 8000, 1, 8)}, false);
    g_streamBank = WriteWaveBank("Bench-Stream", {MakeSineWave(440, 0.1, 8000, 1, 8)}, true);
    g_soundBank =
        WriteSoundBank("Bench", {"Bench-InMemory", "Bench-Stream"}, {{"Loop3D", 0, 0, 4}});
    // The paths are relative and land in the scratch folder, which main makes the current one
    // before it calls MakeContent.
    std::filesystem::create_directories("Audio/Bench");
    Save("Audio/Global.xgs", g_settings);
    Save("Audio/Bench/Bench-InMemory.xwb", g_memoryBank);
    Save("Audio/Bench/Bench-Stream.xwb", g_streamBank);
    Save("Audio/Bench/Bench.xsb", g_soundBank);
}

// The x of sound i in rows of eight, from -3.5 to 3.5 in steps of 1. It is never 0, so no sound
// sits on the listener at the origin: the nearest, i = 3 and i = 4, are 0.5 away. Callers add i /
// 8, an integer division, as z, which gives rows 0 to 7.
float Position(int i)
{
    return static_cast<float>(i % 8) - 3.5f;
}

// Times only FrameMove. Starting the engine, loading the bank and starting the sounds happen
// before the loop, and Cleanup comes after it.
void BM_EngineFrameMove(benchmark::State& state)
{
    CAudioEngine engine;
    // The engine must be up before a bank is enabled; the || keeps that order and leaves the bank
    // alone when the start has failed. Negative results mean failure.
    if (engine.InitAudioEngine() < 0 || engine.EnableAudioBank("Bench") < 0)
    {
        state.SkipWithError("no audio device");
        return;
    }
    for (int i = 0; i < kSounds; ++i)
        engine.PlayStatic3DSound("Loop3D", "", Position(i), 0.0f, static_cast<float>(i / 8));
    for (auto _ : state)
        engine.FrameMove();
    // Counts the slots still in use after the last frame. It reads 64 when each sound got a slot
    // and kept it; a lower figure means the engine had less to do than the plain loop and the
    // ratio is not comparable.
    int playing = 0;
    for (const Static3DSoundSlot& slot : engine.Get3DSlots())
        playing += slot.inUse ? 1 : 0;
    state.counters["playing"] = playing;
    engine.Cleanup();
}

// Looks the variable up by name on each call, so the baseline pays for that search too. A name the
// cue does not know is skipped.
void SetVariable(FACTCue* cue, const char* name, float value)
{
    const uint16_t index = FACTCue_GetVariableIndex(cue, name);
    if (index != FACTVARIABLEINDEX_INVALID)
        FACTCue_SetVariable(cue, index, value);
}

// The baseline: the same banks, positions and number of sounds, driven by direct FACT calls. The
// work in its loop must follow what the engine does in a frame, or the ratio stops measuring
// overhead.
void BM_PlainFactLoop(benchmark::State& state)
{
    FAudio* audio = nullptr;
    FAudioMasteringVoice* master = nullptr;
    FACTAudioEngine* engine = nullptr;
    FAudioCreate(&audio, 0, FAUDIO_DEFAULT_PROCESSOR);
    FAudio_CreateMasteringVoice(audio, &master, 2, FAUDIO_DEFAULT_SAMPLERATE, 0, 0, nullptr);
    FACTCreateEngine(0, &engine);
    FACTRuntimeParameters params;
    std::memset(&params, 0, sizeof(params));
    params.lookAheadTime = 250;
    params.pGlobalSettingsBuffer = g_settings.data();
    params.globalSettingsBufferSize = static_cast<uint32_t>(g_settings.size());
    params.pXAudio2 = audio;
    // FACT is given this two-channel voice to mix into, which is why the matrix below has two
    // destination channels.
    params.pMasteringVoice = master;
    FACTAudioEngine_Initialize(engine, &params);
    FACTWaveBank* memory = nullptr;
    FACTAudioEngine_CreateInMemoryWaveBank(
        engine, g_memoryBank.data(), static_cast<uint32_t>(g_memoryBank.size()), 0, 0, &memory);
    FACTSoundBank* bank = nullptr;
    FACTAudioEngine_CreateSoundBank(engine, g_soundBank.data(),
                                    static_cast<uint32_t>(g_soundBank.size()), 0, 0, &bank);
    F3DAUDIO_HANDLE instance;
    F3DAudioInitialize(SPEAKER_STEREO, 343.5f, instance);
    F3DAUDIO_LISTENER listener;
    // Zeroing also puts the listener at the origin with no velocity; the distance computed in the
    // loop relies on that.
    std::memset(&listener, 0, sizeof(listener));
    listener.OrientFront = {0, 0, 1};
    listener.OrientTop = {0, 1, 0};
    F3DAUDIO_EMITTER emitter;
    std::memset(&emitter, 0, sizeof(emitter));
    emitter.OrientFront = {0, 0, 1};
    emitter.OrientTop = {0, 1, 0};
    emitter.ChannelCount = 2;
    emitter.ChannelRadius = 1.0f;
    emitter.CurveDistanceScaler = 1.0f;
    // One coefficient for each pair of source and destination channels, 2 x 2 = 4, and one delay
    // for each destination channel. FACT3DCalculate writes through the pointers in dsp, so the
    // arrays must grow with the channel counts.
    float matrix[4] = {}, delays[2] = {};
    F3DAUDIO_DSP_SETTINGS dsp;
    std::memset(&dsp, 0, sizeof(dsp));
    dsp.SrcChannelCount = dsp.DstChannelCount = 2;
    dsp.pMatrixCoefficients = matrix;
    dsp.pDelayTimes = delays;
    std::vector<FACTCue*> cues(kSounds);
    std::vector<F3DAUDIO_VECTOR> positions(kSounds);
    for (int i = 0; i < kSounds; ++i)
    {
        // Prepare creates the cue that Play needs. The position uses the same formula as the
        // engine's run, so both hear the same layout.
        FACTSoundBank_Prepare(bank, 0, 0, 0, &cues[i]);
        positions[i] = {Position(i), 0.0f, static_cast<float>(i / 8)};
        FACTCue_Play(cues[i]);
    }
    int frame = 0;
    for (auto _ : state)
    {
        // True for frames 0, 2, 4 and so on: 1000 of the 2000 frames do the 3D work, which makes
        // 64,000 calculations in all.
        if (frame++ % 2 == 0)
            for (int i = 0; i < kSounds; ++i)
            {
                emitter.Position = positions[i];
                const F3DAUDIO_VECTOR& p = positions[i];
                // The length of the position is the distance because the listener is at the
                // origin: sound 0 at (-3.5, 0, 0) gives 3.5.
                dsp.EmitterToListenerDistance = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
                FACT3DCalculate(instance, &listener, &emitter, &dsp);
                FACTCue_SetOutputVoiceMatrix(cues[i], nullptr, dsp.SrcChannelCount,
                                             dsp.DstChannelCount, matrix);
                SetVariable(cues[i], "Distance", dsp.EmitterToListenerDistance);
                SetVariable(cues[i], "DopplerPitchScalar", dsp.DopplerFactor);
                // The angle comes in radians and the variable is declared in degrees, hence the
                // factor 180 / pi.
                SetVariable(cues[i], "OrientationAngle", dsp.EmitterToListenerAngle * 57.295776f);
            }
        // Outside the if, so the engine's own work runs in odd frames as well.
        FACTAudioEngine_DoWork(engine);
    }
    // The cues and banks are not destroyed one by one; shutting the engine down takes them with
    // it, and must come before the last release.
    FACTAudioEngine_ShutDown(engine);
    FACTAudioEngine_Release(engine);
}

// Both run a fixed count of frames, so their time ratio is the overhead.
BENCHMARK(BM_EngineFrameMove)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFactLoop)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// Notes the processor time of both benchmarks as their results pass through, and prints the ratio
// at the end, when both are known whatever order they ran in.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
        {
            // A search within the name, not an equality, because the library appends the fixed
            // iteration count to it.
            if (r.benchmark_name().find("BM_EngineFrameMove") != std::string::npos)
                m_engine = r.GetAdjustedCPUTime();
            if (r.benchmark_name().find("BM_PlainFactLoop") != std::string::npos)
                m_plain = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Either time is still 0 when a filter on the command line left its benchmark out; then no
        // ratio is printed and nothing is divided by zero.
        if (m_engine > 0 && m_plain > 0)
            std::printf("audio engine frame: %.2f x the plain FACT loop's processor time\n",
                        m_engine / m_plain);
    }

private:
    double m_engine = 0, m_plain = 0;
};
} // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a driver already set in the environment, so a run on real output
    // can be chosen from outside.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The process id in the name keeps runs at the same time out of each other's files.
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("vorn_bench_audio_" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    std::filesystem::current_path(work);
    MakeContent();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Steps out of the scratch folder before deleting it, so that the process is not left in a
    // directory that no longer exists.
    std::filesystem::current_path(work.parent_path());
    std::filesystem::remove_all(work);
    return 0;
}
