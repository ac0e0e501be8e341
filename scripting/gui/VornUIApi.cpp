// Namespace VornUI and its class VornUIObject, over the GUI root.
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <luabind/out_value_policy.hpp>
#include <string>

#include "core/assets/WorldAssetManager.h"
#include "core/assets/font/Font.h"
#include "core/files/DiskFiles.h"
#include "core/globals/EngineGlobals.h"
#include "gui/controls/GUIButton.h"
#include "gui/controls/GUICanvas.h"
#include "gui/controls/GUIContainer.h"
#include "gui/controls/GUIContext.h"
#include "gui/controls/GUIPainter.h"
#include "gui/controls/GUIRoot.h"
#include "gui/controls/GUIText.h"
#include "gui/controls/GUIVideo.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/edit/GUIEditBox.h"
#include "gui/edit/GUIIMEEditBox.h"
#include "gui/highlight/GUIHighlight.h"
#include "gui/input/GUIMouse.h"
#include "gui/listbox/GUIListBox.h"
#include "gui/scroll/GUIScrollbar.h"
#include "gui/slider/GUISlider.h"
#include "platform/log/OutputLog.h"
#include "platform/text/Utf.h"
#include "scene/selection/SelectionManager.h"
#include "scripting/asset/VornAssetObject.h"
#include "scripting/gui/VornUIGraphics.h"
#include "scripting/gui/VornUIObject.h"
#include "scripting/gui/VornUIObjectEdit.h"
#include "scripting/gui/VornUIObjectViews.h"

using namespace VornEngine;

