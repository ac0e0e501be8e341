/*
 * Manages the life of the control tree and the lookups on it. Controls enter through AdoptControl
 * or AttachGUIElement, and the deletion calls end in DestroyGUIElement, which removes the pointers
 * kept elsewhere before releasing. m_live holds the known controls and m_unattached those without
 * a parent, so both must change together with the parent links. Walk supplies the flat list that
 * resets, resizing, focus cleanup and script output loop over. Initialize makes the input devices
 * and ends in Reset, ActivateRoot and InactivateRoot switch input on and off, and Shutdown clears
 * the controls before the devices go.
 */
#include "gui/controls/GUIRoot.h"

#include "gui/controls/GUIContext.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/edit/ImeSupport.h"
#include "gui/input/GUIInputState.h"
#include "gui/input/GUIKeyboard.h"
#include "gui/input/GUIMouse.h"
#include "gui/tooltip/GUIToolTip.h"
#include "gui/types/TypeManager.h"
#include "platform/text/Utf.h"
#include "platform/window/InputClock.h"
#include "platform/window/Window.h"
#include "scene/selection/SelectionManager.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace VornEngine
{

CGUIRoot& CGUIRoot::GetInstance()
{
    static CGUIRoot root;
    return root;
}

CGUIRoot::CGUIRoot()
{
    m_name = "__root";
    m_wideName = u"__root";
    m_resource = new CGUIResource();
    GUITextureElement empty;
    empty.SetElement(nullptr, nullptr, 0);
    m_resource->AddTextureElement(empty, "0");
    m_resource->AddTextureElement(empty, "1");
    m_event = new CGUIEvent();
    m_event->SetOwner(this);
    CEventBindingRef binding(*CEventBinding::GetDefault());
    m_event->GetBindingRef().Assign(binding);
    // The binding just assigned is the shared default, so the root needs its own before MapEvent
    // changes it; otherwise the mappings below would reach the other users of the default.
    m_event->GetBindingRef().MakeUnique(false);
    // Mapping presses and the wheel to focus-in is what lets MsgProc recognise a press on empty
    // screen and dispatch it.
    if (CEventBinding* own = m_event->GetBindingRef().Get())
        for (int press :
             {EM_MOUSE_LEFTDOWN, EM_MOUSE_RIGHTDOWN, EM_MOUSE_MIDDLEDOWN, EM_MOUSE_WHEEL})
            own->MapEvent(press, EM_CTRL_FOCUSIN);
    m_position.relativeTo = POSITION_RELATIVE_SCREEN;
    // Needs m_resource, as the drawing rectangles are set on it.
    SetScreenSize(CGUIContext::Get().GetScreenWidth(), CGUIContext::Get().GetScreenHeight());
    CGUIContext::Get().SetRoot(this);
}

CGUIRoot::~CGUIRoot()
{
    Shutdown();
    // Another root may have been registered since, so the context is only emptied when it still
    // points here.
    if (CGUIContext::Get().GetRoot() == this)
        CGUIContext::Get().SetRoot(nullptr);
}

const CTypeDescriptor* CGUIRoot::GetType() const
{
    // Looked up once and kept, so the type must be registered before the first call.
    static const CTypeDescriptor* type = TypeManager::GetInstance().GetTypeByName("guiroot");
    return type;
}

// May be called again: existing devices are kept, so a window passed later does not recreate them,
// but the closing Reset still destroys the controls.
int CGUIRoot::Initialize(CWindow* window)
{
    if (!m_keyboard)
    {
        m_keyboard = std::make_unique<CGUIKeyboard>();
        if (window)
            m_keyboard->CreateDevice(window);
    }
    if (!m_mouse)
        m_mouse = std::make_unique<CGUIMouse>(window);
    // Starts the device position at the desktop pointer, so the first messages do not carry a
    // stale place.
    int x = 0, y = 0;
    m_mouse->GetPointerPosition(x, y);
    m_mouse->SetPosition(x, y);
    CGUIContext::Get().SetMouse(m_mouse.get());
    GUIInputState::SetKeyboard(m_keyboard.get());
    if (window)
        ImeSupport::SetBackend(window->GetImeBackend());
    CGUIEvent::StaticInit();
    Reset();
    return 0;
}

void CGUIRoot::Reset()
{
    Clear();
    m_toolTip = new CGUIToolTip();
    m_toolTip->InitObject("__tooltip", "_lt", 0, 0, 0, 0);
    GUIInputState::ReadSystemSettings();
}

void CGUIRoot::Clear()
{
    m_graphics.Clear();
    CGUIContext& context = CGUIContext::Get();
    context.GetScripts().clear();
    m_deferred.clear();
    // Goes before the tool tip's release, because destroying a control also removes its tip from
    // m_toolTip.
    DeleteChildren();
    // Controls never attached belong to the root too.
    while (!m_unattached.empty())
        DeleteGUIObject(*m_unattached.begin());
    std::fill(std::begin(m_topLevel), std::end(m_topLevel), nullptr);
    ReleaseCapture();
    if (m_toolTip)
    {
        m_toolTip->Release();
        m_toolTip = nullptr;
    }
}

void CGUIRoot::Shutdown()
{
    Clear();
    ImeSupport::SetBackend(nullptr);
    // The context and the input state hold raw pointers to the devices, so they are emptied before
    // the owners are reset.
    CGUIContext::Get().SetMouse(nullptr);
    if (GUIInputState::GetKeyboard() == m_keyboard.get())
        GUIInputState::SetKeyboard(nullptr);
    m_keyboard.reset();
    m_mouse.reset();
}

void CGUIRoot::ActivateRoot()
{
    // m_active starts out true, so a first call without an earlier InactivateRoot does nothing.
    if (m_active)
        return;
    if (m_mouse)
    {
        m_mouse->Acquire();
        // Drops what was buffered before activation, so old clicks are not replayed to the
        // controls.
        m_mouse->ClearRecords();
        int x = 0, y = 0;
        m_mouse->GetPointerPosition(x, y);
        m_mouse->SetPosition(x, y);
    }
    if (m_keyboard)
    {
        m_keyboard->Acquire();
        m_keyboard->ClearRecords();
    }
    m_active = true;
    if (m_mouse && m_mouseInClient && m_mouse->IsSystemCursor())
        UseEngineCursor();
}

void CGUIRoot::SetMouseInClient(bool inClient)
{
    // The engine cursor is taken only while active; if the pointer enters earlier, ActivateRoot
    // does the switch from m_mouseInClient.
    if (m_mouse && inClient && m_active && m_mouse->IsSystemCursor())
        UseEngineCursor();
    else if (m_mouse && !inClient && m_mouseInClient)
        m_mouse->UseSystemCursor(true);
    // Stored last, because the branch above needs the previous value to notice the pointer
    // leaving.
    m_mouseInClient = inClient;
}

// Uses m_mouse unchecked, so callers must have tested it.
void CGUIRoot::UseEngineCursor()
{
    m_mouse->UseSystemCursor(false);
    m_mouse->SetCursorFromFile(nullptr, 0, 0);
}

void CGUIRoot::InactivateRoot()
{
    if (!m_active)
        return;
    if (m_mouse)
    {
        m_mouse->ClearRecords();
        m_mouse->Unacquire();
    }
    if (m_keyboard)
    {
        m_keyboard->ClearRecords();
        m_keyboard->Unacquire();
    }
    m_active = false;
    // Lets go of pressed keys and half-finished control events, since their releases will not
    // arrive while the devices are unacquired.
    ResetState();
    if (m_mouse && !m_mouse->IsSystemCursor())
        m_mouse->UseSystemCursor(true);
}

void CGUIRoot::ResetState()
{
    if (m_keyboard)
        m_keyboard->Clear();
    if (m_mouse)
        m_mouse->Reset();
    CGUIContext::Get().GetUnhandledInput().clear();
    // The root is left out because its own Reset would clear the tree.
    for (CGUIBase* control : Walk())
        if (control != this)
            control->Reset();
}

bool CGUIRoot::QueueWindowMouseMessage(const GUIMsg& message)
{
    if (!m_mouse || !m_mouseInClient)
        return false;
    m_mouse->PushMouseEvent(message);
    return true;
}

void CGUIRoot::SetScreenSize(int width, int height)
{
    CGUIContext::Get().SetScreenSize(width, height);
    // The root's origin is 0, 0, so right and bottom equal the size and children resolve against
    // the whole screen.
    m_position.rect = {0, 0, width, height};
    m_resource->SetDrawingRect(m_position.rect, 0);
    m_resource->SetDrawingRect(m_position.rect, 1);
    m_resource->SetDrawingRect(m_position.rect, 2);
    // Every alignment resolves anew.
    for (CGUIBase* control : Walk())
        control->SetNeedsUpdate(true);
}

bool CGUIRoot::MsgProc(const GUIMsg* message)
{
    if (!m_event || !message || !m_event->InterpretMessage(message))
        return false;
    const int e = m_event->GetTranslatedEvent();
    if (m_event->IsMapped(e, EM_MOUSE_DRAGBEGIN) || m_event->IsMapped(e, EM_MOUSE_DRAGEND) ||
        m_event->IsMapped(e, EM_MOUSE_DRAGOVER) || m_event->IsMapped(e, EM_CTRL_UPDATEKEY))
        return DispatchEvent(*message);
    // Dispatches the focus-in but still returns false, so a press that bubbled up to the root
    // stays unhandled and reaches the unhandled input list.
    if (m_event->IsMapped(e, EM_CTRL_FOCUSIN))
        DispatchEvent(*message);
    return false;
}

// Follows the key focus from container to container and stops at the first one that is disabled,
// hidden or has no focus child. With root, dialog and edit box linked, it returns the edit box,
// but the dialog itself if that is disabled. Null means the chain never left the root.
CGUIBase* CGUIRoot::GetUIKeyFocus() const
{
    const CGUIBase* c = this;
    while (auto* container = dynamic_cast<const CGUIContainer*>(c))
    {
        if (!container->GetEnabled() || !container->GetVisible() || !container->GetKeyFocus())
            break;
        c = container->GetKeyFocus();
    }
    return c == this ? nullptr : const_cast<CGUIBase*>(c);
}

CGUIBase* CGUIRoot::GetUIMouseFocus() const
{
    const CGUIBase* c = this;
    while (auto* container = dynamic_cast<const CGUIContainer*>(c))
    {
        if (!container->GetEnabled() || !container->GetVisible() || !container->GetMouseFocus())
            break;
        c = container->GetMouseFocus();
    }
    return c == this ? nullptr : const_cast<CGUIBase*>(c);
}

CGUIBase* CGUIRoot::GetUIObject(const char* name) const
{
    if (!name)
        return nullptr;
    if (std::string(name) == "root")
        return const_cast<CGUIRoot*>(this);
    const std::u16string wide = Utf8ToUtf16(name);
    // Names longer than 259 UTF-16 units are treated as not found.
    if (wide.size() > 259)
        return nullptr;
    return CGUIContext::Get().FindByName(wide);
}

CGUIBase* CGUIRoot::GetUIObjectAtPoint(int x, int y)
{
    CGUIBase* current = m_topLevel[0];
    // While a top-level control is set, a point outside it still yields that control, so nothing
    // behind it can get the mouse.
    if (current && !current->IsOnObject(x, y))
        return current;
    if (!current)
        current = this;
    // Descends until a container answers with itself. A null answer also ends the loop, since
    // dynamic_cast of null gives null, and the result is then null.
    while (auto* container = dynamic_cast<CGUIContainer*>(current))
    {
        CGUIBase* next = container->GetObjectAtPoint(x, y);
        if (next == current)
            break;
        current = next;
    }
    return current == this ? nullptr : current;
}

bool CGUIRoot::AttachGUIElement(CGUIBase* parent, CGUIBase* child)
{
    if (!parent)
        parent = this;
    auto* container = dynamic_cast<CGUIContainer*>(parent);
    if (!container || !IsContainerControl(parent))
        return false;
    // Nothing to attach counts as success and changes nothing.
    if (!child || child == parent || child == this)
        return true;
    // A control cannot hold its own ancestor.
    for (CGUIBase* p = parent; p; p = p->GetParent())
        if (p == child)
            return false;
    // Leaving the old parent first clears its focus pointers and client rectangle; the
    // m_unattached entry this makes is erased below.
    if (child->GetParent())
        DetachGUIElement(child);
    if (parent != this)
        if (auto* childContainer = dynamic_cast<CGUIContainer*>(child))
            childContainer->SetTopLevel(false);
    m_unattached.erase(child);
    m_live.insert(child);
    container->AddChild(child);
    container->UpdateClientRect(child->GetPosition(), false);
    container->SetNeedsUpdate(true);
    child->SetNeedsUpdate(true);
    return true;
}

void CGUIRoot::DetachGUIElement(CGUIBase* child)
{
    if (!child || !child->GetParent())
        return;
    auto* parent = dynamic_cast<CGUIContainer*>(child->GetParent());
    if (!parent)
        return;
    if (parent->GetMouseFocus() == child)
        parent->SetMouseFocus(nullptr);
    if (parent->GetKeyFocus() == child)
        parent->SetKeyFocus(nullptr);
    parent->UpdateClientRect(child->GetPosition(), true);
    CGUIPosition absolute;
    // Must be read while the parent is still linked, as the absolute place depends on it; the
    // location set below then keeps the control where it was on screen.
    child->GetAbsPosition(absolute, child->GetPosition());
    parent->RemoveChild(child);
    child->SetParent(nullptr);
    child->SetLocation(absolute.rect.left, absolute.rect.top);
    parent->SetNeedsUpdate(true);
    child->SetNeedsUpdate(true);
    RemoveTopLevelControl(child);
    m_unattached.insert(child);
}

void CGUIRoot::AdoptControl(CGUIBase* control)
{
    if (!control || control == this)
        return;
    // Whatever is in m_unattached must be in m_live too: Clear loops until m_unattached is empty,
    // and DeleteGUIObject leaves a control that is not live untouched.
    m_live.insert(control);
    if (!control->GetParent())
        m_unattached.insert(control);
}

bool CGUIRoot::IsLive(const CGUIBase* control) const
{
    // Compares addresses without reading the control, so it can be asked about one that has been
    // destroyed.
    return control == this || m_live.count(control) != 0;
}

void CGUIRoot::PushTopLevelControl(CGUIBase* control)
{
    if (!control)
        return;
    // Without an earlier entry the last slot is overwritten. Pushing C onto A, B, C, D gives C, A,
    // B, D; pushing E onto A, B, C, D gives E, A, B, C and D drops out.
    int at = kTopLevelSlots - 1;
    for (int i = 0; i < kTopLevelSlots; ++i)
        if (m_topLevel[i] == control)
            at = i;
    for (int i = at; i > 0; --i)
        m_topLevel[i] = m_topLevel[i - 1];
    m_topLevel[0] = control;
    control->BringToFront();
}

void CGUIRoot::RemoveTopLevelControl(CGUIBase* control)
{
    for (int i = 0; i < kTopLevelSlots; ++i)
    {
        if (m_topLevel[i] != control)
            continue;
        for (int j = i; j + 1 < kTopLevelSlots; ++j)
            m_topLevel[j] = m_topLevel[j + 1];
        m_topLevel[kTopLevelSlots - 1] = nullptr;
        // When the front control goes, the next in line takes its place and must be raised to
        // match.
        if (i == 0 && m_topLevel[0])
            m_topLevel[0]->BringToFront();
        return;
    }
}

CGUIBase* CGUIRoot::GetTopLevelControl(int slot) const
{
    return slot >= 0 && slot < kTopLevelSlots ? m_topLevel[slot] : nullptr;
}

// Unlinks the control everywhere first and releases it last, because the steps between still read
// its parent, position and address. Children are not touched, so DestroySubtree removes them
// beforehand.
void CGUIRoot::DestroyGUIElement(CGUIBase* control)
{
    if (!control || control == this)
        return;
    ReleaseCaptureOf(control);
    if (CGUIBase* parent = control->GetParent())
    {
        parent->UpdateClientRect(control->GetPosition(), true);
        if (auto* container = dynamic_cast<CGUIContainer*>(parent))
            container->RemoveChild(control);
    }
    // Every container that still names it as a focus forgets it.
    for (CGUIBase* c : Walk())
        if (auto* container = dynamic_cast<CGUIContainer*>(c))
            container->ForgetChild(control);
    RemoveTopLevelControl(control);
    if (m_toolTip)
        m_toolTip->RemoveTip(control);
    // The cast yields the address of the interface part, the form in which the pointer is compared
    // there; it can differ from the control's own address.
    CSelectionManager::GetInstance().ForgetPointer(static_cast<ISelectableControl*>(control));
    // A control posted for deletion and then destroyed directly must not stay queued.
    m_deferred.erase(std::remove(m_deferred.begin(), m_deferred.end(), control), m_deferred.end());
    m_unattached.erase(control);
    m_live.erase(control);
    control->InvalidateDeviceObjects();
    control->DeleteDeviceObjects();
    control->SetParent(nullptr);
    control->Release();
}

void CGUIRoot::DestroySubtree(CGUIBase* control)
{
    if (auto* container = dynamic_cast<CGUIContainer*>(control))
        container->DeleteChildren();
    DestroyGUIElement(control);
}

int CGUIRoot::DeleteGUIObject(CGUIBase* control)
{
    if (!control || control == this || !IsLive(control))
        return 0;
    DestroySubtree(control);
    return 0;
}

int CGUIRoot::DeleteGUIObjectByName(const char* name)
{
    if (!name)
        return 0;
    std::deque<CGUIContainer*> queue{this};
    while (!queue.empty())
    {
        CGUIContainer* container = queue.front();
        queue.pop_front();
        // Copied because DestroySubtree changes the container's list during the loop.
        const std::vector<CGUIBase*> children = container->GetChildren();
        for (CGUIBase* child : children)
        {
            // Goes on after a match, so several controls of one name all go. A matched container
            // is not queued, as its subtree dies with it.
            if (child->GetName() == name)
                DestroySubtree(child);
            else if (auto* sub = dynamic_cast<CGUIContainer*>(child))
                queue.push_back(sub);
        }
    }
    return 0;
}

void CGUIRoot::PostDeleteGUIObject(CGUIBase* control)
{
    if (!control || control == this)
        return;
    if (std::find(m_deferred.begin(), m_deferred.end(), control) == m_deferred.end())
        m_deferred.push_back(control);
}

// Appends children while the loop advances, so it indexes instead of holding iterators that growth
// would invalidate. Root with A and B, where A holds C, gives root, A, B, C. The result is a
// snapshot: controls destroyed afterwards remain in it as dangling pointers.
std::vector<CGUIBase*> CGUIRoot::Walk() const
{
    std::vector<CGUIBase*> out{const_cast<CGUIRoot*>(this)};
    for (size_t i = 0; i < out.size(); ++i)
        if (auto* container = dynamic_cast<CGUIContainer*>(out[i]))
            out.insert(out.end(), container->GetChildren().begin(), container->GetChildren().end());
    return out;
}

bool CGUIRoot::IsEngineControl(const CGUIBase* control)
{
    // Climbs the parents, so a plainly named button inside a prefixed dialog counts as well.
    for (const CGUIBase* c = control; c; c = c->GetParent())
        if (c->GetName().compare(0, std::strlen(kEngineControlPrefix), kEngineControlPrefix) == 0)
            return true;
    return false;
}

void CGUIRoot::ToScript(std::string& out, int options) const
{
    if (!m_designTime)
        out += "local function activate(intensity)\nlocal __this,__parent,__res1,__res2;\n";
    CGUIContext& context = CGUIContext::Get();
    const bool internal = context.GetInternalNamesMode();
    // The mode is shared through the context, so the old value is put back after the loop.
    context.SetInternalNamesMode(m_designTime);
    // Breadth first order writes a parent before its children, which the script needs in order to
    // attach them.
    for (CGUIBase* control : Walk())
    {
        if (control == this)
            continue;
        // Design-time output also leaves out names such as "__tooltip".
        if (m_designTime && control->GetName().compare(0, 2, "__") == 0)
            continue;
        if (IsEngineControl(control))
            continue;
        control->ToScript(out, options);
    }
    context.SetInternalNamesMode(internal);
    if (!m_designTime)
        out += "end\nKRT.this(activate);\n";
}

} // namespace VornEngine
