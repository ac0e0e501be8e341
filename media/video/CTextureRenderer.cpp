/*
 * Hands frames from the stream's thread to the render side through one buffer: a sample is copied
 * in and raises m_newFrame, and the next texture update converts it row by row and lowers the
 * flag. The mutex guards the format, the buffer and the flag, since both threads touch them. The
 * format has to arrive first: until then the size reads as 0, no texture can be made and updates
 * copy nothing.
 */
#include "media/video/CTextureRenderer.h"

#include "media/video/FrameTexture.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace VornEngine
{

void CTextureRenderer::OnVideoFormat(const VideoFormat& format)
{
    std::lock_guard<std::mutex> lock(m_section);
    m_format = format;
    // Zeroed, so an update before the first sample copies black instead of stale pixels; the size
    // also bounds later samples.
    m_frame.assign(size_t(format.stride) * format.height, 0);
    m_formatSet = true;
}

RenderResult CTextureRenderer::DoRenderSample(const uint8_t* bytes, size_t size)
{
    std::lock_guard<std::mutex> lock(m_section);
    if (!bytes)
        return static_cast<RenderResult>(0x80004003u); // E_POINTER
    // A short sample overwrites only the front of the buffer and the rest keeps the earlier frame;
    // a long one is cut.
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
void ConvertRowPlain(const uint8_t* source, uint32_t* target, int width)
{
    int x = 0;
    for (; x + 4 <= width; x += 4, source += 12)
    {
        uint32_t w[3];
        std::memcpy(w, source, 12);
        // Bytes 10 20 30 (hex) end up as FF302010. The next pixels straddle words: pixel 1 takes
        // its blue from w[0] and its green and red from w[1].
        target[x] = 0xFF000000u | (w[0] & 0xFFFFFFu);
        target[x + 1] = 0xFF000000u | w[0] >> 24 | (w[1] & 0xFFFFu) << 8;
        target[x + 2] = 0xFF000000u | w[1] >> 16 | (w[2] & 0xFFu) << 16;
        target[x + 3] = 0xFF000000u | w[2] >> 8;
    }
    for (; x < width; ++x, source += 3)
        target[x] = 0xFF000000u | uint32_t(source[2]) << 16 | uint32_t(source[1]) << 8 | source[0];
}

#if defined(__x86_64__) || defined(__i386__)
// The same with a byte shuffle: four pixels from a 16-byte load per step, while the load stays
// inside the row (six pixels left), the rest as above.
__attribute__((target("ssse3"))) void ConvertRowShuffle(const uint8_t* source, uint32_t* target,
                                                        int width)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    int x = 0;
    // A load reads 16 bytes but uses 12. Six pixels are 18 bytes, five only 15, so this bound
    // keeps the load in the row: width 10 shuffles at x = 0 and 4 and leaves 2 pixels to the plain
    // loop.
    for (; x + 6 <= width; x += 4, source += 12)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x),
                         _mm_or_si128(_mm_shuffle_epi8(bytes, spread), alpha));
    }
    ConvertRowPlain(source, target + x, width - x);
}

void ConvertRow(const uint8_t* source, uint32_t* target, int width)
{
    static const bool shuffle = __builtin_cpu_supports("ssse3");
    if (shuffle)
        ConvertRowShuffle(source, target, width);
    else
        ConvertRowPlain(source, target, width);
}
#else
void ConvertRow(const uint8_t* source, uint32_t* target, int width)
{
    ConvertRowPlain(source, target, width);
}
#endif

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
        // A new texture holds no frame, so the buffered one is due again even if an earlier
        // texture already got it.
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
    // Held through the conversion, so no sample can overwrite m_frame halfway through a copy.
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
        // Bottom-up frames are flipped here: of 480 rows, y = 0 reads row 479. The full format
        // height counts, not the clamped one, so a smaller texture still gets the top of the
        // picture.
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
