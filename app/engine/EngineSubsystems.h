#pragma once

// The subsystems the engine object drives but does not build itself: the scene root, the
// GUI root, the audio engine, the ocean and screen capture. Each subsystem
// registers its implementation here when its issue lands; until then the slot is empty and
// the engine object skips that step of its start-up, frame and shutdown orders.

#include "core/render/DeviceObjectRegistry.h"
#include "platform/window/WindowMessage.h"

#include <cstdint>
#include <string>

namespace VornEngine
{

class CAISimulator;
class WorldAssetManager;

class IEngineScene : public IDeviceObjectOwner
{
public:
    // Receives the AI simulator and the asset manager (InitApp).
    virtual void InitApp(CAISimulator* simulator, WorldAssetManager* assets) = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool IsServerMode() const { return false; }
    // 0 standalone, 1 server, 2 client: how long a background frame sleeps.
    virtual int GetNetworkRole() const { return 0; }
    // Packed fog colour when enabled, else the background colour.
    virtual uint32_t GetClearColor() const = 0;
    virtual void Animate(float step) = 0;
    // Camera and player input after the GUI took its share.
    virtual void HandleInput(float guiStep) = 0;
    // "3D Scene Render": the view-projection matrix and light direction it reports go to the
    // asset manager's effects first.
    virtual void GetViewProjection(RenderMatrix& viewProjection, float lightDir[4]) const = 0;
    virtual void Render(float step) = 0;
    virtual bool WillGenerateReport() const { return false; }
    virtual void Cleanup() = 0;
};

class IEngineGui : public IDeviceObjectOwner
{
public:
    // Receives the AI simulator, which runs the scripts the controls queue (InitApp).
    virtual void InitApp(CAISimulator*) {}
    virtual void Initialize() = 0;
    virtual void Activate(bool foreground) = 0;
    // The root's per-frame update and its user input ("GUI Framemove").
    virtual void FrameMove(float step) = 0;
    virtual void Render(float step) = 0;
    // The root draws the cursor itself (movie frames hold it; the screen's is the desktop's).
    virtual void SetRenderCursor(bool) {}
    // First handler of the main window's messages.
    virtual intptr_t MsgProc(const WindowMessage& message, bool& handled) = 0;
    virtual void SetMouseInClient(bool inClient) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The statistics text shown in "_debug_str1_".
    virtual void SetStatisticsText(const std::string& text) = 0;
    // The root's clean-up, then the default objects and highlight effects.
    virtual void Cleanup() = 0;
};

class IEngineAudio
{
public:
    virtual ~IEngineAudio() = default;
    virtual bool Init() = 0;
    virtual bool IsValid() const = 0;
    virtual void FrameMove() = 0;
    virtual void Cleanup() = 0;
};

class IEngineOcean
{
public:
    virtual ~IEngineOcean() = default;
    virtual void Init() = 0;
    // With the asset manager's clean-up.
    virtual void Cleanup() {}
};

class IEngineCapture
{
public:
    virtual ~IEngineCapture() = default;
    // Adds a frame to a running movie capture at the rate.
    virtual void AddFrame(int frameRate) = 0;
    virtual void TakeScreenShot() = 0;
    virtual bool BeginCapture(const char* file, int frameRate) = 0;
    virtual void EndCapture() = 0;
    // The movie recorder's step after each render, drawn or not: it adds a frame while it
    // records.
    virtual void RecorderFrameMove() {}
    // The movie recorder's render steps: the scene goes into its target while a session runs
    // (false when none does), then back to the screen, where the target is shown.
    virtual bool SetRenderTarget() { return false; }
    virtual bool RestoreRenderTarget() { return false; }
    virtual void RenderToScreen() {}
    // Whether a session's movie holds the GUI too.
    virtual bool IsCaptureGUI() const { return false; }
};

struct EngineSubsystems
{
    IEngineScene* scene = nullptr;
    IEngineGui* gui = nullptr;
    IEngineAudio* audio = nullptr;
    IEngineOcean* ocean = nullptr;
    IEngineCapture* capture = nullptr;

    // The process-wide slots; subsystems fill them before the engine object is made.
    static EngineSubsystems& Get();
};

} // namespace VornEngine
