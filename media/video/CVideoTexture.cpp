/*
 * Loads a video by opening a stream that is given raw pointers to a renderer for its frames and an
 * optional sound object, so the stream has to be torn down before either. Playback calls go to the
 * stream, while GetTexture pulls the newest frame from the renderer into the texture. The texture
 * can be dropped and made again without the stream, which is how a device reset is survived.
 */
#include "media/video/CVideoTexture.h"

#include "core/assets/MediaDeviceObjects.h"
#include "core/globals/EngineGlobals.h"
#include "platform/log/OutputLog.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <sys/stat.h>

namespace VornEngine
{

CVideoTexture::CVideoTexture(IRenderDevice* device, IAudioDevice* audio)
    : m_device(device), m_audioDevice(audio)
{
    CMediaDeviceObjects::Get().Add(&m_resetMember);
}

CVideoTexture::~CVideoTexture()
{
    // Leaves the registry first, so a device reset no longer reaches an object being taken apart.
    CMediaDeviceObjects::Get().Remove(&m_resetMember);
    CleanupGraph();
}

IRenderDevice* CVideoTexture::Device() const
{
    return m_device ? m_device : EngineGlobals::GetRenderDevice();
}

int32_t CVideoTexture::LoadFile(const std::u16string& fileName, bool withAudio)
{
    return LoadFile(Utf16ToUtf8(fileName), withAudio);
}

int32_t CVideoTexture::LoadFile(const std::string& fileName, bool withAudio)
{
    // The old video goes before the new path is checked, so a failed load leaves nothing playing.
    if (m_loaded || m_stream)
        CleanupGraph();
    m_withAudio = withAudio;
    std::string path = fileName;
    std::replace(path.begin(), path.end(), '\\', '/');
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    {
        DebugTrace("Unable to load file %s!  hr=0x%x", path.c_str(), unsigned(kVideoFileNotFound));
        return kVideoFileNotFound;
    }
    // Built in locals and moved into the members only after the stream opens; moving the owners
    // leaves the addresses given to the stream valid.
    auto renderer = std::make_unique<CTextureRenderer>();
    std::unique_ptr<CVideoAudio> sound;
    if (withAudio)
        sound = std::make_unique<CVideoAudio>(m_audioDevice);
    std::string error;
    std::unique_ptr<IVideoStream> stream =
        OpenVideoStream(path, renderer.get(), error, sound.get());
    if (!stream)
    {
        OutputLog("error: cannot load the video file %s: %s\r\n", path.c_str(), error.c_str());
        return RENDER_FAIL;
    }
    m_renderer = std::move(renderer);
    m_sound = std::move(sound);
    m_stream = std::move(stream);
    if (!m_texture)
    {
        // The stream must have delivered its format by now, or the renderer refuses to make a
        // texture.
        const RenderResult result = CreateTexture();
        if (RenderFailed(result))
        {
            DebugTrace("Failed creating the render texture for the video file");
            m_stream.reset();
            m_sound.reset();
            m_renderer.reset();
            return result;
        }
    }
    m_loaded = true;
    return RENDER_OK;
}

int32_t CVideoTexture::CreateTexture()
{
    if (!m_renderer)
        return RENDER_FAIL;
    return m_renderer->CreateTexture(Device(), m_texture);
}

IRenderTexture* CVideoTexture::GetTexture()
{
    if (!m_texture || !m_renderer)
        return nullptr;
    // The result is ignored: when no frame waits or the copy fails, the texture is still returned.
    m_renderer->UpdateTexture(m_texture.Get());
    return m_texture.Get();
}

int CVideoTexture::GetVideoWidth()
{
    return m_renderer ? m_renderer->GetVideoWidth() : 0;
}

int CVideoTexture::GetVideoHeight()
{
    return m_renderer ? m_renderer->GetVideoHeight() : 0;
}

int32_t CVideoTexture::RunGraph()
{
    if (!m_renderer || !m_stream)
        return RENDER_FAIL;
    m_stream->Run();
    return RENDER_OK;
}

int32_t CVideoTexture::PauseGraph()
{
    if (!m_renderer)
        return RENDER_FAIL;
    if (m_stream)
        m_stream->Pause();
    return RENDER_OK;
}

int32_t CVideoTexture::StopGraph()
{
    if (!m_renderer)
        return RENDER_FAIL;
    if (m_stream)
        m_stream->Stop();
    return RENDER_OK;
}

int32_t CVideoTexture::Seek(double percent)
{
    if (!m_renderer || !m_stream)
        return RENDER_FAIL;
    // Both ends are kept out of reach, so 100 lands just short of the end. With a duration of 120,
    // 50 gives 120 x 50 x 0.01 = 60.
    percent = std::clamp(percent, 0.0001, 99.9999);
    m_stream->SetPosition(m_stream->GetDuration() * percent * 0.01);
    return RENDER_OK;
}

double CVideoTexture::GetPosition()
{
    return m_stream ? m_stream->GetPosition() : 0.0;
}

double CVideoTexture::GetDuration()
{
    return m_stream ? m_stream->GetDuration() : 0.0;
}

int32_t CVideoTexture::CheckMovieStatus(bool loop)
{
    if (!m_stream)
        return 0;
    const int event = m_stream->PollEvent();
    // The completion event is still returned after the rewind, so a looping caller sees it too.
    if (event == kVideoEventComplete && loop)
        m_stream->SetPosition(0);
    return event;
}

void CVideoTexture::CleanupGraph()
{
    if (m_stream)
        m_stream->Stop();
    // The stream's thread ends before the renderer it feeds goes.
    m_stream.reset();
    m_sound.reset();
    m_renderer.reset();
    m_texture = nullptr;
    m_loaded = false;
}

int32_t CVideoTexture::InvalidateDeviceObjects()
{
    StopGraph();
    m_texture = nullptr;
    return RENDER_OK;
}

RenderResult CVideoTexture::CResetMember::RestoreDeviceObjects(IRenderDevice* device)
{
    if (!m_owner->m_renderer || m_owner->m_texture)
        return RENDER_OK;
    // CreateTexture asks Device(), so the device of the reset is lent to the owner for this call
    // and then taken back; a null m_device goes on meaning the engine's current one. The renderer
    // marks its frame as waiting, so the next GetTexture fills the new texture.
    IRenderDevice* saved = m_owner->m_device;
    if (!saved)
        m_owner->m_device = device;
    const RenderResult result = m_owner->CreateTexture();
    m_owner->m_device = saved;
    return result;
}

RenderResult CVideoTexture::CResetMember::InvalidateDeviceObjects()
{
    m_owner->m_texture = nullptr;
    return RENDER_OK;
}

} // namespace VornEngine
