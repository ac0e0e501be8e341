// Movie codec options files: the record is read field by field, its parameter bytes stay
// inside the file, and what is read writes back as the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/capture/CodecOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> file(data, data + size);
    VornEngine::CodecOptions options;
    if (VornEngine::ParseCodecOptions(file.empty() ? nullptr : file.data(), file.size(), options))
    {
        if (options.parameters.size() + VornEngine::kCodecOptionsRecordSize > file.size())
            __builtin_trap();
        const std::vector<uint8_t> again = VornEngine::SerializeCodecOptions(options);
        VornEngine::CodecOptions back;
        if (!VornEngine::ParseCodecOptions(again.data(), again.size(), back) ||
            back.parameters != options.parameters || back.handler != options.handler)
            __builtin_trap();
    }
    return 0;
}
