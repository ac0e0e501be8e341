#pragma once

// The application object: the shell with the engine object, forwarding the shell's steps to
// it and answering the engine's window, passive-mode and configuration requests.

#include "app/engine/CEngineCore.h"
#include "app/shell/D3DApplication.h"

namespace VornEngine
{

class VornEngineApp : public D3DApplication, public CEngineCore
{
public:
    explicit VornEngineApp(const char* commandLine);
    ~VornEngineApp() override;

    HRESULT ConfirmDevice(const DeviceCaps& caps, uint32_t behaviour, PixelFormat adapterFormat,
                          PixelFormat backBufferFormat) override;
    HRESULT InitApp() override;
    HRESULT InitDeviceObjects() override;
    HRESULT RestoreDeviceObjects() override;
    HRESULT FrameMove() override;
    HRESULT Render() override;
    HRESULT InvalidateDeviceObjects() override;
    HRESULT DeleteDeviceObjects() override;
    HRESULT Cleanup() override;
    intptr_t MsgProc(const WindowMessage& message) override;

    // The engine's requests.
    void EnablePassiveRendering(bool enable) override { m_passive = enable; }
    bool IsPassiveRenderingEnabled() override { return m_passive; }
    bool SetWindowedMode(bool windowed) override;
    bool IsWindowedMode() override { return m_windowed; }
    void WriteConfigFile(const char* fileName) override;
    bool ForceRender() override;
};

} // namespace VornEngine
