/*
 * Exercises CAudioEngine against a fake device, with bank files written anew for each test. The
 * engine owns the device while the fixture keeps a plain pointer to look at its records. Stops and
 * the readiness of the streaming bank are reported when frames run, so the number of frames
 * between two calls is part of what a test checks. The expected answers are 0 for an accepted
 * request, 1 for one that does not apply and kAudioFail for an error.
 */
#include "media/audio/CAudioEngine.h"
#include "tests/infocenter/LogCapture.h"
#include "tests/media/AudioBankFixture.h"
#include "tests/media/FakeAudioDevice.h"

#include <gtest/gtest.h>

using namespace VornEngine;
using VornTest::FakeAudioDevice;
using VornTest::FakeCue;

namespace
{

class AudioEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VornTest::WriteTestBank();
        auto device = std::make_unique<FakeAudioDevice>();
        // Taken before the move, since the unique_ptr is empty afterwards.
        fake = device.get();
        engine.SetDevice(std::move(device));
        // A fatal failure in SetUp keeps the test body from running on an engine that did not
        // start.
        ASSERT_EQ(0, engine.InitAudioEngine());
    }
    // With prepared set, one frame delivers the streaming bank's report; without it the bank is
    // loaded but still waiting. The ASSERT leaves only this helper, so the calling test would go
    // on after a failure.
    void LoadBank(bool prepared = true)
    {
        ASSERT_EQ(0, engine.EnableAudioBank("Test"));
        if (prepared)
            Frames(1);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.FrameMove();
    }
    FakeCue* Music() { return FakeAudioDevice::Cue(engine.GetMusicCue()); }

    CAudioEngine engine;
    // Borrowed from the engine. A test that gives the engine another device has to point this at
    // the new one.
    FakeAudioDevice* fake = nullptr;
};

// Without a frame after loading, a request for music is accepted but makes no cue yet.
TEST_F(AudioEngineTest, MusicWaitsForTheStreamingBankAndTheLastNameWins)
{
    LoadBank(false);
    EXPECT_FALSE(engine.IsWaveBankPrepared());
    EXPECT_EQ(0, engine.PlayBGMusic("Tone440"));
    EXPECT_EQ(nullptr, engine.GetMusicCue());
    EXPECT_EQ(0, engine.PlayBGMusic("Tone880")); // only the index changes
    EXPECT_EQ(nullptr, engine.GetMusicCue());
    Frames(2); // the prepared bank is reported, then the prepared cue plays
    ASSERT_NE(nullptr, Music());
    EXPECT_EQ(1, Music()->index);
    EXPECT_EQ(kAudioStatePlaying, Music()->state);
    // A single live cue shows that none was made for Tone440, the name that was replaced.
    EXPECT_EQ(1u, fake->live.size());
}

TEST_F(AudioEngineTest, MusicSwitchesAndTheCurrentNameResume)
{
    LoadBank();
    engine.PlayBGMusic("Tone440");
    Frames(1);
    ASSERT_EQ(kAudioStatePlaying, Music()->state);
    EXPECT_EQ(0, engine.PlayBGMusic("Tone440")); // playing: nothing
    EXPECT_EQ(kAudioStatePlaying, Music()->state);
    EXPECT_EQ(0, engine.PauseBGMusic());
    EXPECT_EQ(1, engine.PauseBGMusic()); // not playing
    // The same name after a pause resumes the music, where it did nothing while playing.
    EXPECT_EQ(0, engine.PlayBGMusic("Tone440"));
    EXPECT_EQ(kAudioStatePlaying, Music()->state);
    // Disabling pauses the cue instead of stopping it, which is why enabling alone brings it back
    // to playing below.
    EXPECT_EQ(0, engine.DisableBGMusic());
    EXPECT_EQ(kAudioStatePaused, Music()->state);
    EXPECT_EQ(1, engine.PlayBGMusic("Tone440"));
    EXPECT_EQ(0, engine.EnableBGMusic());
    EXPECT_EQ(kAudioStatePlaying, Music()->state);
    // The fake finds no index for this name, and the engine answers 1 rather than kAudioFail.
    EXPECT_EQ(1, engine.PlayBGMusic("NoSuchCue"));
}

