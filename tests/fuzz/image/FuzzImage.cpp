// Image files from outside: every decoder must refuse damage without reading out of bounds, and
// no input may make a decoder ask for a huge block of memory.
#include "platform/image/Image.h"
#include "platform/image/ImageOps.h"
#include "platform/log/OutputLog.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    VornEngine::SetLogFileName("/dev/null");
    // Decoded images here stay below 1M pixels, so no single block needs 64 MB; a larger
    // request is a fault. An explicit -malloc_limit_mb on the command line still wins.
    static char limit[] = "-malloc_limit_mb=64";
    static char* args[64];
    if (*argc > 0 && *argc < 63)
    {
        args[0] = (*argv)[0];
        args[1] = limit;
        for (int i = 1; i < *argc; ++i)
            args[i + 1] = (*argv)[i];
        args[*argc + 1] = nullptr;
        ++*argc;
        *argv = args;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace VornEngine;
    ImageInfo info;
    std::string error;
    // Large but valid sizes only cost memory; the fuzzer looks for damage, not size.
    if (!GetImageInfo(data, size, info, &error) || uint64_t(info.width) * info.height > 1 << 20)
        return 0;
    Image image;
    if (DecodeImage(data, size, image, &error) && image.width <= 256 && image.height <= 256)
    {
        Image argb;
        ConvertToArgb(image, argb);
        Image rounded;
        RoundToPowerOfTwo(image, rounded);
        std::vector<uint8_t> out;
        EncodeImage(image, ImageFileType::Dds, out);
    }
    return 0;
}
