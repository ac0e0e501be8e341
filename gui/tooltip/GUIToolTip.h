#pragma once

// The tool tip: one tip text per control, shown for the control under the pointer after it has
// rested a few frames, framed by a nine-part border, flashing when asked, hidden again after a
// while. The GUI root owns one ("__tooltip") and draws it over the other controls; mouse focus
// changes activate and deactivate the tips.

#include "gui/controls/GUIBase.h"

#include <map>
#include <string>

namespace VornEngine
{

struct GUIToolTipEntry
{
    enum Flags : int
    {
        FLAG_FLASHING = 1,
        FLAG_HIGHLIGHT = 8,
    };
    enum State : int
    {
        STATE_WAITING = 0,
        STATE_SHOWN = 1,
        STATE_POPPED = 2,
        STATE_FLASH = 3,
    };

    CGUIBase* control = nullptr;
    std::u16string text;
    int flags = 0;
    int frameCount = 0;
    int autoPopDelay = 0;
    int initialDelay = 0;
    bool shown = false;
    bool highlighted = false;
    RenderRect textRect;
    int state = STATE_WAITING;
};

class CGUIToolTip : public CGUIBase
{
public:
    static constexpr int kFrameWidth = 8;
    static constexpr int kPointerGap = 32;

    CGUIToolTip();

    CTypedObject* Clone() const override;
    void CloneTo(CTypedObject* target) const override;
    const CTypeDescriptor* GetType() const override;
    void UpdateRects() override;
    int Render(GUIRenderState& state, float elapsed) override;
    // Loads the thirteen frame pieces and the tip's font elements.
    void InitObject(const char* name, const char* alignment, int x, int y, int width,
                    int height) override;

    // No control: nothing; an empty text removes the tip.
    void SetToolTip(CGUIBase* control, const std::u16string& text);
    // UTF-8, invalid sequences replaced.
    void SetToolTipA(CGUIBase* control, const char* text);
    void RemoveTip(const CGUIBase* control);
    GUIToolTipEntry* ActivateTip(CGUIBase* control);
    void DeactivateTip(const CGUIBase* control);
    GUIToolTipEntry* GetActiveTip() { return m_active; }
    // Null without a tip.
    const std::u16string* GetToolTipText(const CGUIBase* control) const;
    // The per-frame step of the active tip (run at the start of each draw).
    void FrameMove();

    int GetBehavior() const { return m_behavior; }
    void SetBehavior(int behavior) { m_behavior = behavior; }
    int GetAutomaticDelay() const { return m_automaticDelay; }
    int GetAutoPopDelay() const { return m_autoPopDelay; }
    void SetAutoPopDelay(int frames) { m_autoPopDelay = frames; }
    int GetInitialDelay() const { return m_initialDelay; }
    void SetInitialDelay(int frames) { m_initialDelay = frames; }
    // The tip box of the last layout (screen pixels).
    RenderRect GetBox() const;

protected:
    // The size of the text with the tip's font, from (0, 0).
    virtual RenderRect MeasureText(const std::u16string& text);

private:
    std::map<const CGUIBase*, GUIToolTipEntry> m_tips;
    int m_behavior = 0;
    int m_automaticDelay = 7;
    int m_autoPopDelay = 140;
    int m_initialDelay = 7;
    int m_frameWidth = kFrameWidth;
    GUIToolTipEntry* m_active = nullptr;
    int m_pointerX = -1;
    int m_pointerY = -1;
    uint32_t m_flashClock = 0;
};

} // namespace VornEngine
