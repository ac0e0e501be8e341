#pragma once

// Screen shots and AVI movies of the render window (its back buffer, read back) or of a
// render-target texture. Every file goes to "Screen Shots/" of the working folder. Movies are
// written through platform/video with the codec of the options file; there is no options
// dialog, so where one would be shown the defaults are written to the file. Main thread only.

#include "media/capture/CodecOptions.h"
#include "platform/image/Image.h"
#include "platform/render/IRenderDevice.h"
#include "platform/window/InputDevices.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class CScreenCapture
{
public:
    static CScreenCapture& GetInstance();
    CScreenCapture();
    ~CScreenCapture();
    CScreenCapture(const CScreenCapture&) = delete;
    CScreenCapture& operator=(const CScreenCapture&) = delete;

    // Opens a new movie named after name and adds the first frame (which sets the format).
    bool BeginCapture(const std::string& name, int frameRate, bool forceOptions, bool lock);
    bool AddFrame(int frameRate);
    void EndCapture();
    void TakeScreenShot(const std::string& name);
    void TakeScreenShotNow(const std::string& name);
    void SetCaptureTexture(IRenderTexture* texture);
    void SetEncodeMethod(int method);
    int GetEncodeMethod() const { return m_encodeMethod; }
    bool CodecOptionsFileExists() const;
    std::string GetMovieFileName() const { return m_movieFileName; }
    void SaveCodecOptions(const std::string& fileName, const CodecOptions& options);

    bool IsRecording() const { return m_recording; }
    bool IsLocked() const { return m_locked; }
    int GetFramesWritten() const { return m_framesWritten; }
    // The back buffer's size rounded down to multiples of 4, or the capture texture's size.
    int GetCaptureWidth() const;
    int GetCaptureHeight() const;
    // "Screen Shots/<base>_<counter>_<stamp>.avi" or ".jpg" of a file that does not exist yet.
    std::string MakeUniqueFileName(const std::string& baseName, bool movie);
    // The file of the last screen shot written (empty when none was).
    const std::string& GetLastShotFileName() const { return m_lastShot; }

    // Tests: the device grabbed from (null: the engine's) and the clock of the time stamps.
    void SetDevice(IRenderDevice* device) { m_device = device; }
    void SetTimeSource(std::function<std::time_t()> now) { m_now = std::move(now); }
    // Where grabs of the window find the pointer (null: the main window's mouse).
    using CursorSource = std::function<bool(CursorPicture&)>;
    void SetCursorSource(CursorSource source) { m_cursorSource = std::move(source); }

    // Saves the image in the format of the extension as written ("dds", "jpg", "bmp", "tga",
    // anything else PNG), making the file's folders; the path must pass the write check.
    static bool SaveImageFile(const Image& image, const std::string& fileName);

    static const char* const kDirectory;
    static const char* const kCodecOptionsFile;

private:
    // Bottom-up rows of blue, green, red, width x 3 bytes each (widths are multiples of 4).
    struct Picture
    {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> bgr;
    };
    IRenderDevice* Device() const;
    bool Grab(int width, int height, Picture& out);
    bool GrabSurface(IRenderSurface* surface, int width, int height, Picture& out);
    bool OpenMovie(int frameRate);
    // The options of the options file, or the defaults written to it.
    CodecOptions NeedCodecOptions();
    bool StopRecording();

    IRenderDevice* m_device = nullptr;
    std::function<std::time_t()> m_now;
    CursorSource m_cursorSource;
    bool m_recording = false;
    bool m_locked = false;
    bool m_forceOptions = false;
    int m_framesWritten = 0;
    int m_width = 0;
    int m_height = 0;
    int m_encodeMethod = 0;
    std::string m_movieFileName;
    std::string m_lastShot;
    RefPtr<IRenderTexture> m_texture;
    std::unique_ptr<IMovieWriter> m_writer;
};

} // namespace VornEngine
