#pragma once

// A texture asset: a render target, a texture from a file (rounded up to powers of two), an
// animated sequence of frame files, a system-memory surface, a cube texture or a Flash movie.
// Device objects are made on first use.

#include "core/assets/AssetEntity.h"
#include "platform/render/RenderResources.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

struct TextureInfo
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t format = 2;
    int32_t type = 1;
    virtual ~TextureInfo() = default;
};

struct AnimatedTextureInfo : TextureInfo
{
    float framesPerSecond = 15.0f;
    int32_t frameCount = 0;
    int32_t currentFrame = 0;
    bool autoAnimation = true;

    // Frame count and rate from a frame file name such as "fire_fps20_a012.dds": 12 frames at
    // 20 a second; -1 frames when the three count characters are not all digits.
    void ParseFileName(const std::string& fileName);
};

// The Flash movies played into textures (the media subsystem provides it).
class IFlashTextureProvider
{
public:
    virtual ~IFlashTextureProvider() = default;
    virtual IRenderBaseTexture* GetMovieTexture(const std::string& name) = 0;
    virtual bool GetMovieSize(const std::string& name, int32_t& width, int32_t& height) = 0;
    virtual void UnloadMovie(const std::string& name) = 0;
    // The asset manager's steps: per frame, device loss, unloading and clean-up.
    virtual void RenderFlashWindows() {}
    virtual void InvalidateDeviceObjects() {}
    virtual void UnloadAll() {}
    virtual void GarbageCollect() {}
    virtual void Cleanup() {}
};

class TextureEntity : public AssetEntity
{
public:
    enum Kind : int32_t
    {
        KIND_RENDER_TARGET = 0,
        KIND_FILE = 1,
        KIND_ANIMATED = 2,
        KIND_SURFACE = 3,
        KIND_FILE_NO_DEVICE_OBJECT = 4,
        KIND_FILE_QUIET = 5,
        KIND_CUBE = 6,
        KIND_FLASH = 7,
    };

    explicit TextureEntity(const AssetKey& key) : AssetEntity(key) {}
    ~TextureEntity() override;

    AssetType GetType() const override { return AssetType::Texture; }
    RenderResult InitDeviceObjects() override;
    RenderResult RestoreDeviceObjects() override;
    RenderResult InvalidateDeviceObjects() override;
    RenderResult DeleteDeviceObjects() override;

    // The texture to draw with (the current frame of an animated one); null when it could
    // not be made.
    IRenderBaseTexture* GetTexture();
    // The surface of a system-memory surface texture (kind 3).
    IRenderSurface* GetSurface();
    TextureInfo* GetTextureInfo();
    void SetTextureInfo(const TextureInfo& info);

    void SetTextureFPS(float fps);
    void EnableAutoAnimation(bool on);
    void SetCurrentFrameNumber(int32_t frame);
    int32_t GetCurrentFrameNumber();
    int32_t GetFrameCount();

    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& fileName) { m_fileName = fileName; }

    // The frame file of an animated texture: the three characters before the four-character
    // extension replaced by the frame number (1 = "001").
    static std::string FrameFileName(const std::string& fileName, int32_t frame);

    // The engine's count of simulation frames, which drives animated textures.
    static void SetFrameCounter(uint32_t frames) { s_frameCounter = frames; }
    static uint32_t GetFrameCounter() { return s_frameCounter; }
    static void SetFlashTextureProvider(IFlashTextureProvider* provider) { s_flash = provider; }

private:
    AnimatedTextureInfo* Animated();
    IRenderBaseTexture* CurrentFrame();
    RenderResult CreateRenderTarget();
    void ReleaseObjects();

    RefPtr<IRenderBaseTexture> m_texture;
    RefPtr<IRenderSurface> m_surface;
    std::vector<RefPtr<IRenderTexture>> m_frames;
    bool m_hasFrames = false;
    int32_t m_kind = KIND_FILE;
    std::unique_ptr<TextureInfo> m_info;
    std::string m_fileName;

    static uint32_t s_frameCounter;
    static IFlashTextureProvider* s_flash;
};

} // namespace VornEngine
