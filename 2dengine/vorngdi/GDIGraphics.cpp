/*
 * Keeps a drawing as a list of steps and turns it into triangles only when needed. Recording,
 * undoing and resetting change m_steps and set m_needsRebuild; the next GetBatches or Render then
 * rebuilds m_batches through StrokeFigure and StripToList. Render replays the background texture
 * first and the batches over it, inside one Begin and End of the context. The two flags differ:
 * m_needsRebuild concerns the triangle data, while m_invalidated tells the drawing's owner to call
 * Render. Recording a step sets just the first.
 */
#include "2dengine/vorngdi/GDIGraphics.h"

#include "core/assets/TextureEntity.h"

#include <cmath>

namespace VornEngine
{

CGDIGraphics::CGDIGraphics() = default;

CGDIGraphics::~CGDIGraphics()
{
    SetDiskTexture(nullptr);
}

void CGDIGraphics::SetRenderTarget(TextureEntity* texture)
{
    m_dc.reset();
    m_dc = std::make_unique<CGDIDC>(texture);
}

void CGDIGraphics::Record(const GDIStep& step)
{
    m_steps.push_back(step);
    m_needsRebuild = true;
}

int CGDIGraphics::DrawLine(const CGDIPen* pen, float x1, float y1, float x2, float y2)
{
    GDIStep step;
    // The pen is copied into the step, so later changes to it do not alter what is already
    // recorded.
    step.pen = pen ? *pen : m_pen;
    step.x = x1;
    step.y = y1;
    Record(step);
    step.kind = GDIStep::KIND_ADD;
    step.x = x2;
    step.y = y2;
    Record(step);
    return 0;
}

int CGDIGraphics::DrawPoint(const CGDIPen* pen, float x, float y)
{
    GDIStep step;
    step.pen = pen ? *pen : m_pen;
    step.x = x;
    step.y = y;
    Record(step);
    return 0;
}

int CGDIGraphics::Clear(uint32_t colour)
{
    GDIStep step;
    step.kind = GDIStep::KIND_CLEAR;
    step.colour = colour;
    Record(step);
    return 0;
}

// Counts steps, not shapes: a line is two steps, so Undo(1) after a line leaves its start as a
// lone point and Undo(2) removes it whole. A count above the number of steps empties the list.
// Steps that a build dropped before a clear do not come back.
void CGDIGraphics::Undo(int count)
{
    if (count <= 0 || m_steps.empty())
        return;
    const size_t remove = std::min(size_t(count), m_steps.size());
    m_steps.resize(m_steps.size() - remove);
    m_needsRebuild = true;
}

void CGDIGraphics::Reset()
{
    m_steps.clear();
    m_needsRebuild = true;
    m_invalidated = true;
}

int CGDIGraphics::InvalidateDeviceObjects()
{
    m_invalidated = true;
    return 0;
}

void CGDIGraphics::SetDiskTexture(TextureEntity* texture)
{
    // The new reference is taken before the old one is dropped, so setting the texture already
    // held cannot bring its count to zero in between.
    if (texture)
        texture->AddRef();
    if (m_disk)
        m_disk->Release();
    m_disk = texture;
}

bool CGDIGraphics::LoadFromTexture(TextureEntity* texture)
{
    if (!texture)
        return false;
    SetDiskTexture(texture);
    // Read the file again on next use.
    if (texture->IsLoaded())
        texture->UnloadAsset();
    // When SaveAs calls this, the steps are already part of the saved image; keeping them would
    // blend translucent strokes a second time.
    m_steps.clear();
    m_needsRebuild = true;
    m_invalidated = true;
    return true;
}

CGDIPen* CGDIGraphics::CreatePen(const std::string& name)
{
    // An existing name returns its pen unchanged. Map nodes do not move, so the pointer stays good
    // while other pens are added.
    return &m_pens[name];
}

CGDIPen* CGDIGraphics::GetPen(const std::string& name)
{
    auto it = m_pens.find(name);
    return it == m_pens.end() ? nullptr : &it->second;
}

void CGDIGraphics::DropStepsBeforeClear()
{
    // Searches from the end, because the last clear paints over everything recorded before it. The
    // clear itself stays, at index 0.
    for (size_t i = m_steps.size(); i-- > 0;)
        if (m_steps[i].kind == GDIStep::KIND_CLEAR)
        {
            m_steps.erase(m_steps.begin(), m_steps.begin() + i);
            return;
        }
}

std::vector<GDIVertex> CGDIGraphics::StrokeFigure(const CGDIPen& pen, const std::vector<float>& xy)
{
    std::vector<GDIVertex> strip;
    const size_t n = xy.size() / 2;
    if (n == 0)
        return strip;
    float texW = 0, texH = 0;
    if (pen.texture)
        if (const TextureInfo* info = pen.texture->GetTextureInfo())
            if (info->width > 0 && info->height > 0)
            {
                texW = float(info->width);
                texH = float(info->height);
            }
    auto add = [&](float x, float y)
    {
        GDIVertex v{x, y, 0.0f, 1.0f, pen.colour, 0.0f, 0.0f};
        if (texW > 0)
        {
            v.u = x / texW;
            v.v = y / texH;
        }
        strip.push_back(v);
    };
    const float h = pen.width * 0.5f;
    if (n == 1)
    {
        // A lone point is a square of the pen's width: width 4 at (10, 10) spans 8 to 12 both
        // ways. Without a start cap it yields no vertices.
        if (pen.startCap)
        {
            const float x = xy[0], y = xy[1];
            add(x - h, y - h);
            add(x + h, y - h);
            add(x - h, y + h);
            add(x + h, y + h);
        }
        return strip;
    }
    // Normalised direction of segment i; a zero-length one has none.
    auto direction = [&](size_t i, float& dx, float& dy)
    {
        dx = xy[2 * i + 2] - xy[2 * i];
        dy = xy[2 * i + 3] - xy[2 * i + 1];
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length > 0)
        {
            dx /= length;
            dy /= length;
        }
        else
            dx = dy = 0;
    };
    float dx, dy;
    direction(0, dx, dy);
    const float cap0 = pen.startCap ? h : 0.0f;
    // The normal is (-dy, dx). For width 4 from (0, 0) to (10, 0) with both caps, h is 2 and the
    // whole strip is (-2, 2), (-2, -2), (12, 2), (12, -2).
    add(xy[0] + h * -dy - cap0 * dx, xy[1] + h * dx - cap0 * dy);
    add(xy[0] - h * -dy - cap0 * dx, xy[1] - h * dx - cap0 * dy);
    for (size_t i = 1; i + 1 < n; ++i)
    {
        float ax, ay, bx, by;
        direction(i - 1, ax, ay);
        direction(i, bx, by);
        // The cross product of the two directions scales the mitre so that both edges keep the
        // distance h from their segments. With h = 1, turning from (1, 0) to (0, 1) gives c = -1
        // and the offset (-1, 1). Near zero the division would blow up, hence the test.
        const float c = bx * ay - by * ax;
        float ox, oy;
        if (std::fabs(c) > 1e-6f)
        {
            ox = h * (ax - bx) / c;
            oy = h * (ay - by) / c;
        }
        else
        {
            // Collinear: the mitre is the plain offset along the normal.
            ox = h * -by;
            oy = h * bx;
        }
        const float x = xy[2 * i], y = xy[2 * i + 1];
        add(x + ox, y + oy);
        add(x - ox, y - oy);
    }
    direction(n - 2, dx, dy);
    const float cap1 = pen.endCap ? h : 0.0f;
    const float x = xy[2 * n - 2], y = xy[2 * n - 1];
    add(x + cap1 * dx + h * -dy, y + cap1 * dy + h * dx);
    add(x + cap1 * dx - h * -dy, y + cap1 * dy - h * dx);
    return strip;
}

