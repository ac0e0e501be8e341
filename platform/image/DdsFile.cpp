/*
 * Parses DDS headers into a Layout and moves pixel data between file form and Image, in both
 * directions. ReadDdsInfo and ReadDds both start with ParseHeader, which also checks that the file
 * is long enough for its levels, so the copy loop in ReadDds needs no bounds checks of its own.
 * One table of channel masks serves both directions: reading matches a header against it, writing
 * looks up the row whose bytes need no conversion. Faces follow one another, each with its levels
 * from largest to smallest, the same order as Image::data.
 */
#include "platform/image/DdsFile.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{

namespace
{
constexpr uint32_t kMagic = 0x20534444; // "DDS "
constexpr uint32_t kHeaderSize = 124;
constexpr size_t kFileHeaderBytes = 4 + kHeaderSize;

constexpr uint32_t DDSD_CAPS = 0x1, DDSD_HEIGHT = 0x2, DDSD_WIDTH = 0x4, DDSD_PITCH = 0x8,
                   DDSD_PIXELFORMAT = 0x1000, DDSD_MIPMAPCOUNT = 0x20000, DDSD_LINEARSIZE = 0x80000;
constexpr uint32_t DDPF_ALPHAPIXELS = 0x1, DDPF_ALPHA = 0x2, DDPF_FOURCC = 0x4, DDPF_RGB = 0x40,
                   DDPF_LUMINANCE = 0x20000;
constexpr uint32_t DDSCAPS_COMPLEX = 0x8, DDSCAPS_TEXTURE = 0x1000, DDSCAPS_MIPMAP = 0x400000;
constexpr uint32_t DDSCAPS2_CUBEMAP = 0x200, DDSCAPS2_ALLFACES = 0xFC00, DDSCAPS2_VOLUME = 0x200000;
constexpr uint32_t kFourCCDX10 = 0x30315844; // "DX10"

// Builds the value byte by byte, so neither the alignment of p nor the machine's byte order
// matters: bytes 44 44 53 20 give 0x20534444.
uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Write32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// Returns false in every case, so that a caller can set the reason and leave in one statement;
// error may be null.
bool Fail(std::string* error, const char* why)
{
    if (error)
        *error = why;
    return false;
}

// How the file stores pixels and the format they become in memory.
enum class Storage
{
    // The file bytes already have the in-memory order; WriteDds uses only rows of this kind.
    AsIs,
    Bgr24,  // 24-bit b, g, r -> X8R8G8B8
    Rgba32, // bytes r, g, b, a -> A8R8G8B8
    Rgbx32, // bytes r, g, b, x -> X8R8G8B8
};

struct MaskFormat
{
    uint32_t flags; // DDPF_RGB, DDPF_LUMINANCE or DDPF_ALPHA (with DDPF_ALPHAPIXELS when alpha)
    uint32_t bits, r, g, b, a;
    PixelFormat format;
    Storage storage;
};

// ParseHeader takes the first row that matches. A8R8G8B8 and X8R8G8B8 occur in several rows
// because several byte orders are read into them, but each has a single AsIs row, so writing has
// one possible result.
const MaskFormat kMaskFormats[] = {
    {DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, PixelFormat::A8R8G8B8,
     Storage::AsIs},
    {DDPF_RGB, 32, 0xFF0000, 0xFF00, 0xFF, 0, PixelFormat::X8R8G8B8, Storage::AsIs},
    {DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, PixelFormat::A8R8G8B8,
     Storage::Rgba32},
    {DDPF_RGB, 32, 0xFF, 0xFF00, 0xFF0000, 0, PixelFormat::X8R8G8B8, Storage::Rgbx32},
    {DDPF_RGB, 24, 0xFF0000, 0xFF00, 0xFF, 0, PixelFormat::X8R8G8B8, Storage::Bgr24},
    {DDPF_RGB, 16, 0xF800, 0x7E0, 0x1F, 0, PixelFormat::R5G6B5, Storage::AsIs},
    {DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x7C00, 0x3E0, 0x1F, 0x8000, PixelFormat::A1R5G5B5,
     Storage::AsIs},
    {DDPF_RGB, 16, 0x7C00, 0x3E0, 0x1F, 0, PixelFormat::X1R5G5B5, Storage::AsIs},
    {DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0xF00, 0xF0, 0xF, 0xF000, PixelFormat::A4R4G4B4,
     Storage::AsIs},
    {DDPF_ALPHA, 8, 0, 0, 0, 0xFF, PixelFormat::A8, Storage::AsIs},
    {DDPF_LUMINANCE, 8, 0xFF, 0, 0, 0, PixelFormat::L8, Storage::AsIs},
    {DDPF_LUMINANCE | DDPF_ALPHAPIXELS, 16, 0xFF, 0, 0, 0xFF00, PixelFormat::A8L8, Storage::AsIs},
};

// The enum values of these formats are the format codes themselves: the reader compares them with
// the header field and the writer stores them there.
const PixelFormat kFourCCFormats[] = {
    PixelFormat::DXT1, PixelFormat::DXT3,          PixelFormat::DXT5,         PixelFormat::R16F,
    PixelFormat::R32F, PixelFormat::A16B16G16R16F, PixelFormat::A32B32G32R32F};

// The file's pixels can differ from info.format: a 24-bit file has fileBitsPerPixel 24 but reports
// X8R8G8B8, which takes 32 bits in memory.
struct Layout
{
    ImageInfo info;
    Storage storage = Storage::AsIs;
    uint32_t fileBitsPerPixel = 0; // of uncompressed storage
};

// Bytes one level takes in the file.
uint64_t FileLevelSize(const Layout& layout, uint32_t w, uint32_t h)
{
    if (IsCompressedFormat(layout.info.format))
        return GetLevelSize(layout.info.format, w, h);
    // Widened before multiplying, as a 16384x16384 level at 16 bytes a pixel is 2^32 bytes. Rows
    // are taken as tightly packed: 5x3 at 24 bits is 45 bytes.
    return uint64_t(w) * h * (layout.fileBitsPerPixel / 8);
}

// Expects a fresh layout, because a format still Unknown after the lookups is how an unsupported
// file is noticed. On success the levels of all faces are known to fit in data.
bool ParseHeader(const uint8_t* data, size_t size, Layout& layout, std::string* error)
{
    // Must come first: the header reads below rely on these 128 bytes being there.
    if (!data || size < kFileHeaderBytes)
        return Fail(error, "file shorter than a DDS header");
    if (Read32(data) != kMagic)
        return Fail(error, "not a DDS file");
    const uint8_t* h = data + 4;
    // Offset 72 holds the size of the nested pixel format block, which is fixed at 32.
    if (Read32(h) != kHeaderSize || Read32(h + 72) != 32)
        return Fail(error, "bad DDS header size");
    uint32_t flags = Read32(h + 4);
    uint32_t height = Read32(h + 8), width = Read32(h + 12);
    uint32_t mips = Read32(h + 24);
    uint32_t pfFlags = Read32(h + 76), fourCC = Read32(h + 80), bits = Read32(h + 84);
    uint32_t rMask = Read32(h + 88), gMask = Read32(h + 92), bMask = Read32(h + 96),
             aMask = Read32(h + 100);
    uint32_t caps2 = Read32(h + 108);

    if (width == 0 || height == 0 || width > MAX_IMAGE_DIMENSION || height > MAX_IMAGE_DIMENSION)
        return Fail(error, "DDS size out of range");
    if (caps2 & DDSCAPS2_VOLUME)
        return Fail(error, "volume DDS files are not supported");

    ImageInfo& info = layout.info;
    info.fileType = ImageFileType::Dds;
    info.width = width;
    info.height = height;
    // The count is believed only when its flag is set, and a zero count still means the top level
    // exists.
    info.levels = (flags & DDSD_MIPMAPCOUNT) && mips > 0 ? mips : 1;
    // A 4x4 image has room for three levels: 4x4, 2x2 and 1x1. The cap also keeps the shifts in
    // the size loop small.
    if (info.levels > FullMipCount(width, height))
        return Fail(error, "DDS mip count larger than the size allows");
    info.faces = 1;
    if (caps2 & DDSCAPS2_CUBEMAP)
    {
        // The header can list single faces, but ImageInfo holds only a count and could not say
        // which are present.
        if ((caps2 & DDSCAPS2_ALLFACES) != DDSCAPS2_ALLFACES)
            return Fail(error, "DDS cube map without all six faces");
        if (width != height)
            return Fail(error, "DDS cube map faces are not square");
        info.faces = 6;
    }

    if (pfFlags & DDPF_FOURCC)
    {
        // This code announces a further header before the pixels, so they would not start at
        // offset 128.
        if (fourCC == kFourCCDX10)
            return Fail(error, "DDS files with the extended header are not supported");
        for (PixelFormat f : kFourCCFormats)
            if (static_cast<uint32_t>(f) == fourCC)
                info.format = f;
        if (info.format == PixelFormat::Unknown)
            return Fail(error, "unsupported DDS format code");
        layout.fileBitsPerPixel = GetPixelFormatInfo(info.format).bitsPerPixel;
    }
    else
    {
        uint32_t kind = pfFlags & (DDPF_RGB | DDPF_LUMINANCE | DDPF_ALPHA);
        bool alpha = (pfFlags & DDPF_ALPHAPIXELS) != 0 || kind == DDPF_ALPHA;
        for (const MaskFormat& m : kMaskFormats)
        {
            uint32_t mKind = m.flags & ~DDPF_ALPHAPIXELS;
            bool mAlpha = m.a != 0;
            // Alpha counts only when both the flag and a nonzero mask say so: a 32-bit RGB file
            // with the flag but aMask 0 matches an X8R8G8B8 row. Colour masks are not compared for
            // alpha-only files.
            if (mKind == kind && m.bits == bits && mAlpha == (alpha && aMask != 0) &&
                (kind == DDPF_ALPHA || (m.r == rMask && m.g == gMask && m.b == bMask)) &&
                (!mAlpha || m.a == aMask))
            {
                info.format = m.format;
                layout.storage = m.storage;
                layout.fileBitsPerPixel = bits;
                break;
            }
        }
        if (info.format == PixelFormat::Unknown)
            return Fail(error, "unsupported DDS pixel layout");
    }

    // Adds up the same sizes by which ReadDds advances, so passing the check below covers its
    // reads. The shorter side stays at 1: 8x2, 4x1, 2x1, 1x1.
    uint64_t total = 0;
    for (uint32_t level = 0; level < info.levels; ++level)
        total += FileLevelSize(layout, std::max(1u, width >> level), std::max(1u, height >> level));
    total *= info.faces;
    // The subtraction cannot wrap, as size was checked at the top. Extra bytes after the last
    // level are accepted.
    if (total > size - kFileHeaderBytes)
        return Fail(error, "DDS file shorter than its levels");
    return true;
}

// Reads FileLevelSize bytes from in, so ParseHeader must have accepted the file first. The result
// has the size of the in-memory format.
void ConvertLevel(const Layout& layout, const uint8_t* in, uint32_t w, uint32_t h,
                  std::vector<uint8_t>& out)
{
    size_t pixels = size_t(w) * h;
    switch (layout.storage)
    {
    case Storage::AsIs:
        out.assign(in, in + FileLevelSize(layout, w, h));
        return;
    case Storage::Bgr24:
        out.resize(pixels * 4);
        for (size_t i = 0; i < pixels; ++i)
        {
            out[i * 4 + 0] = in[i * 3 + 0];
            out[i * 4 + 1] = in[i * 3 + 1];
            out[i * 4 + 2] = in[i * 3 + 2];
            out[i * 4 + 3] = 0xFF;
        }
        return;
    case Storage::Rgba32:
    case Storage::Rgbx32:
        out.resize(pixels * 4);
        for (size_t i = 0; i < pixels; ++i)
        {
            // Swaps red and blue: file bytes 1, 2, 3, 4 are stored as 3, 2, 1, 4, or as 3, 2, 1,
            // 255 for Rgbx32.
            out[i * 4 + 0] = in[i * 4 + 2];
            out[i * 4 + 1] = in[i * 4 + 1];
            out[i * 4 + 2] = in[i * 4 + 0];
            out[i * 4 + 3] = layout.storage == Storage::Rgba32 ? in[i * 4 + 3] : 0xFF;
        }
        return;
    }
}
} // namespace

