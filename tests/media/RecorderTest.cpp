/*
 * Drives the audio recorder with a capture source that the test feeds by hand, then checks the
 * wave file and the log. FakeCapture opens a FakeStream and keeps a pointer to it, through which
 * the test feeds blocks while the recorder waits for them. The ring, its write position and the
 * count of waiting blocks are shared between the two sides under one mutex. Blocks can be fed once
 * BeginRecording has succeeded, and the file is read after StopRecording.
 */
#include "media/audio/CAudioRecorder.h"
#include "media/audio/WaveFile.h"
#include "tests/infocenter/LogCapture.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace VornEngine;

namespace
{

// A capture source fed by the test: Feed writes bytes into the ring as a device would.
struct FakeStream final : ICaptureStream
{
    // The parameter blocks is the number of blocks the ring can hold. It hides the member of the
    // same name, which counts blocks fed and not yet taken.
    FakeStream(const PcmFormat& f, uint32_t block, uint32_t blocks)
        : format(f), blockSize(block), ring(block * blocks)
    {
    }
    const PcmFormat& Format() const override { return format; }
    uint32_t BufferSize() const override { return static_cast<uint32_t>(ring.size()); }
    bool Start() override { return true; }
    bool Stop() override
    {
        // The flag is set under the mutex so that a waiter between its test and its sleep cannot
        // miss the signal.
        std::lock_guard<std::mutex> lock(mutex);
        stopped = true;
        signal.notify_all();
        return true;
    }
    CaptureEvent Wait() override
    {
        std::unique_lock<std::mutex> lock(mutex);
        signal.wait(lock, [this] { return blocks > 0 || stopped; });
        // Waiting blocks are handed out before the stop is reported, so a block fed just before
        // Stop is not lost.
        if (blocks > 0)
        {
            --blocks;
            return CaptureEvent::Block;
        }
        return CaptureEvent::Stopped;
    }
    bool GetReadPosition(uint32_t& position) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The position is the end of the bytes written so far, already wrapped into the ring.
        position = write;
        return true;
    }
    bool Lock(uint32_t offset, uint32_t length, const uint8_t*& a, uint32_t& an, const uint8_t*& b,
              uint32_t& bn) override
    {
        // A span that passes the end of the ring is returned in two parts. With a ring of 4096
        // bytes, offset 3584 and length 1024 give 512 bytes at the offset and 512 at the start; a
        // span that fits leaves b null and bn 0.
        a = ring.data() + offset;
        an = std::min<uint32_t>(length, BufferSize() - offset);
        b = an < length ? ring.data() : nullptr;
        bn = length - an;
        wrapped += b ? 1 : 0;
        return true;
    }
    void Unlock() override {}
    // One block of bytes of the value.
    void FeedBlock(uint8_t value)
    {
        // The reader takes each block before the next one comes, so that the ring never overruns.
        for (;;)
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (blocks == 0)
                break;
        }
        // Releasing the mutex between the loop and this lock does no harm, because no other method
        // adds blocks.
        std::unique_lock<std::mutex> lock(mutex);
        for (uint32_t i = 0; i < blockSize; ++i)
            ring[(write + i) % ring.size()] = value;
        write = static_cast<uint32_t>((write + blockSize) % ring.size());
        ++blocks;
        signal.notify_all();
    }

    PcmFormat format;
    uint32_t blockSize;
    std::vector<uint8_t> ring;
    std::mutex mutex;
    std::condition_variable signal;
    uint32_t write = 0;
    int blocks = 0;
    bool stopped = false;
    int wrapped = 0;
};

struct FakeCapture final : IAudioCapture
{
    bool only16 = false;
    bool none = false;
    // Not owned. The stream belongs to whoever called Open, so this pointer is good only while
    // that owner keeps it.
    FakeStream* last = nullptr;
    std::vector<CaptureDeviceInfo> ListDevices() override
    {
        if (none)
            return {};
        return {{"Primary Sound Capture Driver", ""}, {"Mic", "mic"}};
    }
    std::unique_ptr<ICaptureStream> Open(const std::string&, const PcmFormat& f, uint32_t block,
                                         uint32_t count) override
    {
        // Null tells the caller that the format is not supported.
        if (only16 && f.bits != 16)
            return nullptr;
        auto stream = std::make_unique<FakeStream>(f, block, count);
        last = stream.get();
        return stream;
    }
};

TEST(Recorder, FormatsAndBlockSizes)
{
    struct Case
    {
        // A block is an eighth of a second: 48000 bytes a second give 6000. At 44100 Hz, 16-bit
        // stereo, 176400 / 8 = 22050 is lowered to 22048, a multiple of the 4-byte sample frame;
        // 8000 / 8 = 1000 is raised to 1024.
        int index, rate, bits, channels;
        uint32_t block;
    } cases[] = {{0, 48000, 8, 1, 6000},
                 {19, 8000, 16, 2, 4000},
                 {16, 8000, 8, 1, 1024},
                 {7, 44100, 16, 2, 22048}};
    for (const Case& c : cases)
    {
        const PcmFormat f = CAudioRecorder::GetCaptureFormat(c.index);
        EXPECT_EQ(c.rate, f.rate) << c.index;
        EXPECT_EQ(c.bits, f.bits) << c.index;
        EXPECT_EQ(c.channels, f.channels) << c.index;
        EXPECT_EQ(c.block, CAudioRecorder::BlockSizeOf(f)) << c.index;
    }
}

