/*
 * Plays one movie in a host window and carries its painted frames to a texture in two steps.
 * RenderFrame marks the player dirty and asks the window to repaint; the paint notification then
 * copies one frame into m_pixels and clears the mark. GetTexture later uploads that buffer, once
 * per frame, creating the texture if needed. A player that is not asked for its texture within its
 * time-out becomes free, but keeps its window and file name for a later load.
 */
#include "media/flash/CFlashPlayer.h"

#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "media/flash/SWFHeader.h"
#include "media/video/FrameTexture.h"
#include "platform/log/OutputLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VornEngine
{
namespace
{
// A stage larger than this is refused without a device to ask.
constexpr int kFlashMaxSide = 16384;

uint32_t ColorByte(float value)
{
    // Clamping first keeps each channel within its byte when the colour is packed: 0.816 gives
    // 208, and 1.5 gives 255.
    return uint32_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
} // namespace

CFlashPlayer::CFlashPlayer(FlashPlayerContext& context) : m_context(context) {}

CFlashPlayer::~CFlashPlayer()
{
    // The window is a member and is destroyed after this body, so it must let go of the listener
    // before the player is gone.
    if (m_window)
        m_window->SetPaintListener(nullptr);
}

IRenderDevice* CFlashPlayer::Device() const
{
    return m_context.device ? m_context.device : EngineGlobals::GetRenderDevice();
}

void CFlashPlayer::SetBackgroundColor(float red, float green, float blue, float alpha)
{
    m_background[0] = red;
    m_background[1] = green;
    m_background[2] = blue;
    m_background[3] = alpha;
}

uint32_t CFlashPlayer::GetBackgroundColor() const
{
    // Alpha takes the top byte, then red, green and blue. The default background 1, 1, 0.816 with
    // alpha 0 packs to 0x00FFFFD0.
    return ColorByte(m_background[3]) << 24 | ColorByte(m_background[0]) << 16 |
           ColorByte(m_background[1]) << 8 | ColorByte(m_background[2]);
}

void CFlashPlayer::LoadMovie(const std::string& fileName)
{
    if (!m_free)
        return;
    const bool newName = fileName != m_fileName;
    m_fileName = fileName;
    // Taken before anything can fail: a missing file or control still occupies the player until it
    // is unloaded or times out, so repeated requests in between do not retry the load and log
    // again.
    m_free = false;
    CVornFile file(fileName.c_str());
    if (file.isEof())
    {
        OutputLog("warning: flash file %s is not found\r\n", fileName.c_str());
        return;
    }
    // The header is read only for a new name; replaying the same file keeps the size already
    // known.
    if (newName)
    {
        SWFHeader header;
        header.Read(file);
        const int width = header.GetWidth(), height = header.GetHeight();
        IRenderDevice* device = Device();
        const int maxWidth = device ? int(device->GetCaps().maxTextureWidth) : kFlashMaxSide;
        const int maxHeight = device ? int(device->GetCaps().maxTextureHeight) : kFlashMaxSide;
        // A refused size leaves the earlier width and height in place, and loading continues with
        // them.
        if (width <= 0 || height <= 0 || width > maxWidth || height > maxHeight)
            OutputLog("warning: flash file %s has a stage of %d x %d pixels, which is refused\r\n",
                      fileName.c_str(), width, height);
        else if (width != m_width || height != m_height)
        {
            m_width = width;
            m_height = height;
            // The old texture has the wrong size. Clearing the flag as well lets GetTexture build
            // a new one in this same frame instead of returning the null pointer.
            m_texture = nullptr;
            m_updatedThisFrame = false;
        }
    }
    IFlashHost* host = m_context.host;
    // The flag is shared by all players of the context, so the control is loaded once. It is set
    // only when there is a host, which is why host can be used unchecked further down.
    if (!m_context.controlLoaded)
    {
        // A control older than 9.0 would be loaded from "Texture/Flash.ocx", native code that
        // content brings: no host here does that, so such a control counts as missing.
        m_context.controlLoaded = host && host->GetInstalledVersion() >= kFlashControlVersion9 &&
                                  host->LoadInstalledControl();
        if (!m_context.controlLoaded)
        {
            OutputLog("Failed loading flash player control. \r\n");
            return;
        }
    }
    // An existing window is reused and only resized. The layered choice is passed to the host only
    // when the window is created, so it must be set before the first load.
    if (m_window)
        m_window->Move(0, 0, m_width, m_height, false);
    else
        m_window = host->CreateFlashWindow(0, 0, m_width, m_height, m_layered);
    if (!m_window)
        return;
    std::vector<uint8_t> bytes(file.getBuffer(), file.getBuffer() + file.getSize());
    m_window->PutMovie(bytes);
    m_window->Play();
    m_window->SetPaintListener(this);
    m_window->SetBackgroundColor(GetBackgroundColor());
}

void CFlashPlayer::UnloadMovie()
{
    m_free = true;
    if (m_window)
        m_window->Stop();
}

void CFlashPlayer::CopyFrame(const FlashBitmap& frame)
{
    // The buffer follows the window's client size, not the frame's. The caller must have checked
    // that there is a window.
    int width = 0, height = 0;
    m_window->GetClientSize(width, height);
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width != m_bufferWidth || height != m_bufferHeight)
    {
        m_bufferWidth = width;
        m_bufferHeight = height;
        // Runs only on a size change; otherwise pixels that a smaller frame does not cover keep
        // their previous content.
        m_pixels.assign(size_t(width) * height, 0);
    }
    // A frame smaller than the client area (or with fewer pixels than it says) fills what it
    // covers.
    const int rows = std::min(m_bufferHeight, frame.height);
    // Rows are copied one by one because the two widths may differ: a 100 x 64 frame in a 128 x
    // 128 buffer fills 64 rows of 100 pixels, reading with a stride of 100 and writing with 128.
    const int columns = std::min(m_bufferWidth, frame.width);
    if (columns <= 0 || frame.pixels.size() < size_t(frame.width) * std::max(rows, 0))
        return;
    for (int y = 0; y < rows; ++y)
        std::memcpy(&m_pixels[size_t(y) * m_bufferWidth], &frame.pixels[size_t(y) * frame.width],
                    size_t(columns) * 4);
}

void CFlashPlayer::OnFlashPaint(int notification, const FlashBitmap* frame)
{
    // A clean player ignores further paints, so at most one frame is copied for each RenderFrame.
    if (m_free || !m_dirty || !m_window)
        return;
    if (notification == kFlashNotifyPainted)
    {
        if (m_layered)
        {
            FlashBitmap bitmap;
            // If no bitmap is available the player stays dirty and the next notification tries
            // again. A window that is not layered is told to paint instead, and stays dirty until
            // its pixels arrive in a notification of their own.
            if (m_window->GetFrameBitmap(bitmap))
            {
                CopyFrame(bitmap);
                m_dirty = false;
            }
        }
        else
            m_window->Paint();
    }
    else if (notification == kFlashNotifyFramePixels && frame)
    {
        CopyFrame(*frame);
        m_dirty = false;
    }
}

IRenderTexture* CFlashPlayer::GetTexture()
{
    // Every request counts as a use, even one that returns no texture; this is what holds off the
    // time-out in RenderFrame.
    if (m_context.clock)
        m_lastUse = m_context.clock();
    if (m_updatedThisFrame)
        return m_texture.Get();
    // Set before the attempt, so a failed one is not repeated by later calls in the same frame.
    m_updatedThisFrame = true;
    if (m_pixels.empty() || m_free)
        return nullptr;
    if (!m_texture && RenderFailed(CreateTexture()))
        return nullptr;
    UpdateTexture(m_texture.Get());
    return m_texture.Get();
}

RenderResult CFlashPlayer::CreateTexture()
{
    m_texture = nullptr;
    const RenderResult result = CreateFrameTexture(Device(), uint32_t(m_bufferWidth),
                                                   uint32_t(m_bufferHeight), m_dynamic, m_texture);
    // The frame texture helper's own result code is turned into a plain failure for callers here.
    return result == kVideoTypeNotAccepted ? RENDER_FAIL : result;
}

RenderResult CFlashPlayer::UpdateTexture(IRenderTexture* texture)
{
    if (!texture || m_pixels.empty())
        return RENDER_FAIL;
    SurfaceDesc desc;
    // Rows are copied as raw 32-bit pixels, so no other format can be filled.
    if (RenderFailed(texture->GetLevelDesc(0, desc)) || desc.format != PixelFormat::X8R8G8B8)
        return RENDER_FAIL;
    // The narrowest of buffer, movie and texture bounds each copy. With 4 picture rows and a
    // texture of 2, texture row 0 gets buffer row 3 and row 1 gets buffer row 2.
    const int width = std::min({m_bufferWidth, m_width, int(desc.width)});
    const int rows = std::min(m_bufferHeight, m_height);
    // The texture may be older and smaller than the buffer: it gets the picture's top rows.
    const int textureRows = std::min(rows, int(desc.height));
    LockedRect locked;
    if (RenderFailed(
            texture->LockRect(0, locked, nullptr, m_dynamic ? uint32_t(LOCK_DISCARD) : 0u)))
        return RENDER_FAIL;
    // The buffer is bottom-up: its last row of the copied ones is the texture's first.
    for (int y = 0; y < textureRows && width > 0; ++y)
        std::memcpy(static_cast<uint8_t*>(locked.bits) + size_t(y) * locked.pitch,
                    &m_pixels[size_t(rows - 1 - y) * m_bufferWidth], size_t(width) * 4);
    return RenderFailed(texture->UnlockRect(0)) ? RENDER_FAIL : RENDER_OK;
}

bool CFlashPlayer::GetTextureInfo(int& width, int& height) const
{
    if (m_width > 0)
        width = m_width;
    if (m_height > 0)
        height = m_height;
    return true;
}

intptr_t CFlashPlayer::SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return m_window ? m_window->SendMessage(message, wParam, lParam) : RENDER_FAIL;
}

void CFlashPlayer::SetFocus()
{
    if (m_window)
        m_window->SetFocus();
}

void CFlashPlayer::InvalidateDeviceObjects()
{
    // The pixel buffer survives, so the next GetTexture can rebuild the texture without waiting
    // for a new paint.
    m_texture = nullptr;
    m_updatedThisFrame = false;
}

void CFlashPlayer::RenderFrame(double now)
{
    if (m_free)
        return;
    // Must come before the repaint below, or the paint it causes would be ignored.
    m_dirty = true;
    m_updatedThisFrame = false;
    // With the last use at 5 and a time-out of 10, the player is freed from 15 on.
    if (m_lastUse + m_timeOut <= now)
    {
        UnloadMovie();
        return;
    }
    if (m_window)
        m_window->Move(0, 0, m_width, m_height, true);
}

} // namespace VornEngine
