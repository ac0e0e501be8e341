#pragma once

// The GL device (offscreen, 1024 x 768), the asset manager with the "sys" font and the GUI
// root that the GUI benchmarks draw with, run from the demo's content folder.

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "gui/controls/GUIRoot.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render_gl/GLRenderBackend.h"

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace VornBench
{

struct GuiBenchDevice
{
    std::unique_ptr<VornEngine::IRenderSystem> system;
    VornEngine::RefPtr<VornEngine::IRenderDevice> device;
    std::unique_ptr<VornEngine::WorldAssetManager> assets;

    // False without a GL 3.3 device.
    bool SetUp()
    {
        using namespace VornEngine;
        if (chdir(VORN_SOURCE_DIR "/content") != 0)
            return false;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterGLRenderBackend();
        system = CreateRenderSystem("gl");
        if (!system)
            return false;
        PresentParameters params;
        params.backBufferWidth = 1024;
        params.backBufferHeight = 768;
        params.backBufferFormat = PixelFormat::A8R8G8B8;
        params.presentInterval = PRESENT_INTERVAL_IMMEDIATE;
        system->CreateDevice(0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING, params, device);
        if (!device)
            return false;
        RenderDeviceWrapper::GetInstance().InitDevice(device.Get());
        assets = std::make_unique<WorldAssetManager>();
        EngineGlobals::SetAssetManager(assets.get());
        if (FontEntity* font = assets->LoadGUIFont("sys", "DejaVu Sans", 14, true))
            font->Release();
        CGUIRoot& root = CGUIRoot::GetInstance();
        root.InitDeviceObjects(device.Get());
        root.RestoreDeviceObjects(device.Get());
        return true;
    }
    // Before exit: the root and the prototypes outlive this object otherwise.
    void TearDown()
    {
        using namespace VornEngine;
        CGUIRoot::GetInstance().Shutdown();
        DefaultObjectRegistry::GetInstance().ReleaseAll();
        CGUIRoot::GetInstance().DeleteDeviceObjects();
        EngineGlobals::SetAssetManager(nullptr);
        assets.reset();
        RenderDeviceWrapper::GetInstance().DeleteDeviceObjects();
    }
    void Frame()
    {
        device->EndScene();
        device->Present();
        device->BeginScene();
    }
};

} // namespace VornBench
