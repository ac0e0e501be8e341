/*
 * Checks the video control against a fake texture that records what reaches it, so no media is
 * decoded. The fixture registers the fake's factory before a test and clears it afterwards; a
 * control must be constructed while the factory is set to get a fake. The tests compare the
 * control's state with the fake's own record, since either could change without the other.
 */
#include <gtest/gtest.h>

#include "core/attributes/ResultCodes.h"
#include "gui/controls/GUIVideo.h"
#include "tests/gui/FakeVideoTexture.h"

using namespace VornEngine;
using VornTest::FakeVideoTexture;

namespace
{

struct GUIVideoTest : ::testing::Test
{
    void SetUp() override { FakeVideoTexture::Register(); }
    void TearDown() override { SetVideoTextureFactory(nullptr); }
};

} // namespace

TEST_F(GUIVideoTest, PlaybackStatesFollowLoadPlayPauseAndStop)
{
    CGUIVideo video;
    // Last() is asked right after the constructor and before any load, so the pointer belongs to
    // this control.
    FakeVideoTexture* fake = FakeVideoTexture::Last();
    ASSERT_NE(nullptr, fake);
    EXPECT_EQ(CGUIVideo::STATE_NONE, video.GetState());
    EXPECT_EQ(0, video.LoadFile("pattern.avi"));
    EXPECT_TRUE(video.IsLoaded());
    EXPECT_EQ(u"pattern.avi", video.GetFileName());
    // The steps run in sequence on one control, each starting from the state the previous one
    // left, so their order matters. The second StopVideo shows that stopping twice is harmless.
    const struct
    {
        void (CGUIVideo::*op)();
        int state;
        bool running;
    } steps[] = {
        // Pausing a stopped video does nothing.
        {&CGUIVideo::PauseVideo, CGUIVideo::STATE_STOPPED, false},
        {&CGUIVideo::PlayVideo, CGUIVideo::STATE_PLAYING, true},
        {&CGUIVideo::PauseVideo, CGUIVideo::STATE_PAUSED, false},
        {&CGUIVideo::PlayVideo, CGUIVideo::STATE_PLAYING, true},
        {&CGUIVideo::StopVideo, CGUIVideo::STATE_STOPPED, false},
        {&CGUIVideo::StopVideo, CGUIVideo::STATE_STOPPED, false},
        {&CGUIVideo::PlayVideo, CGUIVideo::STATE_PLAYING, true},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        (video.*steps[i].op)();
        EXPECT_EQ(steps[i].state, video.GetState()) << i;
        EXPECT_EQ(steps[i].running, fake->running) << i;
    }
    fake->Advance(2.5);
    EXPECT_DOUBLE_EQ(2.5, video.GetVideoPos());
    // The argument is not in the unit of GetVideoPos(): 50 lands at 5.0, whatever the position was
    // before.
    EXPECT_EQ(0, video.SeekVideo(50));
    EXPECT_DOUBLE_EQ(5.0, video.GetVideoPos());
    video.StopVideo();
    // A stopped video is at 0 and still knows its length.
    EXPECT_DOUBLE_EQ(0.0, video.GetVideoPos());
    EXPECT_DOUBLE_EQ(FakeVideoTexture::Duration(), video.GetVideoDuration());
    video.PlayVideo();
    EXPECT_EQ(0, video.LoadFile("pattern.avi"));
    EXPECT_EQ(CGUIVideo::STATE_STOPPED, video.GetState()) << "a load in any state stops";
}

TEST_F(GUIVideoTest, AFailedLoadStopsAndEveryPlaybackCallThenDoesNothing)
{
    CGUIVideo video;
    FakeVideoTexture* fake = FakeVideoTexture::Last();
    // No name, or one that is not UTF-8, fails and changes nothing.
    EXPECT_EQ(E_FAIL, video.LoadFile(""));
    EXPECT_EQ(E_FAIL, video.LoadFile(nullptr));
    EXPECT_EQ(E_FAIL, video.LoadFile("bad\xff.avi"));
    EXPECT_EQ(CGUIVideo::STATE_NONE, video.GetState());
    // The names were refused before the texture was asked to load anything.
    EXPECT_EQ(0, fake->loads);
    EXPECT_EQ(E_FAIL, video.SeekVideo(10));

    // Unlike a refused name, a file that cannot be opened still returns 0 and moves the state from
    // NONE to STOPPED; IsLoaded() tells the real outcome.
    EXPECT_EQ(0, video.LoadFile("missing.avi"));
    EXPECT_FALSE(video.IsLoaded());
    EXPECT_EQ(CGUIVideo::STATE_STOPPED, video.GetState());
    video.PlayVideo();
    EXPECT_EQ(CGUIVideo::STATE_STOPPED, video.GetState());
    EXPECT_EQ(0, fake->runs);
    EXPECT_EQ(E_FAIL, video.SeekVideo(10));
    EXPECT_DOUBLE_EQ(0.0, video.GetVideoDuration());
    EXPECT_FALSE(video.MsgProc(nullptr)) << "takes no input";
    EXPECT_FALSE(video.CanHaveFocus());

    // Without the media layer there is no video at all.
    SetVideoTextureFactory(nullptr);
    // This control has to be constructed after the factory is cleared; the one above already has
    // its texture.
    CGUIVideo bare;
    EXPECT_EQ(0, bare.LoadFile("pattern.avi"));
    EXPECT_FALSE(bare.IsLoaded());
    EXPECT_EQ(CGUIVideo::STATE_STOPPED, bare.GetState());
}

TEST_F(GUIVideoTest, ARestoreWithoutDeviceObjectsOnlyResetsTheState)
{
    CGUIVideo never;
    EXPECT_EQ(0, never.LoadFile("missing.avi"));
    // The load left the state at STOPPED, although it failed, so NONE here comes from the restore.
    never.RestoreDeviceObjects(nullptr);
    EXPECT_EQ(CGUIVideo::STATE_NONE, never.GetState());
}
