#pragma once

// A control's event state: it turns the raw mouse and key messages the GUI root delivers into
// the events its handlers and scripts see (click, double click, drag begin, over and end per
// button; keys with the keypad resolved by Num Lock), keeps the frame's key records with
// repeats of held keys, and shares the control's event binding, through which every "does
// this count as" test is made.

#include "gui/events/EventBindingRef.h"
#include "gui/events/GUIMsg.h"
#include "gui/input/DeviceRecord.h"
#include "gui/types/RefCounted.h"

#include <cstdint>
#include <vector>

namespace VornEngine
{

class IObjectDrag;

class CGUIEvent : public CTypedObject
{
public:
    static constexpr int kKeyBufferSize = 1024;

    // UpdateKey flags.
    static constexpr int kRepeatHeldKeys = 1;
    static constexpr int kSkipReleases = 2;
    static constexpr int kSkipPresses = 4;

    CGUIEvent();
    CGUIEvent(const CGUIEvent&) = delete;
    CGUIEvent& operator=(const CGUIEvent&) = delete;

    CTypedObject* Clone() const override;
    // Copies the owner link; the target shares this binding.
    void CloneTo(CTypedObject* target) const override;

    // Reads "Drag_begin_distance" and "DBClick_interval" from the configuration store; a
    // missing item keeps the value (5 pixels, 300 ms at start).
    static void StaticInit();
    static int GetDragBeginDistance();
    static uint32_t GetDoubleClickInterval();
    static void SetDragBeginDistance(int pixels);
    static void SetDoubleClickInterval(uint32_t milliseconds);

    void SetOwner(IObjectDrag* owner) { m_owner = owner; }
    IObjectDrag* GetOwner() const { return m_owner; }
    // Forgets the button and drag state.
    void ResetState() { m_pending = 0; }

    CEventBindingRef& GetBindingRef() { return m_binding; }
    const CEventBinding* GetBinding() const { return m_binding.Get(); }
    // The binding's IsMapped; false without a binding.
    bool IsMapped(int event, int target) const;

    // Interprets one message; the result is the translated event and key. False without
    // owner or message, and for a press while a double click is held.
    bool InterpretMessage(const GUIMsg* message);
    int GetTranslatedEvent() const { return m_event; }
    int GetTranslatedKey() const { return m_key; }
    // The last message as interpreted: {no window, translated event, translated key, the last
    // second value, time, mouse x, y}.
    GUIMsg GetInterpretedMessage() const;
    // A copy of the last message as it came.
    GUIMsg GetMessage() const { return m_message; }
    // Where the button of a drag event (EM_MOUSE_LEFTDRAGBEGIN...) was pressed; x and y keep
    // their values for other events.
    void GetPressPoint(int dragEvent, int& x, int& y) const;

    // Fills this frame's key records: repeats of held keys, then the keyboard's records with
    // their key event ids.
    void UpdateKey(int flags);
    // The key repeats while it stays down, unless it is held already.
    void AddHeldKey(uint32_t code, uint32_t time);
    int GetHeldKeyCount() const { return static_cast<int>(m_heldKeys.size()); }
    const DeviceRecord* GetKeyRecords() const { return m_keyRecords.data(); }
    int GetKeyRecordCount() const { return static_cast<int>(m_keyRecords.size()); }
    // Losing the key focus forgets the frame's key records.
    void ClearKeyRecords() { m_keyRecords.clear(); }

    int GetMouseX() const { return m_mouseX; }
    int GetMouseY() const { return m_mouseY; }
    uint16_t GetPendingState() const { return m_pending; }

    // The character (US layout) of a key event under the Shift, Caps Lock and Num Lock state
    // of the key-state table; 0 with a control or alt key down and for keys without one.
    static char16_t KeyEventToChar(int eventId);

private:
    struct Press
    {
        int16_t x = 0, y = 0;
        uint32_t time = 0;
    };
    struct HeldKey
    {
        uint32_t code;
        int state; // 0 waiting for the delay, 1 repeating
        uint32_t time;
    };

    bool Is(int id, int target) const { return IsMapped(id, target); }
    bool InterpretMouse(const GUIMsg& m);
    // 1 handled (stop with true), 0 handled (stop with false), -1 go on.
    int InterpretButton(int button, const GUIMsg& m);
    void InterpretKey(const GUIMsg& m);
    int ButtonField(int button) const { return (m_pending >> (3 * button)) & 7; }
    void SetButtonField(int button, int field);

    int16_t m_mouseX = 0, m_mouseY = 0;
    int16_t m_lastValue = 0;
    Press m_press[3];
    std::vector<DeviceRecord> m_keyRecords;
    int m_key = 0;
    std::vector<HeldKey> m_heldKeys;
    uint32_t m_time;
    CEventBindingRef m_binding;
    int m_event = 0;
    uint16_t m_pending = 0;
    IObjectDrag* m_owner = nullptr;
    GUIMsg m_message;
};

} // namespace VornEngine
