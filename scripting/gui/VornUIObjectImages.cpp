// VornUIObject's drawing-resource rows: the "background", "button" and "font" texts, SetBGImage,
// SetText with a colour, and the absolute position.

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "gui/controls/GUIContainer.h"
#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"
#include "scripting/asset/VornAssetObject.h"
#include "scripting/gui/VornUIObject.h"

#include <algorithm>
#include <initializer_list>

using namespace VornEngine;

namespace VornScripting
{

namespace
{

const char* const kAllStates[] = {"normal", "highlight", "pressed", "disabled"};

bool IsAnyOf(const CGUIBase* control, std::initializer_list<int> ids)
{
    return std::any_of(ids.begin(), ids.end(), [control](int id) { return control->IsType(id); });
}

// The states a background image goes to: 0 (unsupported), 1 ("normal") or 4.
int BackgroundStates(const CGUIBase* c)
{
    if (IsAnyOf(c, {TYPE_GUITEXT, TYPE_GUIEDITBOX, TYPE_GUIIMEEDITBOX, TYPE_GUICANVAS}))
        return 1;
    if (IsAnyOf(c, {TYPE_GUIBUTTON, TYPE_GUILISTBOX, TYPE_GUISLIDER, TYPE_GUICONTAINER}))
        return 4;
    return 0;
}

// "file" or "file;x y w h": the file and, for four whole numbers, the rectangle they give.
std::string SplitImageText(const std::string& text, RenderRect& rect, bool& hasRect)
{
    const size_t semi = text.find(';');
    hasRect = false;
    if (semi == std::string::npos)
        return text;
    int x = 0, y = 0, w = 0, h = 0;
    if (ScanText(text.c_str() + semi + 1, "%d %d %d %d", &x, &y, &w, &h) == 4)
    {
        rect = {x, y, x + w, y + h};
        hasRect = true;
    }
    return text.substr(0, semi);
}

// The texture of the key with one reference taken, loading it when no entity has the key.
TextureEntity* TakeTexture(const std::string& key)
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    if (!assets || key.empty())
        return nullptr;
    if (TextureEntity* texture = assets->GetTexture(key))
    {
        texture->AddRef();
        return texture;
    }
    return assets->LoadTexture(key, key, TextureEntity::KIND_FILE);
}

// Texture element `element` of each of the first `states` states of the artwork layer takes
// texture and rect, keeping its colour; the resource ends in the normal artwork state.
void SetStateTextures(CGUIBase* c, TextureEntity* texture, const RenderRect* rect, int states,
                      int element)
{
    CGUIResource* resource = c->GetResource();
    resource->SetActiveLayerByName("artwork");
    for (int i = 0; i < states; ++i)
    {
        resource->SetCurrentState(kAllStates[i]);
        if (GUITextureElement* e = resource->GetTextureElement(element))
            e->SetElement(texture, rect, PackColor(e->color));
    }
    resource->SetCurrentState(nullptr);
    resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    c->SetNeedsUpdate(true);
}

// "key;left top width height" of a texture element ("" without one).
std::string ImageText(const GUITextureElement* e)
{
    if (!e)
        return std::string();
    std::string key = e->texture ? e->texture.Get()->GetKey().ToString() : std::string();
    std::replace(key.begin(), key.end(), '\\', '/');
    const RenderRect& r = e->source;
    return key + ";" + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top);
}

// Red, green and blue from "%f %f %f" (0 to 1); false when the text holds fewer.
bool ScanColor(const char* text, ColorValue& color)
{
    return text && ScanText(text, "%f %f %f", &color.r, &color.g, &color.b) == 3;
}

} // namespace

void LogKindMessage(const CGUIBase* control, const char* suffix)
{
    std::string line = "\n ";
    line += ControlTypeText(control);
    line += suffix;
    WriteLogText(line.c_str());
}

