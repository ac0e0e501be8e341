// The VornUIObject rows of the scroll bar, list box and slider kinds, of the tool tip and the
// highlight effects, and of the font and texture elements.
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "gui/controls/GUIRoot.h"
#include "gui/highlight/GUIHighlight.h"
#include "gui/listbox/GUIListBox.h"
#include "gui/scroll/GUIScrollbar.h"
#include "gui/slider/GUISlider.h"
#include "gui/tooltip/GUIToolTip.h"
#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"
#include "platform/text/Utf.h"
#include "scripting/gui/VornUIObject.h"

#include <algorithm>

using namespace VornEngine;

namespace VornScripting
{

namespace
{

// Asks IsType before the static_cast, so a null control and a control of another kind both come
// back as nullptr. The functions below need just one test for the two cases: a getter then gives a
// neutral value and a setter leaves things as they are.
template <class T> T* As(CGUIBase* control, int typeId)
{
    return control && control->IsType(typeId) ? static_cast<T*>(control) : nullptr;
}

CGUIListBox* AsListBox(CGUIBase* c)
{
    return As<CGUIListBox>(c, TYPE_GUILISTBOX);
}

CGUIScrollbar* AsScrollbar(CGUIBase* c)
{
    return As<CGUIScrollbar>(c, TYPE_GUISCROLLBAR);
}

CGUISlider* AsSlider(CGUIBase* c)
{
    return As<CGUISlider>(c, TYPE_GUISLIDER);
}

// Needs a real control, because the text starts with the name of its kind. The functions that log
// through it return on a null control first.
void LogUnsupported(CGUIBase* c, const char* what)
{
    WriteLogText(
        ("\n " + std::string(ControlTypeText(c)) + " does not support " + what + ".").c_str());
}

} // namespace

std::string VornUIObject::GetToolTip() const
{
    CGUIBase* c = Target("tooltip");
    CGUIToolTip* tip = CGUIRoot::GetInstance().GetToolTip();
    // An empty string comes back in three cases: no control, no tool tip object in the root, and
    // no text found for the control. A script cannot tell them apart.
    const std::u16string* text = c && tip ? tip->GetToolTipText(c) : nullptr;
    return text ? Utf16ToUtf8(*text) : std::string();
}

void VornUIObject::SetToolTip(const char* text)
{
    CGUIBase* c = Target("tooltip");
    CGUIToolTip* tip = CGUIRoot::GetInstance().GetToolTip();
    // A null text leaves the present tool tip as it is and does not clear it.
    if (c && tip && text)
        tip->SetToolTipA(c, text);
}

std::string VornUIObject::GetHighlightStyle() const
{
    CGUIBase* c = Target("highlightstyle");
    // The control keeps a style id and not a name, so the name is looked up in the manager on each
    // call. An id for which the manager returns no effect reads as "none".
    const GUIHighlightEffect* effect =
        c ? CGUIHighlightManager::GetInstance().GetHighlight(c->GetHighlightStyle()) : nullptr;
    return effect ? effect->GetName() : "none";
}

void VornUIObject::SetHighlightStyle(const char* name)
{
    CGUIBase* c = Target("highlightstyle");
    if (!c || !name)
        return;
    // This word is taken before the lookup by name and stored as style 0, so it works without the
    // manager having an effect of that name.
    if (std::string(name) == "none")
    {
        c->SetHighlightStyle(0);
        return;
    }
    // A name the manager does not find leaves the present style in place. A found name is stored
    // as its id, which the getter above turns back into the name.
    if (const GUIHighlightEffect* effect =
            CGUIHighlightManager::GetInstance().GetHighlightByName(name))
        c->SetHighlightStyle(effect->GetStyleId());
}

bool VornUIObject::GetWordBreak() const
{
    CGUIListBox* list = AsListBox(Target("wordbreak"));
    return list && list->GetWordBreak();
}

void VornUIObject::SetWordBreak(bool on)
{
    if (CGUIListBox* list = AsListBox(Target("wordbreak")))
        list->SetWordBreak(on);
}

int VornUIObject::GetItemHeight() const
{
    CGUIListBox* list = AsListBox(Target("itemheight"));
    // -1 marks a control that is no list box.
    return list ? list->GetItemHeight() : -1;
}

void VornUIObject::SetItemHeight(int pixels)
{
    if (CGUIListBox* list = AsListBox(Target("itemheight")))
        list->SetItemHeight(pixels);
}

bool VornUIObject::GetMultiSelect() const
{
    CGUIListBox* list = AsListBox(Target("multiselect"));
    return list && list->GetMultiSelect();
}

void VornUIObject::SetMultiSelect(bool on)
{
    if (CGUIListBox* list = AsListBox(Target("multiselect")))
        list->SetMultiSelect(on);
}

int VornUIObject::GetValue() const
{
    CGUISlider* slider = AsSlider(Target("value"));
    // A missing slider gives 0, which a real slider may hold too, so the result alone does not
    // show that the control was a slider.
    return slider ? slider->GetValue() : 0;
}

void VornUIObject::SetValue(int value)
{
    if (CGUISlider* slider = AsSlider(Target("value")))
        slider->SetValue(value);
}

bool VornUIObject::GetFixedThumb() const
{
    CGUIScrollbar* bar = AsScrollbar(Target("fixedthumb"));
    return bar && bar->GetFixedThumb();
}

void VornUIObject::SetFixedThumb(bool on)
{
    CGUIScrollbar* bar = AsScrollbar(Target("fixedthumb"));
    // Setting the flag to the value it already has returns here, so no needless update is
    // requested.
    if (!bar || bar->GetFixedThumb() == on)
        return;
    bar->SetFixedThumb(on);
    bar->SetNeedsUpdate(true);
}

int VornUIObject::GetThumbSize() const
{
    CGUIScrollbar* bar = AsScrollbar(Target("thumbsize"));
    return bar ? bar->GetThumbSize() : 0;
}

void VornUIObject::SetThumbSize(int size)
{
    if (CGUIScrollbar* bar = AsScrollbar(Target("thumbsize")))
    {
        // The thumb never gets a size below 8: 3 and -5 both become 8, while 20 stays 20. The
        // value read back later can therefore differ from the one set.
        bar->SetThumbSize(std::max(size, 8));
        bar->SetNeedsUpdate(true);
    }
}

void VornUIObject::AddTextItem(const char* text)
{
    if (CGUIListBox* list = AsListBox(Target("AddTextItem")))
        list->AddTextItem(text);
}

void VornUIObject::RemoveItem(int index)
{
    if (CGUIListBox* list = AsListBox(Target("RemoveItem")))
        list->RemoveItem(index);
}

void VornUIObject::SetBindingObj(const VornUIObject& target)
{
    // The other object is read with Get, and its result is handed on as it is, null included.
    if (CGUIScrollbar* bar = AsScrollbar(Target("SetBindingObj")))
        bar->SetLinked(target.Get());
}

void VornUIObject::SetTrackRange(int begin, int end)
{
    CGUIBase* c = Target("SetTrackRange");
    if (!c)
        return;
    // One script method serves two kinds. The scroll bar is tried first, then the slider, and a
    // control that is neither is logged by name instead of being ignored silently.
    if (CGUIScrollbar* bar = AsScrollbar(c))
        bar->SetTrackRange(begin, end);
    else if (CGUISlider* slider = AsSlider(c))
        slider->SetRange(begin, end);
    else
        LogUnsupported(c, "SetTrackRange");
}

void VornUIObject::GetTrackRange(int& begin, int& end) const
{
    // Both results are set before the first return, so a missing control or an unsupported kind
    // gives 0 and 0 and not undefined values.
    begin = end = 0;
    CGUIBase* c = Target("GetTrackRange");
    if (!c)
        return;
    if (CGUIScrollbar* bar = AsScrollbar(c))
        bar->GetTrackRange(begin, end);
    else if (CGUISlider* slider = AsSlider(c))
    {
        begin = slider->GetMinimum();
        end = slider->GetMaximum();
    }
    else
        LogUnsupported(c, "GetTrackRange");
}

void VornUIObject::SetPageSize(int size)
{
    CGUIBase* c = Target("SetPageSize");
    if (!c)
        return;
    if (CGUIScrollbar* bar = AsScrollbar(c))
        bar->SetPageSize(size);
    else
        LogUnsupported(c, "SetPageRange");
}

VornUIFont VornUIObject::CreateFont(const char* name, const char* key)
{
    CGUIBase* c = Target("CreateFont");
    CGUIResource* resource = c ? c->GetResource() : nullptr;
    // Nothing has been added yet at this point, so a missing control, resource or name leaves the
    // control unchanged and gives an empty font object.
    if (!resource || !name)
        return VornUIFont();
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    GUIFontElement element;
    // A null key or a missing asset manager does not stop the call: the element is still added
    // under its name, with a null font.
    element.SetElement(assets && key ? assets->GetFont(key) : nullptr, 0xFF000000, 0);
    resource->AddFontElement(element, name);
    return VornUIFont(GUIElementPlace(c, resource->CurrentState().fonts.size() - 1));
}

VornUITexture VornUIObject::CreateTexture(const char* name, const char* image)
{
    CGUIBase* c = Target("CreateTexture");
    CGUIResource* resource = c ? c->GetResource() : nullptr;
    if (!resource || !name)
        return VornUITexture();
    // A key, optionally ";x y width height"; an existing texture first, else a load.
    const std::string text = image ? image : "";
    // For "ui/panel.png;10 20 30 40" the key is "ui/panel.png" and the scan starts after the ';'.
    // Without a ';' find gives npos, and substr(0, npos) keeps the whole text as the key.
    const size_t split = text.find(';');
    const std::string key = text.substr(0, split);
    RenderRect rect;
    int x = 0, y = 0, w = 0, h = 0;
    // The rectangle counts only when all four numbers are read. With three, as in ";10 20 30", it
    // is dropped and the key is still used.
    const bool hasRect = split != std::string::npos &&
                         ScanText(text.c_str() + split + 1, "%d %d %d %d", &x, &y, &w, &h) == 4;
    // The text gives a width and a height, but the rectangle is filled with its right and bottom
    // edges: "10 20 30 40" becomes {10, 20, 40, 60}.
    if (hasRect)
        rect = {x, y, x + w, y + h};
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    TextureEntity* found = assets ? assets->GetTexture(key) : nullptr;
    // Loading is tried only when the lookup found nothing, and not for an empty key. The two
    // pointers stay apart because they are treated differently below.
    TextureEntity* loaded =
        !found && assets && !key.empty() ? assets->LoadTexture(key, key) : nullptr;
    GUITextureElement element;
    element.SetElement(found ? found : loaded, hasRect ? &rect : nullptr, 0xFFFFFFFF);
    // Only the texture loaded here is released; one that was merely found is not. The release must
    // follow SetElement, which still uses the pointer.
    if (loaded)
        loaded->Release();
    GUITextureElement* stored = resource->AddTextureElement(element, name);
    const GUIStateElements& state = resource->CurrentState();
    // The index is the distance of the stored element from the start of the array, so it must be
    // taken from the same current state the element was added to.
    const size_t index = stored ? static_cast<size_t>(stored - state.textures.data()) : 0;
    return stored ? VornUITexture(GUIElementPlace(c, index)) : VornUITexture();
}

VornUIFont VornUIObject::GetFont(const char* name) const
{
    return VornUIFont::Find(Target("GetFont"), name);
}

VornUITexture VornUIObject::GetTexture(const char* name) const
{
    CGUIBase* c = Target("GetTexture");
    // The container's bar parts answer through the container's own lookup.
    if (c && name && std::string(name).find("scrollbar.") != std::string::npos)
    {
        // The branch is entered for "scrollbar." anywhere in the name, and each way out of it
        // returns here. A control that is no container gives an empty texture and does not fall
        // back to the plain lookup.
        auto* container = dynamic_cast<CGUIContainer*>(c);
        CGUIScrollbar* bar = nullptr;
        // rfind with position 0 matches only at the start of the name. "vscrollbar.thumb" picks
        // the vertical bar, while "my.scrollbar.thumb" picks neither and ends as an empty texture.
        if (container && std::string(name).rfind("vscrollbar.", 0) == 0)
            bar = container->GetVScrollbar();
        else if (container && std::string(name).rfind("hscrollbar.", 0) == 0)
            bar = container->GetHScrollbar();
        const GUITextureElement* element = container ? container->GetTexture(name) : nullptr;
        if (!bar || !element || !bar->GetResource())
            return VornUITexture();
        // The element was found through the container but belongs to the bar, so the returned
        // place names the bar and an index into the bar's own texture array.
        const GUIStateElements& state = bar->GetResource()->CurrentState();
        return VornUITexture(
            GUIElementPlace(bar, static_cast<size_t>(element - state.textures.data())));
    }
    return VornUITexture::Find(c, name);
}

} // namespace VornScripting
