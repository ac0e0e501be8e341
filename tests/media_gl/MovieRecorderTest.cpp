// The movie recorder on the GL backend: the scene goes into its target, the screen shows it
// inside a coloured frame, and the movie holds the target without the frame.
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "core/timing/FrameTimer.h"
#include "media/capture/CMovieRecorder.h"
#include "media/capture/CScreenCapture.h"
#include "platform/image/Image.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render_gl/GLRenderBackend.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace VornEngine;
using namespace VornTest;

namespace
{

// Gives each test an 800 x 600 GL device and a recorder on it. The device is also handed to two
// singletons, which outlive the fixture.
struct Recorder : ::testing::Test
{
    void SetUp() override
    {
        // Without a display server SDL is told to render offscreen; the final 0 keeps a driver
        // already set in the environment.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The backend has to be registered before a render system can be requested by the name
        // "gl".
        RegisterGLRenderBackend();
        system = CreateRenderSystem("gl");
        PresentParameters params;
        params.backBufferWidth = 800;
        params.backBufferHeight = 600;
        params.backBufferFormat = PixelFormat::X8R8G8B8;
        params.enableAutoDepthStencil = true;
        params.autoDepthStencilFormat = PixelFormat::D24S8;
        // A skip here leaves SetUp at once and the test body does not run, but TearDown still
        // does, with recorder null.
        if (!system || RenderFailed(system->CreateDevice(
                           0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING, params, device)))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
        RenderDeviceWrapper::GetInstance().InitDevice(device.Get());
        RenderDeviceWrapper::GetInstance().RestoreDeviceObjects();
        CScreenCapture::GetInstance().SetDevice(device.Get());
        recorder = std::make_unique<CMovieRecorder>(device.Get());
    }
    void TearDown() override
    {
        // The recorder goes while its device still exists, and the capture singleton must not keep
        // a pointer to a device about to be released.
        recorder.reset();
        CScreenCapture::GetInstance().SetDevice(nullptr);
    }

    // One engine frame: the scene (a blue clear) into the movie target, the screen black.
    void Frame()
    {
        device->BeginScene();
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1, 0);
        // Outside a session this returns false and the screen stays black. Within one, the scene
        // goes into the movie target, which is put on the screen only after the back buffer is the
        // target again.
        if (recorder->SetRenderTarget())
        {
            device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF0000FF, 1, 0);
            recorder->RestoreRenderTarget();
            recorder->RenderToScreen();
        }
        device->EndScene();
        device->Present();
        // The recorder is advanced after Present, once per frame; ten calls while recording give
        // the ten movie frames counted below.
        recorder->FrameMove();
    }

    uint32_t ScreenPixel(uint32_t x, uint32_t y)
    {
        RefPtr<IRenderSurface> back, copy;
        // The back buffer is copied into a system memory surface of the same size and format,
        // which can then be locked for reading.
        device->GetBackBuffer(back);
        const SurfaceDesc desc = back->GetDesc();
        device->CreateOffscreenPlainSurface(desc.width, desc.height, desc.format,
                                            ResourcePool::SystemMem, copy);
        device->GetRenderTargetData(back.Get(), copy.Get());
        LockedRect locked;
        copy->LockRect(locked, nullptr, LOCK_READONLY);
        // The mask drops the top byte, so expected colours are written as plain RRGGBB.
        const uint32_t pixel =
            *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.bits) +
                                               y * locked.pitch + x * 4) &
            0xFFFFFF;
        copy->UnlockRect();
        return pixel;
    }

    // Members are destroyed in reverse order, so the recorder goes first, then the device, then
    // the system that created it.
    std::unique_ptr<IRenderSystem> system;
    RefPtr<IRenderDevice> device;
    std::unique_ptr<CMovieRecorder> recorder;
};

