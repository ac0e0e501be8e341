/*
 * Writes frames of 24-bit BGR pixels to an AVI file, as Motion JPEG or uncompressed. Open sets up
 * the encoder, the file and the pixel converter; each WriteFrame converts one picture and passes
 * it to Encode, which writes the packets that come out. Close flushes the encoder and writes the
 * trailer, and after it no more frames are accepted. Every frame is stored as a key frame.
 */
#include "platform/video/MovieWriter.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace VornEngine
{
namespace
{

// Joins the failed step and FFmpeg's own text for the code, as in "cannot create the file
// (Permission denied)".
std::string ErrorText(const char* what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(what) + " (" + text + ")";
}

class CFfmpegMovieWriter : public IMovieWriter
{
public:
    ~CFfmpegMovieWriter() override
    {
        // Comes first because finishing the file still needs the encoder and the packet.
        Close();
        sws_freeContext(m_scaler);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
        if (m_output)
        {
            // Close leaves pb null, so this applies when Open failed between creating the file and
            // finishing the header.
            if (m_output->pb)
                avio_closep(&m_output->pb);
            avformat_free_context(m_output);
        }
    }

    // Sets error on each failing path and leaves the cleanup to the destructor. The order matters:
    // the stream takes its parameters from the opened encoder, and the header needs both the
    // stream and the file.
    bool Open(const std::string& path, int width, int height, int rate, MovieCodec kind,
              int quality, std::string& error)
    {
        if (width <= 0 || height <= 0 || rate <= 0)
        {
            error = "bad movie size or rate";
            return false;
        }
        int code = avformat_alloc_output_context2(&m_output, nullptr, "avi", path.c_str());
        if (code < 0 || !m_output)
            return Fail(error, "cannot make the AVI writer", code);
        const AVCodecID id = kind == MovieCodec::Mjpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_RAWVIDEO;
        const AVCodec* encoder = avcodec_find_encoder(id);
        if (!encoder)
            return Fail(error, "no encoder", AVERROR_ENCODER_NOT_FOUND);
        m_codec = avcodec_alloc_context3(encoder);
        AVStream* stream = avformat_new_stream(m_output, nullptr);
        if (!m_codec || !stream)
            return Fail(error, "out of memory", AVERROR(ENOMEM));
        m_codec->width = width;
        m_codec->height = height;
        // One tick per frame, so a frame's number serves as its time stamp.
        m_codec->time_base = AVRational{1, rate};
        m_codec->framerate = AVRational{rate, 1};
        m_codec->gop_size = 0;
        m_codec->pix_fmt = kind == MovieCodec::Mjpeg ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_BGR24;
        if (kind == MovieCodec::Mjpeg)
        {
            m_codec->flags |= AV_CODEC_FLAG_QSCALE;
            // Maps quality 0 to 100 onto the quantizer scale, where lower is better: 100 gives 2,
            // 75 gives 9 and 0 gives 31.
            const int q = 2 + (100 - std::max(0, std::min(quality, 100))) * 29 / 100;
            m_codec->global_quality = FF_QP2LAMBDA * q;
        }
        if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
            m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        code = avcodec_open2(m_codec, encoder, nullptr);
        if (code < 0)
            return Fail(error, "cannot open the encoder", code);
        // After avcodec_open2, since opening can fill in fields that the file header needs.
        avcodec_parameters_from_context(stream->codecpar, m_codec);
        stream->time_base = m_codec->time_base;
        stream->avg_frame_rate = m_codec->framerate;
        m_stream = stream;
        code = avio_open(&m_output->pb, path.c_str(), AVIO_FLAG_WRITE);
        if (code < 0)
            return Fail(error, "cannot create the file", code);
        code = avformat_write_header(m_output, nullptr);
        if (code < 0)
            return Fail(error, "cannot write the AVI header", code);
        m_headerWritten = true;
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        if (!m_frame || !m_packet)
            return Fail(error, "out of memory", AVERROR(ENOMEM));
        m_frame->format = m_codec->pix_fmt;
        m_frame->width = width;
        m_frame->height = height;
        code = av_frame_get_buffer(m_frame, 0);
        if (code < 0)
            return Fail(error, "out of memory", code);
        // Input and output have the same size, so just the pixel format is converted.
        m_scaler = sws_getContext(width, height, AV_PIX_FMT_BGR24, width, height, m_codec->pix_fmt,
                                  SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!m_scaler)
            return Fail(error, "no pixel conversion", AVERROR(EINVAL));
        return true;
    }

    bool WriteFrame(const uint8_t* pixels, int stride, bool bottomUp) override
    {
        if (!m_headerWritten || m_closed || !pixels)
            return false;
        // The encoder may still hold a reference to the last picture; this gives the frame a
        // buffer of its own before it is overwritten.
        if (av_frame_make_writable(m_frame) < 0)
            return false;
        const uint8_t* planes[4] = {pixels, nullptr, nullptr, nullptr};
        int strides[4] = {stride, 0, 0, 0};
        if (bottomUp)
        {
            // Starts at the last row and steps backwards, which turns the picture upright. With a
            // stride of 1920 and 480 rows the start is at byte 919680.
            planes[0] = pixels + size_t(stride) * (m_codec->height - 1);
            strides[0] = -stride;
        }
        sws_scale(m_scaler, planes, strides, 0, m_codec->height, m_frame->data, m_frame->linesize);
        // At 25 frames per second, frame 50 is shown at 2 s.
        m_frame->pts = m_frames;
        m_frame->key_frame = 1;
        m_frame->pict_type = AV_PICTURE_TYPE_I;
        if (!Encode(m_frame))
            return false;
        // A frame that failed isn't counted, so the next one takes over its time stamp.
        ++m_frames;
        return true;
    }

    int GetFrameCount() const override { return int(m_frames); }

    bool Close() override
    {
        // False for a second call as well, so the result of the first one is the one that counts.
        if (!m_headerWritten || m_closed)
            return false;
        m_closed = true;
        bool ok = Encode(nullptr);
        // The call stands before "&& ok" so that it runs even when an earlier step failed; the
        // same goes for closing the file below.
        ok = av_write_trailer(m_output) >= 0 && ok;
        ok = avio_closep(&m_output->pb) >= 0 && ok;
        return ok;
    }

private:
    bool Fail(std::string& error, const char* what, int code)
    {
        error = ErrorText(what, code);
        return false;
    }

    // Sends one frame and writes every packet that is ready. A null frame flushes the encoder,
    // which then ends with AVERROR_EOF; that counts as success, like the request for more input.
    bool Encode(AVFrame* frame)
    {
        if (avcodec_send_frame(m_codec, frame) < 0)
            return false;
        for (;;)
        {
            const int code = avcodec_receive_packet(m_codec, m_packet);
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
                return true;
            if (code < 0)
                return false;
            // avformat_write_header may have picked another time base for the stream than the
            // encoder's, so the stamps are converted.
            av_packet_rescale_ts(m_packet, m_codec->time_base, m_stream->time_base);
            m_packet->stream_index = m_stream->index;
            m_packet->flags |= AV_PKT_FLAG_KEY;
            // Takes over the packet's data and leaves it blank, so the same packet serves the next
            // round without an unref.
            if (av_interleaved_write_frame(m_output, m_packet) < 0)
                return false;
        }
    }

    AVFormatContext* m_output = nullptr;
    AVCodecContext* m_codec = nullptr;
    // Belongs to m_output and is released with it.
    AVStream* m_stream = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
    int64_t m_frames = 0;
    bool m_headerWritten = false;
    bool m_closed = false;
};

} // namespace

std::unique_ptr<IMovieWriter> OpenMovieWriter(const std::string& path, int width, int height,
                                              int frameRate, MovieCodec codec, int quality,
                                              std::string& error)
{
    // This setting holds for the whole process, so it silences FFmpeg's messages for its other
    // users too.
    av_log_set_level(AV_LOG_QUIET);
    auto writer = std::make_unique<CFfmpegMovieWriter>();
    if (!writer->Open(path, width, height, frameRate, codec, quality, error))
        return nullptr;
    return writer;
}

} // namespace VornEngine
