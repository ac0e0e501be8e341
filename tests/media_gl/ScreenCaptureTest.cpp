// Screen shots and movies of the GL back buffer, read back after Present as a grab in the
// next frame would see it.
#include "media/capture/CScreenCapture.h"
#include "platform/image/Image.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render_gl/GLRenderBackend.h"
#include "tests/infocenter/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace VornEngine;
using namespace VornTest;

namespace
{

// Owns a GL device of a given back buffer size. A constructor cannot skip a test, so on failure
// device stays null and each test checks it first.
struct GLDevice
{
    GLDevice(uint32_t width, uint32_t height)
    {
        // The offscreen driver is chosen only when no display is announced, and never over a
        // driver already set.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterGLRenderBackend();
        system = CreateRenderSystem("gl");
        PresentParameters params;
        params.backBufferWidth = width;
        params.backBufferHeight = height;
        params.backBufferFormat = PixelFormat::X8R8G8B8;
        if (system)
            system->CreateDevice(0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING, params,
                                 device);
    }
    // Left half red, right half blue, a green band over the top 16 rows; then presented.
    void DrawFrame()
    {
        const uint32_t w = device->GetPresentParameters().backBufferWidth;
        device->BeginScene();
        // The far edges of 4096 reach beyond the back buffers used here, so only the split at w /
        // 2 depends on the width.
        RenderRect left{0, 0, int32_t(w / 2), 4096};
        RenderRect right{int32_t(w / 2), 0, 4096, 4096};
        RenderRect top{0, 0, 4096, 16};
        device->Clear(1, &left, CLEAR_TARGET, 0xFFFF0000, 1, 0);
        device->Clear(1, &right, CLEAR_TARGET, 0xFF0000FF, 1, 0);
        // The band is cleared last because it overlaps both halves.
        device->Clear(1, &top, CLEAR_TARGET, 0xFF00FF00, 1, 0);
        device->EndScene();
        device->Present();
    }
    // The system is declared before the device so that the device is released first.
    std::unique_ptr<IRenderSystem> system;
    RefPtr<IRenderDevice> device;
};

Image Decode(const std::string& file)
{
    const std::string bytes = ReadFile(file);
    Image image;
    // A failed decode is recorded with the file name, but the function still returns, so the
    // checks that follow work on whatever image holds.
    EXPECT_TRUE(
        DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, nullptr))
        << file;
    return image;
}

