// How a control turns a message into handler calls, and the handlers' script activations.

#include "gui/controls/GUIBase.h"
#include "gui/controls/GUIContext.h"
#include "gui/events/EventScriptText.h"
#include "gui/input/GUIInputState.h"
#include "gui/input/GUIMouse.h"

#include <string>

namespace VornEngine
{

namespace
{

std::string Number(int value)
{
    return std::to_string(value);
}

} // namespace

bool CGUIBase::Fire(int event, const std::string& prefix)
{
    if (!HasEventScript(event))
        return false;
    return ActivateScript(prefix, event);
}

bool CGUIBase::MsgProc(const GUIMsg* message)
{
    if (!m_enabled || !m_event || !message)
        return false;
    if (!m_event->InterpretMessage(message))
        return false;
    return DispatchEvent(*message);
}

bool CGUIBase::DispatchEvent(const GUIMsg& m)
{
    const int e = m_event->GetTranslatedEvent();
    const int x = m_event->GetMouseX();
    const int y = m_event->GetMouseY();
    GUIMsg local;
    local.message = e;
    local.time = m.time;
    local.x = x;
    local.y = y;
    auto is = [this, e](int target) { return m_event->IsMapped(e, target); };

    bool result = false;
    if (m_visible)
    {
        if (e == 0)
            return false;
        bool handled = false;
        if (is(EM_CTRL_CAPTUREMOUSE))
        {
            SetCapture(this);
            GUIMsg focus = local;
            focus.message = EM_CTRL_FOCUSIN;
            MsgProc(&focus);
            handled = true;
        }
        else if (is(EM_CTRL_RELEASEMOUSE))
        {
            ReleaseCaptureOf(this);
            handled = true;
        }
        if (is(EM_MOUSE_MOVE))
            handled = (OnMouseMove(e, x, y), true);
        else if (is(EM_MOUSE_DOWN))
            handled = (OnMouseDown(e, x, y), true);
        else if (is(EM_MOUSE_UP))
            handled = (OnMouseUp(e, x, y), true);
        else if (is(EM_MOUSE_CLICK))
            handled = (OnClick(e, x, y), true);
        else if (is(EM_MOUSE_DBCLICK))
            handled = (OnDoubleClick(e, x, y), true);
        else if (is(EM_CTRL_SELECT))
            handled = (OnSelect(), true);
        else if (is(EM_CTRL_CHANGE))
            handled = (OnChange(nullptr), true);
        else if (is(EM_CTRL_MODIFY))
            handled = (OnModify(), true);
        else if (is(EM_MOUSE_WHEEL))
            handled = (OnMouseWheel(static_cast<int>(m.lParam) / 120, x, y), true);
        if (is(EM_CTRL_FOCUSIN))
        {
            if (CGUIBase* owner = FocusOwner(); owner && owner != this)
                owner->SetKeyFocus(CanHaveFocus() ? this : nullptr);
            handled = true;
        }
        if (is(EM_MOUSE_DRAGBEGIN))
        {
            int startX = x, startY = y;
            m_event->GetPressPoint(e, startX, startY);
            result = (OnDragBegin(e, startX, startY), true);
        }
        else if (is(EM_MOUSE_DRAGEND))
            result = RouteDragEnd(e, x, y);
        else if (is(EM_MOUSE_DRAGOVER))
            result = RouteDragOver(e, x, y);
        else
            result = handled;
    }

    if (is(EM_CTRL_UPDATEKEY))
    {
        m_event->UpdateKey(CGUIEvent::kRepeatHeldKeys);
        // Copied: a handler may refill the event state's records.
        const std::vector<DeviceRecord> records(
            m_event->GetKeyRecords(), m_event->GetKeyRecords() + m_event->GetKeyRecordCount());
        for (const DeviceRecord& record : records)
        {
            GUIInputState::SetKeyState(static_cast<int>(record.appData),
                                       static_cast<uint8_t>(record.data));
            GUIMsg key;
            key.window = reinterpret_cast<CWindow*>(1);
            key.message = static_cast<int>(record.appData);
            key.wParam = static_cast<intptr_t>(record.offset);
            key.lParam = static_cast<intptr_t>(record.data);
            key.time = record.time;
            key.x = x;
            key.y = y;
            if (!MsgProc(&key))
                CGUIContext::Get().GetUnhandledInput().push_back(key);
        }
        result = true;
    }
    if (is(EM_CTRL_FRAMEMOVE))
    {
        static const int kDown[3] = {EM_MOUSE_LEFTDOWN, EM_MOUSE_RIGHTDOWN, EM_MOUSE_MIDDLEDOWN};
        static const int kUp[3] = {EM_MOUSE_LEFTUP, EM_MOUSE_RIGHTUP, EM_MOUSE_MIDDLEUP};
        CGUIMouse* mouse = CGUIContext::Get().GetMouse();
        for (int button = 0; button < 3; ++button)
        {
            if ((mouse && mouse->IsButtonDown(button)) ||
                !(GUIInputState::GetKeyState(kDown[button]) & 0x80))
                continue;
            GUIMsg up;
            up.message = kUp[button];
            up.time = m.time;
            up.x = m.x;
            up.y = m.y;
            MsgProc(&up);
            GUIInputState::SetKeyState(kDown[button], 0);
        }
        return true;
    }
    return result;
}

bool CGUIBase::OnFocusIn()
{
    return Fire(EM_CTRL_FOCUSIN);
}

bool CGUIBase::OnFocusOut()
{
    return Fire(EM_CTRL_FOCUSOUT);
}

bool CGUIBase::OnMouseEnter()
{
    m_mouseOver = true;
    return Fire(EM_MOUSE_ENTER);
}

bool CGUIBase::OnMouseLeave()
{
    m_mouseOver = false;
    return Fire(EM_MOUSE_LEAVE);
}

bool CGUIBase::OnMouseWheel(int steps, int x, int y)
{
    return Fire(EM_MOUSE_WHEEL, "mouse_wheel_delta=" + Number(steps) + ";mouse_x=" + Number(x) +
                                    ";mouse_y=" + Number(y) + ";");
}

bool CGUIBase::OnMouseMove(int event, int x, int y)
{
    return Fire(EM_MOUSE_MOVE, MakeMouseEventScript(event, x, y));
}

bool CGUIBase::OnMouseHover(int event, int x, int y)
{
    return Fire(EM_MOUSE_HOVER, MakeMouseEventScript(event, x, y));
}

bool CGUIBase::OnMouseDown(int event, int x, int y)
{
    return Fire(EM_MOUSE_DOWN, MakeMouseEventScript(event, x, y));
}

bool CGUIBase::OnMouseUp(int event, int x, int y)
{
    return Fire(EM_MOUSE_UP, MakeMouseEventScript(event, x, y));
}

bool CGUIBase::OnModify()
{
    return Fire(EM_CTRL_MODIFY, MakeKeyEventScript());
}

bool CGUIBase::OnSelect()
{
    return Fire(EM_CTRL_SELECT);
}

bool CGUIBase::OnChange(const char* code)
{
    if (!HasEventScript(EM_CTRL_CHANGE))
        return false;
    if (CGUIContext::Get().HasQueuedScript(this, EM_CTRL_CHANGE))
        return true;
    return ActivateScript(code ? code : "", EM_CTRL_CHANGE);
}

bool CGUIBase::OnKeyDown()
{
    const int key = m_event ? m_event->GetTranslatedKey() : 0;
    return Fire(EM_CTRL_KEYDOWN, "virtual_key=" + Number(key) + ";");
}

bool CGUIBase::OnKeyUp()
{
    const int key = m_event ? m_event->GetTranslatedKey() : 0;
    return Fire(EM_CTRL_KEYUP, "virtual_key=" + Number(key) + ";");
}

bool CGUIBase::OnClick(int event, int x, int y)
{
    return Fire(EM_MOUSE_CLICK, MakeMouseEventScript(event, x, y));
}

bool CGUIBase::OnDoubleClick(int event, int x, int y)
{
    return Fire(EM_MOUSE_DBCLICK, MakeMouseEventScript(event, x, y));
}

bool CGUIBase::OnDragOver(int event, int x, int y)
{
    return Fire(EM_MOUSE_DRAGOVER, MakeMouseEventScript(event, x, y));
}

} // namespace VornEngine
