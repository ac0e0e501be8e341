#pragma once

// A named, retained 2D drawing on a render-target texture. Recorded steps (points, lines,
// clears) become coloured triangle batches that Render replays into the target; steps can be
// undone, and SaveAs flattens the target into an image file that becomes the background.

#include "2dengine/vorngdi/GDIDC.h"
#include "2dengine/vorngdi/GDIPen.h"
#include "core/handles/WeakTarget.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

struct GDIStep
{
    enum Kind : uint8_t
    {
        KIND_START = 0,
        KIND_ADD = 1,
        KIND_CLEAR = 0x81,
    };
    float x = 0, y = 0, z = 0;
    uint32_t colour = 0; // the clear colour of a clear step
    CGDIPen pen;
    uint8_t kind = KIND_START;
};

struct GDIBatch
{
    std::vector<GDIVertex> vertices;
    GDIStep step;
    bool clear = false;
};

// Script handles on a drawing turn invalid when it is deleted.
class CGDIGraphics : public VornScripting::CWeakTarget
{
public:
    CGDIGraphics();
    ~CGDIGraphics() override;
    CGDIGraphics(const CGDIGraphics&) = delete;
    CGDIGraphics& operator=(const CGDIGraphics&) = delete;

    void SetRenderTarget(TextureEntity* texture);
    TextureEntity* GetRenderTarget() const { return m_dc ? m_dc->GetRenderTarget() : nullptr; }

    // A null pen records with the current pen.
    int DrawLine(const CGDIPen* pen, float x1, float y1, float x2, float y2);
    int DrawPoint(const CGDIPen* pen, float x, float y);
    int Clear(uint32_t colour);
    void Undo(int count);
    void Reset();

    void SetInvalidated(bool on) { m_invalidated = on; }
    bool IsInvalidated() const { return m_invalidated; }
    // Device loss: replay into the target once the device is back.
    int InvalidateDeviceObjects();

    bool LoadFromTexture(TextureEntity* texture);
    TextureEntity* GetDiskTexture() const { return m_disk; }
    // Writes the target: "dds" as DDS (then again as DXT1 with its mip chain), "jpg" as JPEG,
    // anything else PNG; the file becomes the background. False on any failure.
    bool SaveAs(const std::string& fileName);

    CGDIPen& GetCurrentPen() { return m_pen; }
    CGDIPen* CreatePen(const std::string& name);
    CGDIPen* GetPen(const std::string& name);

    int Render();

    const std::vector<GDIStep>& GetSteps() const { return m_steps; }
    const std::vector<GDIBatch>& GetBatches();

    // The triangle strip of a figure stroked with a pen.
    static std::vector<GDIVertex> StrokeFigure(const CGDIPen& pen, const std::vector<float>& xy);
    // A strip as a triangle list, appended to out.
    static void StripToList(const std::vector<GDIVertex>& strip, std::vector<GDIVertex>& out);

private:
    void Record(const GDIStep& step);
    void DropStepsBeforeClear();
    void BuildBatches();
    void AddFigure(const GDIStep& first, const std::vector<float>& points);
    void SetDiskTexture(TextureEntity* texture);

    std::unique_ptr<CGDIDC> m_dc;
    bool m_invalidated = false;
    std::vector<GDIStep> m_steps;
    std::vector<GDIBatch> m_batches;
    bool m_needsRebuild = false;
    TextureEntity* m_disk = nullptr;
    CGDIPen m_pen;
    std::map<std::string, CGDIPen> m_pens;
};

} // namespace VornEngine
