#pragma once

// A horizontal track with a square button whose place shows an integer value between a
// minimum and a maximum. The value follows a drag of the button, steps on track clicks, keys
// and the wheel; every change the user makes runs the change script.

#include "gui/controls/GUIBase.h"

namespace VornEngine
{

class CGUISlider : public CGUIBase
{
public:
    static constexpr const char* kDefaultName = "default_CGUISlider";

    CGUISlider();

    CTypedObject* Clone() const override;
    void CloneTo(CTypedObject* target) const override;
    const CTypeDescriptor* GetType() const override;
    bool MsgProc(const GUIMsg* message) override;
    void UpdateRects() override;
    int Render(GUIRenderState& state, float elapsed) override;
    void InitObject(const char* name, const char* alignment, int x, int y, int width,
                    int height) override;
    // Whether the point lies on the track or the button.
    virtual bool HitTest(int x, int y) const;
    virtual bool IsActive() const { return m_visible && m_enabled; }

    // Clamped; no change script.
    void SetValue(int value);
    // Clamped; the change script runs when the value differs from the last one announced.
    void SetValueNotify(int value);
    int GetValue() const { return m_value; }
    // A maximum below the minimum is raised to it; the value is clamped and announced.
    void SetRange(int minimum, int maximum);
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    // The value at a pointer x; the minimum when the button cannot move.
    int ValueFromX(int x) const;
    int GetButtonOffset() const { return m_buttonOffset; }
    bool IsDragging() const { return m_dragging; }
    // Told (old - new, 0) through its Scroll slot on every change (null once gone).
    void SetLinked(CGUIBase* control)
    {
        m_linked = VornScripting::CScriptHandle<CGUIBase>(control);
    }
    CGUIBase* GetLinked() const { return m_linked.Get(); }

    static void BuildDefault();

private:
    void Store(int value);
    int Step() const;

    int m_value = 50;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_pressX = 0;
    int m_dragOffset = 0;
    int m_buttonOffset = 0;
    bool m_dragging = false;
    VornScripting::CScriptHandle<CGUIBase> m_linked;
    int m_lastNotified = 50;
};

} // namespace VornEngine
