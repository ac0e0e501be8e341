/*
 * Drives CVideoTexture on a TableDevice through loading, seeking, looping and device reset, and
 * CTextureRenderer alone with hand-made samples. The fixture has ffmpeg write raw.avi, which
 * several tests load. Results are judged by texels read back through a read-only lock, by
 * positions and return codes, and by captured log text. A frame or the end of a movie may come
 * some time after the call that causes it, so the tests poll with WaitFor.
 */
#include "core/assets/MediaDeviceObjects.h"
#include "media/video/CVideoTexture.h"
#include "tests/infocenter/LogCapture.h"
#include "tests/media/TableDevice.h"
#include "tests/media/VideoFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

using namespace VornEngine;
using namespace VornTest;

namespace
{

using Device = TableDevice;

// Texels of level 0, rows from the top.
std::vector<uint32_t> Texels(IRenderTexture* texture, uint32_t& width, uint32_t& height)
{
    SurfaceDesc desc;
    texture->GetLevelDesc(0, desc);
    width = desc.width;
    height = desc.height;
    std::vector<uint32_t> texels(size_t(width) * height);
    LockedRect locked;
    // A failed lock returns no texels although width and height are already set, so the sizes
    // alone prove nothing.
    if (RenderFailed(texture->LockRect(0, locked, nullptr, LOCK_READONLY)))
        return {};
    // Rows are copied one by one because pitch, the byte distance between rows, may exceed width *
    // 4.
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(&texels[size_t(y) * width],
                    static_cast<uint8_t*>(locked.bits) + y * locked.pitch, width * 4);
    texture->UnlockRect(0);
    return texels;
}

// The frame of ffmpeg's own decode at the time, as X8R8G8B8 texels of width x height.
std::vector<uint32_t> FfmpegFrame(const std::string& file, double seconds, int width, int height)
{
    Ffmpeg("-ss " + std::to_string(seconds) + " -i " + file +
           " -frames:v 1 -f rawvideo -pix_fmt bgr24 frame.raw");
    const std::string raw = ReadFile("frame.raw");
    std::vector<uint32_t> texels;
    // An incomplete frame gives an empty vector, which the caller catches by its size; 322 x 240
    // needs 231840 bytes.
    if (raw.size() != size_t(width) * height * 3)
        return texels;
    // bgr24 stores blue first: hex bytes 10 20 30 become 0xFF302010. The forced alpha lets whole
    // texels be compared with memcmp.
    for (size_t i = 0; i < raw.size(); i += 3)
        texels.push_back(0xFF000000u | uint32_t(uint8_t(raw[i + 2])) << 16 |
                         uint32_t(uint8_t(raw[i + 1])) << 8 | uint8_t(raw[i]));
    return texels;
}

class VideoTextureTest : public ::testing::Test
{
protected:
    // GoogleTest runs this once before the first test of the suite, so the tests share the clip
    // and must leave it unchanged. It has 20 frames, and a row of 322 pixels takes 966 bytes,
    // which is no multiple of four, so row padding matters.
    static void SetUpTestSuite()
    {
        Ffmpeg(
            "-f lavfi -i testsrc=size=322x240:rate=10 -t 2 -c:v rawvideo -pix_fmt bgr24 raw.avi");
    }
};

} // namespace

TEST_F(VideoTextureTest, SoughtFrameOfRawAviEqualsFfmpegDecode)
{
    for (bool pow2 : {false, true})
    {
        Device device(pow2);
        CVideoTexture video(device.device.Get());
        ASSERT_EQ(0, video.LoadFile(u"raw.avi", false));
        EXPECT_EQ(322, video.GetVideoWidth());
        EXPECT_EQ(240, video.GetVideoHeight());
        EXPECT_NEAR(2.0, video.GetDuration(), 0.05);
        const std::vector<uint32_t> expected = FfmpegFrame("raw.avi", 1.0, 322, 240);
        ASSERT_EQ(322u * 240u, expected.size());
        // Pausing before the seek keeps the sought picture in place during the polling; a running
        // clip would move past it.
        ASSERT_EQ(0, video.PauseGraph());
        // The position is in percent: half of about 2 s is the 1.0 s asked of ffmpeg.
        ASSERT_EQ(0, video.Seek(50));
        uint32_t width = 0, height = 0;
        std::vector<uint32_t> texels;
        bool equal = WaitFor(
            [&]
            {
                texels = Texels(video.GetTexture(), width, height);
                // Rows are compared singly because their starts differ: row 2 begins at texel 1024
                // of a 512-wide texture but at 644 of the expected frame.
                for (uint32_t y = 0; y < 240; ++y)
                    if (std::memcmp(&texels[size_t(y) * width], &expected[size_t(y) * 322],
                                    322 * 4))
                        return false;
                return true;
            });
        EXPECT_TRUE(equal) << "pow2 " << pow2;
        EXPECT_EQ(pow2 ? 512u : 322u, width);
        EXPECT_EQ(pow2 ? 256u : 240u, height);
        // Texel (400, 250) lies right of column 321 and below row 239, outside the video both
        // ways.
        if (pow2)
        {
            EXPECT_EQ(0u, texels[size_t(250) * width + 400]) << "texels outside the video are kept";
        }
    }
}

