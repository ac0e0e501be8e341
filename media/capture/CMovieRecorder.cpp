/*
 * Runs a movie session as a small state machine and owns the render target that the session draws
 * into. BeginCapture creates the target, hands it to CScreenCapture and starts the movie there;
 * FrameMove then asks for one frame per call while recording, and EndCapture undoes it all. In
 * each frame SetRenderTarget and RestoreRenderTarget bracket the scene, and RenderToScreen follows
 * them. The state decides whether device objects exist, so it must change before they are made.
 * Screen shots work without a session.
 */
#include "media/capture/CMovieRecorder.h"

#include "core/assets/MediaDeviceObjects.h"
#include "core/files/DiskFiles.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "core/timing/FrameTimer.h"
#include "media/capture/CScreenCapture.h"
#include "platform/image/Image.h"
#include "platform/image/ImageOps.h"
#include "platform/log/OutputLog.h"
#include "platform/render/VertexFormat.h"

#include <cstdio>
#include <cstring>

namespace VornEngine
{

CMovieRecorder& CMovieRecorder::GetInstance()
{
    static CMovieRecorder recorder;
    return recorder;
}

CMovieRecorder::CMovieRecorder(IRenderDevice* device) : m_device(device)
{
    // Registration lets a device reset reach this object's Invalidate and Restore methods; the
    // destructor takes it back so that no dangling pointer stays in the registry.
    CMediaDeviceObjects::Get().Add(this);
}

CMovieRecorder::~CMovieRecorder()
{
    CMediaDeviceObjects::Get().Remove(this);
}

IRenderDevice* CMovieRecorder::Device() const
{
    return m_device ? m_device : EngineGlobals::GetRenderDevice();
}

bool CMovieRecorder::BeginCapture(const std::string& name)
{
    if (m_state != kIdle)
        return true;
    // CScreenCapture strips a four-character extension from the name, dot included. The added
    // ".avi" is what it removes, so a name such as "v1.200" keeps its own ending.
    const std::string aviName = name.empty() ? "vornengine.avi" : name + ".avi";
    InvalidateDeviceObjects();
    // RestoreDeviceObjects creates nothing while the state is kIdle, so the state changes first
    // and is put back on failure.
    m_state = kRecording;
    RestoreDeviceObjects(Device());
    // RestoreDeviceObjects leaves m_texture null when one of its later steps fails, so this one
    // test covers the depth buffer and the surface too.
    if (!m_texture)
    {
        m_state = kIdle;
        return false;
    }
    CScreenCapture& capture = CScreenCapture::GetInstance();
    // This grabs a picture at once and takes the movie's size from the capture texture, so the
    // texture has to be attached by now. The last argument leaves the capture unlocked; under a
    // lock, SetCaptureTexture would be ignored and a device reset could not detach or replace the
    // texture.
    if (!capture.BeginCapture(aviName, m_frameRate, NeedCodecOptions(), false))
    {
        m_state = kIdle;
        InvalidateDeviceObjects();
        return false;
    }
    // The engine steps at the movie's rate while the session runs.
    SetFrameTimersFPS(float(m_frameRate));
    return true;
}

bool CMovieRecorder::EndCapture()
{
    if (m_state == kIdle)
        return true;
    m_state = kIdle;
    // The movie is closed before its source texture is released. The call also clears the
    // capture's lock, so the detach in InvalidateDeviceObjects takes effect.
    CScreenCapture::GetInstance().EndCapture();
    InvalidateDeviceObjects();
    SetDefaultFrameTimers();
    return true;
}

void CMovieRecorder::PauseCapture()
{
    if (m_state != kIdle)
        m_state = kPaused;
}

void CMovieRecorder::ResumeCapture()
{
    if (m_state != kIdle)
        m_state = kRecording;
}

void CMovieRecorder::FrameMove()
{
    // AddFrame reads the rate only when it opens the movie, which BeginCapture has already done
    // with m_frameRate.
    if (m_state == kRecording)
        CScreenCapture::GetInstance().AddFrame(20);
}

void CMovieRecorder::GetMovieScreenSize(int* width, int* height) const
{
    if (width)
        *width = m_width;
    if (height)
        *height = m_height;
}

void CMovieRecorder::SetMovieScreenSize(int width, int height)
{
    if (m_state != kIdle)
        return;
    // Rounds down to a multiple of 4, so 1023 becomes 1020. A size below 4 becomes 0, and
    // BeginCapture then fails because RestoreDeviceObjects refuses it.
    m_width = width / 4 * 4;
    m_height = height / 4 * 4;
}

bool CMovieRecorder::NeedCodecOptions() const
{
    return m_forceDialog || !CScreenCapture::GetInstance().CodecOptionsFileExists();
}

RenderResult CMovieRecorder::RestoreDeviceObjects(IRenderDevice* device)
{
    // Outside a session a device reset has nothing to recreate. During one, paused or not, the
    // target is built again at the same size.
    if (m_state == kIdle)
        return RENDER_OK;
    if (!device || m_width <= 0 || m_height <= 0)
        return RENDER_FAIL;
    if (RenderFailed(device->CreateTexture(uint32_t(m_width), uint32_t(m_height), 1,
                                           USAGE_RENDERTARGET, PixelFormat::A8R8G8B8,
                                           ResourcePool::Default, m_texture)))
        return RENDER_FAIL;
    if (RenderFailed(device->CreateDepthStencilSurface(uint32_t(m_width), uint32_t(m_height),
                                                       PixelFormat::D24S8, 0, 0, false, m_depth)))
    {
        OutputLog("error: the movie recorder could not create its depth-stencil buffer\n");
        m_texture = nullptr;
        return RENDER_FAIL;
    }
    if (RenderFailed(m_texture->GetSurfaceLevel(0, m_surface)))
    {
        InvalidateDeviceObjects();
        return RENDER_FAIL;
    }
    CScreenCapture::GetInstance().SetCaptureTexture(m_texture.Get());
    return RENDER_OK;
}

RenderResult CMovieRecorder::InvalidateDeviceObjects()
{
    // The state is left alone, so a session outlasts a device reset. CScreenCapture holds its own
    // RefPtr to the texture and has to drop it as well.
    m_surface = nullptr;
    m_texture = nullptr;
    m_depth = nullptr;
    m_savedTarget = nullptr;
    m_savedDepth = nullptr;
    CScreenCapture::GetInstance().SetCaptureTexture(nullptr);
    return RENDER_OK;
}

bool CMovieRecorder::SetRenderTarget()
{
    IRenderDevice* device = Device();
    if (m_state == kIdle || !m_surface || !device)
        return false;
    RenderDeviceWrapper& wrapper = RenderDeviceWrapper::GetInstance();
    // Pair each call with RestoreRenderTarget: a second call in a row would save the movie target
    // itself as the one to go back to.
    m_savedTarget = RefPtr<IRenderSurface>(wrapper.GetRenderTarget(0));
    device->GetDepthStencilSurface(m_savedDepth);
    wrapper.SetRenderTarget(0, m_surface.Get());
    device->SetDepthStencilSurface(m_depth.Get());
    return true;
}

bool CMovieRecorder::RestoreRenderTarget()
{
    IRenderDevice* device = Device();
    if (m_state == kIdle || !m_surface || !device)
        return false;
    RenderDeviceWrapper::GetInstance().SetRenderTarget(0, m_savedTarget.Get());
    device->SetDepthStencilSurface(m_savedDepth.Get());
    m_savedTarget = nullptr;
    m_savedDepth = nullptr;
    return true;
}

// Call this after RestoreRenderTarget, since it samples the texture that the scene was drawn into.
// The border goes to the current target and not into the texture, so the movie does not show it.
void CMovieRecorder::RenderToScreen()
{
    IRenderDevice* device = Device();
    if (m_state == kIdle || !m_texture || !device)
        return;
    const RenderViewport viewport = device->GetViewport();
    // With m_captureGUI the picture is drawn at the movie's own size, one texel to a pixel;
    // otherwise it is stretched to the viewport's size.
    const float w = m_captureGUI ? float(m_width) : float(viewport.width);
    const float h = m_captureGUI ? float(m_height) : float(viewport.height);
    struct TexturedVertex
    {
        float x, y, z, rhw;
        uint32_t color;
        float u, v;
    };
    // The corners are already in screen pixels (XYZRHW), so no transform applies. The member order
    // must match the vertex format: position, colour, texture coordinates.
    const TexturedVertex quad[4] = {{0, h, 0, 1, 0xFFFFFFFF, 0, 1},
                                    {0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                                    {w, h, 0, 1, 0xFFFFFFFF, 1, 1},
                                    {w, 0, 0, 1, 0xFFFFFFFF, 1, 0}};
    const uint32_t savedZ = device->GetRenderState(RenderState::ZEnable);
    device->SetRenderState(RenderState::ZEnable, 0);
    device->SetVertexFormat(VF_XYZRHW | VF_DIFFUSE | VF_TEX1);
    device->SetTexture(0, m_texture.Get());
    device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof(TexturedVertex));
    if (m_border)
    {
        struct ColorVertex
        {
            float x, y, z, rhw;
            uint32_t color;
        };
        const uint32_t c = m_state == kRecording ? 0xFFFF0000u : 0xFF00FFFFu;
        const float b = 7;
        // Outer and inner corners in turn, around the quad and back to the start.
        const ColorVertex frame[10] = {
            {0, 0, 0, 1, c}, {b, b, 0, 1, c},         {w, 0, 0, 1, c}, {w - b, b, 0, 1, c},
            {w, h, 0, 1, c}, {w - b, h - b, 0, 1, c}, {0, h, 0, 1, c}, {b, h - b, 0, 1, c},
            {0, 0, 0, 1, c}, {b, b, 0, 1, c}};
        device->SetTexture(0, nullptr);
        const uint32_t savedCull = device->GetRenderState(RenderState::CullMode);
        // This strip winds the opposite way to the quad above, so a cull mode that keeps the quad
        // would drop the border. Ten vertices make 8 triangles, two for each side.
        device->SetRenderState(RenderState::CullMode, CULL_NONE);
        device->SetVertexFormat(VF_XYZRHW | VF_DIFFUSE);
        device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 8, frame, sizeof(ColorVertex));
        device->SetRenderState(RenderState::CullMode, savedCull);
    }
    device->SetTexture(0, nullptr);
    device->SetRenderState(RenderState::ZEnable, savedZ);
}

