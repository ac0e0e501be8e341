// The video control on GL offscreen over a generated video: black without a playing video, a
// 320 x 240 video drawn at twice its size in a 640 x 480 control, playback that survives a
// device loss and restore, and a finished video that starts again.
#include "core/render/RenderDeviceWrapper.h"
#include "gui/controls/GUIRoot.h"
#include "gui/controls/GUIVideo.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "tests/gui/FakeVideoTexture.h"
#include "tests/support/GLOffscreenDevice.h"

#include <gtest/gtest.h>

using namespace VornEngine;
using VornTest::FakeVideoTexture;

namespace
{

// Differs from the black of an idle control, so one pixel shows whether the control painted there.
constexpr uint32_t kGrey = 0xff808080;

struct GUIVideoGL : ::testing::Test
{
    void SetUp() override
    {
        // A skip leaves device null, and TearDown takes that as the sign that nothing was set up.
        if (!gl.Create(800))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
        device = gl.device;
        // Has to come before the control is created, because Last() below is expected to return
        // the fake made for this control.
        FakeVideoTexture::Register();
        root.Initialize(nullptr);
        root.InitDeviceObjects(device.Get());
        root.RestoreDeviceObjects(device.Get());
        video = new CGUIVideo();
        video->InitObject("video", "_lt", 0, 0, 640, 480);
        root.AdoptControl(video);
        root.AttachGUIElement(nullptr, video);
        fake = FakeVideoTexture::Last();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp skipped, so the globals are left alone if they
        // were never initialised.
        if (!device)
            return;
        root.InvalidateDeviceObjects();
        root.DeleteDeviceObjects();
        root.Shutdown();
        DefaultObjectRegistry::GetInstance().ReleaseAll();
        // The factory is global state; clearing it keeps the fake from being used by whatever runs
        // after this test.
        SetVideoTextureFactory(nullptr);
        RenderDeviceWrapper::GetInstance().InvalidateDeviceObjects();
        RenderDeviceWrapper::GetInstance().DeleteDeviceObjects();
    }
    // One GUI frame over a grey screen, then the back buffer read back.
    void Frame()
    {
        device->BeginScene();
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, kGrey, 1, 0);
        root.Render(0.016f);
        device->EndScene();
        picture = gl.Read();
    }
    // Packs the red, green and blue channels below a forced alpha of 0xff, so the result compares
    // directly with kGrey and PatternAt whatever alpha the back buffer holds.
    uint32_t Pixel(int x, int y) const
    {
        return 0xff000000u | uint32_t(gl.Channel(picture, x, y, 2)) << 16 |
               uint32_t(gl.Channel(picture, x, y, 1)) << 8 | uint32_t(gl.Channel(picture, x, y, 0));
    }
    // The control shows frame at twice its size.
    void ExpectFrame(int frame)
    {
        // Halving maps a control pixel to its video pixel: 630,470 reads pattern pixel 315,235,
        // close to the far corner of the 320 x 240 picture.
        for (int x : {2, 100, 150, 170, 310, 330, 470, 490, 630})
            for (int y : {20, 240, 470})
            {
                EXPECT_EQ(FakeVideoTexture::PatternAt(frame, x / 2, y / 2), Pixel(x, y))
                    << x << "," << y;
            }
        // Screen pixel 4,4 shows video pixel 2,2; it is checked apart so that a wrong frame is
        // reported as such.
        EXPECT_EQ(FakeVideoTexture::PatternAt(frame, 2, 2), Pixel(4, 4)) << "frame number";
        // The control ends at x 640 and y 480, so 700 across and 520 or 700 down must keep the
        // cleared grey.
        EXPECT_EQ(kGrey, Pixel(700, 300)) << "nothing beside the control";
        EXPECT_EQ(kGrey, Pixel(300, 520));
        EXPECT_EQ(kGrey, Pixel(300, 700));
    }

    VornTest::GLOffscreenDevice gl;
    RefPtr<IRenderDevice> device;
    CGUIRoot& root = CGUIRoot::GetInstance();
    CGUIVideo* video = nullptr;
    FakeVideoTexture* fake = nullptr;
    std::vector<uint8_t> picture;
};

} // namespace

TEST_F(GUIVideoGL, WithoutAPlayingVideoTheRectangleIsBlack)
{
    Frame();
    EXPECT_EQ(0xff000000u, Pixel(320, 240));
    // 639,479 is the last pixel inside the 640 x 480 control, while 641 in the next check is just
    // past its right edge.
    EXPECT_EQ(0xff000000u, Pixel(639, 479));
    EXPECT_EQ(kGrey, Pixel(641, 240));
    // Loading alone must not start playback, so the control stays black until PlayVideo.
    ASSERT_EQ(0, video->LoadFile("pattern.avi"));
    Frame();
    EXPECT_EQ(0xff000000u, Pixel(320, 240)) << "stopped";
}

TEST_F(GUIVideoGL, AQuarterSizeVideoFillsTheControlAndSurvivesADeviceReset)
{
    ASSERT_EQ(0, video->LoadFile("pattern.avi"));
    video->PlayVideo();
    // Frames last a tenth of a second here: 1.55 s falls in the middle of frame 15, away from a
    // frame boundary where rounding could decide.
    fake->Advance(1.55);
    Frame();
    ExpectFrame(15);

    // Losing the device must drop the video's texture, yet the control has to remember that it was
    // playing and where.
    root.InvalidateDeviceObjects();
    EXPECT_FALSE(fake->texture);
    root.RestoreDeviceObjects(device.Get());
    EXPECT_EQ(CGUIVideo::STATE_PLAYING, video->GetState());
    EXPECT_TRUE(fake->running);
    // One run comes from PlayVideo and the second from the restore.
    EXPECT_EQ(2, fake->runs);
    // 1.55 s + 1.0 s = 2.55 s, hence frame 25. A restore that began again from zero would show
    // frame 10.
    fake->Advance(1.0);
    Frame();
    ExpectFrame(25);

    video->PauseVideo();
    // Time passes for the fake while it is paused, but the picture must stay on frame 25.
    fake->Advance(3.0);
    Frame();
    ExpectFrame(25);
}

TEST_F(GUIVideoGL, AFinishedVideoStartsAgain)
{
    ASSERT_EQ(0, video->LoadFile("pattern.avi"));
    video->PlayVideo();
    // Going half a second past the end makes one frame both show the last picture and rewind, so
    // the position is already 0 while frame kFrames - 1 is still on screen.
    fake->Advance(FakeVideoTexture::Duration() + 0.5);
    Frame();
    ExpectFrame(FakeVideoTexture::kFrames - 1);
    EXPECT_DOUBLE_EQ(0.0, video->GetVideoPos()) << "rewound after the last frame";
    // Counted from the rewound position, 0.55 s gives frame 5 without another PlayVideo, so
    // playback must have resumed by itself.
    fake->Advance(0.55);
    Frame();
    ExpectFrame(5);
}
