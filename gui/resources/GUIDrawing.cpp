#include "gui/resources/GUIDrawing.h"

#include "platform/log/OutputLog.h"
#include "platform/render/VertexFormat.h"

#include <cmath>

namespace VornEngine
{

namespace
{

void FlushSprite(GUIRenderState& state)
{
    if (state.sprite && state.sprite->InBatch())
        state.sprite->Flush();
}

// The font, created on first use; null (logged) when the element has none.
CFont* ElementFont(const GUIFontElement* element)
{
    FontEntity* entity = element->font.Get();
    CFont* font = entity ? entity->GetFont() : nullptr;
    if (!font)
        WriteLogText("fontnode==null\n");
    return font;
}

std::string Prefix(const std::string& text, int count)
{
    return count < 0 || static_cast<size_t>(count) >= text.size() ? text : text.substr(0, count);
}

RenderResult DrawScaled(GUIRenderState& state, const GUITextureElement* element,
                        const RenderRect& dest, int quarterTurns, float depth)
{
    if (!element || element->color.a <= 0.0f || !element->texture)
        return RENDER_OK;
    const RenderRect& src = element->source;
    const float sw = static_cast<float>(src.right - src.left);
    const float sh = static_cast<float>(src.bottom - src.top);
    if (sw == 0.0f || sh == 0.0f)
        return RENDER_INVALID_CALL;
    if (!state.sprite || !state.sprite->InBatch())
        return RENDER_OK;
    IRenderBaseTexture* texture = element->texture.Get()->GetTexture();
    if (!texture)
        return RENDER_OK;
    const float dw = static_cast<float>(dest.right - dest.left);
    const float dh = static_cast<float>(dest.bottom - dest.top);
    const bool exchanged = quarterTurns == 1 || quarterTurns == -1;
    const float sx = exchanged ? dw / sh : dw / sw;
    const float sy = exchanged ? dh / sw : dh / sh;
    RenderMatrix m;
    if (quarterTurns == 0)
    {
        m.m[0][0] = sx;
        m.m[1][1] = sy;
        m.m[3][0] = static_cast<float>(dest.left);
        m.m[3][1] = static_cast<float>(dest.top);
    }
    else
    {
        // Scale the source about its centre, turn it, then move it to the destination's.
        const float angle = static_cast<float>(quarterTurns) * 1.57079632679f;
        const float c = std::cos(angle), s = std::sin(angle);
        const float cx = sw * 0.5f, cy = sh * 0.5f;
        const float ax = sx * c, ay = sx * s, bx = -sy * s, by = sy * c;
        m.m[0][0] = ax;
        m.m[0][1] = ay;
        m.m[1][0] = bx;
        m.m[1][1] = by;
        m.m[3][0] = (dest.left + dest.right) * 0.5f - (cx * ax + cy * bx);
        m.m[3][1] = (dest.top + dest.bottom) * 0.5f - (cx * ay + cy * by);
    }
    const RenderMatrix saved = state.sprite->GetTransform();
    state.sprite->SetTransform(m);
    const Float3 position{0.0f, 0.0f, depth};
    const RenderResult result =
        state.sprite->Draw(texture, &src, nullptr, &position, PackColor(element->color));
    state.sprite->SetTransform(saved);
    return result;
}

} // namespace

void SetDepthTest(GUIRenderState& state, bool enable)
{
    if (!state.device)
        return;
    state.device->SetRenderState(RenderState::ZEnable, enable ? 1 : 0);
    state.device->SetRenderState(RenderState::ZWriteEnable, enable ? 1 : 0);
}

void DrawRect(GUIRenderState& state, const RenderRect& rect, RenderColor color, float depth)
{
    FlushSprite(state);
    IRenderDevice* d = state.device;
    if (!d)
        return;
    struct Vertex
    {
        float x, y, z, rhw;
        uint32_t color;
        float u, v;
    };
    const float l = rect.left - 0.5f, t = rect.top - 0.5f;
    const float r = rect.right - 0.5f, b = rect.bottom - 0.5f;
    const Vertex vertices[4] = {{l, t, depth, 1.0f, color, 0, 0},
                                {r, t, depth, 1.0f, color, 0, 0},
                                {r, b, depth, 1.0f, color, 0, 0},
                                {l, b, depth, 1.0f, color, 0, 0}};
    const uint32_t colorOp = d->GetTextureStageState(0, TextureStageState::ColorOp);
    const uint32_t colorArg = d->GetTextureStageState(0, TextureStageState::ColorArg1);
    const uint32_t alphaOp = d->GetTextureStageState(0, TextureStageState::AlphaOp);
    const uint32_t alphaArg = d->GetTextureStageState(0, TextureStageState::AlphaArg1);
    const uint32_t format = d->GetVertexFormat();
    RefPtr<IRenderVertexLayout> layout(d->GetVertexLayout());
    d->SetTextureStageState(0, TextureStageState::ColorOp, TOP_SELECTARG1);
    d->SetTextureStageState(0, TextureStageState::ColorArg1, TA_DIFFUSE);
    d->SetTextureStageState(0, TextureStageState::AlphaOp, TOP_SELECTARG1);
    d->SetTextureStageState(0, TextureStageState::AlphaArg1, TA_DIFFUSE);
    d->SetVertexFormat(VF_XYZRHW | VF_DIFFUSE | VF_TEX1);
    d->DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, vertices, sizeof(Vertex));
    d->SetTextureStageState(0, TextureStageState::ColorOp, colorOp);
    d->SetTextureStageState(0, TextureStageState::ColorArg1, colorArg);
    d->SetTextureStageState(0, TextureStageState::AlphaOp, alphaOp);
    d->SetTextureStageState(0, TextureStageState::AlphaArg1, alphaArg);
    if (layout)
        d->SetVertexLayout(layout.Get());
    else
        d->SetVertexFormat(format);
}

