#pragma once

// One Flash movie played into a texture: the host's window paints the movie, each painted
// frame is copied into the player's pixel buffer while the player is dirty, and the buffer
// reaches the texture at most once a frame, when the texture is asked for.

#include "media/flash/FlashHost.h"
#include "platform/render/IRenderDevice.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

// What the players of one manager share.
struct FlashPlayerContext
{
    IFlashHost* host = nullptr;
    // The render clock in seconds (texture use and time-outs).
    std::function<double()> clock;
    // Null: the engine's device at the time.
    IRenderDevice* device = nullptr;
    bool controlLoaded = false;
};

class CFlashPlayer : public IFlashPaintListener
{
public:
    explicit CFlashPlayer(FlashPlayerContext& context);
    ~CFlashPlayer() override;
    CFlashPlayer(const CFlashPlayer&) = delete;
    CFlashPlayer& operator=(const CFlashPlayer&) = delete;

    // Only when free: loads the file and plays it.
    void LoadMovie(const std::string& fileName);
    // Free again; the window gets the stop message.
    void UnloadMovie();
    // Notes the use; the texture with the newest frame, null when free or without frame.
    IRenderTexture* GetTexture();
    RenderResult CreateTexture();
    RenderResult UpdateTexture(IRenderTexture* texture);
    // Writes the movie size into each argument when that size is positive.
    bool GetTextureInfo(int& width, int& height) const;
    intptr_t SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void SetFocus();
    void InvalidateDeviceObjects();

    // The manager's per-frame step: frees a player unused for its time-out, else repaints.
    void RenderFrame(double now);

    void OnFlashPaint(int notification, const FlashBitmap* frame) override;

    const std::string& GetFileName() const { return m_fileName; }
    bool IsFree() const { return m_free; }
    bool IsLayered() const { return m_layered; }
    void SetLayered(bool layered) { m_layered = layered; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBufferWidth() const { return m_bufferWidth; }
    int GetBufferHeight() const { return m_bufferHeight; }
    double GetLastUse() const { return m_lastUse; }
    double GetTimeOut() const { return m_timeOut; }
    void SetTimeOut(double seconds) { m_timeOut = seconds; }
    void SetBackgroundColor(float red, float green, float blue, float alpha);
    // The background colour as the host takes it.
    uint32_t GetBackgroundColor() const;

private:
    IRenderDevice* Device() const;
    void CopyFrame(const FlashBitmap& frame);

    FlashPlayerContext& m_context;
    std::string m_fileName;
    double m_timeOut = 10.0;
    double m_lastUse = 0;
    RefPtr<IRenderTexture> m_texture;
    bool m_dynamic = false;
    bool m_updatedThisFrame = false;
    bool m_free = true;
    bool m_layered = false;
    std::unique_ptr<IFlashWindow> m_window;
    int m_width = 128;
    int m_height = 128;
    int m_bufferWidth = 0;
    int m_bufferHeight = 0;
    std::vector<uint32_t> m_pixels;
    float m_background[4] = {1.0f, 1.0f, 0.816f, 0.0f};
    bool m_dirty = true;
};

} // namespace VornEngine
