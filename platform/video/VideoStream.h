#pragma once

// A video file played on a thread of its own: the thread decodes the video stream, converts
// each frame to BGR24 and hands it to a sink when its time on the stream's clock has come. A
// second thread feeds the sound, when asked for, to an audio output whose played samples
// set the clock. The clock runs while the stream runs and stands while it is paused or
// stopped. Events are polled, never waited for. One implementation over FFmpeg's libraries
// (OpenVideoStream).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace VornEngine
{

// Streams larger than this are refused.
constexpr int kVideoMaxSide = 16384;
constexpr int64_t kVideoMaxPixels = int64_t(64) << 20;

struct VideoFormat
{
    int width = 0;
    int height = 0;
    // Bytes of one row of BGR24 pixels: width x 3 rounded up to a multiple of 4.
    int stride = 0;
    // Rows come from the bottom up (never for this decoder; kept for other sources).
    bool bottomUp = false;
};

inline int VideoRowStride(int width)
{
    return (width * 3 + 3) & ~3;
}

// Where a stream's sound goes: 16-bit PCM blocks played in order on a device of its own
// clock. Called on the stream's threads; every call is safe from any thread.
class IVideoAudioOutput
{
public:
    virtual ~IVideoAudioOutput() = default;
    // Once, before any block; false when the sound cannot be played (the video then plays
    // silently on the wall clock).
    virtual bool OpenAudio(int channels, int rate) = 0;
    // Copies the block; false when the output holds as many blocks as it takes.
    virtual bool SubmitAudio(const int16_t* samples, size_t frames) = 0;
    // Blocks queued and not played to their end.
    virtual size_t GetQueuedBlocks() = 0;
    // Sample frames played since the output opened; the count goes on across pauses.
    virtual uint64_t GetPlayedFrames() = 0;
    virtual void RunAudio(bool run) = 0;
    // Drops every queued block.
    virtual void FlushAudio() = 0;
};

// Called on the stream's thread.
class IVideoFrameSink
{
public:
    virtual ~IVideoFrameSink() = default;
    // Once, before the first frame (inside OpenVideoStream).
    virtual void OnVideoFormat(const VideoFormat& format) = 0;
    // A due frame: height x stride bytes.
    virtual void OnVideoFrame(const uint8_t* bytes, size_t size) = 0;
};

enum VideoEvent
{
    kVideoEventNone = 0,
    // The last frame was shown while running.
    kVideoEventComplete = 1,
};

class IVideoStream
{
public:
    virtual ~IVideoStream() = default;
    virtual VideoFormat GetFormat() const = 0;
    virtual bool HasAudio() const = 0;
    // Seconds.
    virtual double GetDuration() const = 0;
    virtual double GetPosition() const = 0;
    // Moves the clock; the first frame at or after it is shown next (at once when not
    // running).
    virtual void SetPosition(double seconds) = 0;
    virtual void Run() = 0;
    // Shows the frame of the position when nothing was shown yet.
    virtual void Pause() = 0;
    // Stops and rewinds to 0.
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
    // Free-running: while running, each frame is shown as soon as it is decoded, whatever the
    // clock (benchmarks, conversions).
    virtual void SetFreeRunning(bool free) = 0;
    // The oldest event not taken yet, kVideoEventNone when there is none.
    virtual int PollEvent() = 0;
};

// Opens the file (any container and codec FFmpeg reads). Null with the reason in error. With
// an audio output, the file's sound plays on it and the stream's clock follows the played
// sound while there is sound to play (the wall clock before and after it, and without sound).
std::unique_ptr<IVideoStream> OpenVideoStream(const std::string& path, IVideoFrameSink* sink,
                                              std::string& error,
                                              IVideoAudioOutput* audio = nullptr);

} // namespace VornEngine
