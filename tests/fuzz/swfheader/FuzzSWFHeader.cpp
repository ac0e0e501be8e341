// Flash movie headers, plain and compressed: reads stay inside the file, a header that is read
// holds fields of its own width, and one that is not keeps the default stage.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/files/CVornFile.h"
#include "media/flash/SWFHeader.h"

namespace
{
bool Fits(int value, int bits)
{
    if (bits == 0)
        return value == 0;
    const int64_t limit = int64_t(1) << (bits - 1);
    return value >= -limit && value < limit;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> bytes(data, data + size);
    VornEngine::CVornFile file(bytes.empty() ? nullptr : bytes.data(), int(bytes.size()));
    VornEngine::SWFHeader header;
    if (header.Read(file))
    {
        const int bits = header.fieldSize;
        if (bits < 0 || bits > 31 || !Fits(header.xMin, bits) || !Fits(header.xMax, bits) ||
            !Fits(header.yMin, bits) || !Fits(header.yMax, bits))
            __builtin_trap();
    }
    else if (header.GetWidth() != 550 || header.GetHeight() != 400)
        __builtin_trap();
    return 0;
}
