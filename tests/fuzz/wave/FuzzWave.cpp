// WAV files from disk or archives: the reader checks every chunk and its samples stay inside
// the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/audio/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> file(data, data + size);
    VornEngine::WaveData wave;
    if (VornEngine::ParseWaveFile(file.empty() ? nullptr : file.data(), file.size(), wave))
    {
        const uint8_t* begin = file.data();
        if (wave.samples < begin || wave.samples + wave.size > begin + file.size() ||
            wave.size == 0 || wave.size % static_cast<size_t>(wave.format.BlockAlign()) != 0)
            __builtin_trap();
    }
    return 0;
}
