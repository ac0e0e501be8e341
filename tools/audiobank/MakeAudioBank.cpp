// Writes the test and demo audio content:
//   vorn_make_audiobank bank ROOT NAME   ROOT/Audio/Global.xgs and the bank NAME under ROOT/Audio
//   vorn_make_audiobank demo ROOT        the same with the demo's bank "Demo": cue "Music", a
//                                        tune of 24 s (Background), and "Bell3D", a struck bell
//                                        (3DSound)
//   vorn_make_audiobank wav FILE HZ SECONDS RATE CHANNELS BITS   one sine as a WAV file
//   vorn_make_audiobank raw FILE HZ SECONDS RATE CHANNELS BITS   the same sine as raw samples
#include "tools/audiobank/XactBankWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

using namespace VornTools;

namespace
{

bool Save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> WaveFile(const XactWave& wave)
{
    std::vector<uint8_t> out;
    const uint32_t align = static_cast<uint32_t>(wave.channels * wave.bits / 8);
    const uint32_t size = static_cast<uint32_t>(wave.data.size());
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    Put(out, 36 + size, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, static_cast<uint32_t>(wave.channels), 2);
    Put(out, static_cast<uint32_t>(wave.rate), 4);
    Put(out, align * static_cast<uint32_t>(wave.rate), 4);
    Put(out, align, 2);
    Put(out, static_cast<uint32_t>(wave.bits), 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put(out, size, 4);
    out.insert(out.end(), wave.data.begin(), wave.data.end());
    return out;
}

// Global.xgs and the bank NAME (its in-memory wave bank 0 and streaming wave bank 1) under
// ROOT/Audio.
int WriteBank(const std::string& root, const std::string& name, const std::vector<XactWave>& memory,
              const std::vector<XactWave>& stream, const std::vector<XactCue>& cues)
{
    // Categories: 0 Background, 1 Dialog, 2 Ambient, 3 UI, 4 3DSound, 5 Interactive.
    const std::vector<XactCategory> categories = {{"Background"}, {"Dialog"},  {"Ambient"},
                                                  {"UI"},         {"3DSound"}, {"Interactive"}};
    const std::vector<XactVariable> variables = {{"SpeedOfSound", 343.5f, 0.0f, 1000000.0f, 0x01},
                                                 {"Distance", 0.0f, 0.0f, 1000000.0f, 0x0D},
                                                 {"DopplerPitchScalar", 1.0f, 0.0f, 4.0f, 0x0D},
                                                 {"OrientationAngle", 0.0f, -180.0f, 180.0f, 0x0D}};
    const std::string memoryName = name + "-InMemory";
    const std::string streamName = name + "-Stream";
    const std::string audio = root + "/Audio";
    const std::string folder = audio + "/" + name;
    mkdir(root.c_str(), 0755);
    mkdir(audio.c_str(), 0755);
    mkdir(folder.c_str(), 0755);
    const bool ok =
        Save(audio + "/Global.xgs", WriteGlobalSettings(categories, variables)) &&
        Save(folder + "/" + memoryName + ".xwb", WriteWaveBank(memoryName, memory, false)) &&
        Save(folder + "/" + streamName + ".xwb", WriteWaveBank(streamName, stream, true)) &&
        Save(folder + "/" + name + ".xsb", WriteSoundBank(name, {memoryName, streamName}, cues));
    return ok ? 0 : 1;
}

int MakeBank(const std::string& root, const std::string& name)
{
    const std::vector<XactWave> stream = {MakeSineWave(440, 3.0, 44100, 1, 16),
                                          MakeSineWave(880, 3.0, 44100, 1, 16),
                                          MakeSineWave(660, 1.0, 22050, 1, 16)};
    const std::vector<XactWave> memory = {MakeSineWave(220, 1.0, 22050, 1, 16),
                                          MakeSineWave(1000, 0.2, 22050, 1, 8),
                                          MakeSineWave(550, 0.5, 22050, 2, 16)};
    const std::vector<XactCue> cues = {
        {"Tone440", 1, 0, 0}, {"Tone880", 1, 1, 0}, {"Speech", 1, 2, 1}, {"Amb_Water", 0, 0, 2},
        {"Click", 0, 1, 3},   {"Bell3D", 0, 2, 4},  {"Chime", 0, 1, 5}};
    return WriteBank(root, name, memory, stream, cues);
}

// Mono 16-bit notes one after another, each a plucked tone (a few harmonics under a falling
// envelope); a frequency of 0 rests.
XactWave Notes(const std::vector<std::pair<double, double>>& notes, int rate, double volume)
{
    XactWave wave;
    wave.rate = rate;
    for (const auto& [frequency, seconds] : notes)
    {
        const size_t frames = static_cast<size_t>(seconds * rate);
        for (size_t i = 0; i < frames; ++i)
        {
            const double t = double(i) / rate;
            const double envelope = std::min(1.0, t * 200) * std::exp(-3.0 * t);
            double s = 0;
            for (int h = 1; h <= 3; ++h)
                s += std::sin(2 * M_PI * frequency * h * t) / (h * h);
            const int16_t v =
                static_cast<int16_t>(std::lround(volume * envelope * s * 0.7 * 32767));
            wave.data.push_back(static_cast<uint8_t>(v));
            wave.data.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
        }
    }
    return wave;
}

int MakeDemoBank(const std::string& root)
{
    // A pentatonic tune of 48 half-second steps (24 s), in four phrases.
    const double scale[] = {0, 261.63, 293.66, 329.63, 392.0, 440.0, 523.25, 587.33};
    const int tune[] = {3, 4, 5, 4, 3, 2, 1, 0, 2, 3, 4, 6, 5, 4, 3, 0, 5, 6, 7, 6, 5, 4, 3, 0,
                        4, 3, 2, 3, 1, 2, 1, 0, 3, 4, 5, 4, 3, 2, 1, 0, 2, 3, 4, 6, 5, 3, 1, 0};
    std::vector<std::pair<double, double>> notes;
    for (int n : tune)
        notes.push_back({scale[n], 0.5});
    const XactWave bell = Notes({{880, 1.5}, {0, 0.5}}, 22050, 0.8);
    return WriteBank(root, "Demo", {bell}, {Notes(notes, 22050, 0.5)},
                     {{"Music", 1, 0, 0}, {"Bell3D", 0, 0, 4}});
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "bank" && argc == 4)
        return MakeBank(argv[2], argv[3]);
    if (mode == "demo" && argc == 3)
        return MakeDemoBank(argv[2]);
    if ((mode == "wav" || mode == "raw") && argc == 8)
    {
        const XactWave wave =
            MakeSineWave(std::atof(argv[3]), std::atof(argv[4]), std::atoi(argv[5]),
                         std::atoi(argv[6]), std::atoi(argv[7]));
        return Save(argv[2], mode == "wav" ? WaveFile(wave) : wave.data) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: vorn_make_audiobank bank ROOT NAME | demo ROOT | wav|raw FILE HZ "
                         "SECONDS RATE CHANNELS BITS\n");
    return 2;
}
