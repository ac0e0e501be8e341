// Writes the test and demo audio content:
//   vorn_make_audiobank bank ROOT NAME   ROOT/Audio/Global.xgs and the bank NAME under ROOT/Audio
//   vorn_make_audiobank wav FILE HZ SECONDS RATE CHANNELS BITS   one sine as a WAV file
//   vorn_make_audiobank raw FILE HZ SECONDS RATE CHANNELS BITS   the same sine as raw samples
#include "tools/audiobank/XactBankWriter.h"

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

int MakeBank(const std::string& root, const std::string& name)
{
    // Categories: 0 Background, 1 Dialog, 2 Ambient, 3 UI, 4 3DSound, 5 Interactive.
    const std::vector<XactCategory> categories = {{"Background"}, {"Dialog"},  {"Ambient"},
                                                  {"UI"},         {"3DSound"}, {"Interactive"}};
    const std::vector<XactVariable> variables = {{"SpeedOfSound", 343.5f, 0.0f, 1000000.0f, 0x01},
                                                 {"Distance", 0.0f, 0.0f, 1000000.0f, 0x0D},
                                                 {"DopplerPitchScalar", 1.0f, 0.0f, 4.0f, 0x0D},
                                                 {"OrientationAngle", 0.0f, -180.0f, 180.0f, 0x0D}};
    const std::vector<XactWave> stream = {MakeSineWave(440, 3.0, 44100, 1, 16),
                                          MakeSineWave(880, 3.0, 44100, 1, 16),
                                          MakeSineWave(660, 1.0, 22050, 1, 16)};
    const std::vector<XactWave> memory = {MakeSineWave(220, 1.0, 22050, 1, 16),
                                          MakeSineWave(1000, 0.2, 22050, 1, 8),
                                          MakeSineWave(550, 0.5, 22050, 2, 16)};
    const std::string memoryName = name + "-InMemory";
    const std::string streamName = name + "-Stream";
    // Wave bank 0 is the in-memory one, 1 the streaming one.
    const std::vector<XactCue> cues = {
        {"Tone440", 1, 0, 0}, {"Tone880", 1, 1, 0}, {"Speech", 1, 2, 1}, {"Amb_Water", 0, 0, 2},
        {"Click", 0, 1, 3},   {"Bell3D", 0, 2, 4},  {"Chime", 0, 1, 5}};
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

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "bank" && argc == 4)
        return MakeBank(argv[2], argv[3]);
    if ((mode == "wav" || mode == "raw") && argc == 8)
    {
        const XactWave wave =
            MakeSineWave(std::atof(argv[3]), std::atof(argv[4]), std::atoi(argv[5]),
                         std::atoi(argv[6]), std::atoi(argv[7]));
        return Save(argv[2], mode == "wav" ? WaveFile(wave) : wave.data) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: vorn_make_audiobank bank ROOT NAME | wav|raw FILE HZ SECONDS RATE "
                         "CHANNELS BITS\n");
    return 2;
}