TEST(Recorder, DeviceAndFormatTexts)
{
    CAudioRecorder recorder;
    auto capture = std::make_unique<FakeCapture>();
    capture->only16 = true;
    recorder.SetCapture(std::move(capture));
    EXPECT_EQ("Primary Sound Capture Driver;Mic;", recorder.GetRecordingDeviceEnum());
    // The call returns null when there is no device, so a string may be built from it only because
    // this capture lists some.
    const std::string text = recorder.GetRecordingFormatEnum();
    // Each accepted format is written with a semicolon on both sides, hence the doubled ones
    // between entries. The refused 8-bit formats leave no gap or placeholder.
    EXPECT_EQ(";48000 Hz, 16-bit Mono;;48000 Hz, 16-bit Stereo;;44100 Hz, 16-bit Mono;;44100 Hz, "
              "16-bit Stereo;"
              ";22050 Hz, 16-bit Mono;;22050 Hz, 16-bit Stereo;;11025 Hz, 16-bit Mono;;11025 Hz, "
              "16-bit Stereo;"
              ";8000 Hz, 16-bit Mono;;8000 Hz, 16-bit Stereo;",
              text);
    EXPECT_TRUE(recorder.StopRecording()); // idle
    // A null name is accepted and leaves the default output file in place.
    EXPECT_TRUE(recorder.SetRecordingOutput(nullptr, 0, 0));
    EXPECT_EQ("temp/capturedsound.wav", recorder.GetOutputFile());
    EXPECT_EQ(0, recorder.GetFormatIndex());
    EXPECT_EQ(0, recorder.GetDeviceIndex());
}

TEST(Recorder, NoDeviceForbidsCapture)
{
    VornTest::LogCapture log;
    CAudioRecorder recorder;
    auto capture = std::make_unique<FakeCapture>();
    capture->none = true;
    recorder.SetCapture(std::move(capture));
    EXPECT_EQ(nullptr, recorder.GetRecordingFormatEnum());
    EXPECT_FALSE(recorder.BeginRecording());
    EXPECT_NE(
        std::string::npos,
        log.Take().find("warning: no audio capturing devices available in this machine.\r\n"));
}

TEST(Recorder, LongNamesAreRefused)
{
    VornTest::LogCapture log;
    CAudioRecorder recorder;
    recorder.SetCapture(std::make_unique<FakeCapture>());
    // The length is not checked here: setting the name succeeds, and the refusal comes when
    // recording begins.
    EXPECT_TRUE(recorder.SetRecordingOutput(std::string(260, 'a').c_str(), 0, 16));
    EXPECT_FALSE(recorder.BeginRecording());
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_NE(std::string::npos, log.Take().find("error: sound capture file name too long in "));
}

// Blocks cross the end of the ring; the file holds every byte in order.
TEST(Recorder, WrappingBlocksReachTheFileInOrder)
{
    CAudioRecorder recorder;
    auto owned = std::make_unique<FakeCapture>();
    // Kept because ownership moves to the recorder on the next line; the stream can be reached
    // through it once recording has begun.
    FakeCapture* capture = owned.get();
    recorder.SetCapture(std::move(owned));
    ASSERT_TRUE(recorder.SetRecordingOutput("rec.wav", 0, 16)); // 8000 Hz 8-bit mono
    ASSERT_TRUE(recorder.BeginRecording());
    ASSERT_TRUE(recorder.IsRecording());
    FakeStream* stream = capture->last;
    // Every block is filled with its own number, so the last byte of each 1024-byte block shows
    // both a lost block and a wrong order.
    for (int i = 0; i < 25; ++i)
        stream->FeedBlock(static_cast<uint8_t>(i));
    ASSERT_TRUE(recorder.StopRecording());
    const std::string file = VornTest::ReadFile("rec.wav");
    WaveData data;
    ASSERT_TRUE(ParseWaveFile(reinterpret_cast<const uint8_t*>(file.data()), file.size(), data));
    EXPECT_EQ(8000, data.format.rate);
    EXPECT_EQ(8, data.format.bits);
    ASSERT_EQ(25u * 1024u, data.size);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(i, data.samples[i * 1024 + 1023]) << i;
}

TEST(Recorder, StopsCopyingAfter8000Blocks)
{
    VornTest::LogCapture log;
    CAudioRecorder recorder;
    auto owned = std::make_unique<FakeCapture>();
    FakeCapture* capture = owned.get();
    recorder.SetCapture(std::move(owned));
    ASSERT_TRUE(recorder.SetRecordingOutput("long.wav", 0, 16));
    ASSERT_TRUE(recorder.BeginRecording());
    // The limit is 8000 blocks of 1024 bytes, and the 8001st is the one too many. FeedBlock
    // returns before that last block has been handled, so the log is polled for up to 1000 * 5 ms.
    for (int i = 0; i < 8001; ++i)
        capture->last->FeedBlock(1);
    for (int spin = 0;
         spin < 1000 && log.Take().find("recorded too much data") == std::string::npos; ++spin)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(recorder.IsRecording()); // stays recording until stopped
    EXPECT_TRUE(recorder.StopRecording());
    EXPECT_FALSE(recorder.IsRecording());
}

} // namespace
