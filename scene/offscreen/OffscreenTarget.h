#pragma once

#include "platform/render/IRenderDevice.h"

#include <string>

namespace VornEngine
{

class TextureEntity;

// The render target of an off-screen view: a render-target texture asset, its level-0 surface
// and a D16 depth surface of the same size, made when a draw first needs them. It also keeps
// the view's mask texture, drawn over the whole target after the scene.
class COffscreenTarget
{
public:
    COffscreenTarget(const std::string& key, int width, int height);
    ~COffscreenTarget();
    COffscreenTarget(const COffscreenTarget&) = delete;
    COffscreenTarget& operator=(const COffscreenTarget&) = delete;

    // Takes effect at the next draw: the surfaces are made again.
    void SetSize(int width, int height);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    TextureEntity* GetTexture() const { return m_texture; }

    // Makes the texture, its surface and the depth surface when missing; logs and returns false
    // when one cannot be made.
    bool Prepare(IRenderDevice* device);
    // Sets target 0, the depth surface and a viewport over the whole target.
    bool Bind(IRenderDevice* device);
    IRenderSurface* GetSurface() const { return m_surface.Get(); }

    // Reference-counted; the same texture changes nothing.
    void SetMask(TextureEntity* mask);
    TextureEntity* GetMask() const { return m_mask; }
    // The mask quad over the whole target when a mask is set and the screen technique begins.
    void DrawMask(IRenderDevice* device);

    // Saves the target as an image: a name ending in "dds" gives DDS, "jpg" JPEG, any other
    // extension becomes "png" and PNG is written. 0 < size < width saves a size x size copy
    // stretched with linear filtering, any other size the target as it is. Logs
    // "<what> portrait <size> taken for <name>" and returns the name written, or "" when
    // nothing was (the failure logged).
    std::string SaveToFile(IRenderDevice* device, const std::string& fileName, int size,
                           const char* what);
    // The name and format SaveToFile writes for a file name.
    static std::string ImageFileName(const std::string& fileName, bool* dds, bool* jpeg);

    // Device loss: the surfaces go; the next draw makes them again.
    void Invalidate();
    void ReleaseMask() { SetMask(nullptr); }

private:
    TextureEntity* m_texture = nullptr;
    TextureEntity* m_mask = nullptr;
    RefPtr<IRenderSurface> m_surface;
    RefPtr<IRenderSurface> m_depth;
    int m_width;
    int m_height;
};

} // namespace VornEngine