// A file cut short within its levels fails here too, not just in ReadDds. info is written only on
// success.
bool ReadDdsInfo(const uint8_t* data, size_t size, ImageInfo& info, std::string* error)
{
    Layout layout;
    if (!ParseHeader(data, size, layout, error))
        return false;
    info = layout.info;
    return true;
}

bool ReadDds(const uint8_t* data, size_t size, Image& image, std::string* error)
{
    Layout layout;
    if (!ParseHeader(data, size, layout, error))
        return false;
    const ImageInfo& info = layout.info;
    // Reached only after the header has passed, so a refused file leaves the caller's image as it
    // was.
    image = Image();
    image.format = info.format;
    image.width = info.width;
    image.height = info.height;
    image.levels = info.levels;
    image.faces = info.faces;
    image.data.resize(size_t(info.faces) * info.levels);
    const uint8_t* p = data + kFileHeaderBytes;
    for (uint32_t face = 0; face < info.faces; ++face)
        for (uint32_t level = 0; level < info.levels; ++level)
        {
            uint32_t w = image.LevelWidth(level), h = image.LevelHeight(level);
            ConvertLevel(layout, p, w, h, image.Level(face, level));
            // Advances by the size in the file, not in memory: a 4x4 level of 24 bits moves p by
            // 48 bytes but fills 64.
            p += FileLevelSize(layout, w, h);
        }
    return true;
}

