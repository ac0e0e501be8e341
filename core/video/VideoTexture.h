#pragma once

// A video file playing into a texture, as the GUI video control drives it. The media layer
// registers the factory; without it no video can be made.

#include "platform/render/RenderResources.h"

#include <functional>
#include <memory>
#include <string>

namespace VornEngine
{

class IVideoTexture
{
public:
    virtual ~IVideoTexture() = default;
    // Opens the file and makes the texture; a result code (0 on success).
    virtual int32_t LoadFile(const std::u16string& fileName, bool withAudio) = 0;
    virtual int32_t CreateTexture() = 0;
    // Copies a waiting frame in first; null without a texture.
    virtual IRenderTexture* GetTexture() = 0;
    virtual int GetVideoWidth() = 0;
    virtual int GetVideoHeight() = 0;
    virtual int32_t RunGraph() = 0;
    virtual int32_t PauseGraph() = 0;
    virtual int32_t StopGraph() = 0;
    // percent of the duration, clamped to 0.0001 .. 99.9999.
    virtual int32_t Seek(double percent) = 0;
    // Seconds; 0 without a file.
    virtual double GetPosition() = 0;
    virtual double GetDuration() = 0;
    // One event without waiting (0: none, 1: complete, then rewound when loop is set).
    virtual int32_t CheckMovieStatus(bool loop) = 0;
    virtual void CleanupGraph() = 0;
    virtual int32_t InvalidateDeviceObjects() = 0;
};

using VideoTextureFactory = std::function<std::unique_ptr<IVideoTexture>()>;
void SetVideoTextureFactory(VideoTextureFactory factory);
// Null when no factory is registered.
std::unique_ptr<IVideoTexture> CreateVideoTexture();

} // namespace VornEngine