TEST_F(VideoTextureTest, SeekClampsAndLoopingRewinds)
{
    Device device;
    CVideoTexture video(device.device.Get());
    ASSERT_EQ(0, video.LoadFile(u"raw.avi", false));
    const double duration = video.GetDuration();
    // Both ends are clamped: 0 becomes 0.0001 percent and 100 becomes 99.9999 percent, about
    // 0.000002 s and 1.999998 s in this clip.
    video.Seek(0);
    EXPECT_DOUBLE_EQ(duration * 0.0001 * 0.01, video.GetPosition());
    video.Seek(100);
    EXPECT_DOUBLE_EQ(duration * 99.9999 * 0.01, video.GetPosition());
    video.Seek(99);
    ASSERT_EQ(0, video.RunGraph());
    int code = 0;
    // The status is stored inside the condition because a completion is reported once; asking
    // again after the wait would give 0.
    ASSERT_TRUE(WaitFor([&] { return (code = video.CheckMovieStatus(true)) != 0; }));
    EXPECT_EQ(1, code);
    EXPECT_LT(video.GetPosition(), 0.5) << "looping starts again from the beginning";
    EXPECT_EQ(0, video.CheckMovieStatus(true)) << "one completion, taken once";

    video.StopGraph();
    EXPECT_EQ(0.0, video.GetPosition());
    video.CleanupGraph();
    EXPECT_FALSE(video.IsLoaded());
    EXPECT_EQ(nullptr, video.GetTexture());
    EXPECT_EQ(RENDER_FAIL, video.RunGraph());
    EXPECT_EQ(RENDER_FAIL, video.Seek(10));
}

TEST_F(VideoTextureTest, WmvWithSoundTrackPlaysToItsEnd)
{
    // Both lavfi sources are endless, so -t 1 is what ends the clip.
    Ffmpeg("-f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i sine=frequency=440 -t 1 -c:v "
           "wmv2 -c:a wmav2 clip.WMV");
    Device device;
    CVideoTexture video(device.device.Get());
    ASSERT_EQ(0, video.LoadFile(u"clip.WMV", true));
    EXPECT_TRUE(video.HasAudio());
    EXPECT_EQ(160, video.GetVideoWidth());
    ASSERT_EQ(0, video.RunGraph());
    // Without looping, the position is expected to rest at the end instead of rewinding.
    EXPECT_TRUE(WaitFor([&] { return video.CheckMovieStatus(false) == 1; }));
    EXPECT_NEAR(video.GetDuration(), video.GetPosition(), 0.1);
    uint32_t width = 0, height = 0;
    const std::vector<uint32_t> texels = Texels(video.GetTexture(), width, height);
    EXPECT_EQ(0xFF000000u, texels[0] & 0xFF000000u);
    EXPECT_NE(0u, texels[size_t(60) * width + 80]) << "a frame reached the texture";
}

TEST_F(VideoTextureTest, MissingDamagedAndTruncatedFiles)
{
    Device device;
    CVideoTexture video(device.device.Get());
    EXPECT_EQ(kVideoFileNotFound, video.LoadFile(u"none.avi", false));
    EXPECT_EQ(kVideoFileNotFound, video.LoadFile(u"", false));

    LogCapture log;
    const std::string whole = ReadFile("raw.avi");
    WriteFile("header.avi", whole.substr(0, 200));
    EXPECT_NE(0, video.LoadFile(u"header.avi", false));
    EXPECT_NE(std::string::npos, log.Take().find("error: cannot load the video file header.avi"));

    WriteFile("cut.avi", whole.substr(0, whole.size() / 2 + 1001));
    // Either outcome is accepted for half a file: it opens and the damage is logged during
    // playback, or the load itself fails with an error.
    if (video.LoadFile(u"cut.avi", false) == 0)
    {
        video.RunGraph();
        video.Seek(99);
        WaitFor([&] { return video.CheckMovieStatus(false) == 1; });
        video.GetTexture();
        EXPECT_NE(std::string::npos, log.Take().find("cut.avi is damaged or truncated"));
    }
    else
        EXPECT_NE(std::string::npos, log.Take().find("error: cannot load the video file cut.avi"));
}

