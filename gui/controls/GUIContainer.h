#pragma once

// The control that holds other controls: the ordered child list (also the drawing order, the
// last child on top), the key-focus and mouse-focus chains through the tree, the child under a
// point, the children's lifetimes, and clipping of the children while they are drawn.

#include "gui/controls/GUIBase.h"
#include "gui/controls/GUIContext.h"

#include <vector>

namespace VornEngine
{

class CGUIScrollbar;

class CGUIContainer : public CGUIBase
{
public:
    static constexpr const char* kDefaultName = "default_CGUIContainer";

    CGUIContainer();
    // Children still in the list are destroyed with the container.
    ~CGUIContainer() override;

    CTypedObject* Clone() const override;
    // The settings, not the children.
    void CloneTo(CTypedObject* target) const override;
    const CTypeDescriptor* GetType() const override;
    bool MsgProc(const GUIMsg* message) override;
    void UpdateRects() override;
    bool InvalidateRect(bool flag) override;
    bool BeginRender(GUIRenderState& state, float elapsed) override;
    int Render(GUIRenderState& state, float elapsed) override;
    bool EndRender(GUIRenderState& state, float elapsed) override;
    void SetVisible(bool visible) override;
    int RestoreDeviceObjects(IRenderDevice* device) override;
    void ToScript(std::string& out, int options) const override;
    void InitObject(const char* name, const char* alignment, int x, int y, int width,
                    int height) override;
    bool OnFocusOut() override;
    void SetCandrag(bool canDrag) override;
    // "vscrollbar.track", "hscrollbar.thumb"... name the bars' parts.
    GUITextureElement* GetTexture(const char* name) override;
    // Sends itself EM_SB_SCROLL, which moves the children.
    void Scroll(int dx, int dy) override;

    void UpdateClientRect(const CGUIPosition& position, bool shrinkCheck) override;
    void BringChildToFront(CGUIBase* child) override;
    void BringChildToBack(CGUIBase* child) override;
    void SetKeyFocus(CGUIBase* target) override;
    void SetMouseFocus(CGUIBase* target);

    CGUIBase* GetKeyFocus() const { return m_keyFocus; }
    CGUIBase* GetMouseFocus() const { return m_mouseFocus; }
    // The visible, enabled child under the point, front first; else the container itself.
    virtual CGUIBase* GetObjectAtPoint(int x, int y);
    void NextKeyFocus();
    // Counts the children's lifetimes down by one frame; expired children are destroyed.
    virtual void UpdateLifeTime();
    void SetTopLevel(bool on);
    bool GetTopLevel() const { return m_topLevel; }
    void SetPopUp(int mode);
    int GetPopUp() const { return m_popUp; }
    void LockUpdate() { m_locked = true; }
    void UnlockUpdate() { m_locked = false; }
    void DeleteChildren();

    // The list of children, in drawing order.
    const std::vector<CGUIBase*>& GetChildren() const { return m_children; }
    // Links and unlinks a child (the root's attach and detach).
    void AddChild(CGUIBase* child);
    void RemoveChild(CGUIBase* child);
    bool HasChild(const CGUIBase* child) const;
    // Clears the key and mouse focus pointers that name child.
    void ForgetChild(const CGUIBase* child);

    void SetScrollable(bool on);
    bool GetScrollable() const { return m_scrollable; }
    void SetScrollbarWidth(int width);
    int GetScrollbarWidth() const { return m_scrollbarWidth; }
    bool GetFastRender() const { return m_fastRender; }
    void SetFastRender(bool on) { m_fastRender = on; }
    int GetBorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    const RenderRect& GetContentExtent() const { return m_extent; }
    CGUIScrollbar* GetVScrollbar() const { return m_vScroll; }
    CGUIScrollbar* GetHScrollbar() const { return m_hScroll; }
    // Bit 1 the horizontal bar, bit 2 the vertical one.
    int GetShownBars() const { return m_shownBars; }

    static void BuildDefault();

protected:
    // The parent's (or the root's) key or mouse focus chain walk.
    void MoveFocus(CGUIBase* target, bool key);
    // The bars of a scrollable container: shown as the content needs, ranges and pages.
    void UpdateScrollbars();
    // Names and places both bars along the right and bottom edges inside the border.
    void PlaceScrollbars();
    // The shown vertical bar, then the shown horizontal one.
    void RenderScrollbars(GUIRenderState& state, float elapsed);
    // A mouse message over a shown bar goes to that bar first.
    bool ScrollbarsTakeMouse(const GUIMsg& message);
    // The bars as clones of source's, scrolling this container.
    void CloneScrollbars(const CGUIContainer& source);
    void ReleaseScrollbars();

    CGUIScrollbar* m_vScroll = nullptr;
    CGUIScrollbar* m_hScroll = nullptr;

    // Rectangle 0 cut to every ancestor's; for the scissor also emptied when it misses one and
    // kept on the screen.
    RenderRect ClipRect(bool scissor) const;
    // Marks the clip rectangle in the stencil buffer with the next value and draws only there;
    // EndStencilClip puts the enclosing container's value back.
    void BeginStencilClip(GUIRenderState& state);
    void EndStencilClip(GUIRenderState& state);

    bool m_scrollable = false;
    std::vector<CGUIBase*> m_children;
    CGUIBase* m_keyFocus = nullptr;
    CGUIBase* m_mouseFocus = nullptr;
    int m_shownBars = 0;
    int m_borderWidth = 0;
    int m_margin = 0;
    int m_scrollbarWidth = 16;
    bool m_fastRender = true;
    RenderRect m_savedScissor;
    RenderRect m_stencilRect;
    uint32_t m_outerStencilRef = 0;
    RenderRect m_extent;
    int m_popUp = 0;
    bool m_topLevel = false;
    bool m_locked = false;
    bool m_extentDirty = false;
    GUIClipMode m_clipping = GUIClipMode::None;
};

// Whether the control's type holds children.
bool IsContainerControl(const CGUIBase* control);

} // namespace VornEngine
