#include "scripting/gui/VornUIObject.h"

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "gui/controls/GUIContainer.h"
#include "gui/controls/GUIContext.h"
#include "gui/controls/GUIRoot.h"
#include "gui/controls/GUIText.h"
#include "gui/listbox/GUIListBox.h"
#include "gui/scroll/GUIScrollbar.h"
#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"
#include "scripting/handles/InvalidHandle.h"

#include <luabind/luabind.hpp>

using namespace VornEngine;

namespace VornScripting
{

namespace
{

CGUIRoot& Root()
{
    return CGUIRoot::GetInstance();
}

// Logs "\n <type> does not support property <name>." for a control of the wrong kind.
void WrongKind(const CGUIBase* control, const char* property)
{
    LogKindMessage(control, (std::string(" does not support property ") + property + ".").c_str());
}

CGUIText* AsText(CGUIBase* control)
{
    return control && control->IsType(TYPE_GUITEXT) ? static_cast<CGUIText*>(control) : nullptr;
}

CGUIContainer* AsContainer(CGUIBase* control)
{
    return IsContainerControl(control) ? dynamic_cast<CGUIContainer*>(control) : nullptr;
}

bool HasText(const CGUIBase* control)
{
    for (int id :
         {TYPE_GUITEXT, TYPE_GUIBUTTON, TYPE_GUIEDITBOX, TYPE_GUIIMEEDITBOX, TYPE_GUILISTBOX})
        if (control->IsType(id))
            return true;
    return false;
}

} // namespace

const char* ControlTypeText(const CGUIBase* control)
{
    const CTypeDescriptor* type = control ? control->GetType() : nullptr;
    const int id = type ? type->GetTypeId() : -1;
    if (id == TYPE_GUIROOT)
        return "root";
    // Kinds without a property text of their own.
    if (id == TYPE_GUIVIDEO || id == TYPE_GUIPAINTER || id == TYPE_GUICANVAS)
        return "";
    return CGUIBase::ScriptTypeName(id);
}

CGUIBase* VornUIObject::Target(const char* method) const
{
    CGUIBase* control = m_control.Get();
    if (!control)
        WarnInvalidHandle("VornUIObject", method);
    return control;
}

std::string VornUIObject::GetText() const
{
    CGUIBase* c = Target("text");
    if (!c)
        return std::string();
    if (!HasText(c))
    {
        WrongKind(c, "text");
        return std::string();
    }
    return c->GetTextA();
}

void VornUIObject::SetText(const char* text)
{
    CGUIBase* c = Target("text");
    if (!c || !text)
        return;
    if (!HasText(c))
    {
        WrongKind(c, "text");
        return;
    }
    c->SetTextA(text);
}

std::string VornUIObject::GetName() const
{
    CGUIBase* c = Target("name");
    return c ? c->GetName() : std::string();
}

void VornUIObject::SetName(const char* name)
{
    if (CGUIBase* c = Target("name"))
        c->SetName(name);
}

bool VornUIObject::GetEnabled() const
{
    CGUIBase* c = Target("enabled");
    return c && c->GetEnabled();
}

void VornUIObject::SetEnabled(bool on)
{
    if (CGUIBase* c = Target("enabled"))
        c->SetEnabled(on);
}

bool VornUIObject::GetVisible() const
{
    CGUIBase* c = Target("visible");
    return c && c->GetVisible();
}

void VornUIObject::SetVisible(bool on)
{
    if (CGUIBase* c = Target("visible"))
        c->SetVisible(on);
}

bool VornUIObject::GetCandrag() const
{
    CGUIBase* c = Target("candrag");
    return c && c->GetCandrag();
}

void VornUIObject::SetCandrag(bool on)
{
    if (CGUIBase* c = Target("candrag"))
        c->SetCandrag(on);
}

bool VornUIObject::GetReceiveDrag() const
{
    CGUIBase* c = Target("receivedrag");
    return c && c->GetReceiveDrag();
}

void VornUIObject::SetReceiveDrag(bool on)
{
    if (CGUIBase* c = Target("receivedrag"))
        c->SetReceiveDrag(on);
}

bool VornUIObject::GetAutoSize() const
{
    CGUIBase* c = Target("autosize");
    if (!c)
        return false;
    if (CGUIText* text = AsText(c))
        return text->GetAutoSize();
    WrongKind(c, "autosize");
    return false;
}

void VornUIObject::SetAutoSize(bool on)
{
    CGUIBase* c = Target("autosize");
    if (!c)
        return;
    if (CGUIText* text = AsText(c))
        text->SetAutoSize(on);
    else
        WrongKind(c, "autosize");
}

bool VornUIObject::GetScrollable() const
{
    CGUIBase* c = Target("scrollable");
    if (!c)
        return false;
    if (CGUIContainer* container = AsContainer(c))
        return container->GetScrollable();
    WrongKind(c, "scrollable");
    return false;
}

void VornUIObject::SetScrollable(bool on)
{
    CGUIBase* c = Target("scrollable");
    if (!c)
        return;
    if (CGUIContainer* container = AsContainer(c))
        container->SetScrollable(on);
    else
        WrongKind(c, "scrollable");
}

bool VornUIObject::GetFastRender() const
{
    CGUIContainer* container = AsContainer(Target("fastrender"));
    return container && container->GetFastRender();
}

void VornUIObject::SetFastRender(bool on)
{
    if (CGUIContainer* container = AsContainer(Target("fastrender")))
        container->SetFastRender(on);
}

int VornUIObject::GetScrollbarWidth() const
{
    CGUIBase* c = Target("scrollbarwidth");
    if (c && c->IsType(TYPE_GUISCROLLBAR))
        return static_cast<CGUIScrollbar*>(c)->GetScrollbarWidth();
    CGUIContainer* container = AsContainer(c);
    return container ? container->GetScrollbarWidth() : 0;
}

void VornUIObject::SetScrollbarWidth(int width)
{
    CGUIBase* c = Target("scrollbarwidth");
    if (!c)
        return;
    if (width < 1)
    {
        WriteLogText("Scrollbar Width should >0.\r\n");
        return;
    }
    if (CGUIContainer* container = AsContainer(c))
        container->SetScrollbarWidth(width);
    else if (c->IsType(TYPE_GUISCROLLBAR))
        static_cast<CGUIScrollbar*>(c)->SetScrollbarWidth(width);
}

int VornUIObject::GetPopUp() const
{
    CGUIBase* c = Target("popup");
    return c && c->IsType(TYPE_GUICONTAINER) ? static_cast<CGUIContainer*>(c)->GetPopUp() : 0;
}

void VornUIObject::SetPopUp(int mode)
{
    CGUIBase* c = Target("popup");
    if (c && c->IsType(TYPE_GUICONTAINER))
        static_cast<CGUIContainer*>(c)->SetPopUp(mode);
}

std::string VornUIObject::GetPosition() const
{
    CGUIBase* c = Target("position");
    if (!c)
        return std::string();
    const RenderRect& r = c->GetPosition().rect;
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " +
           std::to_string(c->GetWidth()) + " " + std::to_string(c->GetHeight());
}

void VornUIObject::SetPosition(const char* text)
{
    CGUIBase* c = Target("position");
    int x = 0, y = 0, w = 0, h = 0;
    if (!c || !text || ScanText(text, "%d %d %d %d", &x, &y, &w, &h) != 4)
        return;
    c->SetLocation(x, y);
    c->SetSize(w, h);
}

VornUIObject VornUIObject::GetParent() const
{
    CGUIBase* c = Target("parent");
    return VornUIObject(c ? c->GetParent() : nullptr);
}

void VornUIObject::SetParent(const VornUIObject& parent)
{
    CGUIBase* c = Target("parent");
    if (!c)
        return;
    Root().DetachGUIElement(c);
    Root().AttachGUIElement(parent.Get(), c);
}

std::string VornUIObject::GetScript() const
{
    std::string out;
    if (CGUIBase* c = Target("script"))
        c->ToScript(out, 0);
    return out;
}

std::string VornUIObject::GetType() const
{
    CGUIBase* c = Target("type");
    return c ? ControlTypeText(c) : "";
}

int VornUIObject::GetAnimStyle() const
{
    CGUIBase* c = Target("animstyle");
    return c ? c->GetAnimationStyle() : 0;
}

void VornUIObject::SetAnimStyle(int style)
{
    if (CGUIBase* c = Target("animstyle"))
        c->SetAnimationStyle(style);
}

int VornUIObject::GetLifeTime() const
{
    CGUIBase* c = Target("lifetime");
    if (!c)
        return -1;
    const int frames = c->GetLifeTime();
    return frames > 0 ? frames / 30 : frames;
}

void VornUIObject::SetLifeTime(int seconds)
{
    if (CGUIBase* c = Target("lifetime"))
        c->SetLifeTime(seconds < 0 ? -1 : seconds * 30);
}

int VornUIObject::GetX() const
{
    CGUIBase* c = Target("x");
    return c ? c->GetPosition().rect.left : 0;
}

void VornUIObject::SetX(int x)
{
    if (CGUIBase* c = Target("x"))
        c->SetLocation(x, c->GetPosition().rect.top);
}

int VornUIObject::GetY() const
{
    CGUIBase* c = Target("y");
    return c ? c->GetPosition().rect.top : 0;
}

void VornUIObject::SetY(int y)
{
    if (CGUIBase* c = Target("y"))
        c->SetLocation(c->GetPosition().rect.left, y);
}

float VornUIObject::GetDepth() const
{
    CGUIBase* c = Target("depth");
    if (!c)
        return 0.0f;
    const CGUIPosition& p = c->GetPosition();
    return p.Is3D() ? p.depth + p.type.depthOffset : p.depth;
}

void VornUIObject::SetDepth(float depth)
{
    CGUIBase* c = Target("depth");
    if (!c)
        return;
    CGUIPosition& p = c->GetPosition();
    if (p.Is3D())
        p.type.depthOffset = depth;
    else
        p.depth = depth;
}

int VornUIObject::GetWidth() const
{
    CGUIBase* c = Target("width");
    return c ? c->GetWidth() : 0;
}

void VornUIObject::SetWidth(int width)
{
    if (CGUIBase* c = Target("width"))
        c->SetWidth(width);
}

int VornUIObject::GetHeight() const
{
    CGUIBase* c = Target("height");
    return c ? c->GetHeight() : 0;
}

void VornUIObject::SetHeight(int height)
{
    if (CGUIBase* c = Target("height"))
        c->SetHeight(height);
}

std::string VornUIObject::GetEventScript(int event) const
{
    CGUIBase* c = Target("event script");
    const ScriptReference* script = c ? c->GetEventScript(event) : nullptr;
    if (!script)
        return std::string();
    return script->code.empty() ? script->file : script->file + ";" + script->code;
}

void VornUIObject::SetEventScript(int event, const luabind::object& text)
{
    CGUIBase* c = Target("event script");
    if (!c)
        return;
    if (luabind::type(text) != LUA_TSTRING)
    {
        c->SetEventScript(event, nullptr);
        return;
    }
    const ScriptReference script =
        ScriptReference::FromText(luabind::object_cast<std::string>(text));
    c->SetEventScript(event, &script);
}

void VornUIObject::AttachToRoot()
{
    if (CGUIBase* c = Target("AttachToRoot"))
        Root().AttachGUIElement(nullptr, c);
}

void VornUIObject::AddChild(const VornUIObject& child)
{
    CGUIBase* c = Target("AddChild");
    if (c && child.Get())
        Root().AttachGUIElement(c, child.Get());
}

void VornUIObject::AttachTo3D(const char* objectName)
{
    CGUIBase* c = Target("AttachTo3D");
    if (!c || !objectName)
        return;
    c->AttachTo3D(objectName);
    if (!c->GetParent())
        Root().AttachGUIElement(nullptr, c);
}

void VornUIObject::BringToFront()
{
    if (CGUIBase* c = Target("BringToFront"))
        c->BringToFront();
}

void VornUIObject::BringToBack()
{
    if (CGUIBase* c = Target("BringToBack"))
        c->BringToBack();
}

void VornUIObject::Focus()
{
    if (CGUIBase* c = Target("Focus"))
        c->Focus();
}

void VornUIObject::LostFocus()
{
    CGUIBase* c = Target("LostFocus");
    if (c && c->GetParent())
        c->GetParent()->SetKeyFocus(nullptr);
}

void VornUIObject::SetTopLevel(bool on)
{
    CGUIBase* c = Target("SetTopLevel");
    if (c && c->IsType(TYPE_GUICONTAINER))
        static_cast<CGUIContainer*>(c)->SetTopLevel(on);
}

VornUIObject VornUIObject::GetChild(const char* name) const
{
    CGUIContainer* container = AsContainer(Target("GetChild"));
    if (!container || !name)
        return VornUIObject();
    for (CGUIBase* child : container->GetChildren())
        if (child->GetName() == name)
            return VornUIObject(child);
    return VornUIObject();
}

VornUIObject VornUIObject::GetChildAt(int index) const
{
    CGUIContainer* container = AsContainer(Target("GetChildAt"));
    if (!container || index < 0 || static_cast<size_t>(index) >= container->GetChildren().size())
        return VornUIObject();
    return VornUIObject(container->GetChildren()[index]);
}

void VornUIObject::RemoveAll()
{
    CGUIBase* c = Target("RemoveAll");
    if (c && c->IsType(TYPE_GUILISTBOX))
        static_cast<CGUIListBox*>(c)->RemoveAll();
    else if (CGUIContainer* container = AsContainer(c))
        container->DeleteChildren();
}

void VornUIObject::InvalidateRect()
{
    if (CGUIBase* c = Target("InvalidateRect"))
        c->InvalidateRect(false);
}

void VornUIObject::DoAutoSize()
{
    if (CGUIBase* c = Target("DoAutoSize"))
        c->DoAutoSize();
}

void VornUIObject::CloneState(const char* state)
{
    CGUIBase* c = Target("CloneState");
    if (c && c->GetResource())
        c->GetResource()->CloneState(state);
}

void VornUIObject::SetCurrentState(const char* state)
{
    CGUIBase* c = Target("SetCurrentState");
    if (c && c->GetResource())
        c->GetResource()->SetCurrentState(state);
}

void VornUIObject::SetActiveLayer(const char* layer)
{
    CGUIBase* c = Target("SetActiveLayer");
    if (c && c->GetResource())
        c->GetResource()->SetActiveLayerByName(layer);
}

bool VornUIObject::HasLayer(const char* layer) const
{
    CGUIBase* c = Target("HasLayer");
    return c && c->GetResource() && c->GetResource()->HasLayer(layer);
}

void VornUIObject::ActivateScript(const char* eventName)
{
    // The script names of the events; "onchange" and "onstring" name 40 and 39 here, the
    // other way round from the event properties. Ids 1, 14, 19, 20 and 22 are ones no event
    // property binds; scripts bound under them by other means run.
    static const std::pair<const char*, int> kEvents[] = {{"ondragbegin", EM_MOUSE_DRAGBEGIN},
                                                          {"ondragend", EM_MOUSE_DRAGEND},
                                                          {"onchange", EM_CTRL_MODIFY},
                                                          {"onchar", 14},
                                                          {"onclick", EM_MOUSE_CLICK},
                                                          {"ondoubleclick", EM_MOUSE_DBCLICK},
                                                          {"ondragover", EM_MOUSE_DRAGOVER},
                                                          {"onevent", 22},
                                                          {"onfocusin", 19},
                                                          {"onfocusout", 20},
                                                          {"onkeydown", EM_CTRL_KEYDOWN},
                                                          {"onkeyup", EM_CTRL_KEYUP},
                                                          {"onload", 1},
                                                          {"onmousedown", EM_MOUSE_DOWN},
                                                          {"onmouseenter", EM_MOUSE_ENTER},
                                                          {"onmousehover", EM_MOUSE_HOVER},
                                                          {"onmouseleave", EM_MOUSE_LEAVE},
                                                          {"onmousemove", EM_MOUSE_MOVE},
                                                          {"onmouseup", EM_MOUSE_UP},
                                                          {"onmousewheel", EM_MOUSE_WHEEL},
                                                          {"onstring", EM_CTRL_CHANGE}};
    CGUIBase* c = Target("ActivateScript");
    if (!c || !eventName)
        return;
    const std::string name = eventName;
    int event = -1;
    for (const auto& entry : kEvents)
        if (name == entry.first)
        {
            event = entry.second;
            break;
        }
    // The events' own names ("EM_MOUSE_CLICK") are taken too.
    if (event < 0 && name.compare(0, 3, "EM_") == 0)
        event = CEventBinding::StringToEventID(eventName);
    if (event <= 0)
    {
        WriteLogText(("\n " + name + " is not a valid event type.").c_str());
        return;
    }
    c->ActivateScript(std::string(), event);
}

} // namespace VornScripting
