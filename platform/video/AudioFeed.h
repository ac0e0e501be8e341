#pragma once

// The sound of a video file, decoded on a thread of its own into 16-bit PCM blocks that keep
// an audio output a little ahead of what it plays. The video stream reads its clock from the
// sound played.

#include "platform/video/VideoStream.h"

#include <memory>
#include <string>

namespace VornEngine
{

class IAudioFeed
{
public:
    virtual ~IAudioFeed() = default;
    // Drops what is queued and decodes on from the position (seconds on the video's clock).
    virtual void Seek(double seconds) = 0;
    virtual void Run(bool run) = 0;
    // Seconds of sound played since the feed opened.
    virtual double GetPlayedSeconds() = 0;
    // The sound has ended and every block of it was played.
    virtual bool IsFinished() = 0;
};

// Null when the file has no sound that can be decoded or the output refuses it. startTime is
// the time (seconds) of the video's position 0 on the file's streams.
std::unique_ptr<IAudioFeed> OpenAudioFeed(const std::string& path, double startTime,
                                          IVideoAudioOutput* output);

} // namespace VornEngine