// A change of track in one script: the stopped cue's report must not end the new one.
TEST_F(AudioEngineTest, ChangeOfTrackEndsOnTheSecondCue)
{
    LoadBank();
    engine.PlayBGMusic("Tone440");
    Frames(1);
    // Kept to recognise the first cue later. The fake does not free destroyed cues before its own
    // end, so the second cue cannot get the same address.
    FakeCue* first = Music();
    EXPECT_EQ(0, engine.StopBGMusic());
    // The index is cleared by the stop itself, before the device has reported anything.
    EXPECT_EQ(kAudioInvalidIndex, engine.GetMusicIndex());
    EXPECT_EQ(0, engine.PlayBGMusic("Tone880"));
    // Leaves time for the late report of the first cue to arrive while the second is already the
    // current music.
    Frames(3);
    ASSERT_NE(nullptr, Music());
    EXPECT_EQ(1, Music()->index);
    EXPECT_EQ(kAudioStatePlaying, Music()->state);
    EXPECT_TRUE(fake->destroyed.count(first));
    EXPECT_EQ(1u, fake->live.size());
    // A cue that ends by itself clears the music.
    fake->EndCue(engine.GetMusicCue());
    // The end is queued by the fake and reaches the engine through a frame, after which cue and
    // index are both cleared.
    Frames(2);
    EXPECT_EQ(nullptr, engine.GetMusicCue());
    EXPECT_EQ(kAudioInvalidIndex, engine.GetMusicIndex());
    EXPECT_TRUE(fake->live.empty());
}

TEST_F(AudioEngineTest, DialogFollowsTheSameRules)
{
    LoadBank();
    // Nothing is playing yet, so there is nothing to skip.
    EXPECT_EQ(1, engine.SkipDialog());
    engine.PlayDialog("Speech", "ignored");
    Frames(1);
    ASSERT_NE(nullptr, engine.GetDialogCue());
    EXPECT_EQ(kAudioStatePlaying, FakeAudioDevice::Cue(engine.GetDialogCue())->state);
    EXPECT_EQ(0, engine.SkipDialog());
    EXPECT_EQ(0, engine.DisableDialog());
    // While dialog is disabled, both playing and stopping answer 1.
    EXPECT_EQ(1, engine.PlayDialog("Speech", ""));
    EXPECT_EQ(1, engine.StopDialog());
    engine.EnableDialog();
    // The call refused just before is accepted once dialog is enabled. No frame has run since
    // SkipDialog, so the device has not yet reported that stop.
    EXPECT_EQ(0, engine.StopDialog());
    Frames(2);
    EXPECT_TRUE(fake->live.empty());
}

TEST_F(AudioEngineTest, BanksLoadOnceAndReleaseEverythingTheyHeld)
{
    VornTest::LogCapture log;
    LoadBank();
    // The in-memory wave bank, the streaming wave bank and the sound bank count one each.
    EXPECT_EQ(3, fake->liveBanks);
    // Loading the current bank again succeeds. Had it made a second set of banks that nobody
    // released, the count would not return to zero at the end.
    EXPECT_EQ(0, engine.EnableAudioBank("Test"));
    EXPECT_EQ(1, engine.EnableAudioBank("Other"));
    EXPECT_NE(std::string::npos,
              log.Take().find("EnableAudioBank(Other) fail. Audio Bank: Test already working"));
    EXPECT_EQ(1, engine.DisableAudioBank("Other"));
    EXPECT_TRUE(engine.IsBankLoaded());
    EXPECT_EQ("Test", engine.GetCurrentAudioBankName());

    engine.PlayBGMusic("Tone440");
    engine.PlayDialog("Speech", "");
    engine.PlayAmbientSound("Amb_Water");
    engine.PlayStatic3DSound("Bell3D", "", 1, 2, 3);
    Frames(1);
    // One cue each for music, dialog, ambience and the 3D sound.
    EXPECT_EQ(4u, fake->live.size());
    EXPECT_EQ(0, engine.DisableAudioBank("Test"));
    // No frame runs after disabling, so the cues are destroyed at once and do not wait for their
    // stop reports.
    EXPECT_TRUE(fake->live.empty());
    EXPECT_EQ(0, fake->liveBanks);
    EXPECT_EQ(nullptr, engine.GetMusicCue());
    EXPECT_EQ(0u, engine.Get3DSlots().size());
    EXPECT_EQ(1, engine.DisableAudioBank("Test"));
    EXPECT_EQ("", engine.GetCurrentAudioBankName());
}

