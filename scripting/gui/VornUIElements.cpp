// VornUIFont, VornUITexture and VornToolTip of namespace VornUI.
#include "scripting/gui/VornUIElements.h"

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "gui/controls/GUIRoot.h"
#include "gui/tooltip/GUIToolTip.h"
#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"
#include "scripting/gui/VornUIObject.h"
#include "scripting/handles/InvalidHandle.h"

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

using namespace VornEngine;

namespace VornScripting
{

namespace
{

// Up to max integers separated by blanks; the count read before the first that is not one.
int ReadInts(const char* text, int* out, int max, bool& rest)
{
    // rest is cleared before anything is read, so a null text reports zero integers and nothing
    // left over.
    rest = false;
    int count = 0;
    const char* p = text;
    while (p && count < max)
    {
        while (*p == ' ' || *p == '\t')
            ++p;
        const char* end = nullptr;
        // Three things end the reading: the end of the text, a failed parse, and a parse that
        // consumed nothing. Without the last test p would stay where it is and the same spot would
        // be counted again until max was reached.
        if (*p == '\0' || !ParseInt(p, out[count], &end) || end == p)
            break;
        ++count;
        p = end;
    }
    if (p)
    {
        // Blanks after the last integer do not count as rest: "1 2 3 4 " with max 4 leaves rest
        // false, while "1 2 3 4 5" returns 4 with rest true.
        while (*p == ' ' || *p == '\t')
            ++p;
        rest = *p != '\0';
    }
    return count;
}

// Picks one channel out of the packed colour: shift 24 is alpha, 16 red, 8 green and 0 blue. A
// packed 0x80FF4020 gives 128, 255, 64 and 32.
int Byte(const ColorValue& color, int shift)
{
    return static_cast<int>((PackColor(color) >> shift) & 0xFF);
}

// Alpha is left out on purpose of the format, which is three decimals: packed 0x80FF4020 becomes
// "255 64 32". Transparency has its own property.
std::string RgbText(const ColorValue& color)
{
    return std::to_string(Byte(color, 16)) + " " + std::to_string(Byte(color, 8)) + " " +
           std::to_string(Byte(color, 0));
}

void SetAlpha(ColorValue& color, int alpha)
{
    // Only the low byte of alpha is kept, there is no clamping: 300 is stored as 44 and -1 as 255.
    // The mask 0x00FFFFFF carries red, green and blue over unchanged.
    const RenderColor packed =
        (PackColor(color) & 0x00FFFFFFu) | (static_cast<RenderColor>(alpha & 0xFF) << 24);
    color = UnpackColor(packed);
}

template <class Element> Element* ElementAt(const GUIElementPlace& place);

// The index is checked against the present size because the state may hold fewer elements than
// when the handle was made. The result points into the state's own container, so it is fetched
// again for every access and not kept in a handle.
template <> GUIFontElement* ElementAt<GUIFontElement>(const GUIElementPlace& place)
{
    GUIStateElements* state = place.State();
    return state && place.Index() < state->fonts.size() ? &state->fonts[place.Index()] : nullptr;
}

// Same lookup as for fonts, but in the state's texture list; the two lists are indexed separately,
// so an index from one means nothing in the other.
template <> GUITextureElement* ElementAt<GUITextureElement>(const GUIElementPlace& place)
{
    GUIStateElements* state = place.State();
    return state && place.Index() < state->textures.size() ? &state->textures[place.Index()]
                                                           : nullptr;
}

// Asked anew on each use, so VornToolTip holds no pointer of its own. The result can be null,
// which is why its methods test it before acting.
CGUIToolTip* Tip()
{
    return CGUIRoot::GetInstance().GetToolTip();
}

} // namespace

// Takes a snapshot of where the element is now: identity, active layer and current state. Without
// a control or resource these stay at their defaults of 0. The index is stored unchecked;
// ElementAt checks it later.
GUIElementPlace::GUIElementPlace(CGUIBase* control, size_t index)
    : m_control(control), m_index(index)
{
    CGUIResource* resource = control ? control->GetResource() : nullptr;
    if (!resource)
        return;
    m_identity = resource->GetIdentity();
    m_layer = resource->GetActiveLayer();
    m_state = resource->GetCurrentStateIndex();
}

GUIStateElements* GUIElementPlace::State() const
{
    CGUIBase* control = m_control.Get();
    CGUIResource* resource = control ? control->GetResource() : nullptr;
    // A control may have been given another resource since the snapshot. The stored index would
    // then pick an unrelated element, so a differing identity makes the place invalid.
    if (!resource || resource->GetIdentity() != m_identity)
        return nullptr;
    // Uses the stored layer and state, not the current ones: a handle found in one state goes on
    // addressing that state's element after the control has switched to another.
    return resource->GetState(m_layer, m_state);
}

// Turns the name into an index once; later accesses go by index and do not look at the name again.
// A missing control, resource or name gives a default handle without a warning, which then appears
// on the first property access.
VornUIFont VornUIFont::Find(CGUIBase* control, const char* name)
{
    CGUIResource* resource = control ? control->GetResource() : nullptr;
    if (!resource || !name)
        return VornUIFont();
    const GUIStateElements& state = resource->CurrentState();
    const auto it = state.fontNames.find(name);
    if (it == state.fontNames.end())
        return VornUIFont();
    return VornUIFont(GUIElementPlace(control, it->second));
}

GUIFontElement* VornUIFont::Element() const
{
    return ElementAt<GUIFontElement>(m_place);
}

// Property accessors come through here so that a stale handle is reported with the property's
// name. IsValid calls Element directly and therefore can be asked without logging.
GUIFontElement* VornUIFont::Target(const char* property) const
{
    GUIFontElement* element = Element();
    if (!element)
        WarnInvalidHandle("VornUIFont", property);
    return element;
}

// An invalid handle gives 0, the same value as a fully transparent font; IsValid tells the two
// apart.
int VornUIFont::GetTransparency() const
{
    const GUIFontElement* e = Target("transparency");
    return e ? Byte(e->color, 24) : 0;
}

void VornUIFont::SetTransparency(int alpha)
{
    if (GUIFontElement* e = Target("transparency"))
        SetAlpha(e->color, alpha);
}

std::string VornUIFont::GetColor() const
{
    const GUIFontElement* e = Target("color");
    return e ? RgbText(e->color) : std::string();
}

void VornUIFont::SetColor(const char* text)
{
    GUIFontElement* e = Target("color");
    if (!e || !text)
        return;
    int rgb[3] = {255, 255, 255};
    bool rest = false;
    // All or nothing: "10 20" gives white, not a colour with two channels set. rest is not looked
    // at, so text after the third number is ignored.
    if (ReadInts(text, rgb, 3, rest) < 3)
        rgb[0] = rgb[1] = rgb[2] = 255;
    // The font's alpha byte is carried over and only the low byte of each number is used, so "256
    // 0 0" ends up black.
    const RenderColor packed =
        (PackColor(e->color) & 0xFF000000u) | static_cast<RenderColor>((rgb[0] & 0xFF) << 16) |
        static_cast<RenderColor>((rgb[1] & 0xFF) << 8) | static_cast<RenderColor>(rgb[2] & 0xFF);
    e->color = UnpackColor(packed);
}

std::string VornUIFont::GetFont() const
{
    const GUIFontElement* e = Target("font");
    // The font reference is tested before its key is read, since an element can be without a font;
    // that case gives the same empty string as an invalid handle.
    return e && e->font ? e->font.Get()->GetKey().name : std::string();
}

void VornUIFont::SetFont(const char* key)
{
    GUIFontElement* e = Target("font");
    if (!e || !key)
        return;
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    FontEntity* font = assets ? assets->GetFont(key) : nullptr;
    // A missing asset manager ends up here too and is logged like an unknown font. The function
    // does not return: SetElement below then receives null.
    if (!font)
        WriteLogText(("\nFont " + std::string(key) + " is not exists.").c_str());
    // The element's present colour and format are handed back in, so the call is a change of font
    // only.
    e->SetElement(font, PackColor(e->color), e->format);
}

int VornUIFont::GetFormat() const
{
    const GUIFontElement* e = Target("format");
    return e ? static_cast<int>(e->format) : 0;
}

// The number is stored as it comes, with no check of its bits, and GetFormat casts the same value
// back.
void VornUIFont::SetFormat(int format)
{
    if (GUIFontElement* e = Target("format"))
        e->format = static_cast<uint32_t>(format);
}

// Works as VornUIFont::Find does, on the state's texture names.
VornUITexture VornUITexture::Find(CGUIBase* control, const char* name)
{
    CGUIResource* resource = control ? control->GetResource() : nullptr;
    if (!resource || !name)
        return VornUITexture();
    const GUIStateElements& state = resource->CurrentState();
    const auto it = state.textureNames.find(name);
    if (it == state.textureNames.end())
        return VornUITexture();
    return VornUITexture(GUIElementPlace(control, it->second));
}

GUITextureElement* VornUITexture::Element() const
{
    return ElementAt<GUITextureElement>(m_place);
}

GUITextureElement* VornUITexture::Target(const char* property) const
{
    GUITextureElement* element = Element();
    if (!element)
        WarnInvalidHandle("VornUITexture", property);
    return element;
}

int VornUITexture::GetTransparency() const
{
    const GUITextureElement* e = Target("transparency");
    return e ? Byte(e->color, 24) : 0;
}

void VornUITexture::SetTransparency(int alpha)
{
    if (GUITextureElement* e = Target("transparency"))
        SetAlpha(e->color, alpha);
}

std::string VornUITexture::GetColor() const
{
    const GUITextureElement* e = Target("color");
    return e ? RgbText(e->color) : std::string();
}

void VornUITexture::SetColor(const char* text)
{
    GUITextureElement* e = Target("color");
    if (!e || !text)
        return;
    // Unlike the font's colour, this one takes alpha as an optional fourth number and does not
    // keep the old alpha. "10 20 30" gives that colour fully opaque, and "10" gives red 10 with
    // the other channels at 255.
    int rgba[4] = {255, 255, 255, 255};
    bool rest = false;
    ReadInts(text, rgba, 4, rest);
    const RenderColor packed = static_cast<RenderColor>((rgba[3] & 0xFF) << 24) |
                               static_cast<RenderColor>((rgba[0] & 0xFF) << 16) |
                               static_cast<RenderColor>((rgba[1] & 0xFF) << 8) |
                               static_cast<RenderColor>(rgba[2] & 0xFF);
    e->color = UnpackColor(packed);
}

std::string VornUITexture::GetTexture() const
{
    const GUITextureElement* e = Target("texture");
    return e && e->texture ? e->texture.Get()->GetKey().name : std::string();
}

void VornUITexture::SetTexture(const char* name)
{
    GUITextureElement* e = Target("texture");
    if (!e || !name)
        return;
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    std::string key = name;
    // The marker may stand anywhere in the name and its first occurrence is cut out:
    // "tiles(n).png" is looked up as "tiles.png".
    const size_t marker = key.find("(n)");
    TextureEntity* texture = nullptr;
    bool loaded = false;
    if (marker != std::string::npos)
    {
        // "(n)": only an existing texture, never a load.
        key.erase(marker, 3);
        texture = assets ? assets->GetTexture(key) : nullptr;
    }
    else if (assets)
    {
        texture = assets->LoadTexture(key, key, TextureEntity::KIND_FILE);
        // Records that LoadTexture supplied the texture. One found by GetTexture above is not
        // released at the end, as that lookup is not treated as handing over a reference.
        loaded = texture != nullptr;
    }
    if (!texture)
        WriteLogText(("\nTexture " + std::string(name) + " is not exists.").c_str());
    // Runs for a missing texture as well, with null after the log line. The colour is passed back
    // in so that the tint survives the change.
    e->SetElement(texture, nullptr, PackColor(e->color));
    // The reference from the load is given up only after the element has received the texture;
    // released earlier, the texture could be gone before SetElement used it.
    if (loaded)
        texture->Release();
}

// The source rectangle is held as edges but scripts see left, top, width and height, the same
// order SetRect reads.
std::string VornUITexture::GetRect() const
{
    const GUITextureElement* e = Target("rect");
    if (!e)
        return std::string();
    const RenderRect& r = e->source;
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top);
}

