#pragma once

// A horizontal or vertical bar with two arrow buttons, a track and a thumb. It keeps an integer
// position inside a track range and moves it by steps (arrows, with auto-repeat), by pages
// (track clicks, with auto-repeat), by the wheel and by dragging the thumb; a linked container
// scrolls its content by the opposite amount.

#include "gui/controls/GUIBase.h"

namespace VornEngine
{

class CGUIContainer;

class CGUIScrollbar : public CGUIBase
{
public:
    static constexpr const char* kDefaultName = "default_CGUIScrollbar";
    // The first repeat of a held button or track, and the later ones (milliseconds).
    static constexpr uint32_t kFirstRepeat = 330;
    static constexpr uint32_t kNextRepeat = 33;

    enum Orientation : int
    {
        ORIENTATION_NONE = 0,
        ORIENTATION_HORIZONTAL = 1,
        ORIENTATION_VERTICAL = 2,
    };

    CGUIScrollbar();
    ~CGUIScrollbar() override;

    CTypedObject* Clone() const override;
    // Not the fixed-thumb flag, the thumb size or the link; the target's arrow state is idle.
    void CloneTo(CTypedObject* target) const override;
    const CTypeDescriptor* GetType() const override;
    bool MsgProc(const GUIMsg* message) override;
    void UpdateRects() override;
    int Render(GUIRenderState& state, float elapsed) override;
    void InitObject(const char* name, const char* alignment, int x, int y, int width,
                    int height) override;
    bool OnMouseLeave() override;

    void SetTrackRange(int start, int end);
    void GetTrackRange(int& start, int& end) const
    {
        start = m_start;
        end = m_end;
    }
    void SetPageSize(int page);
    int GetPageSize() const { return m_pageSize; }
    // Clamps the position into the range (no thumb update).
    void Cap();
    void ScrollBy(int delta);
    // Brings index into the page.
    void ShowItem(int index);
    void UpdateThumbRect();
    void SetScrollbarWidth(int width);
    int GetScrollbarWidth() const;

    int GetTrackPos() const { return m_trackPos; }
    // Clamped into the range; the linked control is not scrolled.
    void SetTrackPos(int position);
    bool GetShowThumb() const { return m_showThumb; }
    int GetStep() const { return m_step; }
    void SetStep(int step) { m_step = step; }
    int GetOrientation() const { return m_orientation; }
    int GetArrowState() const { return m_arrowState; }
    bool GetFixedThumb() const { return m_fixedThumb; }
    void SetFixedThumb(bool on);
    int GetThumbSize() const { return m_thumbSize; }
    void SetThumbSize(int size);
    CGUIBase* GetLinked() const { return m_linked.Get(); }
    // The control scrolled by (old - new) on every move (not owned; null once it is gone).
    void SetLinked(CGUIBase* control)
    {
        m_linked = VornScripting::CScriptHandle<CGUIBase>(control);
    }

    static void BuildDefault();

private:
    bool IsVertical() const { return m_orientation == ORIENTATION_VERTICAL; }
    // Sends the bar one of its own messages at the interpreted point.
    void SendSelf(int event, const GUIMsg& message);
    // Whether the point lies within the thumb's band across the bar.
    bool InThumbBand(int x, int y) const;
    // Whether the point lies before the thumb along the bar.
    bool BeforeThumb(int x, int y) const;
    void ScrollLinked(int oldPosition);
    void DragThumb(int x, int y);

    bool m_showThumb = true;
    int m_trackPos = 0;
    int m_pageSize = 1;
    int m_start = 0;
    int m_end = 1;
    int m_step = 1;
    int m_arrowState = 0;
    uint32_t m_arrowTime = 0;
    int m_orientation = ORIENTATION_NONE;
    bool m_fixedThumb = true;
    VornScripting::CScriptHandle<CGUIBase> m_linked;
    int m_thumbSize = 20;
};

} // namespace VornEngine