TEST_F(AudioEngineTest, AFailedBankReleasesWhatItMade)
{
    // Only the sound bank fails; the fake still makes wave banks and counts them.
    fake->failSoundBank = true;
    EXPECT_EQ(kAudioFail, engine.EnableAudioBank("Test"));
    // Zero means that any wave bank made before the failure was destroyed again.
    EXPECT_EQ(0, fake->liveBanks);
    EXPECT_FALSE(engine.IsBankLoaded());
    EXPECT_EQ(kAudioFail, engine.EnableAudioBank("Missing"));
}

TEST_F(AudioEngineTest, DamagedBankFilesAreRefusedBeforeTheDevice)
{
    VornTest::LogCapture log;
    std::string bank = VornTest::ReadFile("Audio/Test/Test.xsb");
    // Half the file is enough to be found and read but not to be valid. SetUp writes the whole
    // file again for the next test.
    VornTest::WriteFile("Audio/Test/Test.xsb", bank.substr(0, bank.size() / 2));
    EXPECT_EQ(kAudioFail, engine.EnableAudioBank("Test"));
    EXPECT_NE(std::string::npos, log.Take().find("damaged"));
    EXPECT_EQ(0, fake->liveBanks);
}

TEST_F(AudioEngineTest, AmbientCuesPlayOnceByName)
{
    LoadBank();
    EXPECT_EQ(0, engine.PlayAmbientSound("Amb_Water"));
    // A name that is already held is refused, so the count below stays at one.
    EXPECT_EQ(1, engine.PlayAmbientSound("Amb_Water"));
    EXPECT_EQ(1u, engine.GetAmbientCount());
    EXPECT_EQ(1, engine.ResumeAmbientSound("Amb_Water")); // not paused
    EXPECT_EQ(0, engine.PauseAmbientSound("Amb_Water"));
    EXPECT_EQ(0, engine.ResumeAmbientSound("Amb_Water"));
    EXPECT_EQ(0, engine.StopAmbientSound("Amb_Water"));
    // The first stop takes the name away at once, before a frame has reported it.
    EXPECT_EQ(1, engine.StopAmbientSound("Amb_Water"));
    Frames(2);
    EXPECT_TRUE(fake->live.empty());
    // The name can be played again after its old cue is gone.
    EXPECT_EQ(0, engine.PlayAmbientSound("Amb_Water"));
}

TEST_F(AudioEngineTest, StaticSoundSlotsComeBack)
{
    EXPECT_EQ(1, engine.PlayStatic3DSound("Bell3D", "", 0, 0, 0)); // no bank
    // Even a refused sound leaves a slot behind, but a free one that the next sound can take.
    EXPECT_EQ(1u, engine.Get3DSlots().size());
    EXPECT_FALSE(engine.Get3DSlots()[0].inUse);
    LoadBank();
    EXPECT_EQ(1, engine.PlayStatic3DSound("Unknown", "", 0, 0, 0));
    // Three rounds of two sounds make six cues. Ending both in each round must free their slots,
    // so two slots are enough for all six.
    for (int round = 0; round < 3; ++round)
    {
        EXPECT_EQ(0, engine.PlayStatic3DSound("Bell3D", "", 1, 0, 0));
        EXPECT_EQ(0, engine.PlayStatic3DSound("Bell3D", "", -1, 0, 0));
        Frames(1);
        for (AudioCue* cue : {engine.Get3DSlots()[0].cue, engine.Get3DSlots()[1].cue})
            fake->EndCue(cue);
        // Brings in the end reports that free the slots for the next round.
        Frames(2);
    }
    EXPECT_EQ(2u, engine.Get3DSlots().size());
    EXPECT_TRUE(fake->live.empty());
}

