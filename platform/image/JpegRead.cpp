// JPEG files through libjpeg-turbo. Its error handler must not return: it jumps back to the
// function that set the target, and those functions hold only plain data, so the jump never
// crosses a C++ object that needs its destructor.
#include "platform/image/LibCodecs.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <vector>

namespace VornEngine
{

namespace
{
// A progressive file can hold thousands of tiny scans that each cost a pass over the whole
// image; real files have a few dozen.
const int kMaxScans = 500;
// The most libjpeg may hold at once (coefficient buffers of multi-scan files and the like).
const long kMaxLibraryMemory = long(1) << 30;

struct JpegReader
{
    jpeg_decompress_struct cinfo = {};
    jpeg_error_mgr errors = {};
    jpeg_progress_mgr progress = {};
    std::jmp_buf jump;
    bool created = false;
    char message[JMSG_LENGTH_MAX] = {};

    ~JpegReader()
    {
        if (created)
            jpeg_destroy_decompress(&cinfo);
    }
};

JpegReader* ReaderOf(j_common_ptr cinfo)
{
    return static_cast<JpegReader*>(cinfo->client_data);
}

[[noreturn]] void OnError(j_common_ptr cinfo)
{
    JpegReader* reader = ReaderOf(cinfo);
    cinfo->err->format_message(cinfo, reader->message);
    std::longjmp(reader->jump, 1);
}

// Warnings (damaged data that the decoder works around) are not printed.
void OnMessage(j_common_ptr) {}

void OnProgress(j_common_ptr cinfo)
{
    JpegReader* reader = ReaderOf(cinfo);
    if (reader->cinfo.input_scan_number > kMaxScans)
    {
        std::snprintf(reader->message, sizeof reader->message, "more than %d scans", kMaxScans);
        std::longjmp(reader->jump, 1);
    }
}

bool ReadHeader(JpegReader& reader, const uint8_t* data, size_t size)
{
    jpeg_decompress_struct& cinfo = reader.cinfo;
    cinfo.err = jpeg_std_error(&reader.errors);
    reader.errors.error_exit = OnError;
    reader.errors.output_message = OnMessage;
    cinfo.client_data = &reader;
    if (setjmp(reader.jump))
        return false;
    jpeg_create_decompress(&cinfo);
    reader.created = true;
    cinfo.client_data = &reader;
    cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
    reader.progress.progress_monitor = OnProgress;
    cinfo.progress = &reader.progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    return true;
}

// Decodes every row into rows (b, g, r, a); CMYK files go through cmykRow, one row at a time.
bool ReadRows(JpegReader& reader, uint8_t* const* rows, uint8_t* cmykRow)
{
    jpeg_decompress_struct& cinfo = reader.cinfo;
    if (setjmp(reader.jump))
        return false;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        const JDIMENSION y = cinfo.output_scanline;
        if (!cmyk)
        {
            jpeg_read_scanlines(&cinfo, const_cast<JSAMPARRAY>(rows + y), cinfo.output_height - y);
            continue;
        }
        JSAMPROW in = cmykRow;
        if (jpeg_read_scanlines(&cinfo, &in, 1) != 1)
            continue;
        // Adobe's files store the inks inverted.
        const unsigned flip = cinfo.saw_Adobe_marker ? 0 : 255;
        uint8_t* out = rows[y];
        for (JDIMENSION x = 0; x < cinfo.output_width; ++x, in += 4, out += 4)
        {
            const unsigned k = in[3] ^ flip;
            out[0] = uint8_t(((in[2] ^ flip) * k + 127) / 255);
            out[1] = uint8_t(((in[1] ^ flip) * k + 127) / 255);
            out[2] = uint8_t(((in[0] ^ flip) * k + 127) / 255);
            out[3] = 0xFF;
        }
    }
    return true;
}

bool Fail(std::string* error, const char* why)
{
    if (error)
        *error = std::string("JPEG file: ") + why;
    return false;
}

bool Begin(const uint8_t* data, size_t size, JpegReader& reader, std::string* error)
{
    if (!data || size < 3)
        return Fail(error, "empty file");
    if (!ReadHeader(reader, data, size))
        return Fail(error, reader.message);
    return CheckImageSize(reader.cinfo.image_width, reader.cinfo.image_height, error);
}
} // namespace

bool JpegReadInfo(const uint8_t* data, size_t size, ImageInfo& info, std::string* error)
{
    JpegReader reader;
    if (!Begin(data, size, reader, error))
        return false;
    info = ImageInfo();
    info.width = reader.cinfo.image_width;
    info.height = reader.cinfo.image_height;
    info.format = PixelFormat::X8R8G8B8;
    info.fileType = ImageFileType::Jpeg;
    return true;
}

bool JpegDecode(const uint8_t* data, size_t size, Image& image, std::string* error)
{
    JpegReader reader;
    if (!Begin(data, size, reader, error))
        return false;
    const uint32_t width = reader.cinfo.image_width, height = reader.cinfo.image_height;
    Image decoded;
    decoded.Allocate(PixelFormat::A8R8G8B8, width, height, 1, 1);
    std::vector<uint8_t*> rows(height);
    for (uint32_t y = 0; y < height; ++y)
        rows[y] = decoded.Level(0, 0).data() + size_t(y) * width * 4;
    std::vector<uint8_t> cmykRow(size_t(width) * 4);
    if (!ReadRows(reader, rows.data(), cmykRow.data()))
        return Fail(error, reader.message);
    image = std::move(decoded);
    return true;
}

} // namespace VornEngine
