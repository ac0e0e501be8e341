#pragma once

// Writes XACT3-format audio content (content version 46): global settings, sound banks and
// wave banks of 8- or 16-bit PCM waves. Used to make test and demo banks.

#include <cstdint>
#include <string>
#include <vector>

namespace VornTools
{

struct XactCategory
{
    std::string name;
};

struct XactVariable
{
    std::string name;
    float initial = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
    // 0x01 public, 0x02 read-only, 0x04 per cue instance, 0x08 reserved.
    uint8_t flags = 0x01;
};

struct XactWave
{
    int rate = 44100;
    int channels = 1;
    int bits = 16;
    std::vector<uint8_t> data;
};

struct XactCue
{
    std::string name;
    uint8_t waveBank = 0;  // index into the sound bank's wave-bank names
    uint16_t track = 0;    // wave index in that bank
    uint16_t category = 0; // index into the global settings' categories
    uint8_t loopCount = 0; // unused for simple sounds
};

std::vector<uint8_t> WriteGlobalSettings(const std::vector<XactCategory>& categories,
                                         const std::vector<XactVariable>& variables);
std::vector<uint8_t> WriteWaveBank(const std::string& name, const std::vector<XactWave>& waves,
                                   bool streaming);
std::vector<uint8_t> WriteSoundBank(const std::string& name,
                                    const std::vector<std::string>& waveBanks,
                                    const std::vector<XactCue>& cues);

// A sine of the given frequency, amplitude 0..1, as PCM of the wave's format.
XactWave MakeSineWave(double frequency, double seconds, int rate, int channels, int bits,
                      double amplitude = 0.5);

} // namespace VornTools
