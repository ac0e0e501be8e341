// PNG files through libpng. libpng reports errors by jumping out of its error handler: the
// functions here that set the jump target hold only plain data, so the jump never crosses a
// C++ object that needs its destructor.
#include "platform/image/LibCodecs.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace VornEngine
{

namespace
{
// Text and colour-profile chunks are never used: they are skipped unread, so their
// decompression costs nothing.
const png_byte kIgnoredChunks[] = "iCCP\0iTXt\0tEXt\0zTXt\0sPLT\0eXIf";
// 4 MiB, the most libpng may allocate for one chunk.
const png_alloc_size_t kChunkMallocMax = png_alloc_size_t(4) << 20;

// The state shared with the libpng callbacks, which get it back through the error and io pointers.
// It borrows the file's bytes, so they must outlive it. It is built in the public functions, above
// the frames that a jump unwinds, so its destructor runs on every path.
struct PngReader
{
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[256] = {};

    // Also runs when creation failed halfway: libpng accepts null pointers here.
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

// The message is copied before the jump because libpng's text may sit in a buffer of a frame that
// the jump discards. Control resumes at the latest setjmp, which then returns 1.
[[noreturn]] void OnError(png_structp png, png_const_charp message)
{
    PngReader* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    std::snprintf(reader->message, sizeof reader->message, "%s", message ? message : "error");
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, size_t count)
{
    PngReader* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    // The position never passes the size, so the subtraction cannot wrap; comparing position +
    // count with the size could overflow.
    if (count > reader->size - reader->position)
        png_error(png, "the file ends early");
    std::memcpy(out, reader->data + reader->position, count);
    reader->position += count;
}

struct PngHeader
{
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool alpha = false;
};

// Reads up to the image data and sets the transforms to 8-bit b, g, r, a.
bool ReadHeader(PngReader& reader, PngHeader& header)
{
    // Must come before any libpng call below that can fail, since OnError jumps here. The header
    // belongs to the caller, so nothing local is read after a jump.
    if (setjmp(png_jmpbuf(reader.png)))
        return false;
    png_structp png = reader.png;
    png_infop info = reader.info;
    png_set_user_limits(png, MAX_IMAGE_DIMENSION, MAX_IMAGE_DIMENSION);
    png_set_chunk_malloc_max(png, kChunkMallocMax);
    png_set_chunk_cache_max(png, 128);
    // The list holds 4-letter names with a zero after each, 5 bytes apiece. The literal's own
    // terminator closes the last one, so 30 / 5 gives 6 names.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks,
                                int(sizeof kIgnoredChunks / 5));
    // Chunks with a wrong checksum are used without a warning, and the next option skips the
    // checksum of the compressed pixel stream too.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_read_fn(png, &reader, OnRead);
    png_read_info(png, info);
    header.width = png_get_image_width(png, info);
    header.height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    // A palette, grey or RGB file can carry transparency in a tRNS chunk without an alpha bit in
    // its colour type, so both are checked.
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    header.alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
    // Turns palette entries into RGB, widens grey below 8 bits and makes tRNS an alpha channel.
    // With the steps below, each kind of file ends at four bytes a pixel.
    png_set_expand(png);
    png_set_strip_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    // Without alpha a pixel would have only three bytes, so an opaque fourth one is added.
    if (!header.alpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    // Applies the transforms to the info, so the row size read next is that of the output and not
    // of the file.
    png_read_update_info(png, info);
    // PngDecode spaces its row pointers width * 4 bytes apart, so a longer row would overrun its
    // neighbour and, at the end, the buffer.
    if (png_get_rowbytes(png, info) != size_t(header.width) * 4)
        png_error(png, "unexpected row layout");
    return true;
}

bool ReadRows(PngReader& reader, png_bytepp rows)
{
    // The jump target set in ReadHeader died when that function returned, so it has to be set
    // again in this frame.
    if (setjmp(png_jmpbuf(reader.png)))
        return false;
    png_read_image(reader.png, rows);
    return true;
}

bool Fail(std::string* error, const char* why)
{
    if (error)
        *error = std::string("PNG file: ") + why;
    return false;
}

bool Begin(const uint8_t* data, size_t size, PngReader& reader, PngHeader& header,
           std::string* error)
{
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return Fail(error, "no PNG signature");
    reader.data = data;
    reader.size = size;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, OnError, OnWarning);
    if (reader.png)
        reader.info = png_create_info_struct(reader.png);
    // Catches both failures: without a read struct the info was never created and is still null.
    if (!reader.info)
        return Fail(error, "out of memory");
    if (!ReadHeader(reader, header))
        return Fail(error, reader.message);
    return CheckImageSize(header.width, header.height, error);
}
} // namespace

bool PngReadInfo(const uint8_t* data, size_t size, ImageInfo& info, std::string* error)
{
    PngReader reader;
    PngHeader header;
    if (!Begin(data, size, reader, header, error))
        return false;
    info = ImageInfo();
    info.width = header.width;
    info.height = header.height;
    // Describes the file's content; PngDecode delivers A8R8G8B8 in both cases, with alpha 255
    // where the file has none.
    info.format = header.alpha ? PixelFormat::A8R8G8B8 : PixelFormat::X8R8G8B8;
    info.fileType = ImageFileType::Png;
    return true;
}

bool PngDecode(const uint8_t* data, size_t size, Image& image, std::string* error)
{
    PngReader reader;
    PngHeader header;
    if (!Begin(data, size, reader, header, error))
        return false;
    // Decoded into a local image and moved out only on success, so the caller's image keeps its
    // content when the file breaks off midway.
    Image decoded;
    decoded.Allocate(PixelFormat::A8R8G8B8, header.width, header.height, 1, 1);
    std::vector<png_bytep> rows(header.height);
    for (png_uint_32 y = 0; y < header.height; ++y)
        rows[y] = decoded.Level(0, 0).data() + size_t(y) * header.width * 4;
    if (!ReadRows(reader, rows.data()))
        return Fail(error, reader.message);
    image = std::move(decoded);
    return true;
}

} // namespace VornEngine