std::string Output(const std::string& command)
{
    // A command that fails gives an empty string, which matches no expected output. Trailing line
    // ends are stripped so that results can be compared exactly.
    if (std::system((command + " > out.txt").c_str()) != 0)
        return "";
    std::string text = ReadFile("out.txt");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

TEST_F(Recorder, SessionShowsTheFrameOnScreenAndNotInTheMovie)
{
    // Both sizes are rounded down to a multiple of four: 641 becomes 640 and 479 becomes 476.
    recorder->SetMovieScreenSize(641, 479);
    int w = 0, h = 0;
    recorder->GetMovieScreenSize(&w, &h);
    EXPECT_EQ(640, w);
    EXPECT_EQ(476, h);
    recorder->SetMovieScreenSize(640, 480);
    recorder->PauseCapture();
    EXPECT_FALSE(recorder->IsInCaptureSession()) << "pausing an idle recorder does nothing";
    EXPECT_FALSE(recorder->SetRenderTarget());

    ASSERT_TRUE(recorder->BeginCapture("demo"));
    // The second call reports success but changes nothing; the file name checked below still
    // begins with demo.
    EXPECT_TRUE(recorder->BeginCapture("other")) << "a running session stays";
    // The frame timers step at the movie's rate during the session.
    for (int kind : {FrameTimer::kRender, FrameTimer::kSimulation, FrameTimer::kGUI})
    {
        // Twenty movie frames a second make a fixed step of 0.05 s, whatever time drawing a frame
        // really takes.
        EXPECT_EQ(FrameTimer::kFixedStep, EngineGlobals::GetFrameTimer(kind)->mode) << kind;
        EXPECT_FLOAT_EQ(1.0f / 20, EngineGlobals::GetFrameTimer(kind)->idealInterval) << kind;
    }
    recorder->SetMovieScreenSize(320, 240);
    recorder->GetMovieScreenSize(&w, &h);
    EXPECT_EQ(640, w) << "the size is fixed during a session";
    const std::string movie = recorder->GetMovieFileName();
    EXPECT_EQ(0u, movie.find("Screen Shots/demo_001_"));
    for (int i = 0; i < 10; ++i)
        Frame();
    // Column 3 lies in the border at the left edge, while (400, 300) is the middle of the screen,
    // where the blue scene shows.
    EXPECT_EQ(0xFF0000u, ScreenPixel(3, 300)) << "red border while recording";
    EXPECT_EQ(0x0000FFu, ScreenPixel(400, 300)) << "the movie target fills the screen";

    recorder->PauseCapture();
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_TRUE(recorder->IsInCaptureSession());
    // This eleventh frame is drawn while paused, so it must be missing from the frame count of the
    // movie.
    Frame();
    EXPECT_EQ(0x00FFFFu, ScreenPixel(3, 300)) << "cyan while paused";
    recorder->ResumeCapture();
    EXPECT_TRUE(recorder->EndCapture());
    EXPECT_FALSE(recorder->IsInCaptureSession());
    EXPECT_EQ(FrameTimer::kSmoothed, EngineGlobals::GetFrameTimer(FrameTimer::kSimulation)->mode)
        << "the default timers are back";
    EXPECT_FLOAT_EQ(1.0f / 30, EngineGlobals::GetFrameTimer(FrameTimer::kRender)->idealInterval);

    // The fields are codec, width, height, rate and the number of frames ffprobe decoded.
    EXPECT_EQ("mjpeg,640,480,20/1,10",
              Output("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                     "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of csv=p=0 '" +
                     movie + "'"));
    ASSERT_EQ(0, std::system(("ffmpeg -nostdin -loglevel error -y -i '" + movie +
                              "' -frames:v 1 -f rawvideo -pix_fmt rgb24 first.raw")
                                 .c_str()));
    const std::string raw = ReadFile("first.raw");
    ASSERT_EQ(size_t(640) * 480 * 3, raw.size());
    // Row 300, column 3 of a 640-wide rgb24 picture, byte offset 576009. Index 0 is red and 2 is
    // blue; the limits are loose because mjpeg is lossy.
    const uint8_t* edge = reinterpret_cast<const uint8_t*>(raw.data()) + (300 * 640 + 3) * 3;
    EXPECT_LT(edge[0], 40) << "no border in the movie";
    EXPECT_GT(edge[2], 200);
}

TEST_F(Recorder, ShotsAndResizedImages)
{
    Frame();
    ASSERT_TRUE(recorder->TakeScreenShot("shots/a.png", 0, 100));
    Image image;
    std::string bytes = ReadFile("shots/a.png");
    ASSERT_TRUE(
        DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, nullptr));
    EXPECT_EQ(800u, image.width) << "a zero width does not resize";
    // The picture is resized in place: the same path is read again and now holds 64 x 32.
    ASSERT_TRUE(recorder->ResizeImage("shots/a.png", 64, 32));
    bytes = ReadFile("shots/a.png");
    ASSERT_TRUE(
        DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, nullptr));
    EXPECT_EQ(64u, image.width);
    EXPECT_EQ(32u, image.height);
    EXPECT_FALSE(recorder->ResizeImage("shots/none.png", 64, 32));

    const std::string name = CMovieRecorder::DefaultShotName(1700000000);
    EXPECT_EQ(0u, name.find("Screen Shots/VornEngine_"));
    // "Screen Shots/" has 13 characters, so the search starts just after its slash and finds only
    // separators in the name itself.
    EXPECT_EQ(std::string::npos, name.find('/', 13)) << "no separator in the date: " << name;
    EXPECT_EQ(std::string::npos, name.find(':')) << name;
}
