#pragma once

// What a control draws in one visual state: texture elements (a texture, its source rectangle
// and a colour) and font elements (a font, text format bits and a colour), each optionally
// named. Colours are kept as floats and packed when drawn.

#include "core/assets/FontEntity.h"
#include "core/assets/TextureEntity.h"
#include "gui/resources/AssetRef.h"

#include <map>
#include <string>
#include <vector>

namespace VornEngine
{

// Components >= 1 give 255, <= 0 give 0, others x 255 + 0.5 truncated.
RenderColor PackColor(const ColorValue& color);
ColorValue UnpackColor(RenderColor color);

struct GUIFontElement
{
    uint32_t format = 0;
    ColorValue color;
    std::string name;
    AssetRef<FontEntity> font;

    // Holds font (dropping the old one), the format bits and the colour.
    void SetElement(FontEntity* font, RenderColor color, uint32_t format);
};

struct GUITextureElement
{
    RenderRect source;
    ColorValue color;
    std::string name;
    AssetRef<TextureEntity> texture;

    // Holds texture (dropping the old one) and the colour; the source rectangle is the given
    // one, else all of the texture by its size information, else (0, 0, 64, 64).
    void SetElement(TextureEntity* texture, const RenderRect* source, RenderColor color);
};

struct GUIStateElements
{
    std::vector<GUIFontElement> fonts;
    std::map<std::string, size_t> fontNames;
    std::vector<GUITextureElement> textures;
    std::map<std::string, size_t> textureNames;

    void Clear();
    bool Empty() const { return fonts.empty() && textures.empty(); }
};

enum GUIStateIndex : int
{
    GUI_STATE_DISABLED = 0,
    GUI_STATE_NORMAL = 1,
    GUI_STATE_PRESSED = 2,
    GUI_STATE_HIGHLIGHT = 3,
};

struct GUILayer
{
    GUIStateElements states[4];
    int current = GUI_STATE_NORMAL;
    std::vector<RenderRect> rects;
    int drawingMethod = 0;
};

} // namespace VornEngine
