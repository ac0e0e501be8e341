#pragma once

// The engine object: it owns the AI simulator (and through the subsystem slots reaches the
// asset manager, the scene, the GUI and the audio engine) and fixes the order of start-up,
// of every frame, of the device-object steps and of shutdown.

#include "app/engine/EngineSubsystems.h"
#include "core/attributes/ResultCodes.h"
#include "core/render/DeviceObjectRegistry.h"
#include "core/settings/EngineAppInterface.h"
#include "core/startup/CommandLine.h"
#include "platform/render/IRenderSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class CAISimulator;
class WorldAssetManager;
class CWindow;

class CEngineCore : public IEngineAppInterface
{
public:
    explicit CEngineCore(const char* commandLine);
    ~CEngineCore() override;
    CEngineCore(const CEngineCore&) = delete;
    CEngineCore& operator=(const CEngineCore&) = delete;

    static CEngineCore* GetInstance();

    // The device test of the enumeration.
    HRESULT CheckDeviceCaps(IRenderSystem* system, const DeviceCaps& caps, uint32_t behaviour,
                            PixelFormat adapterFormat, PixelFormat backBufferFormat);
    // The window may be null (no-device mode without a display).
    HRESULT InitApp(CWindow* mainWindow);
    HRESULT InitDeviceObjects(IRenderDevice* device);
    HRESULT RestoreDeviceObjects();
    HRESULT InvalidateDeviceObjects();
    HRESULT DeleteDeviceObjects();
    HRESULT FrameMove(float time);
    HRESULT Render(float time);
    HRESULT Cleanup();
    // The engine sees every message first; `handled` stops the shell's own handling.
    intptr_t MsgProc(const WindowMessage& message, bool& handled);

    // IEngineAppInterface: the engine's own versions; the application replaces the set.
    void SetAppCommandLine(const char* text) override;
    const char* GetAppCommandLine() override;
    const char* GetAppCommandLineByParam(const char* name, const char* defaultValue) override;
    void SetWindowText(const char* text) override;
    const char* GetWindowText() override;

    CAISimulator* GetSimulator() const { return m_simulator.get(); }
    WorldAssetManager* GetAssetManager() const { return m_assets.get(); }
    bool IsServerMode() const { return (m_modeFlags & kServerMode) != 0; }
    void SetServerMode(bool on);
    float GetAspectRatio() const { return m_aspectRatio; }
    // The triangle wave of period 1 s between 0 and 1 that blinking items follow.
    static float GetBlinkValue();

    // What each start-up and shutdown step did, in order ("name" for a live step,
    // "name (not built)" for a step whose subsystem is missing).
    const std::vector<std::string>& GetStepTrace() const { return m_trace; }

protected:
    void Step(const char* name, bool live);
    void UpdateTitle();

    static constexpr int kServerMode = 0x8;
    CCommandLine m_commandLine;
    std::unique_ptr<WorldAssetManager> m_assets;
    std::unique_ptr<CAISimulator> m_simulator;
    CDeviceObjectRegistry m_deviceObjects;
    CWindow* m_mainWindow = nullptr;
    int m_captureFlags = 0; // bit 0 recording, bit 1 capture started
    int m_movieFrameRate = 20;
    int m_modeFlags = 0;
    int m_gameEffectSet = 0;
    float m_aspectRatio = 1.0f;
    bool m_guiShown = true;
    std::string m_statistics;
    std::vector<std::string> m_trace;
};

} // namespace VornEngine