RenderColor ScriptColor(const char* text, int alpha)
{
    ColorValue color;
    if (!ScanColor(text, color))
        color.r = color.g = color.b = 1.0f;
    color.a = 1.0f;
    return (PackColor(color) & 0x00FFFFFF) | (static_cast<uint32_t>(alpha & 0xFF) << 24);
}

std::string VornUIObject::GetBackground() const
{
    CGUIBase* c = Target("background");
    if (!c)
        return std::string();
    if (!c->GetResource() || BackgroundStates(c) == 0 || c->IsType(TYPE_GUICANVAS))
    {
        LogKindMessage(c, " does not support background image.");
        return std::string();
    }
    return ImageText(c->GetResource()->GetTextureElement(0));
}

void VornUIObject::SetBackground(const char* text)
{
    CGUIBase* c = Target("background");
    if (!c || !text)
        return;
    RenderRect rect;
    bool hasRect = false;
    const std::string file = SplitImageText(text, rect, hasRect);
    SetBackgroundTexture(c, TakeTexture(file), hasRect ? &rect : nullptr, true);
}

void VornUIObject::SetBackgroundTexture(CGUIBase* c, TextureEntity* texture, const RenderRect* rect,
                                        bool dropReference)
{
    if (!texture)
        return;
    const int states = c->GetResource() ? BackgroundStates(c) : 0;
    if (states == 0)
        LogKindMessage(c, " does not support background image.");
    else
        SetStateTextures(c, texture, rect, states, 0);
    if (dropReference)
        texture->Release();
}

void VornUIObject::SetBGImage(const char* file, int x, int y, int width, int height)
{
    CGUIBase* c = Target("SetBGImage");
    if (!c || !file)
        return;
    const RenderRect rect{x, y, x + width, y + height};
    SetBackgroundTexture(c, TakeTexture(file), &rect, true);
}

void VornUIObject::SetBGImageAsset(const VornAssetObject& asset)
{
    CGUIBase* c = Target("SetBGImage");
    AssetEntity* entity = asset.GetEntity();
    if (c && entity && entity->GetType() == AssetType::Texture)
        SetBackgroundTexture(c, static_cast<TextureEntity*>(entity), nullptr, false);
}

std::string VornUIObject::GetButtonImage() const
{
    CGUIBase* c = Target("button");
    if (!c)
        return std::string();
    const int element = c->IsType(TYPE_GUIBUTTON) ? 0 : c->IsType(TYPE_GUISLIDER) ? 1 : -1;
    if (element < 0 || !c->GetResource())
    {
        LogKindMessage(c, " does not support getting button image.");
        return std::string();
    }
    return ImageText(c->GetResource()->GetTextureElement(element));
}

void VornUIObject::SetButtonImage(const char* text)
{
    CGUIBase* c = Target("button");
    if (!c || !text)
        return;
    RenderRect rect;
    bool hasRect = false;
    const std::string file = SplitImageText(text, rect, hasRect);
    TextureEntity* texture = TakeTexture(file);
    if (!texture)
        return;
    const int element = c->IsType(TYPE_GUIBUTTON) ? 0 : c->IsType(TYPE_GUISLIDER) ? 1 : -1;
    if (element < 0 || !c->GetResource())
        LogKindMessage(c, " does not support button image.");
    else
        SetStateTextures(c, texture, hasRect ? &rect : nullptr, 4, element);
    texture->Release();
}

std::string VornUIObject::GetFontText() const
{
    CGUIBase* c = Target("font");
    if (!c)
        return std::string();
    if (!c->GetResource() || !IsAnyOf(c, {TYPE_GUIBUTTON, TYPE_GUIEDITBOX, TYPE_GUIIMEEDITBOX,
                                          TYPE_GUITEXT, TYPE_GUILISTBOX}))
    {
        LogKindMessage(c, " does not support property font.");
        return std::string();
    }
    const GUIFontElement* e = c->GetResource()->GetFontElement(0);
    return e && e->font ? e->font.Get()->GetKey().ToString() : std::string();
}

