// The drag state and the controls' side of a drag: begin, end, the drop's routing and the
// script prefixes naming the source, the dragged control and the destination.

#include "gui/drag/DragState.h"

#include "gui/controls/GUIContext.h"
#include "gui/controls/GUIRoot.h"
#include "gui/events/EventScriptText.h"
#include "gui/input/GUIMouse.h"

#include <cmath>

namespace VornEngine
{

namespace
{

std::string NameOf(const CGUIBase* control)
{
    return control ? control->GetName() : std::string();
}

// Whether a and b are events of the same mouse button in binding.
bool SameButton(const CGUIEvent& event, int a, int b)
{
    for (int button : {EM_MOUSE_LEFT, EM_MOUSE_RIGHT, EM_MOUSE_MIDDLE})
        if (event.IsMapped(a, button) && event.IsMapped(b, button))
            return true;
    return false;
}

// The drop goes back to where the drag began, through the source's drag end.
bool ReturnToSource(GUIDragState& drag)
{
    CGUIBase* source = drag.source;
    drag.dragged->SetLocation(drag.mouseX + drag.offsetX, drag.mouseY + drag.offsetY);
    source->OnDragEnd(EM_MOUSE_LEFT, drag.mouseX, drag.mouseY);
    return true;
}

} // namespace

GUIDragState& GUIDragState::Get()
{
    static GUIDragState state;
    return state;
}

void GUIDragState::Clear()
{
    *this = GUIDragState();
}

void GUIDragState::Forget(const CGUIBase* control)
{
    if (!control)
        return;
    if (dragged == control)
        Clear();
    else if (source == control)
        source = nullptr;
}

bool GUIDragState::DropOnSource()
{
    if (!dragged || !source || !source->GetReceiveDrag())
        return false;
    return ReturnToSource(*this);
}

bool GUIDragState::CancelDrag()
{
    if (!dragged || !source || !source->GetCandrag())
        return false;
    return ReturnToSource(*this);
}

int CGUIBase::DragDepth() const
{
    float depth = m_position.depth;
    if (m_position.Is3D())
        depth += m_position.type.depthOffset;
    return static_cast<int>(depth);
}

void CGUIBase::BeginDrag(int buttonEvent, int x, int y, int z)
{
    GUIDragState& drag = GUIDragState::Get();
    if (drag.dragged == this)
        return;
    drag.buttonEvent = buttonEvent;
    drag.source = m_parent;
    drag.mouseX = x;
    drag.mouseY = y;
    drag.dragged = this;
    // Detached, the control keeps its place on the screen.
    CGUIPosition absolute;
    GetAbsPosition(absolute, m_position);
    CGUIRoot::GetInstance().DetachGUIElement(this);
    if (!m_position.Is3D())
    {
        m_position.rect = absolute.rect;
        m_position.SetAlignment(0);
    }
    drag.offsetX = absolute.rect.left - x;
    drag.offsetY = absolute.rect.top - y;
    drag.depthOffset = static_cast<int>(absolute.depth) - z;
}

void CGUIBase::EndDrag(int, int, int, int)
{
    GUIDragState& drag = GUIDragState::Get();
    CGUIBase* dragged = drag.dragged;
    if (!dragged || dragged == this)
        return;
    CGUIBase* target = IsContainerControl(this) ? this : m_parent;
    if (target)
    {
        CGUIPosition absolute;
        target->GetAbsPosition(absolute, target->GetPosition());
        const RenderRect r = dragged->GetPosition().rect;
        dragged->SetPositionI(r.left - absolute.rect.left, r.top - absolute.rect.top,
                              r.right - absolute.rect.left, r.bottom - absolute.rect.top);
        CGUIRoot::GetInstance().AttachGUIElement(target, dragged);
    }
    std::function<void()> callback = drag.endCallback;
    drag.Clear();
    if (callback)
        callback();
    if (CGUIMouse* mouse = CGUIContext::Get().GetMouse())
        mouse->Update();
}

bool CGUIBase::OnDragBegin(int event, int x, int y)
{
    GUIDragState& drag = GUIDragState::Get();
    if (drag.dragged == this)
        return false;
    BeginDrag(event, x, y, DragDepth());
    if (!HasEventScript(EM_MOUSE_DRAGBEGIN))
        return true;
    const std::string prefix = MakeMouseEventScript(event, x, y) + "dragging_source=\"" +
                               NameOf(drag.source) + "\";dragging_control=\"" + m_name + "\";";
    ActivateScript(prefix, EM_MOUSE_DRAGBEGIN);
    return true;
}

bool CGUIBase::OnDragEnd(int event, int x, int y)
{
    GUIDragState& drag = GUIDragState::Get();
    if (!drag.source || !m_event)
        return true;
    if (!SameButton(*m_event, event, drag.buttonEvent))
        return true;
    std::string prefix = MakeMouseEventScript(event, x, y);
    if (drag.dragged != this)
        prefix += "dragging_destination=\"" + m_name + "\";";
    prefix += "dragging_control=\"" + NameOf(drag.dragged) + "\";dragging_dragging_source=\"" +
              NameOf(drag.source) + "\";";
    // The leading ';' keeps a script that does not end with one whole.
    ActivateScript(prefix, ";dragging_source=nil;dragging_control=nil;dragging_destination=nil;",
                   EM_MOUSE_DRAGEND);
    EndDrag(event, x, y, DragDepth());
    return true;
}

bool CGUIBase::RouteDragEnd(int event, int x, int y)
{
    GUIDragState& drag = GUIDragState::Get();
    CGUIRoot& root = CGUIRoot::GetInstance();
    const GUIMsg copy = m_event->GetInterpretedMessage();
    if (drag.dragged == this)
    {
        OnDragEnd(event, x, y);
        CGUIBase* under = root.GetUIObjectAtPoint(x, y);
        (under ? under : &root)->MsgProc(&copy);
        return true;
    }
    // The root takes a drop nothing else wants: the control lands on the screen.
    if (m_receiveDrag || this == &root)
    {
        OnDragEnd(event, x, y);
        return true;
    }
    if (drag.DropOnSource())
        return true;
    for (CGUIBase* p = m_parent; p; p = p->GetParent())
        if (p->GetReceiveDrag())
            return p->MsgProc(&copy);
    root.MsgProc(&copy);
    return true;
}

bool CGUIBase::RouteDragOver(int event, int x, int y)
{
    OnDragOver(event, x, y);
    if (GUIDragState::Get().dragged == this)
    {
        const GUIMsg copy = m_event->GetInterpretedMessage();
        CGUIRoot& root = CGUIRoot::GetInstance();
        CGUIBase* under = root.GetUIObjectAtPoint(x, y);
        (under ? under : &root)->MsgProc(&copy);
    }
    return true;
}

} // namespace VornEngine