RenderResult DrawSprite(GUIRenderState& state, const GUITextureElement* element,
                        const RenderRect& destination, float depth)
{
    return DrawScaled(state, element, destination, 0, depth);
}

RenderResult DrawSpriteRotated(GUIRenderState& state, const GUITextureElement* element,
                               const RenderRect& destination, int rotation, float depth)
{
    int turns = rotation % 4;
    if (turns == -3)
        turns = 1;
    else if (turns == 3)
        turns = -1;
    else if (turns == -2)
        turns = 2;
    return DrawScaled(state, element, destination, turns, depth);
}

RenderResult DrawText(GUIRenderState& state, const std::string& text, const GUIFontElement* element,
                      const RenderRect& destination, float depth, bool shadow, int count)
{
    (void)depth;
    if (!element || element->color.a <= 0.0f)
        return RENDER_OK;
    CFont* font = ElementFont(element);
    if (!font)
        return RENDER_INVALID_CALL;
    FlushSprite(state);
    if (!state.device)
        return RENDER_OK;
    const std::string shown = Prefix(text, count);
    if (shadow)
    {
        RenderRect r{destination.left + 1, destination.top + 1, destination.right + 1,
                     destination.bottom + 1};
        ColorValue black;
        black.a = element->color.a;
        font->DrawText(shown, r, element->format & ~FONT_CALCRECT, PackColor(black));
    }
    RenderRect r = destination;
    font->DrawText(shown, r, element->format & ~FONT_CALCRECT, PackColor(element->color));
    return RENDER_OK;
}

RenderResult CalcTextRect(const std::string& text, const GUIFontElement* element, RenderRect& rect,
                          int count)
{
    if (!element)
        return RENDER_INVALID_CALL;
    CFont* font = ElementFont(element);
    if (!font)
        return RENDER_INVALID_CALL;
    font->DrawText(Prefix(text, count), rect, element->format | FONT_CALCRECT, 0);
    return RENDER_OK;
}

} // namespace VornEngine
