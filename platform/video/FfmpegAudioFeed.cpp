/*
 * Decodes the audio stream of a file with FFmpeg on a worker thread and hands it to the output in
 * blocks of 16-bit samples. The thread loops in ThreadMain: it carries out a pending seek, waits
 * while enough blocks are queued, and otherwise decodes a frame, places it on the time line and
 * submits whole blocks. The mutex guards the seek request, the pending samples and the end flags;
 * it is released while a frame is decoded. Open must succeed before any other call, as it sets the
 * rate and starts the thread.
 */
#include "platform/video/AudioFeed.h"
#include "platform/video/WorkerThread.h"

// The FFmpeg headers are plain C and don't declare C linkage themselves; without this the calls
// would not link.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace VornEngine
{
namespace
{

// The output is kept this many blocks of 50 ms ahead.
constexpr size_t kBlocksAhead = 8;
// A gap in the sound's time stamps longer than this is filled with silence (at most 2 s).
constexpr double kLargestGap = 2.0;

// The output is borrowed, not owned: the destructor still calls it, so it must outlive the feed.
class CFfmpegAudioFeed final : public IAudioFeed, private CWorkerThread
{
public:
    CFfmpegAudioFeed(std::string path, double startTime, IVideoAudioOutput* output)
        : m_path(std::move(path)), m_startTime(startTime), m_output(output)
    {
    }

    ~CFfmpegAudioFeed() override
    {
        // The thread uses everything released below, so it has to stop first.
        StopThread();
        if (m_opened)
        {
            m_output->RunAudio(false);
            m_output->FlushAudio();
        }
        // These calls accept null pointers, so a feed whose Open failed halfway is released the
        // same way.
        swr_free(&m_resampler);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
        avformat_close_input(&m_input);
    }

    // Builds the chain of demuxer, decoder and resampler, then opens the output. On failure it
    // returns at once and leaves what was made to the destructor.
    bool Open()
    {
        if (avformat_open_input(&m_input, m_path.c_str(), nullptr, nullptr) < 0 ||
            avformat_find_stream_info(m_input, nullptr) < 0)
            return false;
        const AVCodec* decoder = nullptr;
        m_streamIndex = av_find_best_stream(m_input, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (m_streamIndex < 0 || !decoder)
            return false;
        AVStream* stream = m_input->streams[m_streamIndex];
        m_codec = avcodec_alloc_context3(decoder);
        if (!m_codec || avcodec_parameters_to_context(m_codec, stream->codecpar) < 0 ||
            avcodec_open2(m_codec, decoder, nullptr) < 0)
            return false;
        m_rate = m_codec->sample_rate;
        const int sourceChannels = m_codec->ch_layout.nb_channels;
        // The lower bound also keeps later arithmetic sound: m_rate is a divisor, and a block of
        // m_rate / 20 frames must not be empty.
        if (m_rate < 1000 || m_rate > 192000 || sourceChannels <= 0)
            return false;
        m_channels = std::min(sourceChannels, 2);
        AVChannelLayout layout;
        av_channel_layout_default(&layout, m_channels);
        // Both sides have the same rate, so just the sample format and the channels change; more
        // than two channels are mixed down to stereo.
        const int made =
            swr_alloc_set_opts2(&m_resampler, &layout, AV_SAMPLE_FMT_S16, m_rate,
                                &m_codec->ch_layout, m_codec->sample_fmt, m_rate, 0, nullptr);
        av_channel_layout_uninit(&layout);
        if (made < 0 || swr_init(m_resampler) < 0)
            return false;
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        if (!m_frame || !m_packet)
            return false;
        m_timeBase = av_q2d(stream->time_base);
        // 50 ms of sound: 2205 frames at 44100 Hz.
        m_blockFrames = size_t(m_rate / 20);
        if (!m_output->OpenAudio(m_channels, m_rate))
            return false;
        m_opened = true;
        // Last, since the thread reads the members set above without a lock.
        m_thread = std::thread([this] { ThreadMain(); });
        return true;
    }

    void Seek(double seconds) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_seekTo = seconds;
            m_seekPending = true;
            m_finished = false;
            // Under the lock: no block of the old position follows the flush.
            m_output->FlushAudio();
        }
        // Cuts short the waits in ThreadMain; once the sound has finished, that wait has no
        // timeout of its own.
        m_wake.notify_all();
    }

    void Run(bool run) override { m_output->RunAudio(run); }

    double GetPlayedSeconds() override { return double(m_output->GetPlayedFrames()) / m_rate; }

    bool IsFinished() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_finished;
    }

private:
    // Decodes the next frame into samples (interleaved, at the stream's rate). False at the
    // end of the sound.
    bool DecodeNext(std::vector<int16_t>& samples, double& pts)
    {
        for (;;)
        {
            int code = avcodec_receive_frame(m_codec, m_frame);
            if (code == 0)
            {
                const int64_t stamp = m_frame->best_effort_timestamp;
                // A frame without a time stamp is taken to follow straight on from the last one.
                pts = stamp != AV_NOPTS_VALUE ? stamp * m_timeBase - m_startTime : m_nextTime;
                // An upper bound for the room needed; samples shrinks to the real count after the
                // conversion.
                const int capacity = swr_get_out_samples(m_resampler, m_frame->nb_samples);
                samples.resize(size_t(std::max(capacity, 0)) * m_channels);
                uint8_t* out = reinterpret_cast<uint8_t*>(samples.data());
                const int count =
                    capacity > 0 ? swr_convert(m_resampler, &out, capacity,
                                               const_cast<const uint8_t**>(m_frame->extended_data),
                                               m_frame->nb_samples)
                                 : 0;
                av_frame_unref(m_frame);
                samples.resize(size_t(std::max(count, 0)) * m_channels);
                if (!samples.empty())
                    return true;
                continue;
            }
            // Once drained there is no more input to give, so any code but a frame ends the sound.
            if (code != AVERROR(EAGAIN) || m_drained)
                return false;
            code = av_read_frame(m_input, m_packet);
            if (code < 0)
            {
                m_drained = true;
                // An empty packet puts the decoder in drain mode: it hands out the frames it still
                // holds and then reports the end.
                avcodec_send_packet(m_codec, nullptr);
                continue;
            }
            if (m_packet->stream_index == m_streamIndex)
                avcodec_send_packet(m_codec, m_packet);
            // Packets of other streams are read too and dropped here.
            av_packet_unref(m_packet);
        }
    }

    void SeekDecoder(double seconds)
    {
        // Back to the file's own clock and units: second 2 with a start time of 0.5 and a time
        // base of 1/1000 gives 2500.
        const int64_t target = int64_t((seconds + m_startTime) / m_timeBase);
        // Lands at or before the target, so early samples may come out first; m_skipBefore tells
        // Place to cut them.
        av_seek_frame(m_input, m_streamIndex, target, AVSEEK_FLAG_BACKWARD);
        // Also ends drain mode, so the decoder takes packets again after the end was reached.
        avcodec_flush_buffers(m_codec);
        swr_init(m_resampler);
        m_drained = false;
        m_ended = false;
        m_pending.clear();
        m_skipBefore = seconds;
        m_nextTime = seconds;
    }

    // Places decoded samples at their time: what lies before a sought position is dropped and
    // a gap since the last samples is filled with silence.
    void Place(std::vector<int16_t>& samples, double pts)
    {
        const size_t frames = samples.size() / m_channels;
        if (pts < m_skipBefore)
        {
            const size_t drop = std::min(frames, size_t((m_skipBefore - pts) * m_rate + 0.5));
            samples.erase(samples.begin(), samples.begin() + drop * m_channels);
            pts = m_skipBefore;
        }
        const double gap = pts - m_nextTime;
        // Differences up to 20 ms count as jitter, and gaps of 2 s or more are not filled. From
        // 1.0 to 1.25 at 48000 Hz stereo, 12000 frames or 24000 zeros go in.
        if (gap > 1.0 / 50 && gap < kLargestGap)
            m_pending.insert(m_pending.end(), size_t(gap * m_rate) * m_channels, 0);
        m_pending.insert(m_pending.end(), samples.begin(), samples.end());
        m_skipBefore = -1e300;
        // The larger of the two keeps the time from running back when stamps overlap.
        m_nextTime = std::max(m_nextTime, pts) + double(samples.size() / m_channels) / m_rate;
    }

    // Hands whole blocks over (all that is left at the end); under the lock.
    void SubmitPending(bool all)
    {
        // Counted in single samples, not frames: 4410 for stereo at 44100 Hz. With 10000 pending,
        // two blocks go out and 1180 samples wait.
        const size_t block = m_blockFrames * m_channels;
        size_t done = 0;
        while (m_pending.size() - done >= block || (all && done < m_pending.size()))
        {
            const size_t count = std::min(block, m_pending.size() - done);
            // When the output refuses a block, it and the rest stay pending for a later call.
            if (!m_output->SubmitAudio(m_pending.data() + done, count / m_channels))
                break;
            done += count;
        }
        m_pending.erase(m_pending.begin(), m_pending.begin() + done);
    }

    void ThreadMain()
    {
        std::vector<int16_t> samples;
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_quit)
        {
            if (RunPendingSeek(lock, [this](double to) { SeekDecoder(to); }))
                continue;
            if (m_ended)
            {
                SubmitPending(true);
                // The end of decoding is not the end of the sound: the output must have played its
                // queue as well.
                if (m_pending.empty() && m_output->GetQueuedBlocks() == 0)
                    m_finished = true;
                if (m_finished)
                    m_wake.wait(lock);
                else
                    m_wake.wait_for(lock, std::chrono::milliseconds(20));
                continue;
            }
            // Checked before decoding, so the thread doesn't run through the whole file ahead of
            // playback.
            if (m_output->GetQueuedBlocks() >= kBlocksAhead)
            {
                m_wake.wait_for(lock, std::chrono::milliseconds(10));
                continue;
            }
            lock.unlock();
            double pts = 0;
            const bool got = DecodeNext(samples, pts);
            lock.lock();
            // A seek came in while the lock was released, so this frame belongs to the old
            // position and is dropped.
            if (m_seekPending)
                continue;
            if (got)
            {
                Place(samples, pts);
                SubmitPending(false);
            }
            else
                m_ended = true;
        }
    }

    std::string m_path;
    double m_startTime;
    IVideoAudioOutput* m_output;
    AVFormatContext* m_input = nullptr;
    AVCodecContext* m_codec = nullptr;
    SwrContext* m_resampler = nullptr;
    AVFrame* m_frame = nullptr;
    AVPacket* m_packet = nullptr;
    int m_streamIndex = -1;
    int m_rate = 0;
    int m_channels = 0;
    size_t m_blockFrames = 0;
    double m_timeBase = 0;
    bool m_opened = false;

    // Decoder side, touched by the thread (and by the lock holder for m_pending).
    bool m_drained = false;
    // Starting at 0, this also drops sound stamped before the video's position 0.
    double m_skipBefore = 0;
    double m_nextTime = 0;
    std::vector<int16_t> m_pending;

    bool m_ended = false;
    bool m_finished = false;
};

} // namespace

std::unique_ptr<IAudioFeed> OpenAudioFeed(const std::string& path, double startTime,
                                          IVideoAudioOutput* output)
{
    if (!output)
        return nullptr;
    auto feed = std::make_unique<CFfmpegAudioFeed>(path, startTime, output);
    // Destroying the feed releases whatever Open had made so far.
    if (!feed->Open())
        return nullptr;
    return feed;
}

} // namespace VornEngine