namespace VornScripting
{
namespace
{

// Fetches the singleton anew for each use; the functions here keep no pointer to it and hold no
// state of their own between calls.
CGUIRoot& Root()
{
    return CGUIRoot::GetInstance();
}

// Writes one line to the log and changes nothing else, so the caller still has to return its own
// empty result. A null type is accepted and printed as an empty name, which lets callers pass on
// the script's argument unchecked.
void LogUnsupportedType(const char* type)
{
    std::string line = "\nType ";
    line += type ? type : "";
    line += " is not supported.";
    WriteLogText(line.c_str());
}

// The match is exact and case-sensitive: "button" gives a control, "Button" gives null. The object
// comes back as a bare pointer without InitObject having run on it, so the caller must initialise
// it and hand it to the root.
CGUIBase* NewControl(const std::string& type)
{
    if (type == "button")
        return new CGUIButton();
    if (type == "container")
        return new CGUIContainer();
    if (type == "text")
        return new CGUIText();
    if (type == "editbox")
        return new CGUIEditBox();
    if (type == "imeeditbox")
        return new CGUIIMEEditBox();
    if (type == "scrollbar")
        return new CGUIScrollbar();
    if (type == "listbox")
        return new CGUIListBox();
    if (type == "slider")
        return new CGUISlider();
    if (type == "painter")
        return new CGUIPainter();
    if (type == "video")
        return new CGUIVideo();
    if (type == "3dcanvas")
        return new CGUICanvas();
    // Null is the answer for an unknown name; nothing is logged here, because CreateUIObject
    // reports it with the text the script passed.
    return nullptr;
}

// Checks come first, then construction, then the hand-over to the root. Nothing is allocated
// before the name has passed, and an unknown type yields no object, so both early returns have
// nothing to release. In either case the script gets a default-constructed handle rather than a
// Lua error.
VornUIObject CreateUIObject(const char* type, const char* name, const char* alignment, int x, int y,
                            int width, int height)
{
    // The limit counts UTF-16 units, not bytes or characters. 259 ASCII letters pass and 260 are
    // refused; a character outside the basic plane takes two units, so 129 of them (258) pass and
    // 130 (260) do not. Null is tested first so that it never reaches the conversion. An empty
    // name passes this test, and a refused name is not logged here, unlike an unknown type.
    if (!name || Utf8ToUtf16(name).size() > 259)
        return VornUIObject();
    // The null test must stay in front: NewControl takes a std::string, and building one from a
    // null pointer is undefined.
    CGUIBase* control = type ? NewControl(type) : nullptr;
    if (!control)
    {
        LogUnsupportedType(type);
        return VornUIObject();
    }
    // The name is known to be non-null here, while a missing alignment falls back to "_lt".
    // InitObject and UpdateRects both run before the adoption, so the root receives a control that
    // already has its name, position and size.
    control->InitObject(name, alignment ? alignment : "_lt", x, y, width, height);
    control->UpdateRects();
    // The pointer from NewControl passes to the root here; this function deletes nothing
    // afterwards and only wraps the same pointer for the script.
    Root().AdoptControl(control);
    return VornUIObject(control);
}

// The lookup can come back null, as the test in PostDestroy allows for. Here the result goes into
// the handle untested, so a miss is not reported by this function and the script has to check the
// handle it gets.
VornUIObject GetUIObject(const char* name)
{
    return VornUIObject(Root().GetUIObject(name));
}

// The coordinates go to the root as given, with no conversion on this side.
VornUIObject GetUIObjectAtPoint(int x, int y)
{
    return VornUIObject(Root().GetUIObjectAtPoint(x, y));
}

// Works in two steps: the matching class builds its default object, then the registry is asked for
// it under that class's key. For "button" that is CGUIButton::BuildDefault followed by a lookup of
// CGUIButton::kDefaultName. The accepted names are fewer than in NewControl: "painter", "video"
// and "3dcanvas" can be created but have no branch here, so they end in the log line and an empty
// handle.
VornUIObject GetDefaultObject(const char* type)
{
    const std::string name = type ? type : "";
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    // Doubles as the mark that a branch matched: it stays null for an unknown type.
    const char* key = nullptr;
    if (name == "button")
    {
        // Runs on every request and before the lookup at the end, so the entry does not depend on
        // a control of this type having been made earlier. BuildDefault must therefore tolerate
        // repeated calls; the same holds for the other branches.
        CGUIButton::BuildDefault();
        key = CGUIButton::kDefaultName;
    }
    else if (name == "container")
    {
        CGUIContainer::BuildDefault();
        key = CGUIContainer::kDefaultName;
    }
    else if (name == "text")
    {
        CGUIText::BuildDefault();
        key = CGUIText::kDefaultName;
    }
    else if (name == "editbox")
    {
        CGUIEditBox::BuildDefault();
        key = CGUIEditBox::kDefaultName;
    }
    else if (name == "imeeditbox")
    {
        CGUIIMEEditBox::BuildDefault();
        key = CGUIIMEEditBox::kDefaultName;
    }
    else if (name == "scrollbar")
    {
        CGUIScrollbar::BuildDefault();
        key = CGUIScrollbar::kDefaultName;
    }
    else if (name == "listbox")
    {
        CGUIListBox::BuildDefault();
        key = CGUIListBox::kDefaultName;
    }
    else if (name == "slider")
    {
        CGUISlider::BuildDefault();
        key = CGUISlider::kDefaultName;
    }
    // A null type also ends here, since it was turned into "" above and matches no branch. The
    // original pointer is logged, which LogUnsupportedType accepts even when null.
    if (!key)
    {
        LogUnsupportedType(type);
        return VornUIObject();
    }
    // The registry's entries are not typed as controls, hence the checked cast: a missing entry or
    // one that is no CGUIBase becomes null in the handle instead of a wrongly typed pointer.
    return VornUIObject(dynamic_cast<CGUIBase*>(registry.GetObject(key)));
}

VornUIObject GetTopLevelControl()
{
    return VornUIObject(Root().GetTopLevelControl(0));
}

void Destroy(const char* name)
{
    Root().DeleteGUIObjectByName(name);
}

// Destroy passes the name on, but the root's post-delete takes the control itself, so the name is
// resolved first. An unknown name does nothing and is not logged here.
void PostDestroy(const char* name)
{
    if (CGUIBase* control = Root().GetUIObject(name))
        Root().PostDeleteGUIObject(control);
}

void ResetUI()
{
    Root().Reset();
}

void SetDesignTime(bool on)
{
    Root().SetDesignTime(on);
}

// The root writes into the string passed by reference. SaveLayout uses this same function, so the
// file gets the text a script would receive from VornUI.ToScript at that moment.
std::string ToScript()
{
    std::string text;
    Root().ToScript(text, 0);
    return text;
}

// True means that the open, the write of every byte and the close all succeeded. The log tells a
// failed open from a failed write; the script sees false for both.
bool SaveLayout(const char* file)
{
    // A null file name skips the open and falls into the same branch, with the same message, as an
    // open that failed.
    std::FILE* out =
        file ? DiskFiles::OpenConfinedStream(file, false, "save the GUI layout to") : nullptr;
    if (!out)
    {
        WriteLogText("Can't open output file for saving layout.");
        return false;
    }
    const std::string text = ToScript();
    // With an element size of 1 the return value is a byte count and compares directly with
    // text.size(). For an empty layout both are 0, and the close alone decides.
    const size_t written = std::fwrite(text.data(), 1, text.size(), out);
    // Closed before the result is judged, so the stream is released after a short write too. The
    // close counts as part of the write: the C library buffers output, and a full disk may show up
    // only when the buffer is flushed here.
    const bool closed = std::fclose(out) == 0;
    if (written != text.size() || !closed)
    {
        WriteLogText("Writing current layout to file failed.");
        return false;
    }
    return true;
}

// A plain Lua C function rather than a luabind one, so it pushes its own results: x first, then y,
// to be read as local x, y = VornUI.GetMousePosition(). Arguments from the script are ignored.
int LuaGetMousePosition(lua_State* L)
{
    // Zeroed so that the script gets defined numbers even if the call leaves them untouched.
    int x = 0, y = 0;
    CGUIContext::Get().GetMousePosition(x, y);
    lua_pushnumber(L, x);
    lua_pushnumber(L, y);
    // Tells Lua how many values on top of the stack are results; it must match the number of
    // pushes.
    return 2;
}

// The root may have no mouse object. The request is then dropped without a log line and is not
// remembered for later; the other cursor functions below treat a missing mouse the same way.
void ShowCursor(bool show)
{
    if (CGUIMouse* mouse = Root().GetMouse())
        mouse->ShowCursor(show);
}

void LockMouse(bool lock)
{
    if (CGUIMouse* mouse = Root().GetMouse())
        mouse->SetLock(lock);
}

// Shares its Lua name with the three-argument form, and luabind picks by the arguments given.
// SetCursorFromFile(f) thus equals SetCursorFromFile(f, 0, 0).
void SetCursorFromFile1(const char* file)
{
    if (CGUIMouse* mouse = Root().GetMouse())
        mouse->SetCursorFromFile(file, 0, 0);
}

void SetCursorFromFile3(const char* file, int x, int y)
{
    if (CGUIMouse* mouse = Root().GetMouse())
        mouse->SetCursorFromFile(file, x, y);
}

// Builds a new value on each call and keeps nothing here.
VornToolTip GetToolTip()
{
    return VornToolTip();
}

// The named effect's answer to the parameter; false without such an effect.
bool SetHighlightParam(const char* effect, const char* key, const char* value)
{
    GUIHighlightEffect* target = CGUIHighlightManager::GetInstance().GetHighlightByName(effect);
    // The order guards the call: SetParameter runs only with an effect, a key and a value. False
    // can therefore mean an unknown effect, a null argument or a refusal by the effect itself, and
    // the script cannot tell which.
    return target && key && value && target->SetParameter(key, value);
}

void SetCursorText(const char* text)
{
    // Only null is refused. An empty string is passed on to the mouse like any other text.
    if (!text)
    {
        WriteLogText("\nSetCursorText: Input text is nil.");
        return;
    }
    if (CGUIMouse* mouse = Root().GetMouse())
        mouse->SetCursorText(text);
}

// No asset manager, a null key and a failed lookup all end in a null font and one log line. The
// log does not end the function: the mouse still gets the call, with the null font and the colour.
void SetCursorFont(const char* key, const char* color, int alpha)
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    FontEntity* font = assets && key ? assets->GetFont(key) : nullptr;
    // The key is replaced by "" for the message because a std::string must not be built from a
    // null pointer.
    if (!font)
        WriteLogText(("\nFont " + std::string(key ? key : "") + " is not exists.").c_str());
    // Colour name and alpha are merged into one value, and the centring flags are fixed, so
    // scripts cannot choose the alignment.
    if (CGUIMouse* mouse = Root().GetMouse())
        mouse->SetCursorFont(font, ScriptColor(color, alpha), FONT_CENTER | FONT_VCENTER);
}

// Follows the same path as SetCursorFont: a texture that cannot be found is logged, and the mouse
// is still called with null.
void SetCursorTexture(const char* key, const char* color, int alpha)
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    TextureEntity* texture = assets && key ? assets->GetTexture(key) : nullptr;
    if (!texture)
        WriteLogText(("\nTexture " + std::string(key ? key : "") + " is not exists.").c_str());
    if (CGUIMouse* mouse = Root().GetMouse())
        mouse->SetCursorTexture(texture, nullptr, ScriptColor(color, alpha));
}

