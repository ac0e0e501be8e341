#pragma once

// The section pictures a composite skin paints, decoded once to A8R8G8B8 and kept by file name
// while the file stays the same, so that composing again reads no picture twice. A disk file
// counts as the same while its size, times and inode are; one written in the last second, or
// one read from an archive, is read again and compared by a hash of its bytes.

#include "platform/image/Image.h"

#include <cstddef>
#include <string>

namespace VornEngine
{

struct CachedPicture
{
    Image argb;          // one level of A8R8G8B8; empty for a file that did not decode
    bool opaque = false; // every alpha is 255
};

class CharPictureCache
{
public:
    // The decoded picture of a file, or null when it cannot be read or decoded. The pointer
    // stays valid until the next call.
    static const CachedPicture* Get(const std::string& file);
    // Forgets every picture.
    static void Clear();
    // The decoded bytes kept at most; the least recently used pictures leave first.
    static constexpr size_t kMaxBytes = size_t(32) << 20;
};

} // namespace VornEngine
