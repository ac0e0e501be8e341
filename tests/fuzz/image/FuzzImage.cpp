// Image files from outside: every decoder must refuse damage without reading out of bounds.
#include "platform/image/Image.h"
#include "platform/image/ImageOps.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace VornEngine;
    ImageInfo info;
    // Large but valid sizes only cost memory; the fuzzer looks for damage, not size.
    if (!GetImageInfo(data, size, info, nullptr) || uint64_t(info.width) * info.height > 1 << 20)
        return 0;
    Image image;
    if (DecodeImage(data, size, image, nullptr) && image.width <= 256 && image.height <= 256)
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