TEST_F(AudioEngineTest, ListenerUpdatesEveryOtherFrame)
{
    struct Camera : IAudioListenerSource
    {
        bool GetListener(AudioListener& l) override
        {
            l.position = {5, 6, 7};
            return true;
        }
    } camera;
    LoadBank();
    engine.PlayStatic3DSound("Bell3D", "", 1, 0, 0);
    FakeCue* cue = FakeAudioDevice::Cue(engine.Get3DSlots()[0].cue);
    // Read after the sound has started, so positioning done by the start itself is not counted.
    const int before = cue->positioned;
    CAudioEngine::SetListenerSource(&camera);
    Frames(4);
    // The source is set for the whole class and the camera is a local object, so it must be taken
    // out before the test returns.
    CAudioEngine::SetListenerSource(nullptr);
    // Four frames with an update every other frame make two calls of Position3D.
    EXPECT_EQ(before + 2, cue->positioned);
    EXPECT_EQ(7.0f, engine.GetListener().position.z);
}

TEST_F(AudioEngineTest, WaterAmbienceFollowsThePlayer)
{
    struct Ocean : IAudioWaterSource
    {
        bool drawn = true;
        bool player = true;
        float height = 1.0f;
        bool IsOceanDrawn() override { return drawn; }
        bool GetPlayerHeightAboveWater(float& h) override
        {
            h = height;
            return player;
        }
    } ocean;
    LoadBank();
    EXPECT_EQ(0, engine.UpdateAmbientWater()); // no ocean yet: nothing
    CAudioEngine::SetWaterSource(&ocean);
    ocean.player = false;
    // The ocean is drawn but there is no player, which answers 1.
    EXPECT_EQ(1, engine.UpdateAmbientWater());
    ocean.player = true;
    // A player 0.1 above the water is near enough for the ambience to start.
    ocean.height = 0.1f;
    EXPECT_EQ(0, engine.UpdateAmbientWater());
    EXPECT_EQ(1u, engine.GetAmbientCount());
    ocean.drawn = false;
    EXPECT_EQ(0, engine.UpdateAmbientWater());
    // Once the ocean is not drawn, the same update call removes the sound.
    EXPECT_EQ(0u, engine.GetAmbientCount());
    // Ocean is a local object too and must not stay registered after the test.
    CAudioEngine::SetWaterSource(nullptr);
}

TEST_F(AudioEngineTest, VolumesAndCategoriesWithoutSettings)
{
    // The fixture has already started the engine with settings, so it is shut down and started
    // again on a new device after the file is gone.
    engine.Cleanup();
    std::remove("Audio/Global.xgs");
    auto device = std::make_unique<FakeAudioDevice>();
    fake = device.get();
    engine.SetDevice(std::move(device));
    ASSERT_EQ(0, engine.InitAudioEngine());
    // With empty settings the fake has no categories, so the volume cannot be applied and the
    // answer is 1. The engine still remembers 0.5, while the untouched UI category reads 1.0.
    EXPECT_EQ(1, engine.SetCategoryVolume(CAudioEngine::kAmbient, 0.5f));
    EXPECT_EQ(0.5f, engine.GetCategoryVolume(CAudioEngine::kAmbient));
    EXPECT_EQ(1.0f, engine.GetCategoryVolume(CAudioEngine::kUI));
    EXPECT_EQ(1, engine.PauseCategory("Ambient"));
    EXPECT_EQ(1, engine.StopCategory("UI"));
}

