/*
 * Generates sound content with the bank writer and stores it under relative paths: optional global
 * settings, one in-memory and one streaming wave bank, and a sound bank whose cues refer to waves
 * by position. The order of the lists therefore matters: moving a wave, bank or category changes
 * what the cues mean.
 */
#pragma once

// Writes the generated test content into the working folder: "Audio/Global.xgs" and the bank
// "Test" (cues Tone440, Tone880, Speech, Amb_Water, Click, Bell3D, Chime).

#include "tests/support/TestPaths.h"
#include "tools/audiobank/XactBankWriter.h"

#include <string>
#include <sys/stat.h>

namespace VornTest
{

inline std::string Bytes(const std::vector<uint8_t>& v)
{
    return std::string(v.begin(), v.end());
}

// Passing false only skips writing the settings; a settings file already in the folder stays
// there.
inline void WriteTestBank(bool withSettings = true)
{
    using namespace VornTools;
    // The results are ignored because the folders may exist from an earlier run. The parent has to
    // come first.
    mkdir("Audio", 0755);
    mkdir("Audio/Test", 0755);
    if (withSettings)
        WriteFile(
            "Audio/Global.xgs",
            Bytes(WriteGlobalSettings(
                {{"Background"}, {"Dialog"}, {"Ambient"}, {"UI"}, {"3DSound"}, {"Interactive"}},
                {{"SpeedOfSound", 343.5f, 0.0f, 1e6f, 0x01},
                 {"Distance", 0.0f, 0.0f, 1e6f, 0x0D},
                 {"DopplerPitchScalar", 1.0f, 0.0f, 4.0f, 0x0D},
                 {"OrientationAngle", 0.0f, -180.0f, 180.0f, 0x0D}})));
    WriteFile("Audio/Test/Test-InMemory.xwb",
              Bytes(WriteWaveBank("Test-InMemory",
                                  {MakeSineWave(220, 0.5, 22050, 1, 16),
                                   MakeSineWave(1000, 0.1, 22050, 1, 8),
                                   MakeSineWave(550, 0.5, 22050, 2, 16)},
                                  false)));
    WriteFile("Audio/Test/Test-Stream.xwb",
              Bytes(WriteWaveBank("Test-Stream",
                                  {MakeSineWave(440, 1.0, 44100, 1, 16),
                                   MakeSineWave(880, 1.0, 44100, 1, 16),
                                   MakeSineWave(660, 0.5, 22050, 1, 16)},
                                  true)));
    // Each row holds the cue name, the bank's place in the list before it, the wave's place in
    // that bank and the category's place in the settings. Bell3D is {0, 2, 4}: bank Test-InMemory,
    // its third wave (550 Hz), category 3DSound. The row order also gives the cue index, so
    // Tone880 is cue 1.
    WriteFile("Audio/Test/Test.xsb", Bytes(WriteSoundBank("Test", {"Test-InMemory", "Test-Stream"},
                                                          {{"Tone440", 1, 0, 0},
                                                           {"Tone880", 1, 1, 0},
                                                           {"Speech", 1, 2, 1},
                                                           {"Amb_Water", 0, 0, 2},
                                                           {"Click", 0, 1, 3},
                                                           {"Bell3D", 0, 2, 4},
                                                           {"Chime", 0, 1, 5}})));
}

} // namespace VornTest
