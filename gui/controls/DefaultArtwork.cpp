/*
 * Picks the textures, fonts and colours that GUI controls start with and adds them to a
 * CGUIResource as elements. A background is looked up by item name in the configuration, and the
 * default GUI texture with the caller's rectangle stands in when that gives nothing. Textures from
 * the load functions are released by whoever asked for them, as ApplyDefaultArtwork and
 * ApplyTextureElement do once their elements are set. Without an asset manager the elements are
 * still added, with null texture and font.
 */
#include "gui/controls/DefaultArtwork.h"

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "infocenter/config/ICConfigManager.h"
#include "platform/text/NumberText.h"

namespace VornEngine
{

namespace
{

// The configured background: "file;left top width height", the rectangle optional.
TextureEntity* LoadConfiguredTexture(WorldAssetManager*, const char* item, RenderRect& rect,
                                     bool& hasRect)
{
    using VornInfoCenter::CICConfigManager;
    CICConfigManager* config = CICConfigManager::GetInstance();
    std::string text;
    // A negative result or an empty text counts as not configured.
    if (!item || !config || config->GetTextValue(item, text) < 0 || text.empty())
        return nullptr;
    return LoadImageText(text, rect, hasRect);
}

} // namespace

TextureEntity* LoadImageText(const std::string& text, RenderRect& rect, bool& hasRect)
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    if (!assets || text.empty())
        return nullptr;
    const size_t split = text.find(';');
    const std::string file = text.substr(0, split);
    int left = 0, top = 0, width = 0, height = 0;
    // Needs all four numbers: "ui.png;10 20 100 50" gives the edges 10, 20, 110, 70, while
    // "ui.png;10 20" loads the file with hasRect false and rect untouched.
    hasRect = split != std::string::npos &&
              ScanText(text.c_str() + split + 1, "%d %d %d %d", &left, &top, &width, &height) == 4;
    if (hasRect)
        rect = {left, top, left + width, top + height};
    TextureEntity* texture = assets->LoadTexture(file, file);
    // An entity without a texture counts as a failed load just when a render device exists; with
    // no device the entity is kept.
    if (texture && !texture->GetTexture() && EngineGlobals::GetRenderDevice())
    {
        texture->Release();
        return nullptr;
    }
    return texture;
}

TextureEntity* LoadConfiguredImage(const char* item, RenderRect& rect, bool& hasRect)
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    return assets ? LoadConfiguredTexture(assets, item, rect, hasRect) : nullptr;
}

TextureEntity* LoadImageOrDefault(const char* item, const RenderRect& defaultRect, RenderRect& rect,
                                  bool& hasRect)
{
    hasRect = false;
    if (TextureEntity* texture = LoadConfiguredImage(item, rect, hasRect))
        return texture;
    // The failed attempt may have changed both outputs, so both are set again.
    rect = defaultRect;
    hasRect = true;
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    return assets ? assets->LoadTexture(kDefaultGUITextureKey, kDefaultGUITextureFile) : nullptr;
}

void ApplyDefaultArtwork(CGUIResource& resource, const char* backgroundItem,
                         const RenderRect& defaultRect, RenderColor textColor, uint32_t textFormat,
                         const StateColors& colors)
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    FontEntity* font = assets ? assets->GetFont("sys") : nullptr;
    RenderRect rect = defaultRect;
    bool hasRect = true;
    TextureEntity* texture =
        assets ? LoadConfiguredTexture(assets, backgroundItem, rect, hasRect) : nullptr;
    if (!texture && assets)
    {
        // LoadImageText can clear hasRect or fill rect and still return null, so the default
        // texture must not inherit either.
        rect = defaultRect;
        hasRect = true;
        texture = assets->LoadTexture(kDefaultGUITextureKey, kDefaultGUITextureFile);
    }
    const struct
    {
        const char* name;
        RenderColor color;
    } states[] = {{"normal", colors.normal},
                  {"pressed", colors.pressed},
                  {"highlight", colors.highlight},
                  {"disabled", colors.disabled}};
    resource.SetActiveLayer(GUI_LAYER_ARTWORK);
    for (const auto& state : states)
    {
        // The state is selected before the adds, which take no state themselves. The background
        // colour differs per state; texture, font and text colour are the same in all four.
        resource.SetCurrentState(state.name);
        GUITextureElement background;
        // The rectangle is null when the configured image came without four usable numbers.
        background.SetElement(texture, hasRect ? &rect : nullptr, state.color);
        resource.AddTextureElement(background, "background");
        GUIFontElement text;
        text.SetElement(font, textColor, textFormat);
        resource.AddFontElement(text, "text");
    }
    // Leaves the resource in the normal state; the artwork layer stays active.
    resource.SetCurrentState("normal");
    // Released after the loop, because all four states are given the same texture.
    if (texture)
        texture->Release();
}

void ApplyTextureElement(CGUIResource& resource, const char* name, const char* item,
                         const RenderRect& defaultRect, RenderColor color)
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    RenderRect rect = defaultRect;
    bool hasRect = true;
    TextureEntity* texture = assets ? LoadConfiguredTexture(assets, item, rect, hasRect) : nullptr;
    if (!texture && assets)
    {
        rect = defaultRect;
        hasRect = true;
        texture = assets->LoadTexture(kDefaultGUITextureKey, kDefaultGUITextureFile);
    }
    // Neither layer nor state is selected here, so the caller has to do that beforehand.
    GUITextureElement element;
    element.SetElement(texture, hasRect ? &rect : nullptr, color);
    resource.AddTextureElement(element, name);
    if (texture)
        texture->Release();
}

void ApplyFontElement(CGUIResource& resource, const char* name, RenderColor color, uint32_t format)
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    GUIFontElement element;
    element.SetElement(assets ? assets->GetFont("sys") : nullptr, color, format);
    resource.AddFontElement(element, name);
}

} // namespace VornEngine
