// The audio engine on the real device (SDL's dummy output), with generated banks.
#include "media/audio/CAudioEngine.h"
#include "tests/media/AudioBankFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace VornEngine;

namespace
{

// Each test makes its own engine and gives it no device, so InitAudioEngine has to work with the
// engine's default one.
class FAudioEngineTest : public ::testing::Test
{
protected:
    // The last argument 0 keeps a driver that the environment already names; the dummy is only the
    // default.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    // Runs frames until the condition holds, for at most two seconds.
    template <typename F> bool FramesUntil(CAudioEngine& engine, F condition)
    {
        // 100 rounds with 20 ms of sleep give the two seconds. The condition is tested before the
        // sleep, so success returns without a further wait.
        for (int i = 0; i < 100; ++i)
        {
            engine.FrameMove();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
};

TEST_F(FAudioEngineTest, GeneratedBanksLoadAndPlay)
{
    VornTest::WriteTestBank();
    CAudioEngine engine;
    ASSERT_EQ(0, engine.InitAudioEngine());
    EXPECT_EQ(0, engine.SetCategoryVolume(CAudioEngine::kUI, 0.5f));
    EXPECT_EQ(0, engine.PauseCategory("Ambient"));
    EXPECT_EQ(0, engine.ResumeCategory("Ambient"));
    ASSERT_EQ(0, engine.EnableAudioBank("test")); // found ignoring case
    EXPECT_EQ(0, engine.PlayBGMusic("Tone440"));
    // The real device gets the streaming bank ready in its own time, so the number of frames
    // needed is not fixed as it is with the fake.
    ASSERT_TRUE(FramesUntil(engine, [&] { return engine.GetMusicCue() != nullptr; }));
    EXPECT_EQ(0, engine.PlayAmbientSound("Amb_Water"));
    EXPECT_EQ(0, engine.PlayCue("Click"));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(0, engine.PlayStatic3DSound("Bell3D", "", float(i), 0.0f, 2.0f));
    // Placing a cue in 3D keeps it playing.
    for (int i = 0; i < 5; ++i)
        engine.FrameMove();
    // Eight sounds started in a row while the earlier ones are still held need eight separate
    // slots.
    ASSERT_EQ(8u, engine.Get3DSlots().size());
    for (const Static3DSoundSlot& slot : engine.Get3DSlots())
        EXPECT_TRUE(slot.inUse);
    // A change of track ends on the second cue.
    EXPECT_EQ(0, engine.StopBGMusic());
    EXPECT_EQ(0, engine.PlayBGMusic("Tone880"));
    for (int i = 0; i < 10; ++i)
        engine.FrameMove();
    // Tone880 is the second row of the generated sound bank, so its index is 1.
    EXPECT_EQ(1, engine.GetMusicIndex());
    EXPECT_NE(nullptr, engine.GetMusicCue());
    // Called with music, ambience and 3D sounds still held, so releasing the bank also has to deal
    // with live cues on the real device.
    EXPECT_EQ(0, engine.DisableAudioBank("test"));
    engine.Cleanup();
}

TEST_F(FAudioEngineTest, StartsWithoutSettings)
{
    std::remove("Audio/Global.xgs");
    CAudioEngine engine;
    ASSERT_EQ(0, engine.InitAudioEngine());
    EXPECT_EQ(1, engine.PauseCategory("Ambient"));
    // The volume cannot be applied without the category, yet the engine keeps it and returns it
    // below.
    EXPECT_EQ(1, engine.SetCategoryVolume(CAudioEngine::kAmbient, 0.5f));
    EXPECT_EQ(0.5f, engine.GetCategoryVolume(CAudioEngine::kAmbient));
    EXPECT_EQ(0, engine.FrameMove());
    engine.Cleanup();
}

} // namespace