void CGDIGraphics::StripToList(const std::vector<GDIVertex>& strip, std::vector<GDIVertex>& out)
{
    if (strip.size() < 3)
        return;
    out.insert(out.end(), strip.begin(), strip.begin() + 3);
    for (size_t i = 3; i < strip.size(); ++i)
    {
        if (i % 2 == 1)
        {
            out.push_back(strip[i - 2]);
            out.push_back(strip[i - 1]);
        }
        else
        {
            out.push_back(strip[i - 1]);
            out.push_back(strip[i - 2]);
        }
        out.push_back(strip[i]);
    }
}

void CGDIGraphics::AddFigure(const GDIStep& first, const std::vector<float>& points)
{
    GDIBatch batch;
    batch.step = first;
    StripToList(StrokeFigure(first.pen, points), batch.vertices);
    m_batches.push_back(std::move(batch));
}

void CGDIGraphics::BuildBatches()
{
    DropStepsBeforeClear();
    m_batches.clear();
    std::vector<float> points;
    const GDIStep* first = nullptr;
    for (const GDIStep& step : m_steps)
    {
        switch (step.kind)
        {
        case GDIStep::KIND_START:
            if (first)
                AddFigure(*first, points);
            points.assign({step.x, step.y});
            // Points into m_steps, which must not change during this loop; this step's pen strokes
            // the whole figure.
            first = &step;
            break;
        case GDIStep::KIND_ADD:
            if (first)
            {
                points.push_back(step.x);
                points.push_back(step.y);
            }
            break;
        case GDIStep::KIND_CLEAR:
        {
            // No open figure is lost here: DropStepsBeforeClear leaves at most one clear, and as
            // the first step.
            first = nullptr;
            GDIBatch batch;
            batch.step = step;
            batch.clear = true;
            m_batches.push_back(std::move(batch));
            break;
        }
        default:
            break;
        }
    }
    if (first)
        AddFigure(*first, points);
    m_needsRebuild = false;
}

const std::vector<GDIBatch>& CGDIGraphics::GetBatches()
{
    if (m_needsRebuild)
        BuildBatches();
    return m_batches;
}

int CGDIGraphics::Render()
{
    if (m_needsRebuild)
        BuildBatches();
    if ((m_batches.empty() && !m_disk) || !m_dc)
        return 0;
    if (RenderFailed(m_dc->Begin()))
        return 0;
    if (m_disk)
    {
        float w = 0, h = 0;
        if (TextureEntity* target = m_dc->GetRenderTarget())
            if (const TextureInfo* info = target->GetTextureInfo())
            {
                w = float(info->width);
                h = float(info->height);
            }
        // Shifted by half a pixel, the usual Direct3D 9 correction that puts texel centres on
        // pixel centres: a target 256 wide is covered from -0.5 to 255.5. Without texture info the
        // quad has no area.
        const GDIVertex quad[4] = {
            {-0.5f, -0.5f, 0, 1, 0xffffffff, 0, 0},
            {w - 0.5f, -0.5f, 0, 1, 0xffffffff, 1, 0},
            {-0.5f, h - 0.5f, 0, 1, 0xffffffff, 0, 1},
            {w - 0.5f, h - 0.5f, 0, 1, 0xffffffff, 1, 1},
        };
        m_dc->DrawTexturedStrip(m_disk, 4, quad);
    }
    for (const GDIBatch& batch : m_batches)
    {
        if (batch.clear)
            m_dc->Clear(batch.step.colour);
        else
            m_dc->DrawTexturedList(batch.step.pen.texture, uint32_t(batch.vertices.size()),
                                   batch.vertices.data());
    }
    m_dc->End();
    return 0;
}

} // namespace VornEngine
