/*
 * Plays a video file through FFmpeg: a worker thread decodes one frame ahead, converts it to BGR24
 * and hands it to the sink when the clock reaches its timestamp. Open sets up the decoder and
 * starts the thread last; after that the control calls change shared state under m_mutex and wake
 * the thread, which does the seeking, decoding and showing. The position is a base plus the time
 * run since, measured by played sound while there is some and by the steady clock otherwise.
 * Decoding and frame delivery run outside the lock, so callers do not wait for them.
 */
#include "platform/log/OutputLog.h"
#include "platform/video/AudioFeed.h"
#include "platform/video/VideoStream.h"
#include "platform/video/WorkerThread.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace VornEngine
{
namespace
{

using Clock = std::chrono::steady_clock;

std::string AvErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

class CFfmpegVideoStream : public IVideoStream, private CWorkerThread
{
public:
    CFfmpegVideoStream(std::string path, IVideoFrameSink* sink, IVideoAudioOutput* audio)
        : m_path(std::move(path)), m_sink(sink), m_audioOutput(audio)
    {
    }

    ~CFfmpegVideoStream() override
    {
        // The thread uses the decoder, the scaler and m_audio, so it must have ended before they
        // are freed. The calls below accept null, which lets this clean up after an Open that
        // failed halfway.
        StopThread();
        m_audio.reset();
        sws_freeContext(m_scaler);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
        avformat_close_input(&m_input);
    }

    bool Open(std::string& error)
    {
        int code = avformat_open_input(&m_input, m_path.c_str(), nullptr, nullptr);
        if (code < 0)
            return Fail(error, "cannot open the file", code);
        code = avformat_find_stream_info(m_input, nullptr);
        if (code < 0)
            return Fail(error, "cannot read the stream information", code);
        const AVCodec* decoder = nullptr;
        m_streamIndex = av_find_best_stream(m_input, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (m_streamIndex < 0 || !decoder)
            return Fail(error, "no video stream that can be decoded", m_streamIndex);
        m_hasAudio = av_find_best_stream(m_input, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
        AVStream* stream = m_input->streams[m_streamIndex];
        const AVCodecParameters* params = stream->codecpar;
        // Checked before m_pending is sized from it. Both limits apply: 16384 x 4096 is exactly
        // the 67108864 pixels allowed, while 16384 x 4097 is refused although each side fits.
        if (params->width <= 0 || params->height <= 0 || params->width > kVideoMaxSide ||
            params->height > kVideoMaxSide ||
            int64_t(params->width) * params->height > kVideoMaxPixels)
        {
            error = "video size " + std::to_string(params->width) + " x " +
                    std::to_string(params->height) + " is refused";
            return false;
        }
        m_codec = avcodec_alloc_context3(decoder);
        if (!m_codec || avcodec_parameters_to_context(m_codec, params) < 0)
            return Fail(error, "cannot set up the decoder", AVERROR(ENOMEM));
        m_codec->thread_count = 2;
        code = avcodec_open2(m_codec, decoder, nullptr);
        if (code < 0)
            return Fail(error, "cannot open the decoder", code);
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        if (!m_frame || !m_packet)
            return Fail(error, "out of memory", AVERROR(ENOMEM));

        m_timeBase = av_q2d(stream->time_base);
        // Timestamps need not begin at 0: DecodeNext subtracts this so that positions do, and
        // SeekDecoder adds it back.
        m_startTime = stream->start_time != AV_NOPTS_VALUE ? stream->start_time * m_timeBase : 0.0;
        // If neither the stream nor the container knows its length, m_duration stays 0 and
        // positions have no upper bound.
        if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
            m_duration = stream->duration * m_timeBase;
        else if (m_input->duration != AV_NOPTS_VALUE && m_input->duration > 0)
            m_duration = double(m_input->duration) / AV_TIME_BASE;
        const AVRational rate = av_guess_frame_rate(m_input, stream, nullptr);
        m_frameTime = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25.0;

        m_format.width = params->width;
        m_format.height = params->height;
        m_format.stride = VideoRowStride(params->width);
        m_pending.resize(size_t(m_format.stride) * m_format.height);
        if (m_sink)
            m_sink->OnVideoFormat(m_format);
        if (m_hasAudio && m_audioOutput)
            m_audio = OpenAudioFeed(m_path, m_startTime, m_audioOutput);
        m_audioClock = m_audio != nullptr;
        // Started last: the thread reads the decoder fields without the lock, so they must be
        // complete, and the sink must have the format before a frame.
        m_thread = std::thread([this] { ThreadMain(); });
        return true;
    }

    // m_format, m_hasAudio and m_duration do not change after Open, so these getters need no lock.
    VideoFormat GetFormat() const override { return m_format; }
    bool HasAudio() const override { return m_hasAudio; }
    double GetDuration() const override { return m_duration; }

    double GetPosition() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return PositionLocked();
    }

    void SetPosition(double seconds) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // With a duration of 10, 12 becomes 10 and -3 becomes 0; with an unknown duration just
            // the lower bound applies.
            seconds = std::max(0.0, m_duration > 0 ? std::min(seconds, m_duration) : seconds);
            m_basePosition = seconds;
            m_runStart = Clock::now();
            // The worker performs the seek. A later call that comes before it does so overwrites
            // the target, and the newest one wins.
            m_seekTo = seconds;
            m_seekPending = true;
            // A paused stream shows one frame of the new position; a running one leaves it to the
            // clock, and a stopped one shows nothing.
            m_showOnce = !m_running && !m_stopped;
            SeekAudio(seconds);
        }
        m_wake.notify_all();
    }

    void Run() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A second call must not move m_runStart: with a base of 3 s and 2 s run, the wall
            // clock would fall back from 5 to 3.
            if (m_running)
                return;
            m_running = true;
            m_stopped = false;
            m_runStart = Clock::now();
            if (m_audio)
            {
                m_audioAnchor = m_audio->GetPlayedSeconds();
                m_audio->Run(true);
            }
        }
        m_wake.notify_all();
    }

    void Pause() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Read before m_running is cleared, as PositionLocked adds the time run just while it
            // is set.
            m_basePosition = PositionLocked();
            m_running = false;
            if (m_audio)
                m_audio->Run(false);
            if (m_stopped)
                m_showOnce = true;
            m_stopped = false;
        }
        m_wake.notify_all();
    }

    void Stop() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running = false;
            m_stopped = true;
            m_basePosition = 0;
            // The thread seeks and decodes the first frame right away, but m_stopped holds it back
            // until Run or Pause.
            m_seekTo = 0;
            m_seekPending = true;
            m_showOnce = false;
            if (m_audio)
                m_audio->Run(false);
            SeekAudio(0);
        }
        m_wake.notify_all();
    }

    bool IsRunning() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_running;
    }

    void SetFreeRunning(bool free) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_freeRunning = free;
        }
        m_wake.notify_all();
    }

    int PollEvent() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_events.empty())
            return kVideoEventNone;
        const int event = m_events.front();
        m_events.pop_front();
        return event;
    }

