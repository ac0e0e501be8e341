// The engine object's start-up, device-object and shutdown orders on the recording backend,
// with every subsystem slot filled by a recorder.
#include <gtest/gtest.h>

#include "app/VornEngineApp.h"
#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/timing/AppTimer.h"
#include "krt/network/CKRTNetworkLayer.h"
#include "krt/network/KRTNetworkInstall.h"
#include "platform/log/OutputLog.h"
#include "platform/render/memory/MemoryRenderDevice.h"
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace VornEngine;

namespace
{
// One log shared by the recorders of every test in this file. It outlives each test, so a test
// clears it just before the part whose order it compares.
std::vector<std::string> g_calls;
// Test time in seconds, moved only by Frames, so while Clock is installed the frame timing does
// not depend on the machine's speed.
double g_clock = 0;
double Clock()
{
    return g_clock;
}

void Call(const std::string& c)
{
    g_calls.push_back(c);
}

class RecordingScene : public IEngineScene
{
public:
    RenderResult InitDeviceObjects(IRenderDevice*) override { return Call("scene init"), 0; }
    RenderResult RestoreDeviceObjects(IRenderDevice*) override
    {
        // Read during the call and kept, so the test sees the aspect the engine core had at this
        // moment, not one set afterwards.
        aspect = CEngineCore::GetInstance()->GetAspectRatio();
        return Call("scene restore"), 0;
    }
    RenderResult InvalidateDeviceObjects() override { return Call("scene invalidate"), 0; }
    RenderResult DeleteDeviceObjects() override { return Call("scene delete"), 0; }
    void InitApp(CAISimulator* simulator, WorldAssetManager* assets) override
    {
        // A missing input changes the logged text, so the comparison of the order fails on it too.
        Call(simulator && assets ? "scene InitApp" : "scene InitApp without its inputs");
    }
    bool IsEnabled() const override { return true; }
    uint32_t GetClearColor() const override { return 0xFF102030; }
    void Animate(float) override {}
    void GetViewProjection(RenderMatrix&, float*) const override {}
    void HandleInput(float) override {}
    // Counted and not logged, so drawn frames do not show up among the device and clean-up calls.
    void Render(float) override { ++renders; }
    void Cleanup() override { Call("scene Cleanup"); }
    int renders = 0;
    float aspect = 0;
};

class RecordingGui : public IEngineGui
{
public:
    RenderResult InitDeviceObjects(IRenderDevice*) override { return Call("gui init"), 0; }
    RenderResult RestoreDeviceObjects(IRenderDevice*) override { return Call("gui restore"), 0; }
    RenderResult InvalidateDeviceObjects() override { return Call("gui invalidate"), 0; }
    RenderResult DeleteDeviceObjects() override { return Call("gui delete"), 0; }
    void Initialize() override { Call("gui Initialize"); }
    void Activate(bool) override {}
    void FrameMove(float) override {}
    void Render(float) override {}
    intptr_t MsgProc(const WindowMessage&, bool& handled) override
    {
        handled = false;
        return 0;
    }
    void SetMouseInClient(bool) override {}
    void SetVisible(bool) override {}
    void SetStatisticsText(const std::string&) override {}
    void Cleanup() override { Call("gui Cleanup"); }
};

class RecordingAudio : public IEngineAudio
{
public:
    bool Init() override { return Call("audio Init"), true; }
    bool IsValid() const override { return true; }
    void FrameMove() override {}
    void Cleanup() override { Call("audio Cleanup"); }
};

// Runs turns of the frame loop, advancing the clock by 1/30 s each.
void Frames(D3DApplication& app, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Just over 1/30 s (0.0333), so a limit of 30 frames a second would let each turn through.
        g_clock += 0.034;
        app.Render3DEnvironment();
    }
}

using Calls = std::vector<std::string>;
} // namespace

