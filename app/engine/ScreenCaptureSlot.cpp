#include "app/engine/ScreenCaptureSlot.h"

#include "app/engine/EngineSubsystems.h"
#include "media/capture/CMovieRecorder.h"
#include "media/capture/CScreenCapture.h"

namespace VornEngine
{
namespace
{

class ScreenCaptureSlot final : public IEngineCapture
{
public:
    void AddFrame(int frameRate) override { CScreenCapture::GetInstance().AddFrame(frameRate); }
    void TakeScreenShot() override { CScreenCapture::GetInstance().TakeScreenShotNow(""); }
    // The menu's movie: the options as the dialog would give them, not locked.
    bool BeginCapture(const char* file, int frameRate) override
    {
        return CScreenCapture::GetInstance().BeginCapture(file ? file : "", frameRate, true, false);
    }
    void EndCapture() override { CScreenCapture::GetInstance().EndCapture(); }
    void RecorderFrameMove() override { CMovieRecorder::GetInstance().FrameMove(); }
    bool SetRenderTarget() override { return CMovieRecorder::GetInstance().SetRenderTarget(); }
    bool RestoreRenderTarget() override
    {
        return CMovieRecorder::GetInstance().RestoreRenderTarget();
    }
    void RenderToScreen() override { CMovieRecorder::GetInstance().RenderToScreen(); }
    bool IsCaptureGUI() const override { return CMovieRecorder::GetInstance().IsCaptureGUI(); }
};

} // namespace

void RegisterScreenCaptureSlot()
{
    static ScreenCaptureSlot slot;
    EngineSubsystems::Get().capture = &slot;
}

} // namespace VornEngine
