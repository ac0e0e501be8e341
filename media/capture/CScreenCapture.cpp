/*
 * Grabs pictures from a chosen texture, or from the back buffer when none is set, and saves them
 * as image files or feeds them to a movie writer. Grab yields bottom-up rows of 3-byte pixels for
 * both uses. A movie runs from BeginCapture through AddFrame calls to EndCapture, with the writer
 * opened by the first AddFrame. An error only stops the recording; the writer stays open until
 * EndCapture. While m_locked is set, the texture and the encode method cannot be changed.
 */
#include "media/capture/CScreenCapture.h"

#include "media/capture/CursorPicture.h"
#include "platform/window/Window.h"

#include "core/files/DiskFiles.h"
#include "core/globals/EngineGlobals.h"
#include "platform/image/Image.h"
#include "platform/log/OutputLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace VornEngine
{

const char* const CScreenCapture::kDirectory = "Screen Shots";
const char* const CScreenCapture::kCodecOptionsFile = "Screen Shots/codec_options.bin";

namespace
{
bool FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// The part after the last back slash (else forward slash), without a four-character
// extension.
std::string BaseOf(const std::string& name)
{
    size_t slash = name.rfind('\\');
    if (slash == std::string::npos)
        slash = name.rfind('/');
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    // The four characters include the dot: "demo.avi" becomes "demo", while "clip.jpeg" stays
    // whole.
    if (base.size() >= 4 && base[base.size() - 4] == '.')
        base.resize(base.size() - 4);
    return base;
}

ImageFileType ShotFileType(const std::string& fileName)
{
    // The match is case-sensitive, and a missing or different extension selects PNG.
    const size_t dot = fileName.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : fileName.substr(dot + 1);
    if (ext == "dds")
        return ImageFileType::Dds;
    if (ext == "jpg")
        return ImageFileType::Jpeg;
    if (ext == "bmp")
        return ImageFileType::Bmp;
    if (ext == "tga")
        return ImageFileType::Tga;
    return ImageFileType::Png;
}
} // namespace

CScreenCapture& CScreenCapture::GetInstance()
{
    static CScreenCapture capture;
    return capture;
}

CScreenCapture::CScreenCapture()
    : m_now([] { return std::time(nullptr); }),
      m_cursorSource(
          [](CursorPicture& cursor)
          {
              // The window and mouse are looked up at each grab, so the capture may be created
              // before the main window exists.
              CWindow* window = EngineGlobals::GetMainWindow();
              IMouseDevice* mouse = window ? window->GetMouse() : nullptr;
              return mouse && mouse->GetShownCursor(cursor);
          })
{
    mkdir(kDirectory, 0755);
}

CScreenCapture::~CScreenCapture()
{
    // After an error m_recording is false while the writer is still open, so both are tested.
    if (m_recording || m_writer)
        EndCapture();
}

IRenderDevice* CScreenCapture::Device() const
{
    return m_device ? m_device : EngineGlobals::GetRenderDevice();
}

int CScreenCapture::GetCaptureWidth() const
{
    if (m_texture)
    {
        SurfaceDesc desc;
        m_texture->GetLevelDesc(0, desc);
        return int(desc.width);
    }
    IRenderDevice* device = Device();
    // Clearing the low two bits rounds down to a multiple of 4: 1366 becomes 1364. A texture's
    // size is used unrounded, and without a device the result is 0, which Grab and BeginCapture
    // refuse.
    return device ? int(device->GetPresentParameters().backBufferWidth) & ~3 : 0;
}

int CScreenCapture::GetCaptureHeight() const
{
    if (m_texture)
    {
        SurfaceDesc desc;
        m_texture->GetLevelDesc(0, desc);
        return int(desc.height);
    }
    IRenderDevice* device = Device();
    return device ? int(device->GetPresentParameters().backBufferHeight) & ~3 : 0;
}

std::string CScreenCapture::MakeUniqueFileName(const std::string& baseName, bool movie)
{
    // Only the base name is kept, so the file lands in kDirectory whatever folder the caller gave.
    // "demo" for a movie at 15:04:09 gives "Screen Shots/demo_001_30409.avi".
    const std::string base = BaseOf(baseName);
    for (int counter = 1;; ++counter)
    {
        const std::time_t now = m_now();
        std::tm local{};
        localtime_r(&now, &local);
        const int hour = local.tm_hour > 12 ? local.tm_hour - 12 : local.tm_hour;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%d%02d%02d", hour, local.tm_min, local.tm_sec);
        char name[1200];
        std::snprintf(name, sizeof name, "%s/%s_%03d_%s.%s", kDirectory, base.c_str(), counter,
                      stamp, movie ? "avi" : "jpg");
        // The counter limit ends the search, so at 100000 the name is returned even if it is
        // taken.
        if (!FileExists(name) || counter >= 100000)
            return name;
    }
}

// Expects out.bgr to hold width * height * 3 zero bytes. What the surface does not cover stays
// black, and so does the whole picture for a format other than the two 32-bit ones, which still
// counts as success.
bool CScreenCapture::GrabSurface(IRenderSurface* surface, int width, int height, Picture& out)
{
    IRenderDevice* device = Device();
    const SurfaceDesc desc = surface->GetDesc();
    if (desc.format != PixelFormat::X8R8G8B8 && desc.format != PixelFormat::A8R8G8B8)
        return true; // black
    RefPtr<IRenderSurface> copy;
    if (RenderFailed(device->CreateOffscreenPlainSurface(desc.width, desc.height, desc.format,
                                                         ResourcePool::SystemMem, copy)) ||
        RenderFailed(device->GetRenderTargetData(surface, copy.Get())))
        return false;
    LockedRect locked;
    if (RenderFailed(copy->LockRect(locked, nullptr, LOCK_READONLY)))
        return false;
    const int rows = std::min(height, int(desc.height));
    const int columns = std::min(width, int(desc.width));
    for (int y = 0; y < rows; ++y)
    {
        const uint8_t* source = static_cast<const uint8_t*>(locked.bits) + size_t(y) * locked.pitch;
        // Rows are stored bottom-up: with a height of 480, source row 0 goes to row 479.
        uint8_t* target = out.bgr.data() + size_t(height - 1 - y) * width * 3;
        for (int x = 0; x < columns; ++x)
        {
            // Both accepted formats lie in memory as blue, green, red and a fourth byte, so the
            // first three bytes are copied in order and the fourth is dropped.
            target[x * 3] = source[x * 4];
            target[x * 3 + 1] = source[x * 4 + 1];
            target[x * 3 + 2] = source[x * 4 + 2];
        }
    }
    copy->UnlockRect();
    return true;
}

bool CScreenCapture::Grab(int width, int height, Picture& out)
{
    IRenderDevice* device = Device();
    if (!device || width <= 0 || height <= 0)
        return false;
    out.width = width;
    out.height = height;
    out.bgr.assign(size_t(width) * height * 3, 0);
    RefPtr<IRenderSurface> surface;
    if (m_texture)
    {
        if (RenderFailed(m_texture->GetSurfaceLevel(0, surface)))
            return false;
    }
    else if (RenderFailed(device->GetBackBuffer(surface)))
        return false;
    if (!GrabSurface(surface.Get(), width, height, out))
        return false;
    // The window as the desktop shows it holds the pointer; a render target does not.
    CursorPicture cursor;
    if (!m_texture && m_cursorSource(cursor))
        DrawCursorPicture(cursor, width, height, out.bgr);
    return true;
}

void CScreenCapture::TakeScreenShot(const std::string& name)
{
    const std::string fileName =
        name.empty() ? MakeUniqueFileName("vornengine", false) : name.substr(0, 1023);
    Picture picture;
    if (!Grab(GetCaptureWidth(), GetCaptureHeight(), picture))
    {
        OutputLog("failed creating snap shot texture\n");
        return;
    }
    Image image;
    image.Allocate(PixelFormat::X8R8G8B8, uint32_t(picture.width), uint32_t(picture.height), 1, 1);
    std::vector<uint8_t>& pixels = image.Level(0, 0);
    for (int y = 0; y < picture.height; ++y)
    {
        // Grab's rows are bottom-up and the image's are top-down, so the rows are flipped back
        // here.
        const uint8_t* source =
            picture.bgr.data() + size_t(picture.height - 1 - y) * picture.width * 3;
        uint8_t* target = pixels.data() + size_t(y) * picture.width * 4;
        for (int x = 0; x < picture.width; ++x)
        {
            target[x * 4] = source[x * 3];
            target[x * 4 + 1] = source[x * 3 + 1];
            target[x * 4 + 2] = source[x * 3 + 2];
            target[x * 4 + 3] = 255;
        }
    }
    if (!SaveImageFile(image, fileName))
    {
        OutputLog("error: cannot write the screen shot %s\n", fileName.c_str());
        return;
    }
    // Reached only after a successful write, so a failed shot keeps the previous name.
    m_lastShot = fileName;
}

bool CScreenCapture::SaveImageFile(const Image& image, const std::string& fileName)
{
    std::vector<uint8_t> file;
    // The order matters: a picture that cannot be encoded or a path that is refused leaves no
    // directory or file behind.
    return EncodeImage(image, ShotFileType(fileName), file) &&
           DiskFiles::IsWritePathAllowed(fileName, "write an image") &&
           DiskFiles::MakeParentDirectories(fileName) &&
           DiskFiles::WriteWhole(fileName, reinterpret_cast<const char*>(file.data()), file.size());
}

void CScreenCapture::TakeScreenShotNow(const std::string& name)
{
    // The lock makes SetCaptureTexture do nothing during the shot. The earlier value is put back
    // so that a lock held by a running movie outlasts it.
    const bool locked = m_locked;
    m_locked = true;
    TakeScreenShot(name);
    m_locked = locked;
}

void CScreenCapture::SetCaptureTexture(IRenderTexture* texture)
{
    // Applies to null as well: under a lock, the texture can be neither replaced nor detached.
    if (m_locked)
        return;
    m_texture = RefPtr<IRenderTexture>(texture);
}

void CScreenCapture::SetEncodeMethod(int method)
{
    if (!m_locked)
        m_encodeMethod = method;
}

bool CScreenCapture::CodecOptionsFileExists() const
{
    return FileExists(kCodecOptionsFile);
}

void CScreenCapture::SaveCodecOptions(const std::string& fileName, const CodecOptions& options)
{
    const std::vector<uint8_t> bytes = SerializeCodecOptions(options);
    DiskFiles::MakeParentDirectories(fileName);
    DiskFiles::WriteWhole(fileName, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

CodecOptions CScreenCapture::NeedCodecOptions()
{
    CodecOptions options;
    char* buffer = nullptr;
    size_t size = 0;
    bool have = false;
    // With m_forceOptions the saved file is not even read, so the defaults below replace it.
    if (!m_forceOptions && DiskFiles::ReadWhole(kCodecOptionsFile, buffer, size))
        have = ParseCodecOptions(reinterpret_cast<const uint8_t*>(buffer), size, options);
    delete[] buffer;
    if (!have)
    {
        // A failed parse may have filled in some fields, so the defaults start from a fresh
        // object. Once they are saved, CodecOptionsFileExists is true and CMovieRecorder stops
        // asking for options unless its dialog flag is set.
        options = CodecOptions();
        OutputLog("NOTICE: no codec options dialog here; the default options (MJPG) are written "
                  "to %s\n",
                  kCodecOptionsFile);
        SaveCodecOptions(kCodecOptionsFile, options);
    }
    return options;
}

bool CScreenCapture::StopRecording()
{
    // The constant false lets callers stop and report failure in one return statement. The writer
    // is left for EndCapture to close.
    m_recording = false;
    return false;
}

bool CScreenCapture::BeginCapture(const std::string& name, int frameRate, bool forceOptions,
                                  bool lock)
{
    // An earlier movie must end before the new settings are stored, because EndCapture clears
    // m_locked.
    if (m_recording || m_writer)
        EndCapture();
    const std::string fileName = MakeUniqueFileName(name, true);
    m_locked = lock;
    m_forceOptions = forceOptions;
    // The size is fixed for the whole movie. If the source changes size later, GrabSurface crops
    // it or leaves the rest black.
    m_width = GetCaptureWidth();
    m_height = GetCaptureHeight();
    if (m_width <= 0 || m_height <= 0 || !DiskFiles::IsWritePathAllowed(fileName, "write a movie"))
        return StopRecording();
    m_movieFileName = fileName;
    m_recording = true;
    // m_recording has to be set by now, or AddFrame would return at once. This call also opens the
    // file, so its result tells whether the movie could start.
    return AddFrame(frameRate);
}

bool CScreenCapture::OpenMovie(int frameRate)
{
    const CodecOptions options = NeedCodecOptions();
    bool known = true;
    const MovieCodec codec = CodecForHandler(options.handler, known);
    if (!known)
        OutputLog("warning: the movie codec %.4s is not available; the movie is written as MJPEG\n",
                  reinterpret_cast<const char*>(&options.handler));
    std::string diskPath;
    if (!DiskFiles::ConfineWritePath(m_movieFileName, "write a movie", diskPath) ||
        !DiskFiles::MakeParentDirectories(m_movieFileName))
        return false;
    std::string error;
    // Maps 0 to 10000 onto 0 to 100, with larger values held at the top: 7550 gives 75 and 12000
    // gives 100.
    const int quality = int(std::min<uint32_t>(options.quality, 10000) / 100);
    m_writer = OpenMovieWriter(diskPath, m_width, m_height, frameRate > 0 ? frameRate : 20, codec,
                               quality, error);
    if (!m_writer)
    {
        OutputLog("error: cannot write the movie %s: %s\n", m_movieFileName.c_str(), error.c_str());
        return false;
    }
    return true;
}

bool CScreenCapture::AddFrame(int frameRate)
{
    if (!m_recording)
        return false;
    Picture picture;
    if (!Grab(m_width, m_height, picture))
        return StopRecording();
    // The first call uses its grab to check that the source can be read and then opens the movie.
    // Pictures go to WriteFrame from the second call on, and frameRate matters only here.
    if (m_framesWritten == 0)
    {
        if (!OpenMovie(frameRate))
            return StopRecording();
        m_framesWritten = 1;
        return true;
    }
    if (!m_writer->WriteFrame(picture.bgr.data(), picture.width * 3, true))
        return StopRecording();
    ++m_framesWritten;
    return true;
}

void CScreenCapture::EndCapture()
{
    if (m_writer)
        m_writer->Close();
    m_writer.reset();
    // AddFrame opens a new movie only when this count is 0, so it must be reset together with the
    // writer.
    m_framesWritten = 0;
    m_recording = false;
    m_locked = false;
}

} // namespace VornEngine
