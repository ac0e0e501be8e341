#pragma once

// The last stage of a video: receives BGR24 frames on the stream's thread into one frame
// buffer and, on the main thread, converts the newest frame into an X8R8G8B8 texture.

#include "media/video/FrameTexture.h"
#include "platform/render/IRenderDevice.h"
#include "platform/video/VideoStream.h"

#include <mutex>
#include <vector>

namespace VornEngine
{

class CTextureRenderer : public IVideoFrameSink
{
public:
    void OnVideoFormat(const VideoFormat& format) override;
    void OnVideoFrame(const uint8_t* bytes, size_t size) override { DoRenderSample(bytes, size); }

    // Copies the smaller of the sample and the frame buffer; a frame that arrives before the
    // previous one was copied replaces it.
    RenderResult DoRenderSample(const uint8_t* bytes, size_t size);

    int GetVideoWidth() const;
    int GetVideoHeight() const;
    bool IsDynamic() const { return m_dynamic; }

    // Makes the texture (power-of-two sizes when the device needs them); an existing texture
    // is kept.
    RenderResult CreateTexture(IRenderDevice* device, RefPtr<IRenderTexture>& texture);
    // Copies a waiting frame into the texture, clamped to both sizes; other texels are kept.
    RenderResult UpdateTexture(IRenderTexture* texture);
    // The next UpdateTexture copies the frame again (a new texture has none of it).
    void MarkFrameWaiting();

private:
    mutable std::mutex m_section;
    VideoFormat m_format;
    bool m_formatSet = false;
    bool m_dynamic = false;
    std::vector<uint8_t> m_frame;
    bool m_newFrame = true;
};

} // namespace VornEngine
