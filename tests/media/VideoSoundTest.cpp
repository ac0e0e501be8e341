// A video's sound: the feed hands the decoded samples to an audio output ahead of what it
// plays, the stream's clock follows the samples played, and the device's fed voice plays them.
#include "media/video/CVideoTexture.h"
#include "platform/audio/AudioDevice.h"
#include "platform/video/VideoStream.h"
#include "tests/media/TableDevice.h"
#include "tests/media/VideoFixtures.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace VornEngine;
using namespace VornTest;

namespace
{

// An output whose playing the test drives: blocks wait until the test plays them.
class TestOutput final : public IVideoAudioOutput
{
public:
    bool OpenAudio(int c, int r) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        channels = c;
        rate = r;
        return accept;
    }
    bool SubmitAudio(const int16_t* samples, size_t frames) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Holds at most 16 unplayed blocks and refuses more. Blocks are not erased when played or
        // flushed; consumed just moves forward, so a test can still look at everything ever
        // submitted.
        if (blocks.size() - consumed >= 16)
            return false;
        // A frame has one sample for each channel, so the channel count from OpenAudio must be
        // known by now.
        blocks.emplace_back(samples, samples + frames * channels);
        return true;
    }
    size_t GetQueuedBlocks() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // With playAll set, asking for the queue length is what plays the blocks, so the answer is
        // 0.
        if (playAll)
            consumed = blocks.size();
        return blocks.size() - consumed;
    }
    // Set by the test alone: playing or flushing blocks does not change it, which lets a test move
    // the clock and the queue independently.
    uint64_t GetPlayedFrames() override { return played; }
    void RunAudio(bool run) override { running = run; }
    void FlushAudio() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Flushed blocks count as consumed and stay in the list, so the first block after a flush
        // has the index that Count gave at the flush.
        consumed = blocks.size();
        ++flushes;
    }
    // The samples of the blocks from the first one handed over after `from` blocks.
    std::vector<int16_t> Samples(size_t from)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<int16_t> all;
        for (size_t i = from; i < blocks.size(); ++i)
            all.insert(all.end(), blocks[i].begin(), blocks[i].end());
        return all;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return blocks.size();
    }

    // Guards the blocks and their counters, which the stream's feed changes while the test reads
    // them. The two atomics below are read and written without it.
    std::mutex mutex;
    bool accept = true;
    bool playAll = false;
    int channels = 0, rate = 0;
    std::vector<std::vector<int16_t>> blocks;
    size_t consumed = 0;
    int flushes = 0;
    std::atomic<uint64_t> played{0};
    std::atomic<bool> running{false};
};

struct NullSink final : IVideoFrameSink
{
    void OnVideoFormat(const VideoFormat&) override {}
    void OnVideoFrame(const uint8_t*, size_t) override {}
};

std::vector<int16_t> RawSamples(const std::string& file)
{
    const std::string raw = ReadFile(file);
    // Two bytes make a sample, and an odd byte at the end would be dropped. The bytes are copied
    // as they are, which suits the s16le files on a little-endian machine.
    std::vector<int16_t> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.data(), samples.size() * 2);
    return samples;
}

class VideoSoundTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. A failed command is reported, but its
    // assertion leaves just the helper, so the remaining commands still run.
    static void SetUpTestSuite()
    {
        // Two seconds of picture with a 440 Hz tone of PCM at 22050 Hz, and the tone as
        // ffmpeg decodes it; a clip whose tone stops after half a second.
        Ffmpeg("-f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i "
               "sine=frequency=440:sample_rate=22050 -t 2 -c:v mpeg4 -c:a pcm_s16le tone.avi");
        Ffmpeg("-i tone.avi -f s16le -ac 1 tone.raw");
        Ffmpeg("-f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i "
               "sine=frequency=440:sample_rate=22050:duration=0.5 -t 1.5 -c:v mpeg4 "
               "-c:a pcm_s16le short.avi");
    }
    // The last argument 0 keeps a driver already chosen in the environment.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

} // namespace

