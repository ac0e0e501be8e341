#pragma once

// One video file playing into a texture: the stream (platform/video) feeds a
// CTextureRenderer, whose frames reach the texture when it is asked for. Live video textures
// are media device objects: a device reset releases their texture and makes it again with the
// newest frame, and a running video goes on. Loaded with its sound, a video plays it on the
// audio engine's device and keeps time by it.

#include "core/render/DeviceObjectRegistry.h"
#include "core/video/VideoTexture.h"
#include "media/video/CTextureRenderer.h"
#include "media/video/CVideoAudio.h"

#include <memory>
#include <string>

namespace VornEngine
{

constexpr int32_t kVideoFileNotFound = static_cast<int32_t>(0x80040216u);

class CVideoTexture : public IVideoTexture
{
public:
    // device null: the engine's device at the time the texture is made; audio null: the
    // audio engine's device when the file is loaded with its sound.
    explicit CVideoTexture(IRenderDevice* device = nullptr, IAudioDevice* audio = nullptr);
    ~CVideoTexture() override;
    CVideoTexture(const CVideoTexture&) = delete;
    CVideoTexture& operator=(const CVideoTexture&) = delete;

    int32_t LoadFile(const std::u16string& fileName, bool withAudio) override;
    int32_t LoadFile(const std::string& fileName, bool withAudio);
    int32_t CreateTexture() override;
    IRenderTexture* GetTexture() override;
    int GetVideoWidth() override;
    int GetVideoHeight() override;
    int32_t RunGraph() override;
    int32_t PauseGraph() override;
    int32_t StopGraph() override;
    int32_t Seek(double percent) override;
    double GetPosition() override;
    double GetDuration() override;
    int32_t CheckMovieStatus(bool loop) override;
    void CleanupGraph() override;
    int32_t InvalidateDeviceObjects() override;

    bool IsLoaded() const { return m_loaded; }
    bool HasAudio() const { return m_withAudio && m_stream && m_stream->HasAudio(); }

private:
    // Its membership of the media device objects: a reset releases the texture only (the
    // stream goes on) and makes it again.
    class CResetMember : public IDeviceObjectOwner
    {
    public:
        explicit CResetMember(CVideoTexture* owner) : m_owner(owner) {}
        RenderResult InitDeviceObjects(IRenderDevice*) override { return RENDER_OK; }
        RenderResult RestoreDeviceObjects(IRenderDevice* device) override;
        RenderResult InvalidateDeviceObjects() override;
        RenderResult DeleteDeviceObjects() override { return InvalidateDeviceObjects(); }

    private:
        CVideoTexture* m_owner;
    };

    IRenderDevice* Device() const;

    IRenderDevice* m_device;
    RefPtr<IRenderTexture> m_texture;
    IAudioDevice* m_audioDevice;
    std::unique_ptr<CTextureRenderer> m_renderer;
    // The sound's voice outlives the stream that feeds it.
    std::unique_ptr<CVideoAudio> m_sound;
    std::unique_ptr<IVideoStream> m_stream;
    bool m_loaded = false;
    bool m_withAudio = false;
    CResetMember m_resetMember{this};
};

} // namespace VornEngine