void VornUITexture::SetRect(const char* text)
{
    GUITextureElement* e = Target("rect");
    if (!e || !text)
        return;
    int v[4] = {};
    bool rest = false;
    // Exactly four integers are needed; a shorter text or one with anything after the fourth
    // leaves the old rectangle in place.
    if (ReadInts(text, v, 4, rest) != 4 || rest)
        return;
    // Width and height become edges: "8 16 32 64" is stored as left 8, top 16, right 40, bottom
    // 80, and GetRect gives "8 16 32 64" again.
    e->source = {v[0], v[1], v[0] + v[2], v[1] + v[3]};
}

int VornToolTip::GetAutomaticDelay() const
{
    return Tip() ? Tip()->GetAutomaticDelay() : 0;
}

void VornToolTip::SetAutomaticDelay(int delay)
{
    if (!Tip())
        return;
    // A delay of 50 sets an auto-pop delay of 1000 and an initial delay of 50, overwriting values
    // set through the two separate properties.
    Tip()->SetAutoPopDelay(20 * delay);
    Tip()->SetInitialDelay(delay);
}

int VornToolTip::GetAutoPopDelay() const
{
    return Tip() ? Tip()->GetAutoPopDelay() : 0;
}

void VornToolTip::SetAutoPopDelay(int frames)
{
    if (Tip())
        Tip()->SetAutoPopDelay(frames);
}

