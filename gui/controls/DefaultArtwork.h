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

// The texture of the configuration text backgroundItem ("file;left top width height", the
// rectangle optional), else the default control texture with defaultRect; rect and hasRect get
// its rectangle. One reference for the caller; null without an asset manager.
TextureEntity* LoadDefaultArtworkTexture(const char* backgroundItem, const RenderRect& defaultRect,
                                         RenderRect& rect, bool& hasRect);

// backgroundItem names the configuration text "file;left top width height"; without it, or
// when that texture cannot be loaded, the default texture with defaultRect is used.
void ApplyDefaultArtwork(CGUIResource& resource, const char* backgroundItem,
                         const RenderRect& defaultRect, RenderColor textColor, uint32_t textFormat,
                         const StateColors& colors);

} // namespace VornEngine
