#pragma once

// The OpenGL 3.3 core backend of the render-device layer. Its library registers nothing by
// itself (static libraries drop unreferenced start-up code): the executable and the tests
// call RegisterGLRenderBackend once, after which CreateRenderSystem("gl") makes it.
//
// A device draws into the window layer's window handed in PresentParameters::window (a
// CWindow made with openGL set); without one it opens a window of the back-buffer size.

#include "platform/render/RenderTypes.h"

#include <vector>

namespace VornEngine
{

class IRenderDevice;

void RegisterGLRenderBackend();

// Test hooks: the device reports itself lost until it is reset, as a real loss would.
void SimulateGLDeviceLoss(IRenderDevice* device);
// Uploads DXT textures decompressed even where the driver takes them compressed.
void SetGLForceDXTDecompression(bool force);
// Test hook: these formats cannot be textures; the render system says so and creation fails
// (empty: all it can make).
void SetGLRefusedTextureFormats(std::vector<PixelFormat> formats);

} // namespace VornEngine
