/*
 * Turns a file name and a kind into device objects and hands out the one to draw with. GetTexture
 * and GetSurface call LoadAsset before they answer; InitDeviceObjects decodes files, while render
 * targets are made in RestoreDeviceObjects and dropped in InvalidateDeviceObjects. Size and
 * animation data sit in m_info, built on demand and kept until DeleteDeviceObjects, so kind and
 * file name must be set before first use. Animated textures share s_frameCounter as their clock,
 * and Flash textures go to the provider in s_flash.
 */
#include "core/assets/TextureEntity.h"

#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/log/OutputLog.h"
#include "platform/render/TextureLoader.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VornEngine
{

uint32_t TextureEntity::s_frameCounter = 0;
IFlashTextureProvider* TextureEntity::s_flash = nullptr;

// Counts back from the end of the name, so it fits only a dot and three-character extension: 'a'
// at n - 8, digits at n - 7 to n - 5. Without the 'a' frameCount keeps its value, 0 on a new
// record.
void AnimatedTextureInfo::ParseFileName(const std::string& name)
{
    size_t n = name.size();
    if (n > 8 && name[n - 8] == 'a')
    {
        frameCount = 0;
        for (size_t i = n - 7; i < n - 4; ++i)
        {
            if (!std::isdigit(static_cast<unsigned char>(name[i])))
            {
                frameCount = -1;
                break;
            }
            frameCount = frameCount * 10 + (name[i] - '0');
        }
    }
    // The rate counts only with an underscore after it: "_fps20_" gives 20, while "_fps20.dds"
    // leaves the default of 15. Text that is no number gives 0, which holds the first frame.
    size_t fps = name.find("_fps");
    if (fps != std::string::npos)
    {
        size_t start = fps + 4;
        size_t end = name.find('_', start);
        if (end != std::string::npos)
            framesPerSecond =
                static_cast<float>(std::atoi(name.substr(start, end - start).c_str()));
    }
}

// Frame 3 of "fire_a012.dds" is "fire_a003.dds". The remainder by 1000 keeps large numbers at
// three digits; names under seven characters come back unchanged.
std::string TextureEntity::FrameFileName(const std::string& fileName, int32_t frame)
{
    if (fileName.size() < 7)
        return fileName;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", frame % 1000);
    std::string name = fileName;
    name.replace(name.size() - 7, 3, digits);
    return name;
}

TextureEntity::~TextureEntity() = default;

namespace
{
struct FileBytes
{
    CVornFile file;
    explicit FileBytes(const std::string& name) : file(name.c_str()) {}
    bool Empty() { return file.getBuffer() == nullptr || file.getSize() == 0; }
};

TextureLoadOptions FileOptions(uint32_t colorKey)
{
    TextureLoadOptions options;
    options.roundToPowerOfTwo = true;
    options.mipLevels = 0;
    options.pool = ResourcePool::Managed;
    options.colorKey = colorKey;
    return options;
}
} // namespace

RenderResult TextureEntity::InitDeviceObjects()
{
    if (IsLoaded() || m_kind == KIND_RENDER_TARGET)
        return RENDER_OK;
    // Set before any work, so a second call returns at the test above even if this load fails;
    // DeleteDeviceObjects clears the flag.
    SetLoaded(true);
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    if (m_kind == KIND_FLASH)
        return RENDER_OK;

    if (m_kind == KIND_ANIMATED)
    {
        AnimatedTextureInfo* info = Animated();
        // A count of 0 or -1 from the name leaves m_hasFrames false, so CurrentFrame answers null.
        if (m_fileName.size() <= 8 || !info || info->frameCount <= 0)
            return RENDER_OK;
        // One null slot per frame, with file 001 at index 0. A missing file leaves its slot null
        // and the other frames keep their index.
        m_frames.assign(info->frameCount, nullptr);
        m_hasFrames = true;
        for (int32_t i = 1; i <= info->frameCount; ++i)
        {
            std::string frameName = FrameFileName(m_fileName, i);
            FileBytes bytes(frameName);
            if (bytes.Empty())
            {
                OutputLog("warning: texture file not found:%s\n", m_fileName.c_str());
                continue;
            }
            if (!device || RenderFailed(CreateTextureFromFileInMemory(
                               device, bytes.file.getBuffer(), bytes.file.getSize(),
                               FileOptions(0xFF000000), m_frames[i - 1], nullptr, nullptr)))
                OutputLog("failed creating animated texture for %s", frameName.c_str());
        }
        return RENDER_OK;
    }

    FileBytes bytes(m_fileName);
    // Comes before the switch, so even KIND_FILE_NO_DEVICE_OBJECT, which makes nothing from the
    // data, fails when its file is missing or empty.
    if (bytes.Empty())
    {
        m_texture = nullptr;
        m_surface = nullptr;
        OutputLog("warning: texture file not found:%s\n", m_fileName.c_str());
        return RENDER_FAIL;
    }
    const char* data = bytes.file.getBuffer();
    size_t size = bytes.file.getSize();
    std::string error;
    switch (m_kind)
    {
    case KIND_FILE:
    case KIND_FILE_QUIET:
    {
        // A decoding failure is only logged and RENDER_OK is still returned, so callers have to
        // test what GetTexture gives them.
        RefPtr<IRenderTexture> texture;
        if (!device || RenderFailed(CreateTextureFromFileInMemory(
                           device, data, size, FileOptions(0), texture, nullptr, &error)))
            OutputLog(m_kind == KIND_FILE ? "failed creating texture for %s"
                                          : "failed creating texture for %s\n",
                      m_key.ToString().c_str());
        m_texture = texture;
        return RENDER_OK;
    }
    case KIND_SURFACE:
    {
        ImageInfo info;
        if (!GetImageInfo(reinterpret_cast<const uint8_t*>(data), size, info, &error))
            return RENDER_FAIL;
        if (!device || RenderFailed(device->CreateOffscreenPlainSurface(
                           info.width, info.height, PixelFormat::X8R8G8B8, ResourcePool::SystemMem,
                           m_surface)))
        {
            WriteLogText("Unable to create a new surface for the bitmap:\n");
            return RENDER_FAIL;
        }
        if (RenderFailed(LoadSurfaceFromFileInMemory(m_surface.Get(), data, size, &error)))
        {
            WriteLogText("Could not load the following bitmap to a surface:\n");
            // Drops the unfilled surface, so GetSurface answers null.
            m_surface = nullptr;
            return RENDER_FAIL;
        }
        return RENDER_OK;
    }
    case KIND_FILE_NO_DEVICE_OBJECT:
        m_texture = nullptr;
        return RENDER_OK;
    case KIND_CUBE:
    {
        RefPtr<IRenderCubeTexture> cube;
        if (!device || RenderFailed(CreateCubeTextureFromFileInMemory(
                           device, data, size, FileOptions(0), cube, &error)))
            OutputLog("failed creating cube texture for %s\n", m_key.ToString().c_str());
        m_texture = cube;
        return RENDER_OK;
    }
    default:
        return RENDER_OK;
    }
}

// Takes the size from m_info when there is a record, with negative values raised to 0, and
// otherwise from the screen. GetTextureInfo adds no record here while m_texture is null, as it
// finds nothing to measure.
RenderResult TextureEntity::CreateRenderTarget()
{
    uint32_t width = 0, height = 0;
    if (TextureInfo* info = GetTextureInfo())
    {
        width = uint32_t(std::max(0, info->width));
        height = uint32_t(std::max(0, info->height));
    }
    else
    {
        width = RenderDeviceWrapper::GetInstance().GetScreenWidth();
        height = RenderDeviceWrapper::GetInstance().GetScreenHeight();
    }
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    RefPtr<IRenderTexture> target;
    if (!device ||
        RenderFailed(device->CreateTexture(width, height, 1, USAGE_RENDERTARGET,
                                           PixelFormat::X8R8G8B8, ResourcePool::Default, target)))
    {
        OutputLog("failed creating render target for %s", m_key.ToString().c_str());
        SetValid(false);
        return RENDER_FAIL;
    }
    m_texture = target;
    return RENDER_OK;
}

RenderResult TextureEntity::RestoreDeviceObjects()
{
    if (m_kind != KIND_RENDER_TARGET || IsLoaded())
        return RENDER_OK;
    // Has to come before CreateRenderTarget: without a size record that goes through
    // GetTextureInfo and GetTexture to LoadAsset, and the flag makes a nested call of this method
    // return at once.
    SetLoaded(true);
    return CreateRenderTarget();
}

// Of the objects made here only render targets use the default pool, which must be released before
// a device reset. m_info is kept, so a target with a record comes back at that size.
RenderResult TextureEntity::InvalidateDeviceObjects()
{
    if (m_kind != KIND_RENDER_TARGET)
        return RENDER_OK;
    m_texture = nullptr;
    SetLoaded(false);
    return RENDER_OK;
}

void TextureEntity::ReleaseObjects()
{
    m_frames.clear();
    m_hasFrames = false;
    m_texture = nullptr;
    m_surface = nullptr;
}

// Unlike InvalidateDeviceObjects this also drops m_info. An animated texture then parses its name
// anew, and a rate, frame or auto setting made through the setters is lost.
RenderResult TextureEntity::DeleteDeviceObjects()
{
    SetLoaded(false);
    if (m_kind == KIND_FLASH && s_flash)
        s_flash->UnloadMovie(m_key.ToString());
    ReleaseObjects();
    m_info.reset();
    return RENDER_OK;
}

// Null for other kinds, which makes the animation setters do nothing there. The cast holds because
// SetTextureInfo stores no plain TextureInfo for an animated kind; changing the kind once a record
// exists would break that.
AnimatedTextureInfo* TextureEntity::Animated()
{
    if (m_kind != KIND_ANIMATED)
        return nullptr;
    if (!m_info)
    {
        auto info = std::make_unique<AnimatedTextureInfo>();
        info->ParseFileName(m_fileName);
        m_info = std::move(info);
    }
    return static_cast<AnimatedTextureInfo*>(m_info.get());
}

// The frame is rate x counter / 30, wrapped by the count. With 12 frames, rate 15 and counter 60,
// t is 30 and the frame 6; at rate -15, t is -30 and the frame 12 - 6 - 1 = 5. With auto animation
// off, the frame set by the caller stands, and a negative one gives null.
IRenderBaseTexture* TextureEntity::CurrentFrame()
{
    AnimatedTextureInfo* info = Animated();
    if (!info || !m_hasFrames || info->frameCount <= 0 || info->currentFrame >= info->frameCount)
        return nullptr;
    int32_t count = info->frameCount;
    if (info->autoAnimation)
    {
        int64_t t =
            static_cast<int64_t>(info->framesPerSecond * float(s_frameCounter) * 0.033333335f);
        // A negative rate plays backwards from the last frame.
        info->currentFrame =
            info->framesPerSecond >= 0 ? int32_t(t % count) : int32_t(count - ((-t) % count) - 1);
    }
    if (info->currentFrame < 0 || info->currentFrame >= int32_t(m_frames.size()))
        return nullptr;
    return m_frames[info->currentFrame].Get();
}

IRenderBaseTexture* TextureEntity::GetTexture()
{
    LoadAsset();
    if (m_kind == KIND_ANIMATED)
        return CurrentFrame();
    if (m_kind == KIND_FLASH)
        return s_flash ? s_flash->GetMovieTexture(m_key.ToString()) : nullptr;
    return m_texture.Get();
}

IRenderSurface* TextureEntity::GetSurface()
{
    LoadAsset();
    return m_surface.Get();
}

TextureInfo* TextureEntity::GetTextureInfo()
{
    if (m_kind == KIND_ANIMATED)
    {
        AnimatedTextureInfo* info = Animated();
        // Width 0 marks a size not yet measured. The first frame obtained gives the size for the
        // whole sequence; without one the record is still returned, with its size at 0.
        if (info->width == 0)
            if (IRenderBaseTexture* frame = GetTexture())
                if (auto* texture = dynamic_cast<IRenderTexture*>(frame))
                {
                    SurfaceDesc desc;
                    texture->GetLevelDesc(0, desc);
                    info->width = int32_t(desc.width);
                    info->height = int32_t(desc.height);
                }
        return info;
    }
    if (m_kind == KIND_FLASH)
    {
        if (!m_info)
        {
            m_info = std::make_unique<TextureInfo>();
            m_info->width = m_info->height = 128;
            if (s_flash)
                s_flash->GetMovieSize(m_key.ToString(), m_info->width, m_info->height);
        }
        return m_info.get();
    }
    if (m_info)
        return m_info.get();
    SurfaceDesc desc;
    bool found = false;
    if (m_kind == KIND_SURFACE)
    {
        if (IRenderSurface* surface = GetSurface())
            desc = surface->GetDesc(), found = true;
    }
    else if (IRenderBaseTexture* base = GetTexture())
    {
        if (auto* texture = dynamic_cast<IRenderTexture*>(base))
            found = RenderSucceeded(texture->GetLevelDesc(0, desc));
        else if (auto* cube = dynamic_cast<IRenderCubeTexture*>(base))
            found = RenderSucceeded(cube->GetLevelDesc(0, desc));
    }
    if (!found)
        return nullptr;
    m_info = std::make_unique<TextureInfo>();
    m_info->width = int32_t(desc.width);
    m_info->height = int32_t(desc.height);
    return m_info.get();
}

// An equal size returns early, so format and type are stored only with a new size or a first
// record. Animated textures take their size from their frames and ignore the call.
void TextureEntity::SetTextureInfo(const TextureInfo& info)
{
    if (m_kind == KIND_ANIMATED)
        return;
    if (!m_info)
        m_info = std::make_unique<TextureInfo>();
    else if (m_info->width == info.width && m_info->height == info.height)
        return;
    m_info->width = info.width;
    m_info->height = info.height;
    m_info->format = info.format;
    m_info->type = info.type;
    // Re-creates a loaded render target at the new size (without a record it was made at the
    // back buffer's); the other kinds have nothing to re-create.
    if (IsLoaded())
    {
        // The order matters: while the loaded flag is set RestoreDeviceObjects does nothing, and
        // InvalidateDeviceObjects clears it.
        InvalidateDeviceObjects();
        RestoreDeviceObjects();
    }
}

void TextureEntity::SetTextureFPS(float fps)
{
    if (AnimatedTextureInfo* info = Animated())
        info->framesPerSecond = fps;
}

void TextureEntity::EnableAutoAnimation(bool on)
{
    if (AnimatedTextureInfo* info = Animated())
        info->autoAnimation = on;
}

// Lasts only with auto animation off; otherwise CurrentFrame overwrites it.
void TextureEntity::SetCurrentFrameNumber(int32_t frame)
{
    if (AnimatedTextureInfo* info = Animated())
        info->currentFrame = frame;
}

int32_t TextureEntity::GetCurrentFrameNumber()
{
    AnimatedTextureInfo* info = Animated();
    return info ? info->currentFrame : 0;
}

// Comes from the file name, not from the files found, and can be -1.
int32_t TextureEntity::GetFrameCount()
{
    AnimatedTextureInfo* info = Animated();
    return info ? info->frameCount : 0;
}

} // namespace VornEngine
