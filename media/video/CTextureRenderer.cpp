#include "media/video/CTextureRenderer.h"

#include "media/video/FrameTexture.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{

void CTextureRenderer::OnVideoFormat(const VideoFormat& format)
{
    std::lock_guard<std::mutex> lock(m_section);
    m_format = format;
    m_frame.assign(size_t(format.stride) * format.height, 0);
    m_formatSet = true;
}

RenderResult CTextureRenderer::DoRenderSample(const uint8_t* bytes, size_t size)
{
    std::lock_guard<std::mutex> lock(m_section);
    if (!bytes)
        return static_cast<RenderResult>(0x80004003u); // E_POINTER
    std::memcpy(m_frame.data(), bytes, std::min(size, m_frame.size()));
    m_newFrame = true;
    return RENDER_OK;
}

int CTextureRenderer::GetVideoWidth() const
{
    std::lock_guard<std::mutex> lock(m_section);
    return m_formatSet ? m_format.width : 0;
}

int CTextureRenderer::GetVideoHeight() const
{
    std::lock_guard<std::mutex> lock(m_section);
    return m_formatSet ? m_format.height : 0;
}

namespace
{
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "ConvertRow reads little-endian words");

// Blue, green, red bytes to 0xFFRRGGBB: four pixels (three little-endian words) per step, the
// rest one by one.
void ConvertRow(const uint8_t* source, uint32_t* target, int width)
{
    int x = 0;
    for (; x + 4 <= width; x += 4, source += 12)
    {
        uint32_t w[3];
        std::memcpy(w, source, 12);
        target[x] = 0xFF000000u | (w[0] & 0xFFFFFFu);
        target[x + 1] = 0xFF000000u | w[0] >> 24 | (w[1] & 0xFFFFu) << 8;
        target[x + 2] = 0xFF000000u | w[1] >> 16 | (w[2] & 0xFFu) << 16;
        target[x + 3] = 0xFF000000u | w[2] >> 8;
    }
    for (; x < width; ++x, source += 3)
        target[x] = 0xFF000000u | uint32_t(source[2]) << 16 | uint32_t(source[1]) << 8 | source[0];
}

} // namespace

RenderResult CTextureRenderer::CreateTexture(IRenderDevice* device, RefPtr<IRenderTexture>& texture)
{
    if (texture)
        return RENDER_OK;
    if (!device)
        return RENDER_FAIL;
    uint32_t width = 0, height = 0;
    {
        std::lock_guard<std::mutex> lock(m_section);
        if (!m_formatSet)
            return static_cast<RenderResult>(0x8000FFFFu); // E_UNEXPECTED
        width = uint32_t(m_format.width);
        height = uint32_t(m_format.height);
        m_newFrame = true;
    }
    return CreateFrameTexture(device, width, height, m_dynamic, texture);
}

void CTextureRenderer::MarkFrameWaiting()
{
    std::lock_guard<std::mutex> lock(m_section);
    m_newFrame = true;
}

RenderResult CTextureRenderer::UpdateTexture(IRenderTexture* texture)
{
    if (!texture)
        return RENDER_FAIL;
    std::lock_guard<std::mutex> lock(m_section);
    if (!m_newFrame || !m_formatSet)
        return RENDER_OK;
    m_newFrame = false;
    SurfaceDesc desc;
    if (RenderFailed(texture->GetLevelDesc(0, desc)) || desc.format != PixelFormat::X8R8G8B8)
        return RENDER_FAIL;
    LockedRect locked;
    if (RenderFailed(
            texture->LockRect(0, locked, nullptr, m_dynamic ? uint32_t(LOCK_DISCARD) : 0u)))
        return RENDER_FAIL;
    const int width = std::min<int>(m_format.width, int(desc.width));
    const int height = std::min<int>(m_format.height, int(desc.height));
    for (int y = 0; y < height; ++y)
    {
        const int sourceRow = m_format.bottomUp ? m_format.height - 1 - y : y;
        const uint8_t* source = m_frame.data() + size_t(sourceRow) * m_format.stride;
        uint32_t* target = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) +
                                                       size_t(y) * locked.pitch);
        ConvertRow(source, target, width);
    }
    texture->UnlockRect(0);
    return RENDER_OK;
}

} // namespace VornEngine
