#include "gui/controls/GUIVideo.h"

#include "core/attributes/ResultCodes.h"
#include "gui/types/TypeManager.h"
#include "platform/render/IRenderDevice.h"
#include "platform/text/Utf.h"

namespace VornEngine
{

CGUIVideo::CGUIVideo() : m_video(CreateVideoTexture())
{
    m_canHaveFocus = false;
    m_receiveDrag = false;
}

CGUIVideo::~CGUIVideo()
{
    if (m_loaded && (m_state == STATE_PLAYING || m_state == STATE_PAUSED))
        StopVideo();
    if (m_video)
        m_video->CleanupGraph();
}

CTypedObject* CGUIVideo::Clone() const
{
    auto* copy = new CGUIVideo();
    CloneTo(copy);
    return copy;
}

const CTypeDescriptor* CGUIVideo::GetType() const
{
    static const CTypeDescriptor* type = TypeManager::GetInstance().GetTypeByName("guivideo");
    return type;
}

void CGUIVideo::UpdateRects()
{
    CGUIPosition absolute;
    GetAbsPosition(absolute, m_position);
    if (m_resource)
        m_resource->SetDrawingRect(absolute.rect, 0);
    m_needsUpdate = false;
}

int CGUIVideo::LoadFile(const char* fileName)
{
    const std::string name = fileName ? fileName : "";
    const std::u16string wide = Utf8ToUtf16(name);
    // A name that does not convert is not used.
    if (name.empty() || Utf16ToUtf8(wide) != name)
        return E_FAIL;
    m_fileName = wide;
    m_loaded = m_video && m_video->LoadFile(wide, true) >= 0;
    // Opening the file made the texture.
    m_deviceObjects = m_deviceObjects || m_loaded;
    m_state = STATE_STOPPED;
    return 0;
}

void CGUIVideo::PlayVideo()
{
    if (!m_loaded || m_state == STATE_PLAYING)
        return;
    m_state = STATE_PLAYING;
    m_video->RunGraph();
}

void CGUIVideo::PauseVideo()
{
    if (!m_loaded || m_state == STATE_PAUSED || m_state == STATE_STOPPED)
        return;
    m_state = STATE_PAUSED;
    m_video->PauseGraph();
}

void CGUIVideo::StopVideo()
{
    if (!m_loaded || m_state == STATE_STOPPED)
        return;
    m_state = STATE_STOPPED;
    m_video->StopGraph();
}

int CGUIVideo::SeekVideo(double percent)
{
    if (!m_loaded || m_state == STATE_NONE)
        return E_FAIL;
    return m_video->Seek(percent);
}

double CGUIVideo::GetVideoPos()
{
    if (!m_loaded || (m_state != STATE_PLAYING && m_state != STATE_PAUSED) || !m_video)
        return 0.0;
    return m_video->GetPosition();
}

double CGUIVideo::GetVideoDuration()
{
    if (!m_loaded || m_state == STATE_NONE || !m_video)
        return 0.0;
    return m_video->GetDuration();
}

int CGUIVideo::InitDeviceObjects(IRenderDevice*)
{
    m_deviceObjects = true;
    return 0;
}

int CGUIVideo::InvalidateDeviceObjects()
{
    if (m_video)
        m_video->InvalidateDeviceObjects();
    return 0;
}

int CGUIVideo::RestoreDeviceObjects(IRenderDevice* device)
{
    CGUIBase::RestoreDeviceObjects(device);
    if (!m_deviceObjects)
    {
        m_state = STATE_NONE;
        return 0;
    }
    m_loaded = m_video && m_video->CreateTexture() >= 0;
    if (!m_loaded)
        return 0;
    // The playback comes back as it was.
    if (m_state == STATE_STOPPED)
        m_video->StopGraph();
    else if (m_state == STATE_PLAYING)
        m_video->RunGraph();
    else if (m_state == STATE_PAUSED)
        m_video->PauseGraph();
    return 0;
}

int CGUIVideo::Render(GUIRenderState& state, float)
{
    if (!m_visible || !m_resource)
        return 0;
    const bool attached3D = m_position.Is3D();
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    m_resource->SetCurrentState(nullptr);
    if (attached3D)
    {
        SetDepthTest(state, true);
        UpdateRects();
    }
    const RenderRect r = m_resource->GetDrawingRect(0);
    const float depth = m_position.depth;
    IRenderTexture* texture = nullptr;
    if (m_loaded && (m_state == STATE_PLAYING || m_state == STATE_PAUSED))
        texture = m_video->GetTexture();
    const int w = texture ? m_video->GetVideoWidth() : 0;
    const int h = texture ? m_video->GetVideoHeight() : 0;
    if (texture && w > 0 && h > 0 && state.sprite && state.sprite->InBatch())
    {
        // The frame (0, 0, w, h) scaled to cover the drawing rectangle exactly.
        const float sx = float(r.right - r.left) / float(w);
        const float sy = float(r.bottom - r.top) / float(h);
        RenderMatrix scale;
        scale.m[0][0] = sx;
        scale.m[1][1] = sy;
        const RenderMatrix saved = state.sprite->GetTransform();
        state.sprite->SetTransform(scale);
        const RenderRect source{0, 0, w, h};
        const Float3 at{sx != 0.0f ? float(r.left) / sx : 0.0f,
                        sy != 0.0f ? float(r.top) / sy : 0.0f, depth};
        state.sprite->Draw(texture, &source, nullptr, &at, 0xffffffff);
        state.sprite->SetTransform(saved);
        m_video->CheckMovieStatus(true);
    }
    else
        DrawRect(state, r, 0xff000000, depth);
    if (attached3D)
        SetDepthTest(state, false);
    return 0;
}

} // namespace VornEngine