int VornToolTip::GetInitialDelay() const
{
    return Tip() ? Tip()->GetInitialDelay() : 0;
}

void VornToolTip::SetInitialDelay(int frames)
{
    if (Tip())
        Tip()->SetInitialDelay(frames);
}

std::string VornToolTip::GetBehavior() const
{
    // Compares the whole value with the flashing flag, so any other behaviour, and a missing tool
    // tip, reads as "normal".
    return Tip() && Tip()->GetBehavior() == GUIToolTipEntry::FLAG_FLASHING ? "flashing" : "normal";
}

void VornToolTip::SetBehavior(const char* behavior)
{
    if (!Tip() || !behavior)
        return;
    // The match is exact and case-sensitive: "Flashing" is ignored.
    const std::string text = behavior;
    if (text == "normal")
        Tip()->SetBehavior(0);
    else if (text == "flashing")
        Tip()->SetBehavior(GUIToolTipEntry::FLAG_FLASHING);
}

void VornToolTip::Highlight(const VornUIObject& control, const char* text)
{
    CGUIBase* target = control.Get();
    CGUIToolTip* tip = Tip();
    if (!target || !tip)
        return;
    // The behaviour belongs to the shared tool tip, so it is switched to highlight just for the
    // SetToolTipA call and then put back; otherwise the highlight flag would stay set after this
    // call and GetBehavior would lose the script's choice.
    const int behavior = tip->GetBehavior();
    tip->SetBehavior(GUIToolTipEntry::FLAG_HIGHLIGHT);
    tip->SetToolTipA(target, text ? text : "");
    tip->SetBehavior(behavior);
    // The tip now showing is taken down before the new one is activated, even if it belongs to the
    // same control.
    if (GUIToolTipEntry* active = tip->GetActiveTip())
        tip->DeactivateTip(active->control);
    tip->ActivateTip(target);
}