// Ignores both arguments and starts no sound. Because the name stays registered, a script that
// calls it gets a log line rather than Lua's error for calling a nil value, and runs on.
void PlaySound(const char*, bool)
{
    WriteLogText("VornUI::PlaySound has been deprecated! Use VornAudio::PlayWaveFile() instead\n");
}

void StopSound(const char*)
{
    WriteLogText("VornUI::StopSound has been deprecated!Use VornAudio::StopWaveFile() instead\n ");
}

// VornSelection's GUI side: a control joins a selection group (and is marked selected).
void AddUIObject(const VornUIObject& control, int group)
{
    // A handle without a control is skipped silently, so the group stays as it was.
    if (CGUIBase* c = control.Get())
        CSelectionManager::GetInstance().AddUIObject(c, group);
}

// Takes no group, unlike AddUIObject: the control alone is what the selection manager is given.
void RemoveUIObject(const VornUIObject& control)
{
    if (CGUIBase* c = control.Get())
        CSelectionManager::GetInstance().RemoveUIObject(c);
}

// SetText with the colour and without the unused font.
void SetTextWithColor(VornUIObject& o, const char* text, const char* color)
{
    // A free function whose first parameter is the handle can be bound by luabind as a method. It
    // forms the two-argument overload of SetText beside the member that also takes a font.
    o.SetTextColor(text, color, nullptr);
}

