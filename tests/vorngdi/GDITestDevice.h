#pragma once

// A device of a backend behind the device wrapper, an asset manager on it and a 64 x 64
// render-target texture, for the drawing-engine tests.
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/image/Image.h"
#include "platform/render/IRenderSystem.h"

#include <memory>
#include <string>

namespace VornTest
{

class GDITestDevice
{
public:
    // False when the backend has no device here (GL without OpenGL 3.3).
    bool Open(const std::string& backend);
    ~GDITestDevice();

    // A render-target texture entity of the size.
    VornEngine::TextureEntity* MakeTarget(const std::string& name, int width = 64, int height = 64);
    // Reads the target back into picture; Pixel gives its ARGB colours.
    uint32_t Pixel(int x, int y) const;
    bool ReadBack(VornEngine::TextureEntity* target);

    std::unique_ptr<VornEngine::IRenderSystem> system;
    VornEngine::RefPtr<VornEngine::IRenderDevice> device;
    std::unique_ptr<VornEngine::WorldAssetManager> assets;
    VornEngine::Image picture;
};

} // namespace VornTest
