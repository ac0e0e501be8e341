#pragma once

// The drawing functions of the GUI's controls. Everything goes through one ordered stream, the
// root's sprite batch: texture quads queue in call order, and rectangles and text flush the
// batch first, so what is drawn later always lands on top.

#include "core/render/Sprite2D.h"
#include "gui/resources/GUIElements.h"

#include <string>

namespace VornEngine
{

// What a control draws with: the device (null in the no-device mode) and the root's sprite.
struct GUIRenderState
{
    IRenderDevice* device = nullptr;
    CSprite2D* sprite = nullptr;
};

// Depth test and depth writes together, on for controls placed in the 3D scene and off after
// them; nothing without a device.
void SetDepthTest(GUIRenderState& state, bool enable);
// A filled rectangle in a packed colour.
void DrawRect(GUIRenderState& state, const RenderRect& rect, RenderColor color, float depth);
// The element's texture scaled from its source rectangle into destination; nothing for an
// element without texture or with alpha 0.
RenderResult DrawSprite(GUIRenderState& state, const GUITextureElement* element,
                        const RenderRect& destination, float depth);
// Turned about the destination's centre by a quarter turn per step (1 and -3 clockwise,
// 3 and -1 counter-clockwise on screen, 2 and -2 a half turn).
RenderResult DrawSpriteRotated(GUIRenderState& state, const GUITextureElement* element,
                               const RenderRect& destination, int rotation, float depth);
// UTF-8 text with the element's font, colour and format; with shadow, first offset by one
// pixel in black. count < 0 draws all of it.
RenderResult DrawText(GUIRenderState& state, const std::string& text, const GUIFontElement* element,
                      const RenderRect& destination, float depth, bool shadow = false,
                      int count = -1);
// The rectangle the text takes with the element's format; needs no device.
RenderResult CalcTextRect(const std::string& text, const GUIFontElement* element, RenderRect& rect,
                          int count = -1);

} // namespace VornEngine