std::string CMovieRecorder::DefaultShotName(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char name[96];
    std::snprintf(name, sizeof name, "Screen Shots/VornEngine_%04d-%02d-%02d_%02d-%02d-%02d.jpg",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec);
    return name;
}

bool CMovieRecorder::TakeScreenShot(const std::string& name)
{
    IRenderDevice* device = Device();
    if (!device)
        return false;
    // Reads whatever target 0 is at the moment, so between SetRenderTarget and RestoreRenderTarget
    // the shot shows the movie target.
    RefPtr<IRenderSurface> target;
    if (RenderFailed(device->GetRenderTarget(0, target)) || !target)
        return false;
    const SurfaceDesc desc = target->GetDesc();
    if (desc.format != PixelFormat::X8R8G8B8 && desc.format != PixelFormat::A8R8G8B8)
        return false;
    RefPtr<IRenderSurface> copy;
    // A render target in video memory is not lockable in general, so its pixels go through a
    // system-memory copy of the same size and format.
    if (RenderFailed(device->CreateOffscreenPlainSurface(desc.width, desc.height, desc.format,
                                                         ResourcePool::SystemMem, copy)) ||
        RenderFailed(device->GetRenderTargetData(target.Get(), copy.Get())))
        return false;
    LockedRect locked;
    if (RenderFailed(copy->LockRect(locked, nullptr, LOCK_READONLY)))
        return false;
    Image image;
    image.Allocate(PixelFormat::X8R8G8B8, desc.width, desc.height, 1, 1);
    for (uint32_t y = 0; y < desc.height; ++y)
    {
        uint8_t* row = image.Level(0, 0).data() + size_t(y) * desc.width * 4;
        // Rows are copied one by one because the locked pitch may be larger than width * 4.
        std::memcpy(row, static_cast<const uint8_t*>(locked.bits) + size_t(y) * locked.pitch,
                    size_t(desc.width) * 4);
        for (uint32_t x = 0; x < desc.width; ++x)
            row[x * 4 + 3] = 255;
    }
    copy->UnlockRect();
    return CScreenCapture::SaveImageFile(image,
                                         name.empty() ? DefaultShotName(std::time(nullptr)) : name);
}

