#pragma once

// Records the 3D view into an AVI movie of a fixed size: during a session the engine draws the
// scene into the recorder's render target, the recorder shows that target on the screen (a
// red frame while recording, cyan while paused) and, after each frame, the screen capture
// appends the target's picture to the movie. Its target is a media device object, released
// and made again with a device reset. Main thread only.

#include "core/render/DeviceObjectRegistry.h"

#include <ctime>
#include <string>

namespace VornEngine
{

class CMovieRecorder : private IDeviceObjectOwner
{
public:
    enum State
    {
        kRecording = 0,
        kPaused = 1,
        kIdle = 2,
    };

    static CMovieRecorder& GetInstance();
    // device null: the engine's device.
    explicit CMovieRecorder(IRenderDevice* device = nullptr);
    ~CMovieRecorder() override;

    bool BeginCapture(const std::string& name);
    bool EndCapture();
    void PauseCapture();
    void ResumeCapture();
    bool IsInCaptureSession() const { return m_state != kIdle; }
    bool IsRecording() const { return m_state == kRecording; }
    State GetState() const { return m_state; }
    void FrameMove();

    void GetMovieScreenSize(int* width, int* height) const;
    void SetMovieScreenSize(int width, int height);
    void SetCodecDialog(bool force) { m_forceDialog = force; }
    bool NeedCodecOptions() const;
    void SetCaptureGUI(bool capture) { m_captureGUI = capture; }
    bool IsCaptureGUI() const { return m_captureGUI; }
    void SetBorderShown(bool shown) { m_border = shown; }

    // The render steps of a session: the scene goes into the movie target, then back.
    bool SetRenderTarget();
    bool RestoreRenderTarget();
    void RenderToScreen();

    bool TakeScreenShot(const std::string& name);
    bool TakeScreenShot(const std::string& name, int width, int height);
    bool ResizeImage(const std::string& file, int width, int height);
    std::string GetMovieFileName() const;
    // The default shot name: "Screen Shots/VornEngine_<yyyy-mm-dd>_<hh-mm-ss>.jpg".
    static std::string DefaultShotName(std::time_t when);

    RenderResult RestoreDeviceObjects(IRenderDevice* device) override;
    RenderResult InvalidateDeviceObjects() override;

private:
    RenderResult InitDeviceObjects(IRenderDevice*) override { return RENDER_OK; }
    RenderResult DeleteDeviceObjects() override { return InvalidateDeviceObjects(); }
    IRenderDevice* Device() const;

    IRenderDevice* m_device;
    State m_state = kIdle;
    int m_width = 640;
    int m_height = 480;
    int m_frameRate = 20;
    bool m_border = true;
    bool m_forceDialog = false;
    bool m_captureGUI = false;
    RefPtr<IRenderTexture> m_texture;
    RefPtr<IRenderSurface> m_surface;
    RefPtr<IRenderSurface> m_depth;
    RefPtr<IRenderSurface> m_savedTarget;
    RefPtr<IRenderSurface> m_savedDepth;
};

} // namespace VornEngine