// Blue, green, red of a decoded A8R8G8B8 pixel.
uint32_t Rgb(const Image& image, uint32_t x, uint32_t y)
{
    // Pixels take four bytes with blue first; the result is 0xRRGGBB without alpha.
    const uint8_t* p = &image.Level(0, 0)[(size_t(y) * image.width + x) * 4];
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// Compares each colour channel separately: with tolerance 24, 0x00FF00 and 0x10F008 match, as they
// differ by 16, 15 and 8.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

std::string Probe(const std::string& file, const char* entries)
{
    // ffprobe fills nb_read_frames only with -count_frames, which makes it read the whole stream.
    // A failed run returns an empty string.
    const std::string command = std::string("ffprobe -v error -count_frames -select_streams v:0 "
                                            "-show_entries stream=") +
                                entries + " -of csv=p=0 '" + file + "' > probe.txt";
    if (std::system(command.c_str()) != 0)
        return "";
    std::string text = ReadFile("probe.txt");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

TEST(ScreenCapture, ShotsOfTheBackBufferHoldTheFrame)
{
    // Neither side is a multiple of four, so the capture size is rounded down: 1022 to 1020 and
    // 767 to 764.
    GLDevice gl(1022, 767);
    if (!gl.device)
        GTEST_SKIP() << "no OpenGL 3.3 on this machine";
    CScreenCapture capture;
    capture.SetDevice(gl.device.Get());
    // A fixed clock makes the time in the file names predictable.
    capture.SetTimeSource([] { return std::time_t(1700000000); });
    EXPECT_EQ(1020, capture.GetCaptureWidth());
    EXPECT_EQ(764, capture.GetCaptureHeight());
    gl.DrawFrame();

    // An empty name asks for a generated one; its number rises with each shot, so two shots in the
    // same second do not collide.
    capture.TakeScreenShotNow("");
    const std::string first = capture.GetLastShotFileName();
    capture.TakeScreenShotNow("");
    const std::string second = capture.GetLastShotFileName();
    std::tm local{};
    const std::time_t when = 1700000000;
    localtime_r(&when, &local);
    char stamp[16];
    // The hour is on a twelve-hour scale without padding: 13:05:09 gives 10509, while hours 0 and
    // 12 stay as they are. It is computed from local time, so the test holds in any time zone.
    std::snprintf(stamp, sizeof stamp, "%d%02d%02d",
                  local.tm_hour > 12 ? local.tm_hour - 12 : local.tm_hour, local.tm_min,
                  local.tm_sec);
    EXPECT_EQ(std::string("Screen Shots/vornengine_001_") + stamp + ".jpg", first);
    EXPECT_EQ(std::string("Screen Shots/vornengine_002_") + stamp + ".jpg", second);

    const Image jpeg = Decode(first);
    EXPECT_EQ(1020u, jpeg.width);
    EXPECT_EQ(764u, jpeg.height);
    // JPEG is lossy, so colours are compared with a tolerance, at points well inside each coloured
    // area.
    EXPECT_TRUE(Near(0x00FF00, Rgb(jpeg, 100, 4), 24)) << std::hex << Rgb(jpeg, 100, 4);
    EXPECT_TRUE(Near(0xFF0000, Rgb(jpeg, 100, 400), 24)) << std::hex << Rgb(jpeg, 100, 400);
    EXPECT_TRUE(Near(0x0000FF, Rgb(jpeg, 900, 700), 24)) << std::hex << Rgb(jpeg, 900, 700);

    // The extension decides the format as written: "jpeg" is PNG, exact.
    capture.TakeScreenShot("Screen Shots/x.jpeg");
    const std::string png = ReadFile("Screen Shots/x.jpeg");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ("\x89PNG", png.substr(0, 4));
    const Image exact = Decode("Screen Shots/x.jpeg");
    EXPECT_EQ(0x00FF00u, Rgb(exact, 0, 0));
    // The colours meet at column 1022 / 2 = 511. Column 509 is still pure red and 511 already pure
    // blue, so a picture blended by resizing would be noticed here.
    EXPECT_EQ(0xFF0000u, Rgb(exact, 509, 763));
    EXPECT_EQ(0x0000FFu, Rgb(exact, 511, 763));
    capture.TakeScreenShot("shot.tga");
    EXPECT_EQ(ImageFileType::Tga, ImageFileTypeFromName("shot.tga"));
    EXPECT_FALSE(ReadFile("shot.tga").empty());

    LogCapture log;
    // A path that leads out of the working directory must write no file and leave a message in the
    // log.
    capture.TakeScreenShot("../outside.png");
    EXPECT_FALSE(std::filesystem::exists("../outside.png"));
    EXPECT_NE(std::string::npos, log.Take().find("Security Alert"));
}

TEST(ScreenCapture, ShotsOfTheWindowHoldThePointer)
{
    GLDevice gl(64, 64);
    if (!gl.device)
        GTEST_SKIP() << "no OpenGL 3.3 on this machine";
    CScreenCapture capture;
    capture.SetDevice(gl.device.Get());
    gl.DrawFrame();
    // A 3 x 2 engine cursor, hot spot (1, 0), at (10, 30): white, black, clear; half white.
    CursorPicture cursor;
    // The hot spot is the pixel that lies on the pointer position, so the picture's left column
    // lands at 10 - 1 = 9 and its top row at 30.
    cursor.x = 10;
    cursor.y = 30;
    cursor.width = 3;
    cursor.height = 2;
    cursor.hotX = 1;
    // Each pixel has four bytes, alpha last. The third has colour 9 but alpha 0, so none of its
    // colour may show.
    cursor.pixels = {255, 255, 255, 255, 0, 0, 0, 255, 9, 9, 9, 0,
                     255, 255, 255, 128, 0, 0, 0, 0,   0, 0, 0, 0};
    bool shown = true;
    std::vector<CursorPicture> pointers = {cursor};
    CursorPicture arrow;
    arrow.arrow = true;
    arrow.x = 40;
    arrow.y = 40;
    pointers.push_back(arrow);
    // 63 is the last row and column of the 64 x 64 window, so only the tip of the arrow fits.
    arrow.x = arrow.y = 63; // cut by the edges
    pointers.push_back(arrow);
    size_t next = 0;
    capture.SetCursorSource(
        [&](CursorPicture& out)
        {
            if (!shown)
                return false;
            // Hands out the next picture at each call. The checks below rely on one call per shot:
            // first the cursor, then the arrow, then the arrow in the corner.
            out = pointers[next++ % pointers.size()];
            return true;
        });
    const struct
    {
        const char* what;
        // On the red half, white with alpha 128 leaves red at 255 and lifts green and blue to 128,
        // hence 0xFF8080.
        uint32_t x, y, rgb;
    } engineCursor[] = {{"opaque white", 9, 30, 0xFFFFFF},
                        {"opaque black", 10, 30, 0x000000},
                        {"clear", 11, 30, 0xFF0000},
                        {"half white", 9, 31, 0xFF8080},
                        {"beside the cursor", 8, 30, 0xFF0000}},
      arrowCursor[] = {{"the arrow's tip", 40, 40, 0x000000},
                       {"inside the arrow", 41, 42, 0xFFFFFF},
                       {"beside the arrow", 42, 41, 0x0000FF}};
    capture.TakeScreenShot("cursor.png");
    const Image withCursor = Decode("cursor.png");
    for (const auto& c : engineCursor)
        EXPECT_EQ(c.rgb, Rgb(withCursor, c.x, c.y)) << c.what << std::hex;
    capture.TakeScreenShot("arrow.png");
    const Image withArrow = Decode("arrow.png");
    for (const auto& c : arrowCursor)
        EXPECT_EQ(c.rgb, Rgb(withArrow, c.x, c.y)) << c.what << std::hex;
    capture.TakeScreenShot("corner.png");
    EXPECT_EQ(0u, Rgb(Decode("corner.png"), 63, 63)) << "the tip in the corner";
    // The source now returns false, so pixel (9, 30), white in the first shot, shows the red frame
    // again.
    shown = false;
    capture.TakeScreenShot("hidden.png");
    EXPECT_EQ(0xFF0000u, Rgb(Decode("hidden.png"), 9, 30)) << "a hidden pointer";
}

TEST(ScreenCapture, MovieOfTenFramesAtTwentyPerSecond)
{
    GLDevice gl(640, 480);
    if (!gl.device)
        GTEST_SKIP() << "no OpenGL 3.3 on this machine";
    CScreenCapture capture;
    capture.SetDevice(gl.device.Get());
    gl.DrawFrame();
    // With no options file left from an earlier run, BeginCapture has to write the defaults.
    std::filesystem::remove(CScreenCapture::kCodecOptionsFile);
    LogCapture log;
    // Only the base name of the path is used: the movie goes to Screen Shots and its name starts
    // with demo_0.
    ASSERT_TRUE(capture.BeginCapture("some/dir/demo.avi", 20, false, true));
    EXPECT_TRUE(capture.IsLocked());
    EXPECT_NE(std::string::npos, log.Take().find("NOTICE:")) << "defaults written, no dialog";
    EXPECT_TRUE(capture.CodecOptionsFileExists());
    const std::string movie = capture.GetMovieFileName();
    EXPECT_EQ(0u, movie.find("Screen Shots/demo_0")) << movie;
    for (int i = 0; i < 10; ++i)
    {
        gl.DrawFrame();
        ASSERT_TRUE(capture.AddFrame(20));
    }
    // After ten added frames this counter reads 11, whereas ffprobe finds ten frames in the file.
    EXPECT_EQ(11, capture.GetFramesWritten());
    capture.EndCapture();
    EXPECT_FALSE(capture.IsRecording());
    EXPECT_FALSE(capture.IsLocked());
    // Once the capture has ended, further frames are refused.
    EXPECT_FALSE(capture.AddFrame(20));
    EXPECT_EQ("mjpeg,640,480,20/1,10",
              Probe(movie, "codec_name,width,height,r_frame_rate,nb_read_frames"));

    // Saved options and no forced dialog: no notice; 'DIB ' writes raw frames.
    CodecOptions raw;
    raw.handler = MakeFourCC('D', 'I', 'B', ' ');
    capture.SaveCodecOptions(CScreenCapture::kCodecOptionsFile, raw);
    ASSERT_TRUE(capture.BeginCapture("raw", 10, false, false));
    for (int i = 0; i < 3; ++i)
        capture.AddFrame(10);
    // The name is fetched while the capture is still running.
    const std::string rawMovie = capture.GetMovieFileName();
    capture.EndCapture();
    EXPECT_EQ(std::string::npos, log.Take().find("NOTICE:"));
    EXPECT_EQ("rawvideo,640,480,10/1,3",
              Probe(rawMovie, "codec_name,width,height,r_frame_rate,nb_read_frames"));

    // A damaged options file counts as missing.
    WriteFile(CScreenCapture::kCodecOptionsFile, std::string(50, '\xFF'));
    // A second log capture is opened for this run, so the notice is looked for apart from the
    // earlier messages.
    LogCapture damaged;
    ASSERT_TRUE(capture.BeginCapture("again", 20, false, false));
    capture.EndCapture();
    EXPECT_NE(std::string::npos, damaged.Take().find("NOTICE:"));
}