// The event properties: one getter and setter pair per event id.
template <int Event> std::string GetEvent(const VornUIObject& o)
{
    // The event id is a template argument because a property getter receives nothing but the
    // object. Each id yields a function of its own whose address can be registered, for example
    // GetEvent<EM_MOUSE_CLICK> for "onclick".
    return o.GetEventScript(Event);
}
// Takes the raw Lua value instead of a C string, so luabind does not reject other types
// beforehand; SetEventScript decides what to do with them.
template <int Event> void SetEvent(VornUIObject& o, const luabind::object& text)
{
    o.SetEventScript(Event, text);
}

} // namespace

// Needs a Lua state on which luabind has been opened. The VornUI namespace must be registered
// before the closing lines, which fetch that table to add GetMousePosition to it.
void RegisterGuiApi(lua_State* L)
{
    using luabind::def;
    using luabind::pure_out_value;
    using O = VornUIObject;
    // A pure_out_value parameter vanishes from the Lua arguments and comes back as a result. For
    // members _1 is the object, so GetTrackRange with _2 and _3 is called without arguments and
    // returns two values, and GetAbsPosition returns five. Free functions bound as methods count
    // the handle as _1 likewise. A property with one accessor ("ismodified", "script", "type")
    // cannot be assigned. Names given twice, such as SetText or SetBGImage, are overloads chosen
    // by their arguments.
    luabind::module(
        L)[luabind::namespace_("VornUI")
               [def("CreateUIObject", &CreateUIObject),         // (type, name, align, x, y, w, h)
                def("GetUIObject", &GetUIObject),               // (name)
                def("GetUIObjectAtPoint", &GetUIObjectAtPoint), // (x, y)
                def("GetDefaultObject", &GetDefaultObject),     // (type)
                def("GetTopLevelControl", &GetTopLevelControl), def("Destroy", &Destroy), // (name)
                def("PostDestroy", &PostDestroy),                                         // (name)
                def("ResetUI", &ResetUI), def("SetDesignTime", &SetDesignTime),
                def("ToScript", &ToScript),     // -> text
                def("SaveLayout", &SaveLayout), // (file) -> bool
                def("ShowCursor", &ShowCursor), def("LockMouse", &LockMouse),
                def("SetCursorFromFile", &SetCursorFromFile1), // (file)
                def("SetCursorFromFile", &SetCursorFromFile3), // (file, x, y)
                def("SetCursorText", &SetCursorText),          // (text)
                def("SetCursorFont", &SetCursorFont),          // (font key, colour, alpha)
                def("SetCursorTexture", &SetCursorTexture),    // (texture key, colour, alpha)
                def("PlaySound", &PlaySound), def("StopSound", &StopSound),
                def("GetToolTip", &GetToolTip),
                def("SetHighlightParam", &SetHighlightParam), // (effect, key, value) -> bool
                luabind::class_<O>("VornUIObject")
                    .def(luabind::constructor<>())
                    .def("IsValid", &O::IsValid)
                    .def("equals", &O::equals)
                    .property("text", &O::GetText, &O::SetText)
                    .property("PasswordChar", &GetPasswordChar, &SetPasswordChar)
                    .property("name", &O::GetName, &O::SetName)
                    .property("enabled", &O::GetEnabled, &O::SetEnabled)
                    .property("autosize", &O::GetAutoSize, &O::SetAutoSize)
                    .property("visible", &O::GetVisible, &O::SetVisible)
                    .property("candrag", &O::GetCandrag, &O::SetCandrag)
                    .property("scrollable", &O::GetScrollable, &O::SetScrollable)
                    .property("readonly", &GetReadOnly, &SetReadOnly)
                    .property("position", &O::GetPosition, &O::SetPosition)
                    .property("parent", &O::GetParent, &O::SetParent)
                    .property("background", &O::GetBackground, &O::SetBackground)
                    .property("button", &O::GetButtonImage, &O::SetButtonImage)
                    .property("ismodified", &GetIsModified)
                    .property("script", &O::GetScript)
                    .property("type", &O::GetType)
                    .property("font", &O::GetFontText, &O::SetFontText)
                    .property("animstyle", &O::GetAnimStyle, &O::SetAnimStyle)
                    .property("receivedrag", &O::GetReceiveDrag, &O::SetReceiveDrag)
                    .property("scrollbarwidth", &O::GetScrollbarWidth, &O::SetScrollbarWidth)
                    .property("fastrender", &O::GetFastRender, &O::SetFastRender)
                    .property("lifetime", &O::GetLifeTime, &O::SetLifeTime)
                    .property("x", &O::GetX, &O::SetX)
                    .property("y", &O::GetY, &O::SetY)
                    .property("depth", &O::GetDepth, &O::SetDepth)
                    .property("width", &O::GetWidth, &O::SetWidth)
                    .property("height", &O::GetHeight, &O::SetHeight)
                    .property("popup", &O::GetPopUp, &O::SetPopUp)
                    .property("canvasindex", &GetCanvasIndex, &SetCanvasIndex)
                    .property("onclick", &GetEvent<EM_MOUSE_CLICK>, &SetEvent<EM_MOUSE_CLICK>)
                    .property("onchange", &GetEvent<EM_CTRL_CHANGE>, &SetEvent<EM_CTRL_CHANGE>)
                    .property("onkeydown", &GetEvent<EM_CTRL_KEYDOWN>, &SetEvent<EM_CTRL_KEYDOWN>)
                    .property("onkeyup", &GetEvent<EM_CTRL_KEYUP>, &SetEvent<EM_CTRL_KEYUP>)
                    .property("ondoubleclick", &GetEvent<EM_MOUSE_DBCLICK>,
                              &SetEvent<EM_MOUSE_DBCLICK>)
                    .property("ondragbegin", &GetEvent<EM_MOUSE_DRAGBEGIN>,
                              &SetEvent<EM_MOUSE_DRAGBEGIN>)
                    .property("ondragend", &GetEvent<EM_MOUSE_DRAGEND>, &SetEvent<EM_MOUSE_DRAGEND>)
                    .property("ondragmove", &GetEvent<EM_MOUSE_DRAGOVER>,
                              &SetEvent<EM_MOUSE_DRAGOVER>)
                    .property("onmousedown", &GetEvent<EM_MOUSE_DOWN>, &SetEvent<EM_MOUSE_DOWN>)
                    .property("onmouseup", &GetEvent<EM_MOUSE_UP>, &SetEvent<EM_MOUSE_UP>)
                    .property("onmousemove", &GetEvent<EM_MOUSE_MOVE>, &SetEvent<EM_MOUSE_MOVE>)
                    .property("onmousewheel", &GetEvent<EM_MOUSE_WHEEL>, &SetEvent<EM_MOUSE_WHEEL>)
                    .property("onmousehover", &GetEvent<EM_MOUSE_HOVER>, &SetEvent<EM_MOUSE_HOVER>)
                    .property("onmouseenter", &GetEvent<EM_MOUSE_ENTER>, &SetEvent<EM_MOUSE_ENTER>)
                    .property("onmouseleave", &GetEvent<EM_MOUSE_LEAVE>, &SetEvent<EM_MOUSE_LEAVE>)
                    .property("onselect", &GetEvent<EM_CTRL_SELECT>, &SetEvent<EM_CTRL_SELECT>)
                    .property("onmodify", &GetEvent<EM_CTRL_MODIFY>, &SetEvent<EM_CTRL_MODIFY>)
                    .property("tooltip", &O::GetToolTip, &O::SetToolTip)
                    .property("highlightstyle", &O::GetHighlightStyle, &O::SetHighlightStyle)
                    .property("wordbreak", &O::GetWordBreak, &O::SetWordBreak)
                    .property("itemheight", &O::GetItemHeight, &O::SetItemHeight)
                    .property("multiselect", &O::GetMultiSelect, &O::SetMultiSelect)
                    .property("value", &O::GetValue, &O::SetValue)
                    .property("fixedthumb", &O::GetFixedThumb, &O::SetFixedThumb)
                    .property("thumbsize", &O::GetThumbSize, &O::SetThumbSize)
                    .def("AddTextItem", &O::AddTextItem)
                    .def("RemoveItem", &O::RemoveItem)
                    .def("SetBindingObj", &O::SetBindingObj)
                    .def("SetTrackRange", &O::SetTrackRange)
                    .def("GetTrackRange", &O::GetTrackRange,
                         luabind::pure_out_value(_2) + luabind::pure_out_value(_3))
                    .def("SetPageSize", &O::SetPageSize)
                    .def("CreateFont", &O::CreateFont)
                    .def("CreateTexture", &O::CreateTexture)
                    .def("GetFont", &O::GetFont)
                    .def("GetTexture", &O::GetTexture)
                    .def("GetAbsPosition", &O::GetAbsPosition,
                         pure_out_value(_2) + pure_out_value(_3) + pure_out_value(_4) +
                             pure_out_value(_5) + pure_out_value(_6))
                    .def("AttachToRoot", &O::AttachToRoot)
                    .def("AddChild", &O::AddChild)
                    .def("AttachTo3D", &O::AttachTo3D)
                    .def("BringToFront", &O::BringToFront)
                    .def("BringToBack", &O::BringToBack)
                    .def("Focus", &O::Focus)
                    .def("LostFocus", &O::LostFocus)
                    .def("SetTopLevel", &O::SetTopLevel)
                    .def("GetChild", &O::GetChild)
                    .def("GetChildAt", &O::GetChildAt)
                    .def("RemoveAll", &O::RemoveAll)
                    .def("InvalidateRect", &O::InvalidateRect)
                    .def("DoAutoSize", &O::DoAutoSize)
                    .def("SetText", &O::SetTextColor)  // (text, colour, font)
                    .def("SetText", &SetTextWithColor) // (text, colour)
                    .def("CloneState", &O::CloneState)
                    .def("SetCurrentState", &O::SetCurrentState)
                    .def("SetActiveLayer", &O::SetActiveLayer)
                    .def("HasLayer", &O::HasLayer)
                    .def("SetBGImage", &O::SetBGImage)      // (file, x, y, w, h)
                    .def("SetBGImage", &O::SetBGImageAsset) // (texture asset)
                    .def("SetPosition", &O::SetPosition)
                    .def("SetAnimationStyle", &O::SetAnimStyle)
                    .def("GetAnimationStyle", &O::GetAnimStyle)
                    .def("ActivateScript", &O::ActivateScript)
                    .def("GetFirstVisibleCharIndex", &GetFirstVisibleCharIndex)
                    .def("GetCaretPosition", &GetCaretPosition)
                    .def("SetCaretPosition", &SetCaretPosition)
                    .def("GetTextSize", &GetTextSize)
                    .def("XYtoCP", &XYtoCP, pure_out_value(_4) + pure_out_value(_5))
                    .def("CPtoXY", &CPtoXY, pure_out_value(_4) + pure_out_value(_5))
                    .def("GetNextWordPos", &GetNextWordPos)
                    .def("GetPriorWordPos", &GetPriorWordPos)
                    .def("PlayVideo", &PlayVideo)
                    .def("StopVideo", &StopVideo)
                    .def("PauseVideo", &PauseVideo)
                    .def("LoadFile", &LoadVideoFile)  // (file) -> bool
                    .def("SeekVideo", &SeekVideo)     // (percent) -> bool
                    .def("GetVideoPos", &GetVideoPos) // -> seconds
                    .def("GetVideoDuration", &GetVideoDuration)]];
    RegisterGuiElementClasses(L);
    RegisterGuiGraphicsApi(L);
    luabind::module(L)[luabind::namespace_(
        "VornSelection")[def("AddUIObject", &AddUIObject), def("RemoveUIObject", &RemoveUIObject)]];
    // Two results: pushed by hand.
    lua_getglobal(L, "VornUI");
    // Goes on top of the VornUI table just fetched; without the registration above that slot would
    // hold nil and the next call would raise an error.
    lua_pushcfunction(L, &LuaGetMousePosition);
    // The table lies at -2 because the function is at -1. The call pops the function and leaves
    // the table.
    lua_setfield(L, -2, "GetMousePosition");
    // Drops the table, so this hand-made part leaves the Lua stack at the height it found.
    lua_pop(L, 1);
}

} // namespace VornScripting
