#pragma once

// The scene's off-screen 3D canvases as the GUI's canvas control reaches them: by index, each a
// render-target texture with its own camera. The scene registers its list; until it does no
// index names a canvas.

namespace VornEngine
{

class TextureEntity;

class I3DCanvas
{
public:
    virtual ~I3DCanvas() = default;
    // Marks the canvas for redrawing and gives its render-target texture.
    virtual TextureEntity* GetTexture() = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // Move the canvas camera and mark the canvas for redrawing.
    virtual void Zoom(float factor) = 0;
    virtual void Rotate(float x, float y, float z) = 0;
    virtual void Pan(float dx, float dy) = 0;
};

class I3DCanvasSource
{
public:
    virtual ~I3DCanvasSource() = default;
    // Null for a negative or too large index.
    virtual I3DCanvas* Get3DCanvas(int index) = 0;
};

// Not owned; null unregisters.
void Set3DCanvasSource(I3DCanvasSource* source);
// The registered source's canvas, null without one.
I3DCanvas* Get3DCanvas(int index);

} // namespace VornEngine