TEST_F(VideoSoundTest, TheSoundIsFedAheadAsDecodedAndFollowsASeek)
{
    // The output and the sink are declared before the stream, so they are destroyed after it and
    // the feed does not outlive what it writes to.
    TestOutput output;
    NullSink sink;
    std::string error;
    std::unique_ptr<IVideoStream> stream = OpenVideoStream("tone.avi", &sink, error, &output);
    ASSERT_TRUE(stream) << error;
    EXPECT_EQ(1, output.channels);
    EXPECT_EQ(22050, output.rate);
    // Eight blocks of 50 ms wait ahead, whatever the clock.
    ASSERT_TRUE(WaitFor([&] { return output.Count() >= 8; }));
    // Gives a feed that does not stop at eight blocks time to show itself. The stream has not been
    // run, so feeding ahead does not depend on playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(8u, output.Count());
    // 22050 * 0.05 = 1102.5, rounded down.
    EXPECT_EQ(size_t(1102), output.blocks[0].size());
    const std::vector<int16_t> raw = RawSamples("tone.raw");
    const std::vector<int16_t> fed = output.Samples(0);
    // Must hold before the comparison, which reads as many raw samples as were fed: 8 * 1102 =
    // 8816.
    ASSERT_GE(raw.size(), fed.size());
    EXPECT_TRUE(std::equal(fed.begin(), fed.end(), raw.begin())) << "ffmpeg's own samples";

    stream->SetPosition(1.0);
    // The seek drops the eight waiting blocks. The feed then adds eight new ones, so the total
    // becomes 16 and the blocks from index 8 on belong to the new position.
    EXPECT_EQ(1, output.flushes);
    ASSERT_TRUE(WaitFor([&] { return output.Count() >= 16; }));
    const std::vector<int16_t> after = output.Samples(8);
    ASSERT_GT(after.size(), 100u);
    // The first sample after the seek is the one at 1 s (within a sample of rounding).
    bool found = false;
    // One second is sample 22050. A hundred samples are compared at each offset, which is why more
    // than that many had to arrive.
    for (size_t at : {22049u, 22050u, 22051u})
        found = found || std::equal(after.begin(), after.begin() + 100, raw.begin() + at);
    EXPECT_TRUE(found);
}

TEST_F(VideoSoundTest, TheClockFollowsTheSamplesPlayed)
{
    TestOutput output;
    NullSink sink;
    std::string error;
    std::unique_ptr<IVideoStream> stream = OpenVideoStream("tone.avi", &sink, error, &output);
    ASSERT_TRUE(stream) << error;
    stream->Run();
    EXPECT_TRUE(output.running);
    // Real time passes while the played count stays at 0, so a clock that followed the wall would
    // be at about 0.2 by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(stream->GetPosition(), 0.01) << "no sound played, no time passed";
    output.played = 22050;
    EXPECT_NEAR(1.0, stream->GetPosition(), 1e-6);
    stream->Pause();
    EXPECT_FALSE(output.running);
    // A second more is reported as played during the pause. The position must not take it in,
    // either now or when the stream runs again.
    output.played = 2 * 22050;
    EXPECT_NEAR(1.0, stream->GetPosition(), 1e-6) << "paused";
    stream->Run();
    // Running again starts from position 1.0 at 44100 samples played, so the 11025 added here make
    // 1.5 and not 2.5.
    output.played = 2 * 22050 + 11025;
    EXPECT_NEAR(1.5, stream->GetPosition(), 1e-6);
    stream->SetPosition(0.25);
    EXPECT_NEAR(0.25, stream->GetPosition(), 1e-6) << "a seek anchors the clock anew";
    // The seek tied position 0.25 to 55125 samples played. At 66150 another 11025 have passed,
    // half a second, which gives 0.75.
    output.played = 3 * 22050;
    EXPECT_NEAR(0.75, stream->GetPosition(), 1e-6);
}

TEST_F(VideoSoundTest, PastTheEndOfTheSoundTheWallClockGoesOn)
{
    TestOutput output;
    // The half second of sound is about ten blocks, more than the eight kept waiting. Counting
    // them as played at once lets the feed reach the end of the sound.
    output.playAll = true;
    NullSink sink;
    std::string error;
    std::unique_ptr<IVideoStream> stream = OpenVideoStream("short.avi", &sink, error, &output);
    ASSERT_TRUE(stream) << error;
    output.played = 11025; // the half second of sound is played at once
    stream->Run();
    // The played count stays at 11025, so the sound alone would hold the clock at half a second.
    // Reaching the end of the 1.5 s clip shows that time goes on without it.
    ASSERT_TRUE(WaitFor([&] { return stream->PollEvent() == kVideoEventComplete; }, 5));
    EXPECT_NEAR(stream->GetDuration(), stream->GetPosition(), 0.1);
}