void VornUIObject::SetFontText(const char* text)
{
    CGUIBase* c = Target("font");
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    if (!c || !text || !assets)
        return;
    const std::string all = text;
    const size_t first = all.find(';');
    const std::string face = all.substr(0, first);
    const std::string rest = first == std::string::npos ? std::string() : all.substr(first + 1);
    const size_t second = rest.find(';');
    int height = 11;
    if (ScanText(rest.substr(0, second).c_str(), "%d", &height) != 1)
        height = 11;
    const bool bold =
        second != std::string::npos && rest.find("bold", second + 1) != std::string::npos;
    const std::string key = face + ";" + std::to_string(height) + ";" + (bold ? "bold" : "norm");
    FontEntity* font = assets->GetFont(key);
    if (font)
        font->AddRef();
    else
        font = assets->LoadGUIFont(key, face, height, bold);
    if (!font)
        return;
    // The states and the font elements of each that take the font.
    int states = 0, elements = 0;
    if (c->IsType(TYPE_GUITEXT))
        states = 1, elements = 1;
    else if (c->IsType(TYPE_GUIBUTTON))
        states = 4, elements = 1;
    else if (IsAnyOf(c, {TYPE_GUIEDITBOX, TYPE_GUIIMEEDITBOX, TYPE_GUILISTBOX}))
        states = 1, elements = 2;
    else if (!c->IsType(TYPE_GUICONTAINER))
        LogKindMessage(c, " does not support property font.");
    if (states > 0 && c->GetResource())
    {
        CGUIResource* resource = c->GetResource();
        resource->SetActiveLayerByName("artwork");
        for (int i = 0; i < states; ++i)
        {
            resource->SetCurrentState(kAllStates[i]);
            for (int n = 0; n < elements; ++n)
                if (GUIFontElement* e = resource->GetFontElement(n))
                    e->SetElement(font, PackColor(e->color), e->format);
        }
        resource->SetCurrentState(nullptr);
        resource->SetActiveLayer(GUI_LAYER_ARTWORK);
        c->SetNeedsUpdate(true);
    }
    font->Release();
}

void VornUIObject::SetTextColor(const char* text, const char* colorText, const char*)
{
    CGUIBase* c = Target("SetText");
    CGUIResource* resource = c ? c->GetResource() : nullptr;
    if (!resource)
        return;
    const GUIFontElement* named = resource->GetFontElementByName("text");
    ColorValue color;
    if (ScanColor(colorText, color))
        color.a = named ? named->color.a : 1.0f;
    else if (named)
        color = named->color;
    else
    {
        OutputLog("text property not supported for %s\n", c->GetName().c_str());
        return;
    }
    const RenderColor packed = PackColor(color);
    const std::string value = text ? text : "";
    if (c->IsType(TYPE_GUIBUTTON))
    {
        c->SetTextA(value.c_str());
        for (const char* state : {"pressed", "highlight", "normal"})
        {
            resource->SetCurrentState(state);
            resource->SetFontColor(packed, 0);
        }
    }
    else if (IsAnyOf(c, {TYPE_GUITEXT, TYPE_GUIEDITBOX, TYPE_GUIIMEEDITBOX}))
    {
        c->SetTextA(value.c_str());
        resource->SetFontColor(packed, 0);
    }
    else
        OutputLog("warning: %s does not support property text\r\n", ControlTypeText(c));
}

void VornUIObject::GetAbsPosition(float& x, float& y, float& width, float& height, float& z) const
{
    CGUIBase* c = Target("GetAbsPosition");
    x = y = width = height = z = 0.0f;
    if (!c)
        return;
    CGUIPosition absolute;
    c->GetAbsPosition(absolute, c->GetPosition());
    const RenderRect& r = absolute.rect;
    x = static_cast<float>(r.left);
    y = static_cast<float>(r.top);
    width = static_cast<float>(r.right - r.left);
    height = static_cast<float>(r.bottom - r.top);
    z = GetDepth();
}

} // namespace VornScripting
