/*
 * Turns one raw mouse or key message at a time into a translated event and key, with a small state
 * machine per mouse button packed into m_pending. InterpretMessage stores the message and hands it
 * to InterpretMouse, which deals with a running drag before InterpretButton advances the buttons,
 * or to InterpretKey, which also feeds the held-key list. UpdateKey is called separately and makes
 * repeat records from that list ahead of the keyboard's own. Ids are matched through the binding,
 * so without one the raw id passes through as the event.
 */
#include "gui/events/GUIEvent.h"

#include "gui/events/EventTables.h"
#include "gui/events/IObjectDrag.h"
#include "gui/input/GUIInputState.h"
#include "gui/input/GUIKeyboard.h"
#include "infocenter/config/ICConfigManager.h"
#include "platform/window/InputClock.h"

#include <algorithm>
#include <cstdlib>

namespace VornEngine
{

namespace
{
// m_pending holds a 3-bit ButtonField per button (left in bits 0 to 2, right in 3 to 5, middle in
// 6 to 8) with the drag bits above. A left drag with the other buttons idle runs 0x049, press
// 0x04A, drag begin 0x248, first move 0x448, release 0x049.
constexpr uint16_t kAllIdle = 0x49;
constexpr uint16_t kDragBits = 0xE00;
constexpr uint16_t kDragBegun = 0x200;
constexpr uint16_t kDragging = 0x400;

enum ButtonField
{
    kNone = 0,
    kIdle = 1,
    kPressed = 2,
    kClicked = 3,
    kDoubleClicked = 4,
};

int g_dragBeginDistance = 5;
uint32_t g_doubleClickInterval = 300;

// The events of button b (0 left, 1 right, 2 middle).
int Down(int b)
{
    return EM_MOUSE_LEFTDOWN + 4 * b;
}
int Up(int b)
{
    return EM_MOUSE_LEFTUP + 4 * b;
}
int Click(int b)
{
    return EM_MOUSE_LEFTCLICK + 4 * b;
}
int DoubleClick(int b)
{
    return EM_MOUSE_LEFTDBCLICK + 4 * b;
}
int DragBegin(int b)
{
    return EM_MOUSE_LEFTDRAGBEGIN + 2 * b;
}
int DragEnd(int b)
{
    return EM_MOUSE_LEFTDRAGEND + 2 * b;
}

// The keypad keys as digits (Num Lock on, no shift) and as navigation keys.
struct KeypadKey
{
    int key, digit, navigation;
};
const KeypadKey kKeypad[] = {
    {EM_KEY_NUMPAD0, EM_KEY_0, EM_KEY_INSERT},
    {EM_KEY_NUMPAD1, EM_KEY_1, EM_KEY_END},
    {EM_KEY_NUMPAD2, EM_KEY_2, EM_KEY_DOWN},
    {EM_KEY_NUMPAD3, EM_KEY_3, EM_KEY_PAGE_DOWN},
    {EM_KEY_NUMPAD4, EM_KEY_4, EM_KEY_LEFT},
    {EM_KEY_NUMPAD5, EM_KEY_5, EM_KEY_NUMPAD5},
    {EM_KEY_NUMPAD6, EM_KEY_6, EM_KEY_RIGHT},
    {EM_KEY_NUMPAD7, EM_KEY_7, EM_KEY_HOME},
    {EM_KEY_NUMPAD8, EM_KEY_8, EM_KEY_UP},
    {EM_KEY_NUMPAD9, EM_KEY_9, EM_KEY_PAGE_UP},
    {EM_KEY_DECIMAL, EM_KEY_PERIOD, EM_KEY_DELETE},
    {EM_KEY_NUMPADENTER, EM_KEY_RETURN, EM_KEY_RETURN},
};
} // namespace

CGUIEvent::CGUIEvent() : m_time(GetInputTime()) {}

CTypedObject* CGUIEvent::Clone() const
{
    auto* clone = new CGUIEvent();
    CloneTo(clone);
    return clone;
}

// Button state, press points, held keys and key records are not copied; a target of another type,
// or this object itself, is left alone.
void CGUIEvent::CloneTo(CTypedObject* target) const
{
    auto* event = dynamic_cast<CGUIEvent*>(target);
    if (!event || event == this)
        return;
    event->m_owner = m_owner;
    event->m_binding.Assign(m_binding);
}

void CGUIEvent::StaticInit()
{
    VornInfoCenter::CICConfigManager* config = VornInfoCenter::CICConfigManager::GetInstance();
    if (!config)
        return;
    int value = 0;
    if (Succeeded(config->GetIntValue("Drag_begin_distance", &value)))
        g_dragBeginDistance = value;
    if (Succeeded(config->GetIntValue("DBClick_interval", &value)))
        g_doubleClickInterval = static_cast<uint32_t>(value);
}

int CGUIEvent::GetDragBeginDistance()
{
    return g_dragBeginDistance;
}

uint32_t CGUIEvent::GetDoubleClickInterval()
{
    return g_doubleClickInterval;
}

void CGUIEvent::SetDragBeginDistance(int pixels)
{
    g_dragBeginDistance = pixels;
}

void CGUIEvent::SetDoubleClickInterval(uint32_t milliseconds)
{
    g_doubleClickInterval = milliseconds;
}

bool CGUIEvent::IsMapped(int event, int target) const
{
    const CEventBinding* binding = m_binding.Get();
    return binding && binding->IsMapped(event, target);
}

void CGUIEvent::SetButtonField(int button, int field)
{
    const int shift = 3 * button;
    // The old three bits are cleared first: setting the right button to pressed in 0x49 gives
    // 0x41, then 0x41 | 0x10 = 0x51.
    m_pending = static_cast<uint16_t>((m_pending & ~(7 << shift)) | (field << shift));
}

bool CGUIEvent::InterpretMessage(const GUIMsg* message)
{
    if (!message || !m_owner)
        return false;
    const GUIMsg& m = *message;
    m_message = m;
    m_lastValue = static_cast<int16_t>(m.lParam & 0xFFFF);
    m_time = m.time;
    // After ResetState the fields would read kNone, which InterpretButton ignores, so they start
    // at idle. A running drag is not disturbed, because its drag bit keeps the value above 0.
    if (m_pending == 0)
        m_pending = kAllIdle;
    m_event = m.message;
    // Ids outside the binding's range (window messages) are taken as they are.
    if (m.message < 0 || m.message >= EVENT_ID_COUNT)
        return true;
    if (Is(m.message, EM_MOUSE))
        return InterpretMouse(m);
    if (Is(m.message, EM_KEY))
        InterpretKey(m);
    return true;
}

bool CGUIEvent::InterpretMouse(const GUIMsg& m)
{
    m_mouseX = static_cast<int16_t>(m.x);
    m_mouseY = static_cast<int16_t>(m.y);
    const int id = m.message;
    // While a drag runs, a press leaves its button's field alone, so no second press or drag can
    // start.
    if (m_pending & (kDragBegun | kDragging))
    {
        if (Is(id, EM_MOUSE_MOVE))
        {
            m_event = EM_MOUSE_DRAGOVER;
            m_pending = static_cast<uint16_t>((m_pending & ~kDragBits) | kDragging);
            return true;
        }
        for (int b = 0; b < 3; ++b)
            if (Is(id, Down(b)))
                return true;
        for (int b = 0; b < 3; ++b)
            if (Is(id, Up(b)))
            {
                // The release of the button that began the drag (its field is 0) ends it,
                // whichever button that is.
                m_event = DragEnd(b);
                // The field must be read before it is set to idle below, since its 0 is what marks
                // the button that began the drag.
                if (ButtonField(b) == kNone)
                    m_pending &= static_cast<uint16_t>(~kDragBits);
                SetButtonField(b, kIdle);
                m_press[b] = Press();
                return true;
            }
    }
    for (int b = 0; b < 3; ++b)
    {
        const int result = InterpretButton(b, m);
        // A result of 1 or 0 ends the loop, so a later button that is idle can't overwrite a drag
        // begin with a plain move.
        if (result >= 0)
            return result != 0;
    }
    return true;
}

int CGUIEvent::InterpretButton(int b, const GUIMsg& m)
{
    const int id = m.message;
    Press& press = m_press[b];
    switch (ButtonField(b))
    {
    case kIdle:
        if (Is(id, EM_MOUSE_MOVE))
            m_event = EM_MOUSE_MOVE;
        else if (Is(id, Down(b)))
        {
            m_event = Down(b);
            SetButtonField(b, kPressed);
            press = {static_cast<int16_t>(m.x), static_cast<int16_t>(m.y), m.time};
        }
        else if (Is(id, Up(b)))
            m_event = Up(b);
        break;
    case kPressed:
        if (Is(id, EM_MOUSE_MOVE))
        {
            // The sum of both axes must exceed the limit: with 5, a press at (100, 100) is still a
            // move at (103, 102), sum 5, and a drag at (104, 102), sum 6. If the control can't be
            // dragged, the button stays pressed and may still end in a click.
            const int distance = std::abs(m.x - press.x) + std::abs(m.y - press.y);
            if (Is(DragBegin(b), EM_MOUSE_DRAGBEGIN) && distance > g_dragBeginDistance &&
                m_owner->GetCandrag())
            {
                m_event = DragBegin(b);
                m_pending |= kDragBegun;
                SetButtonField(b, kNone);
                return 1;
            }
            m_event = EM_MOUSE_MOVE;
        }
        else if (Is(id, Up(b)))
        {
            // A click needs the release to land on the control. The press record is kept after a
            // click, as its time starts the double-click interval.
            if (m_owner->IsOnObject(m.x, m.y) && Is(Click(b), EM_MOUSE_CLICK))
            {
                m_event = Click(b);
                SetButtonField(b, kClicked);
            }
            else
            {
                m_event = Up(b);
                SetButtonField(b, kIdle);
                press = Press();
            }
        }
        break;
    case kClicked:
        if (Is(id, EM_MOUSE_MOVE))
            m_event = EM_MOUSE_MOVE;
        else if (Is(id, Up(b)))
            m_event = Up(b);
        else if (Is(id, Down(b)))
        {
            // Measured from press to press: with 300 ms, presses at 1000 and 1299 make a double
            // click, while one at 1300 counts as a new press. The unsigned difference stays right
            // when the clock wraps.
            if (m.time - press.time < g_doubleClickInterval && Is(DoubleClick(b), EM_MOUSE_DBCLICK))
            {
                m_event = DoubleClick(b);
                SetButtonField(b, kDoubleClicked);
            }
            else
            {
                m_event = Down(b);
                SetButtonField(b, kPressed);
                press = {static_cast<int16_t>(m.x), static_cast<int16_t>(m.y), m.time};
            }
        }
        break;
    case kDoubleClicked:
        // Further presses make InterpretMessage return false until the release, which is reported
        // as an up event and not as a click.
        if (Is(id, Down(b)))
            return 0;
        if (Is(id, Up(b)))
        {
            m_event = Up(b);
            SetButtonField(b, kIdle);
            press = Press();
        }
        break;
    default:
        break;
    }
    return -1;
}

void CGUIEvent::InterpretKey(const GUIMsg& m)
{
    m_key = m.message;
    // The low bit is the lock's toggle. With Num Lock on, NUMPAD4 becomes EM_KEY_4; with it off,
    // or with Shift down, EM_KEY_LEFT. Only m_key changes; m_event keeps the keypad id.
    const bool digits =
        (GUIInputState::GetKeyState(EM_KEY_NUMLOCK) & 0x01) && !GUIInputState::IsShiftDown();
    for (const KeypadKey& k : kKeypad)
        if (k.key == m_key)
        {
            m_key = digits ? k.digit : k.navigation;
            break;
        }
    if (IsMapped(m_key, EM_CTRL_HOLDKEY) && m.window && m.lParam == 0x80)
        AddHeldKey(static_cast<uint32_t>(m.wParam), m.time);
}

void CGUIEvent::GetPressPoint(int dragEvent, int& x, int& y) const
{
    // Offsets 0 and 1 give button 0, 2 and 3 give 1. Division truncates toward zero, so the id
    // just below the first would also give 0, hence the separate lower test. The release clears
    // the press, so the point must be read before it.
    const int b = (dragEvent - EM_MOUSE_LEFTDRAGBEGIN) / 2;
    if (dragEvent < EM_MOUSE_LEFTDRAGBEGIN || b > 2)
        return;
    x = m_press[b].x;
    y = m_press[b].y;
}

GUIMsg CGUIEvent::GetInterpretedMessage() const
{
    GUIMsg m;
    m.message = m_event;
    m.wParam = m_key;
    m.lParam = m_lastValue;
    m.time = m_time;
    m.x = m_mouseX;
    m.y = m_mouseY;
    return m;
}

void CGUIEvent::AddHeldKey(uint32_t code, uint32_t time)
{
    // A second press message for a held key must not restart its delay.
    for (const HeldKey& h : m_heldKeys)
        if (h.code == code)
            return;
    m_heldKeys.push_back({code, 0, time});
}

void CGUIEvent::UpdateKey(int flags)
{
    const CGUIKeyboard* keyboard = GUIInputState::GetKeyboard();
    // Released keys are dropped before repeats are made; without a keyboard the whole list goes.
    m_heldKeys.erase(std::remove_if(m_heldKeys.begin(), m_heldKeys.end(),
                                    [keyboard](const HeldKey& h)
                                    { return !keyboard || !keyboard->IsKeyDown(h.code); }),
                     m_heldKeys.end());
    if (m_keyRecords.capacity() < kKeyBufferSize)
        m_keyRecords.reserve(kKeyBufferSize);
    m_keyRecords.clear();
    if ((flags & kRepeatHeldKeys) && !(flags & kSkipPresses))
    {
        const uint32_t now = GetInputTime();
        for (HeldKey& h : m_heldKeys)
        {
            if (m_keyRecords.size() >= kKeyBufferSize)
                break;
            if (h.state == 0)
            {
                // Passing the delay only switches the state, and the first repeat record comes an
                // interval later. With a delay of 500 and an interval of 50, a key held from 1000
                // that switches at 1501 repeats after 1551.
                if (now - h.time > GUIInputState::GetKeyRepeatDelay())
                {
                    h.state = 1;
                    h.time = now;
                }
            }
            else if (now - h.time > GUIInputState::GetKeyRepeatInterval())
            {
                // Restarting from now allows one repeat per key and call, so a slow frame is not
                // followed by a burst.
                h.time = now;
                DeviceRecord r;
                r.offset = h.code;
                r.data = 0x80;
                r.time = now;
                r.appData = static_cast<uint32_t>(EventTables::EventFromKeyCode(h.code));
                m_keyRecords.push_back(r);
            }
        }
    }
    if (!keyboard)
        return;
    for (int i = 0; i < keyboard->GetRecordCount(); ++i)
    {
        if (m_keyRecords.size() >= kKeyBufferSize)
            break;
        DeviceRecord r = keyboard->GetRecords()[i];
        const bool press = (r.data & 0x80) != 0;
        if ((press && (flags & kSkipPresses)) || (!press && (flags & kSkipReleases)))
            continue;
        r.appData = static_cast<uint32_t>(EventTables::EventFromKeyCode(r.offset));
        m_keyRecords.push_back(r);
    }
}

} // namespace VornEngine