TEST_F(VideoTextureTest, ResetReleasesAndRemakesTheTextureWithTheFrame)
{
    Device device;
    CVideoTexture video(device.device.Get());
    ASSERT_EQ(0, video.LoadFile(u"raw.avi", false));
    video.PauseGraph();
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(WaitFor([&] { return Texels(video.GetTexture(), width, height)[0] != 0; }));
    const uint32_t first = Texels(video.GetTexture(), width, height)[0];

    // Invalidating drops the texture and restoring makes a new one. The video is paused, so the
    // same first texel must come back without playback moving on.
    CMediaDeviceObjects::Get().InvalidateDeviceObjects();
    EXPECT_EQ(nullptr, video.GetTexture());
    CMediaDeviceObjects::Get().RestoreDeviceObjects(device.device.Get());
    ASSERT_NE(nullptr, video.GetTexture());
    EXPECT_EQ(first, Texels(video.GetTexture(), width, height)[0]) << "the frame is back";
    // The extra reference keeps the old texture alive, so a new one could not reuse its address
    // and pass the pointer comparison.
    RefPtr<IRenderTexture> kept(video.GetTexture());
    EXPECT_EQ(0, video.CreateTexture());
    EXPECT_EQ(kept.Get(), video.GetTexture()) << "an existing texture is kept";
}

TEST(TextureRenderer, CopiesClampedToSampleAndTexture)
{
    Device device;
    CTextureRenderer renderer;
    VideoFormat format;
    format.width = 6;
    format.height = 3;
    format.stride = VideoRowStride(6);
    format.bottomUp = true;
    renderer.OnVideoFormat(format);
    ASSERT_EQ(20, format.stride);
    // Each byte holds its own offset, so a texel's value tells which source bytes it came from.
    // Three rows of 18 bytes, padded to 20, make 60.
    std::vector<uint8_t> sample(size_t(format.stride) * 3);
    for (size_t i = 0; i < sample.size(); ++i)
        sample[i] = uint8_t(i);
    // A short sample copies what it has; a long one only what the buffer holds.
    EXPECT_EQ(0, renderer.DoRenderSample(sample.data(), 10));
    // The filler 0xEE starts at offset 60, just past the video frame.
    std::vector<uint8_t> longer(sample);
    longer.resize(4096, 0xEE);
    EXPECT_EQ(0, renderer.DoRenderSample(longer.data(), longer.size()));
    EXPECT_NE(0, renderer.DoRenderSample(nullptr, 4));

    // A texture smaller than the video (one made before a larger video) is filled, no more.
    RefPtr<IRenderTexture> small;
    ASSERT_EQ(0, device.device->CreateTexture(4, 2, 1, USAGE_DYNAMIC, PixelFormat::X8R8G8B8,
                                              ResourcePool::Default, small));
    EXPECT_EQ(0, renderer.UpdateTexture(small.Get()));
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> texels = Texels(small.Get(), width, height);
    // Bottom-up: the texture's top row is the last source row (bytes 40..).
    EXPECT_EQ(0xFF000000u | 42u << 16 | 41u << 8 | 40u, texels[0]);
    // Pixel 3 of the last source row starts at 40 + 3 * 3 = 49; the next texture row comes from
    // source offset 20.
    EXPECT_EQ(0xFF000000u | 51u << 16 | 50u << 8 | 49u, texels[3]);
    EXPECT_EQ(0xFF000000u | 22u << 16 | 21u << 8 | 20u, texels[4]);

    RefPtr<IRenderTexture> texture;
    ASSERT_EQ(0, renderer.CreateTexture(device.device.Get(), texture));
    ASSERT_EQ(0, renderer.UpdateTexture(texture.Get()));
    texels = Texels(texture.Get(), width, height);
    EXPECT_EQ(6u, width);
    // Pixel 5 starts at 40 + 15 = 55, so the padding bytes 58 and 59 stay unused.
    EXPECT_EQ(0xFF000000u | 57u << 16 | 56u << 8 | 55u, texels[5]) << "the last pixel of a row";
    EXPECT_EQ(RENDER_FAIL, renderer.UpdateTexture(nullptr));
}