// The contents of out count only when this returns true, since level sizes are checked while
// copying.
bool WriteDds(const Image& image, std::vector<uint8_t>& out)
{
    PixelFormatInfo fi = GetPixelFormatInfo(image.format);
    // Level() indexes data directly, so the number of vectors must equal faces times levels before
    // the loops below.
    if ((fi.bitsPerPixel == 0 && fi.blockBytes == 0) || image.width == 0 || image.height == 0 ||
        (image.faces != 1 && image.faces != 6) || image.levels == 0 ||
        image.data.size() != size_t(image.faces) * image.levels)
        return false;

    uint8_t header[kFileHeaderBytes] = {};
    uint8_t* h = header + 4;
    Write32(header, kMagic);
    Write32(h, kHeaderSize);
    bool compressed = fi.blockBytes != 0;
    uint32_t flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT |
                     (compressed ? DDSD_LINEARSIZE : DDSD_PITCH);
    if (image.levels > 1)
        flags |= DDSD_MIPMAPCOUNT;
    Write32(h + 4, flags);
    Write32(h + 8, image.height);
    Write32(h + 12, image.width);
    // One field with two meanings, told apart by the flag set above: bytes of the whole top level,
    // or bytes of one row.
    Write32(h + 16, compressed ? uint32_t(GetLevelSize(image.format, image.width, image.height))
                               : GetRowPitch(image.format, image.width));
    Write32(h + 24, image.levels);
    Write32(h + 72, 32);

    // Float formats have no row in the mask table, so like the compressed ones they are written by
    // format code.
    bool fourCC = compressed || fi.isFloat;
    if (fourCC)
    {
        Write32(h + 76, DDPF_FOURCC);
        Write32(h + 80, static_cast<uint32_t>(image.format));
    }
    else
    {
        const MaskFormat* mask = nullptr;
        // A row with a conversion describes another byte order than Image holds, and its masks
        // would mislabel the channels.
        for (const MaskFormat& m : kMaskFormats)
            if (m.format == image.format && m.storage == Storage::AsIs)
            {
                mask = &m;
                break;
            }
        if (!mask)
            return false;
        Write32(h + 76, mask->flags);
        Write32(h + 84, mask->bits);
        Write32(h + 88, mask->r);
        Write32(h + 92, mask->g);
        Write32(h + 96, mask->b);
        Write32(h + 100, mask->a);
    }
    uint32_t caps = DDSCAPS_TEXTURE;
    if (image.levels > 1)
        caps |= DDSCAPS_COMPLEX | DDSCAPS_MIPMAP;
    if (image.faces == 6)
        caps |= DDSCAPS_COMPLEX;
    Write32(h + 104, caps);
    Write32(h + 108, image.faces == 6 ? DDSCAPS2_CUBEMAP | DDSCAPS2_ALLFACES : 0);

    size_t total = kFileHeaderBytes;
    for (const std::vector<uint8_t>& level : image.data)
        total += level.size();
    out.reserve(total);
    out.assign(header, header + kFileHeaderBytes);
    for (uint32_t face = 0; face < image.faces; ++face)
        for (uint32_t level = 0; level < image.levels; ++level)
        {
            const std::vector<uint8_t>& bytes = image.Level(face, level);
            uint64_t expected =
                GetLevelSize(image.format, image.LevelWidth(level), image.LevelHeight(level));
            // The file stores no level offsets, so one level of the wrong size would shift all
            // that follow.
            if (bytes.size() != expected)
                return false;
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
    return true;
}

} // namespace VornEngine
