/*
 * Converts colours between packed bytes and floats, and fills the elements a control draws: each
 * SetElement takes a packed colour, holds the asset and stores the colour unpacked.
 */
#include "gui/resources/GUIElements.h"

namespace VornEngine
{

namespace
{

uint32_t PackComponent(float value)
{
    if (value >= 1.0f)
        return 255;
    if (value <= 0.0f)
        return 0;
    // Adding 0.5 rounds to the nearest byte: 0.5 gives 128.0 and so 128, 0.25 gives 64.25 and so
    // 64.
    return static_cast<uint32_t>(value * 255.0f + 0.5f);
}

} // namespace

RenderColor PackColor(const ColorValue& c)
{
    return MakeRenderColor(PackComponent(c.a), PackComponent(c.r), PackComponent(c.g),
                           PackComponent(c.b));
}

ColorValue UnpackColor(RenderColor color)
{
    ColorValue c;
    c.a = static_cast<float>((color >> 24) & 0xFF) / 255.0f;
    c.r = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    c.g = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    c.b = static_cast<float>(color & 0xFF) / 255.0f;
    return c;
}

void GUIFontElement::SetElement(FontEntity* newFont, RenderColor newColor, uint32_t newFormat)
{
    font.Reset(newFont);
    format = newFormat;
    color = UnpackColor(newColor);
}

void GUITextureElement::SetElement(TextureEntity* newTexture, const RenderRect* newSource,
                                   RenderColor newColor)
{
    texture.Reset(newTexture);
    color = UnpackColor(newColor);
    // newSource may point at this element's own source, as in CGUIResource::SetTextureElement, so
    // source must not be changed before it is read.
    if (newSource)
    {
        source = *newSource;
        return;
    }
    source = {0, 0, 64, 64};
    if (!newTexture)
        return;
    const TextureInfo* info = newTexture->GetTextureInfo();
    if (info && info->width > 0 && info->height > 0)
        source = {0, 0, info->width, info->height};
}

void GUIStateElements::Clear()
{
    // The name maps hold indices into the vectors, so they have to be emptied together.
    fonts.clear();
    fontNames.clear();
    textures.clear();
    textureNames.clear();
}

} // namespace VornEngine
