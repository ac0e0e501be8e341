#pragma once

// The artwork the default controls start with: a "background" texture element in each state
// (from a configured image, else the default control texture) and a "text" font element with
// the "sys" font.

#include "gui/resources/GUIResource.h"

namespace VornEngine
{

// The default control texture and its asset key.
constexpr const char* kDefaultGUITextureFile = "Texture/dxutcontrols.dds";
constexpr const char* kDefaultGUITextureKey = "__Default_GUI";

// Colours of the states normal, pressed, highlight and disabled.
struct StateColors
{
    RenderColor normal, pressed, highlight, disabled;
};

// The image of a text "file;left top width height" (the rectangle optional), loaded with the
// file name as its key; null when it does not load. The caller releases the reference.
TextureEntity* LoadImageText(const std::string& text, RenderRect& rect, bool& hasRect);
// The configured image "file;left top width height" (the rectangle optional) of item, loaded
// with the file name as its key; null when the item is missing or the texture does not load.
// The caller releases the reference.
TextureEntity* LoadConfiguredImage(const char* item, RenderRect& rect, bool& hasRect);
// The configured image of item, else the default control texture with defaultRect; hasRect
// false means the whole texture.
TextureEntity* LoadImageOrDefault(const char* item, const RenderRect& defaultRect, RenderRect& rect,
                                  bool& hasRect);

// backgroundItem names the configuration text "file;left top width height"; without it, or
// when that texture cannot be loaded, the default texture with defaultRect is used.
void ApplyDefaultArtwork(CGUIResource& resource, const char* backgroundItem,
                         const RenderRect& defaultRect, RenderColor textColor, uint32_t textFormat,
                         const StateColors& colors);

// One named texture element in the current state: the configured image of item, else the
// default control texture at defaultRect.
void ApplyTextureElement(CGUIResource& resource, const char* name, const char* item,
                         const RenderRect& defaultRect, RenderColor color);
// One named font element with the "sys" font in the current state.
void ApplyFontElement(CGUIResource& resource, const char* name, RenderColor color, uint32_t format);

} // namespace VornEngine