TEST(EngineOrderTest, StartupDeviceAndShutdownOrdersOnTheRecordingBackend)
{
    // Without a display server SDL needs a driver such as "offscreen" to open a window. The last
    // argument 0 keeps a driver the environment already names.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RecordingScene scene;
    RecordingGui gui;
    RecordingAudio audio;
    EngineSubsystems& slots = EngineSubsystems::Get();
    slots = EngineSubsystems{&scene, &gui, &audio, nullptr, nullptr};
    g_calls.clear();
    SetAppTimerClock(&Clock);
    AppTimer(TIMER_RESET);
    {
        // The inner block destroys the engine while the recorders, the slots and the test clock
        // are still in place.
        VornEngineApp app("renderer=\"recording\"");
        ASSERT_EQ(S_OK, app.Create());
        // Both "init" calls come before both "restore" calls, the scene ahead of the GUI each
        // time, and InitApp runs before the first of them.
        EXPECT_EQ((Calls{"audio Init", "scene InitApp", "gui Initialize", "scene init", "gui init",
                         "scene restore", "gui restore"}),
                  g_calls);
        EXPECT_NEAR(400.0f / 300.0f, scene.aspect, 1e-4f) << "the scene restores at the new aspect";
        // The engine's own asset manager took its device objects between scene and GUI.
        ASSERT_NE(nullptr, app.GetAssetManager());
        EXPECT_NE(nullptr, app.GetAssetManager()->GetScreenQuadBuffer());
        Frames(app, 3);
        EXPECT_EQ(3, scene.renders);
        // Each simulation frame moves the count that animated textures follow.
        EXPECT_EQ(3u, TextureEntity::GetFrameCounter());

        // A lost device skips frames, then invalidates, resets and restores.
        auto* device = static_cast<CMemoryRenderDevice*>(app.GetDevice());
        // The static_cast checks nothing, so the backend's name is compared before the device is
        // made to fail.
        ASSERT_STREQ("recording", device->GetBackendName());
        // False means lost and not yet ready for a reset; true, further down, means a reset can
        // now succeed.
        device->SimulateDeviceLoss(false);
        Frames(app, 1); // its present reports the loss
        // The loss shows only at present, after the scene was drawn, so this frame still counts
        // and renders goes from 3 to 4.
        EXPECT_EQ(4, scene.renders);
        g_calls.clear();
        Frames(app, 3);
        EXPECT_EQ(4, scene.renders) << "no frame while the device cannot be reset";
        device->SimulateDeviceLoss(true);
        // This turn only recovers the device. It draws nothing, which is why renders reaches 5 one
        // turn later.
        Frames(app, 1);
        EXPECT_EQ((Calls{"scene invalidate", "gui invalidate", "scene restore", "gui restore"}),
                  g_calls);
        // The reset succeeds only when every default-pool resource (the asset manager's
        // among them) was released first.
        const auto resets = device->CallsStartingWith("Reset(");
        ASSERT_EQ(1u, resets.size());
        EXPECT_EQ(std::string::npos, resets[0].find("invalid")) << resets[0];
        EXPECT_NE(nullptr, app.GetAssetManager()->GetScreenQuadBuffer());
        Frames(app, 1);
        EXPECT_EQ(5, scene.renders) << "the frame after the reset runs";

        g_calls.clear();
        WindowMessage close;
        close.message = WindowMsg::Close;
        app.GetWindow().PostMessage(close);
        // The Close message is already queued, so the loop ends by itself and Run returns; without
        // it the test would not come back.
        EXPECT_EQ(0, app.Run());
        // Shutdown undoes the phases backwards, invalidate before delete and clean-up last, but
        // inside each phase the scene still goes before the GUI. Audio, the first to start, is the
        // last to stop.
        EXPECT_EQ((Calls{"scene invalidate", "gui invalidate", "scene delete", "gui delete",
                         "scene Cleanup", "gui Cleanup", "audio Cleanup"}),
                  g_calls);
    }
    SetAppTimerClock(nullptr);
    // The recorders die with this function, so their addresses must not stay in the shared slots.
    slots = EngineSubsystems{};

    // The report is read after the engine is gone, and only its section names are compared, not
    // its figures.
    const std::string perf = VornTest::ReadFile("perf.txt");
    for (const char* section : {"<Main FrameMove>", "<Script&Net FrameMove>", "<Main Render>",
                                "<3D Scene Render>", "<GUI Render>", "<present>", "<Program>"})
        EXPECT_NE(std::string::npos, perf.find(section)) << section;
}