// Binds the accessors as Lua properties, so an assignment such as font.color = "255 0 0" runs
// SetColor. A VornUIFont or VornUITexture constructed in script names no element and is invalid;
// Find is not bound here. A constructed VornToolTip works at once, since it has no state.
void RegisterGuiElementClasses(lua_State* L)
{
    using luabind::class_;
    luabind::module(L)[luabind::namespace_(
        "VornUI")[class_<VornUIFont>("VornUIFont")
                      .def(luabind::constructor<>())
                      .property("transparency", &VornUIFont::GetTransparency,
                                &VornUIFont::SetTransparency)
                      .property("color", &VornUIFont::GetColor, &VornUIFont::SetColor)
                      .property("font", &VornUIFont::GetFont, &VornUIFont::SetFont)
                      .property("format", &VornUIFont::GetFormat, &VornUIFont::SetFormat)
                      .def("IsValid", &VornUIFont::IsValid),
                  class_<VornUITexture>("VornUITexture")
                      .def(luabind::constructor<>())
                      .property("transparency", &VornUITexture::GetTransparency,
                                &VornUITexture::SetTransparency)
                      .property("color", &VornUITexture::GetColor, &VornUITexture::SetColor)
                      .property("texture", &VornUITexture::GetTexture, &VornUITexture::SetTexture)
                      .property("rect", &VornUITexture::GetRect, &VornUITexture::SetRect)
                      .def("IsValid", &VornUITexture::IsValid),
                  class_<VornToolTip>("VornToolTip")
                      .def(luabind::constructor<>())
                      .property("automaticdelay", &VornToolTip::GetAutomaticDelay,
                                &VornToolTip::SetAutomaticDelay)
                      .property("autopopdelay", &VornToolTip::GetAutoPopDelay,
                                &VornToolTip::SetAutoPopDelay)
                      .property("initialdelay", &VornToolTip::GetInitialDelay,
                                &VornToolTip::SetInitialDelay)
                      .property("behavior", &VornToolTip::GetBehavior, &VornToolTip::SetBehavior)
                      .def("Highlight", &VornToolTip::Highlight)]];
}

} // namespace VornScripting