TEST_F(AudioEngineTest, VolumesReachTheirCategories)
{
    EXPECT_EQ(0, engine.SetCategoryVolume(CAudioEngine::k3DSound, 0.25f));
    // 3DSound is the fifth name in the fake's category list, hence index 4.
    EXPECT_EQ(0.25f, fake->volumes[4]);
    EXPECT_EQ(0, engine.PauseCategory("Ambient"));
    EXPECT_EQ(1, engine.ResumeCategory("Nothing"));
}

TEST_F(AudioEngineTest, OperationsNeedTheEngineSwitch)
{
    LoadBank();
    engine.DisableAudioEngine();
    EXPECT_FALSE(engine.IsAudioEngineEnabled());
    EXPECT_EQ(kAudioFail, engine.PlayBGMusic("Tone440"));
    EXPECT_EQ(kAudioFail, engine.PlayCue("Click"));
    EXPECT_EQ(kAudioFail, engine.PlayWaveFile("a.wav", 0, 0, 0, 2048));
    // A frame on a disabled engine is not an error, unlike the play calls above.
    EXPECT_EQ(0, engine.FrameMove());
    engine.EnableAudioEngine();
    EXPECT_EQ(0, engine.PlayCue("Click"));
    // Counts one because the Click asked for while disabled did not reach the device.
    EXPECT_EQ(1, fake->playedOnce);
}

TEST_F(AudioEngineTest, WaveFilesPlayFromDiskAndAreNotRestartedWhilePlaying)
{
    VornTest::LogCapture log;
    // The length is given because the content has zero bytes, at which a plain conversion from the
    // literal would stop.
    VornTest::WriteFile("a.wav", std::string("RIFF\x2c\0\0\0WAVEfmt "
                                             "\x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0"
                                             "\x10\0data\x08\0\0\0\1\0\2\0\3\0\4\0",
                                             52));
    EXPECT_EQ(0, engine.PlayWaveFile("a.wav", 0, 0, 0, 2048));
    EXPECT_EQ(0, engine.PlayWaveFile("a.wav", 0, 0, 0, 2048));
    // The second call found the wave playing and answered 0 without starting it again.
    EXPECT_EQ(1, fake->waveStarts);
    EXPECT_EQ(0, engine.StopWaveFile("a.wav", true));
    EXPECT_EQ(0, engine.PlayWaveFile("a.wav", 0, 0, 0, 2048)); // stopped: prepared again
    EXPECT_EQ(2, fake->waveStarts);
    // Two starts but one live wave: the stopped one was released when the file was prepared again.
    EXPECT_EQ(1, fake->liveWaves);
    EXPECT_EQ(0, engine.ReleaseWaveFile("a.wav"));
    EXPECT_EQ(0, fake->liveWaves);
    // Releasing a file that is not held still answers 0, whereas stopping it is a failure.
    EXPECT_EQ(0, engine.ReleaseWaveFile("a.wav"));
    EXPECT_EQ(kAudioFail, engine.StopWaveFile("a.wav", true));

    VornTest::WriteFile("bad.wav", "RIFF\x04\0\0\0WAVE");
    EXPECT_EQ(kAudioFail, engine.PlayWaveFile("bad.wav", 0, 0, 0, 2048));
    EXPECT_EQ(kAudioFail, engine.PlayWaveFile("bad.wav", 0, 0, 0, 2048)); // remembered
    EXPECT_EQ(kAudioFail, engine.PlayWaveFile("missing.wav", 0, 0, 0, 2048));
    const std::string text = log.Take();
    EXPECT_NE(std::string::npos, text.find("unable to prepare wave file bad.wav\r\n"));
    EXPECT_NE(std::string::npos, text.find("unable to prepare wave file missing.wav\r\n"));
}

} // namespace
