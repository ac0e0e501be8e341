#pragma once

// A control that plays a video file into a texture and draws its newest frame stretched over
// its rectangle (black while nothing plays). It takes no input; scripts drive it through load,
// play, pause, stop and seek. A device loss and restore bring the playback back as it was.

#include "core/video/VideoTexture.h"
#include "gui/controls/GUIBase.h"

#include <memory>

namespace VornEngine
{

class CGUIVideo : public CGUIBase
{
public:
    enum State
    {
        STATE_NONE = 0,
        STATE_STOPPED = 1,
        STATE_PLAYING = 2,
        STATE_PAUSED = 3,
    };

    CGUIVideo();
    // A playing or paused video is stopped first.
    ~CGUIVideo() override;

    CTypedObject* Clone() const override;
    const CTypeDescriptor* GetType() const override;
    bool MsgProc(const GUIMsg*) override { return false; }
    void UpdateRects() override;
    int Render(GUIRenderState& state, float elapsed) override;
    int InitDeviceObjects(IRenderDevice* device) override;
    int RestoreDeviceObjects(IRenderDevice* device) override;
    int InvalidateDeviceObjects() override;

    // A UTF-8 name; an empty or unconvertible one fails. Otherwise 0, and the video is stopped
    // (loaded only when the file could be opened).
    int LoadFile(const char* fileName);
    void PlayVideo();
    void PauseVideo();
    void StopVideo();
    // percent of the duration; fails while nothing is loaded.
    int SeekVideo(double percent);
    // Seconds; the position is 0 unless playing or paused.
    double GetVideoPos();
    double GetVideoDuration();

    int GetState() const { return m_state; }
    bool IsLoaded() const { return m_loaded; }
    const std::u16string& GetFileName() const { return m_fileName; }

private:
    std::unique_ptr<IVideoTexture> m_video;
    std::u16string m_fileName;
    bool m_loaded = false;
    int m_state = STATE_NONE;
    bool m_deviceObjects = false;
};

} // namespace VornEngine