private:
    bool Fail(std::string& error, const char* what, int code)
    {
        error = std::string(what) + " (" + AvErrorText(code) + ")";
        return false;
    }

    // The caller must hold m_mutex: though const, this may switch the clock source and move the
    // base. With a base of 5 s, an anchor of 12 and 14.5 s played, the position is 7.5.
    double PositionLocked() const
    {
        double position = m_basePosition;
        if (m_running)
        {
            if (m_audioClock)
            {
                const double played = std::max(0.0, m_audio->GetPlayedSeconds() - m_audioAnchor);
                // When the sound is over the wall clock goes on from where it left off.
                if (m_audio->IsFinished())
                {
                    // The played time moves into the base and the wall clock starts from now, so
                    // the position neither jumps nor counts the sound twice.
                    m_audioClock = false;
                    m_basePosition += played;
                    m_runStart = Clock::now();
                    position = m_basePosition;
                }
                else
                    position += played;
            }
            else
                position += std::chrono::duration<double>(Clock::now() - m_runStart).count();
        }
        return m_duration > 0 ? std::min(position, m_duration) : position;
    }

    // Under the lock: the sound follows a new position, and the clock follows the sound.
    void SeekAudio(double seconds)
    {
        if (!m_audio)
            return;
        m_audio->Seek(seconds);
        // Read after the seek, so that played time counts from the new place. The next line brings
        // back the sound clock that PositionLocked gives up at the sound's end.
        m_audioAnchor = m_audio->GetPlayedSeconds();
        m_audioClock = true;
    }

    // Decodes the next frame into m_pending (outside the lock). False at the end.
    bool DecodeNext(double& pts)
    {
        // Takes frames out before putting packets in: one packet may give no frame or several, and
        // AVERROR(EAGAIN) is the decoder's request for more input.
        for (;;)
        {
            int code = avcodec_receive_frame(m_codec, m_frame);
            if (code == 0)
            {
                // With a time base of 1/90000 and a start of 1 s, stamp 93600 becomes 1.04 - 1 =
                // 0.04 s. A frame without a stamp follows the last one by one frame time.
                const int64_t stamp = m_frame->best_effort_timestamp;
                pts = stamp != AV_NOPTS_VALUE ? stamp * m_timeBase - m_startTime
                                              : m_lastPts + m_frameTime;
                const bool converted = Convert();
                av_frame_unref(m_frame);
                if (converted)
                    return true;
                continue;
            }
            if (code == AVERROR_EOF)
                return false;
            if (code != AVERROR(EAGAIN))
            {
                NoteDamage("decode", code);
                return false;
            }
            if (m_drained)
                return false;
            code = av_read_frame(m_input, m_packet);
            if (code < 0)
            {
                if (code != AVERROR_EOF)
                    NoteDamage("read", code);
                // A read error ends the input like a normal end. The null packet starts draining,
                // so the frames the decoder still holds come out before AVERROR_EOF.
                m_drained = true;
                avcodec_send_packet(m_codec, nullptr);
                continue;
            }
            if (m_packet->stream_index == m_streamIndex)
            {
                code = avcodec_send_packet(m_codec, m_packet);
                if (code < 0 && code != AVERROR(EAGAIN))
                    NoteDamage("decode", code);
            }
            av_packet_unref(m_packet);
        }
    }

    bool Convert()
    {
        if (m_frame->width != m_format.width || m_frame->height != m_format.height)
            return false; // a size change mid-stream is skipped
        m_scaler =
            sws_getCachedContext(m_scaler, m_frame->width, m_frame->height,
                                 AVPixelFormat(m_frame->format), m_format.width, m_format.height,
                                 AV_PIX_FMT_BGR24, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!m_scaler)
            return false;
        // BGR24 is packed, so only the first plane is used.
        uint8_t* planes[4] = {m_decoded.data(), nullptr, nullptr, nullptr};
        int strides[4] = {m_format.stride, 0, 0, 0};
        sws_scale(m_scaler, m_frame->data, m_frame->linesize, 0, m_frame->height, planes, strides);
        return true;
    }

    void NoteDamage(const char* step, int code)
    {
        if (m_damageLogged)
            return;
        m_damageLogged = true;
        OutputLog("error: the video file %s is damaged or truncated (%s: %s)\r\n", m_path.c_str(),
                  step, AvErrorText(code).c_str());
    }

    void SeekDecoder(double seconds)
    {
        const int64_t target = int64_t((seconds + m_startTime) / m_timeBase);
        // Lands on a key frame at or before the target, since later frames need it to decode;
        // ThreadMain drops the frames in between.
        av_seek_frame(m_input, m_streamIndex, target, AVSEEK_FLAG_BACKWARD);
        // Throws away frames of the old position and ends draining, so that packets are accepted
        // again.
        avcodec_flush_buffers(m_codec);
        m_drained = false;
        m_ended = false;
        m_hasPending = false;
        m_completePosted = false;
        // Half a frame of tolerance for rounded timestamps: at 25 frames a second a seek to 2 s
        // drops the frame at 1.96 and keeps one at 1.999.
        m_skipBefore = seconds - m_frameTime * 0.5;
    }

    void ThreadMain()
    {
        m_decoded.resize(m_pending.size());
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_quit)
        {
            // Seeks come first, so a frame decoded for the old position is discarded by
            // SeekDecoder and not shown.
            if (RunPendingSeek(lock, [this](double to) { SeekDecoder(to); }))
                continue;
            if (!m_hasPending && !m_ended)
            {
                lock.unlock();
                double pts = 0;
                bool got = DecodeNext(pts);
                // Frames before a sought position are decoded and dropped, except the last
                // one of the stream.
                while (got && pts < m_skipBefore)
                {
                    m_lastPts = pts;
                    // Keeps the dropped frame in m_pending, which is free while m_hasPending is
                    // false, in case the stream ends before the target.
                    std::swap(m_decoded, m_pending);
                    m_hasLast = true;
                    got = DecodeNext(pts);
                }
                lock.lock();
                if (got)
                {
                    std::swap(m_decoded, m_pending);
                    m_pendingPts = pts;
                    m_lastPts = pts;
                    m_hasPending = true;
                }
                else
                {
                    m_ended = true;
                    // A seek past the last frame shows the last frame.
                    m_hasPending = m_hasLast && m_skipBefore > m_lastPts;
                    // This stamp lies before the sought position, so the kept frame is due at
                    // once: a seek to 10 s can show a last frame of 9.8.
                    m_pendingPts = m_lastPts;
                }
                m_hasLast = false;
                m_skipBefore = -1e300;
                continue;
            }
            if (m_hasPending && !m_stopped &&
                (m_showOnce || (m_running && (m_freeRunning || m_pendingPts <= PositionLocked()))))
            {
                // Both are cleared before the lock is released: a SetPosition during the sink call
                // may set m_showOnce again, and clearing it afterwards would lose that frame.
                m_hasPending = false;
                m_showOnce = false;
                // m_pending belongs to this thread; callers are not held up by the copy.
                lock.unlock();
                // The bytes are valid just during this call, since the buffer is reused for later
                // frames.
                if (m_sink)
                    m_sink->OnVideoFrame(m_pending.data(), m_pending.size());
                lock.lock();
                continue;
            }
            // Posted after the last frame is out, and not again until a seek clears
            // m_completePosted.
            if (!m_hasPending && m_ended && m_running && !m_completePosted)
            {
                m_completePosted = true;
                m_events.push_back(kVideoEventComplete);
                continue;
            }
            if (m_hasPending && m_running)
            {
                // A frame due at 2.04 with the clock at 2.01 waits 30 ms. The wait is capped at
                // 0.1 s and the clock read again, as the sound clock need not keep pace with the
                // wall clock.
                const double wait = m_pendingPts - PositionLocked();
                m_wake.wait_for(lock, std::chrono::duration<double>(std::min(wait, 0.1)));
            }
            else
                m_wake.wait(lock);
        }
    }

    std::string m_path;
    // Not owned, like m_audioOutput: both must outlive the stream, and either may be null.
    IVideoFrameSink* m_sink;
    IVideoAudioOutput* m_audioOutput;
    std::unique_ptr<IAudioFeed> m_audio;
    AVFormatContext* m_input = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    SwsContext* m_scaler = nullptr;
    int m_streamIndex = -1;
    bool m_hasAudio = false;
    double m_timeBase = 0;
    double m_startTime = 0;
    double m_duration = 0;
    double m_frameTime = 0.04;
    VideoFormat m_format;

    // Decoder side, touched by the thread only.
    std::vector<uint8_t> m_decoded;
    bool m_drained = false;
    bool m_damageLogged = false;
    bool m_hasLast = false;
    double m_lastPts = 0;
    double m_skipBefore = -1e300;

    // Holds the next frame to show while m_hasPending is set; swapped with m_decoded, so both keep
    // the same size.
    std::vector<uint8_t> m_pending;
    bool m_hasPending = false;
    double m_pendingPts = 0;
    bool m_ended = false;
    bool m_completePosted = false;
    bool m_running = false;
    bool m_stopped = true;
    bool m_showOnce = false;
    // Changed by PositionLocked when the sound ends.
    mutable double m_basePosition = 0;
    mutable Clock::time_point m_runStart;
    // The sound's played time at the last run or seek, and whether the clock follows it.
    double m_audioAnchor = 0;
    mutable bool m_audioClock = false;
    std::deque<int> m_events;
    bool m_freeRunning = false;
};

} // namespace

std::unique_ptr<IVideoStream> OpenVideoStream(const std::string& path, IVideoFrameSink* sink,
                                              std::string& error, IVideoAudioOutput* audio)
{
    // Applies to the whole process, as FFmpeg has one log level; a failed open reports its reason
    // through error.
    av_log_set_level(AV_LOG_QUIET);
    auto stream = std::make_unique<CFfmpegVideoStream>(path, sink, audio);
    if (!stream->Open(error))
        return nullptr;
    return stream;
}

} // namespace VornEngine