bool CMovieRecorder::TakeScreenShot(const std::string& name, int width, int height)
{
    if (!TakeScreenShot(name))
        return false;
    // A zero in either dimension keeps the shot at full size. A negative one makes ResizeImage
    // fail after the full-size file has been written.
    if (width != 0 && height != 0)
        return ResizeImage(name, width, height);
    return true;
}

bool CMovieRecorder::ResizeImage(const std::string& file, int width, int height)
{
    char* bytes = nullptr;
    size_t size = 0;
    Image source, resized;
    const bool ok = width > 0 && height > 0 && DiskFiles::ReadWhole(file, bytes, size) &&
                    DecodeImage(reinterpret_cast<const uint8_t*>(bytes), size, source, nullptr) &&
                    source.format == PixelFormat::A8R8G8B8 &&
                    ResizeArgb(source, uint32_t(width), uint32_t(height), resized);
    // Runs whether the chain succeeded or stopped early; bytes is still null if the size check
    // failed, and delete[] accepts that.
    delete[] bytes;
    if (!ok)
    {
        OutputLog(
            "warning:unable to create texture when doing ResizeImage %s to dimension %d, %d\n",
            file.c_str(), width, height);
        return false;
    }
    return CScreenCapture::SaveImageFile(resized, file);
}

std::string CMovieRecorder::GetMovieFileName() const
{
    return CScreenCapture::GetInstance().GetMovieFileName();
}

} // namespace VornEngine