TEST_F(VideoSoundTest, WithoutAnOutputOrWhenItRefusesTheWallClockRuns)
{
    TestOutput output;
    output.accept = false;
    NullSink sink;
    std::string error;
    std::unique_ptr<IVideoStream> stream = OpenVideoStream("tone.avi", &sink, error, &output);
    ASSERT_TRUE(stream) << error;
    // Tells what the file contains, so it stays true although the output refused the sound.
    EXPECT_TRUE(stream->HasAudio());
    stream->Run();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The bound lies below the 200 ms slept, to leave room for the start.
    EXPECT_GT(stream->GetPosition(), 0.15);
    EXPECT_EQ(0u, output.Count());
}

TEST_F(VideoSoundTest, TheDevicePlaysAFedStream)
{
    std::unique_ptr<IAudioDevice> device = CreateAudioDevice();
    ASSERT_EQ(0, device->Start(nullptr, 0, nullptr));
    PcmFormat format;
    format.channels = 1;
    format.rate = 22050;
    AudioStream* stream = nullptr;
    format.bits = 8;
    // The same format is accepted below once bits is 16, so the sample size is the one reason for
    // this refusal.
    EXPECT_NE(0, device->CreateStream(format, &stream)) << "16-bit samples only";
    format.bits = 16;
    ASSERT_EQ(0, device->CreateStream(format, &stream));
    const std::vector<int16_t> block(1102, 1000);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(block.data());
    // The stream is still stopped, so nothing drains while the queue is filled to its limit and
    // the next block is sure to be one too many.
    for (uint32_t i = 0; i < kAudioStreamBlocks; ++i)
        ASSERT_EQ(0, device->SubmitStream(stream, bytes, block.size() * 2)) << i;
    EXPECT_NE(0, device->SubmitStream(stream, bytes, block.size() * 2)) << "full";
    EXPECT_EQ(kAudioStreamBlocks, device->GetStreamQueued(stream));
    EXPECT_EQ(0u, device->GetStreamPlayed(stream)) << "made stopped";
    ASSERT_EQ(0, device->RunStream(stream, true));
    // Waits until at least two blocks have left the queue, so that more than the 1102 samples of
    // one block have been played.
    ASSERT_TRUE(WaitFor([&] { return device->GetStreamQueued(stream) < kAudioStreamBlocks - 1; }));
    EXPECT_GT(device->GetStreamPlayed(stream), 1102u);
    EXPECT_EQ(0, device->FlushStream(stream));
    EXPECT_EQ(0u, device->GetStreamQueued(stream)) << "every block dropped";
    // A flush leaves the stream usable: a new block is accepted at once.
    EXPECT_EQ(0, device->SubmitStream(stream, bytes, block.size() * 2));
    device->DestroyStream(stream);
    // The pointer is passed on purpose after its stream is gone. The device must refuse it and
    // report an empty queue for it.
    EXPECT_NE(0, device->SubmitStream(stream, bytes, 2)) << "a destroyed stream";
    EXPECT_EQ(0u, device->GetStreamQueued(stream));
    device->Shutdown();
}

TEST_F(VideoSoundTest, AWmvPlaysItsSoundOnTheDeviceToItsEnd)
{
    Ffmpeg("-f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i sine=frequency=440 -t 1 -c:v "
           "wmv2 -c:a wmav2 sound.WMV");
    std::unique_ptr<IAudioDevice> audio = CreateAudioDevice();
    ASSERT_EQ(0, audio->Start(nullptr, 0, nullptr));
    TableDevice device;
    {
        // The inner scope destroys the video before the audio device is shut down, because the
        // video plays its sound through that device.
        CVideoTexture video(device.device.Get(), audio.get());
        ASSERT_EQ(0, video.LoadFile(u"sound.WMV", true));
        EXPECT_TRUE(video.HasAudio());
        ASSERT_EQ(0, video.RunGraph());
        // A position past 0.2 shows that the clock moves while the device plays; the end of the
        // movie is awaited separately.
        ASSERT_TRUE(WaitFor([&] { return video.GetPosition() > 0.2; }, 5));
        EXPECT_TRUE(WaitFor([&] { return video.CheckMovieStatus(false) == 1; }));
        EXPECT_NEAR(video.GetDuration(), video.GetPosition(), 0.1);
    }
    audio->Shutdown();
}