TEST(EngineOrderTest, NoDeviceModeRunsInitAppAndMakesNoDevice)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RecordingAudio audio;
    EngineSubsystems::Get() = EngineSubsystems{nullptr, nullptr, &audio, nullptr, nullptr};
    g_calls.clear();
    // The network configuration that "local" names is read while the engine is built.
    VornTest::WriteFile("net.ini", "Local IP = 127.0.0.1\nLocal Nerve Center Port = 4101\n"
                                   "Local Nerve Receptor Port = 4102\n");
    {
        // Despite its name, d3d="true" leads to the mode without a device, as IsNoDeviceMode
        // confirms below.
        VornEngineApp app("d3d=\"true\" local=\"net.ini\"");
        EXPECT_TRUE(IsKRTNetworkLayerInstalled());
        // Checked before Create, so the constructor alone must have installed the layer and read
        // both ports.
        EXPECT_EQ(4101, CKRTNetworkLayer::GetInstance()->GetLocalNerveCenterPort());
        EXPECT_EQ(4102, CKRTNetworkLayer::GetInstance()->GetLocalNerveReceptorPort());
        ASSERT_EQ(S_OK, app.Create());
        EXPECT_TRUE(app.IsNoDeviceMode());
        EXPECT_EQ(nullptr, app.GetDevice());
        EXPECT_EQ((Calls{"audio Init"}), g_calls);
        // The missing subsystems are named in the step trace, not faked.
        const auto& trace = app.GetStepTrace();
        EXPECT_NE(trace.end(), std::find(trace.begin(), trace.end(), "scene root (not built)"));
        // std::find compares whole entries, so this one matches only without a "(not built)" mark.
        EXPECT_NE(trace.end(), std::find(trace.begin(), trace.end(), "AI simulator"));
        WindowMessage close;
        close.message = WindowMsg::Close;
        app.GetWindow().PostMessage(close);
        OutputLog("NOTICE: the session ran\r\n");
        EXPECT_EQ(0, app.Run());
    }
    EngineSubsystems::Get() = EngineSubsystems{};
    EXPECT_EQ((Calls{"audio Init", "audio Cleanup"}), g_calls);
    // A line logged after the engine closed the log, as by a plug-in unloading at exit,
    // goes after the session's lines.
    OutputLog("NOTICE: late\r\n");
    const std::string log = VornTest::ReadFile("log.txt");
    // The searched text spans both lines, so the late one must follow directly and the log must
    // not have been started afresh.
    EXPECT_NE(std::string::npos, log.find("NOTICE: the session ran\r\nNOTICE: late\r\n")) << log;
}

namespace
{
// A GUI that names its renders and its cursor flag.
class MovieGui : public RecordingGui
{
public:
    void Render(float) override { Call("gui render"); }
    void SetRenderCursor(bool on) override { Call(on ? "gui cursor on" : "gui cursor off"); }
};

class RecordingCapture : public IEngineCapture
{
public:
    void AddFrame(int) override {}
    void TakeScreenShot() override {}
    bool BeginCapture(const char*, int) override { return false; }
    void EndCapture() override {}
    void RecorderFrameMove() override { Call("recorder frame"); }
    // Logs the attempt in either case; false tells the engine that no movie is being made.
    bool SetRenderTarget() override { return Call("movie target"), session; }
    bool RestoreRenderTarget() override { return Call("screen target"), session; }
    void RenderToScreen() override { Call("movie to screen"); }
    bool IsCaptureGUI() const override { return captureGui; }
    bool session = true;
    bool captureGui = true;
};
} // namespace

TEST(EngineOrderTest, MovieFramesTakeTheGuiWithItsCursorOrShowItOverTheMovie)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RecordingScene scene;
    MovieGui gui;
    RecordingAudio audio;
    RecordingCapture capture;
    EngineSubsystems& slots = EngineSubsystems::Get();
    slots = EngineSubsystems{&scene, &gui, &audio, nullptr, &capture};
    SetAppTimerClock(&Clock);
    AppTimer(TIMER_RESET);
    {
        VornEngineApp app("renderer=\"recording\"");
        ASSERT_EQ(S_OK, app.Create());
        auto* device = static_cast<CMemoryRenderDevice*>(app.GetDevice());
        Frames(app, 3);
        auto lastFrame = [&]
        {
            g_calls.clear();
            Frames(app, 1);
            return g_calls;
        };
        // The log already holds earlier calls, so the white clears are counted before the frame
        // and compared with one more after it.
        const size_t whiteClears = device->CallsStartingWith("Clear(3, 0x00ffffff").size();
        // The GUI is drawn twice: into the movie with the cursor, then on the screen without it.
        EXPECT_EQ((Calls{"movie target", "gui cursor on", "gui render", "gui cursor off",
                         "screen target", "gui render", "movie to screen", "recorder frame"}),
                  lastFrame());
        EXPECT_EQ(whiteClears + 1, device->CallsStartingWith("Clear(3, 0x00ffffff").size())
            << "the screen is cleared white under the GUI";
        capture.captureGui = false;
        // A GUI left out of the movie is drawn once, over the picture copied to the screen.
        EXPECT_EQ((Calls{"movie target", "screen target", "movie to screen", "gui render",
                         "recorder frame"}),
                  lastFrame());
        capture.session = false;
        // A refused movie target leaves a plain frame: no target to restore and no copy, but the
        // recorder still gets its turn.
        EXPECT_EQ((Calls{"movie target", "gui render", "recorder frame"}), lastFrame());
        WindowMessage close;
        close.message = WindowMsg::Close;
        app.GetWindow().PostMessage(close);
        EXPECT_EQ(0, app.Run());
    }
    SetAppTimerClock(nullptr);
    slots = EngineSubsystems{};
}
