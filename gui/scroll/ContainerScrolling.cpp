// The scrolling part of the container: its two bars, their layout, their messages and drawing.

#include "gui/controls/GUIContainer.h"
#include "gui/controls/GUIContext.h"
#include "gui/scroll/GUIScrollbar.h"
#include "platform/window/InputClock.h"

#include <cstring>

namespace VornEngine
{

namespace
{

bool Shown(const CGUIScrollbar* bar, int shownBars, int bit)
{
    return bar && (shownBars & bit) != 0;
}

// Bits of m_shownBars; a bar can exist without being shown.
constexpr int kHorizontalBit = 1;
constexpr int kVerticalBit = 2;

} // namespace

// Decides which bars the content needs and shrinks the content rectangle to make room. The
// horizontal bar is settled first, because the height it takes can make the vertical one
// necessary. With an outer size of 200 x 100, border 2, bar width 16 and content 300 x 90, the
// inner size is 196 x 96: the width overflows, the height drops to 82, so the vertical bar is
// needed too and the width drops to 182.
void CGUIContainer::UpdateScrollbars()
{
    if (IsType(TYPE_GUIROOT) || !m_resource)
        return;
    const RenderRect outer = m_resource->GetDrawingRect(2);
    const int b = m_borderWidth, s = m_scrollbarWidth;
    int availableWidth = (outer.right - outer.left) - 2 * b;
    int availableHeight = (outer.bottom - outer.top) - 2 * b;
    const int contentWidth = m_extent.right - m_extent.left;
    const int contentHeight = m_extent.bottom - m_extent.top;
    const int before = m_shownBars;
    if (contentWidth > availableWidth)
        m_shownBars |= kHorizontalBit;
    else
        m_shownBars &= ~kHorizontalBit;
    // A shown bar replaces the border on its side, hence b is given back as s is taken.
    if (m_shownBars & kHorizontalBit)
        availableHeight += b - s;
    if (contentHeight > availableHeight)
        m_shownBars |= kVerticalBit;
    else
        m_shownBars &= ~kVerticalBit;
    if (m_shownBars & kVerticalBit)
        availableWidth += b - s;
    if (m_shownBars != before)
        m_needsUpdate = true;
    if (m_hScroll)
        m_hScroll->SetTrackRange(0, contentWidth);
    if (m_vScroll)
        m_vScroll->SetTrackRange(0, contentHeight);
    const int changed = m_shownBars ^ before;
    // Bars placed along the margins keep their length; SetSizeI leaves those alignments.
    if (m_hScroll && (changed & kHorizontalBit))
    {
        m_hScroll->SetPageSize(availableWidth);
        m_hScroll->SetSizeI(availableWidth, s);
    }
    if (m_vScroll && (changed & kVerticalBit))
    {
        m_vScroll->SetPageSize(availableHeight);
        m_vScroll->SetSizeI(s, availableHeight);
    }
    RenderRect content = m_resource->GetDrawingRect(0);
    content.right = content.left + availableWidth;
    content.bottom = content.top + availableHeight;
    m_resource->SetDrawingRect(content, 0);
    m_needsUpdate = true;
}

void CGUIContainer::PlaceScrollbars()
{
    const int b = m_borderWidth, s = m_scrollbarWidth;
    if (m_vScroll)
    {
        m_vScroll->InitObject((m_name + ".vscrollbar").c_str(), "_mr", b, b, s, b);
        m_vScroll->SetParent(this);
        // The link brings each move of the bar back, through ScrollLinked, as a call of this
        // container's Scroll.
        m_vScroll->SetLinked(this);
    }
    if (m_hScroll)
    {
        // The extra s leaves the corner free for the vertical bar.
        m_hScroll->InitObject((m_name + ".hscrollbar").c_str(), "_mb", b, b, b + s, s);
        m_hScroll->SetParent(this);
        m_hScroll->SetLinked(this);
    }
    m_needsUpdate = true;
}

void CGUIContainer::RenderScrollbars(GUIRenderState& state, float elapsed)
{
    if (!m_scrollable)
        return;
    for (CGUIScrollbar* bar : {Shown(m_vScroll, m_shownBars, kVerticalBit) ? m_vScroll : nullptr,
                               Shown(m_hScroll, m_shownBars, kHorizontalBit) ? m_hScroll : nullptr})
    {
        if (!bar)
            continue;
        bar->BeginRender(state, elapsed);
        bar->Render(state, elapsed);
        bar->EndRender(state, elapsed);
    }
}

// Offers a mouse message to the shown bars under the pointer, vertical first, until one takes it.
// Drag end and drag over are not offered, even over a bar.
bool CGUIContainer::ScrollbarsTakeMouse(const GUIMsg& message)
{
    if (!m_scrollable || !m_visible || !m_event)
        return false;
    const int id = message.message;
    if (!m_event->IsMapped(id, EM_MOUSE) || m_event->IsMapped(id, EM_MOUSE_DRAGEND) ||
        m_event->IsMapped(id, EM_MOUSE_DRAGOVER))
        return false;
    bool taken = false;
    for (CGUIScrollbar* bar : {Shown(m_vScroll, m_shownBars, kVerticalBit) ? m_vScroll : nullptr,
                               Shown(m_hScroll, m_shownBars, kHorizontalBit) ? m_hScroll : nullptr})
    {
        if (!bar || taken)
            continue;
        const int life = bar->GetLifeTime();
        if (!(life == -1 || (life > 1 && bar->GetVisible())))
            continue;
        CGUIPosition absolute;
        // The pointer is compared with the bar's absolute rectangle, not with its own position,
        // which is what GetAbsPosition starts from.
        bar->GetAbsPosition(absolute, bar->GetPosition());
        const RenderRect& r = absolute.rect;
        if (message.x < r.left || message.x > r.right || message.y < r.top || message.y > r.bottom)
            continue;
        taken = bar->MsgProc(&message);
    }
    if (taken)
        m_event->ResetState();
    return taken;
}

void CGUIContainer::CloneScrollbars(const CGUIContainer& source)
{
    // The old bars go first, since their pointers are overwritten below and the references would
    // be lost.
    ReleaseScrollbars();
    if (source.m_vScroll)
        m_vScroll = static_cast<CGUIScrollbar*>(source.m_vScroll->Clone());
    if (source.m_hScroll)
        m_hScroll = static_cast<CGUIScrollbar*>(source.m_hScroll->Clone());
    for (CGUIScrollbar* bar : {m_vScroll, m_hScroll})
        if (bar)
        {
            bar->SetParent(this);
            bar->SetLinked(this);
        }
}

void CGUIContainer::ReleaseScrollbars()
{
    // Walks pointers to the members so that each can be set to null, which lets a second call do
    // nothing. The parent is cleared before Release because a bar may live on through another
    // reference.
    for (CGUIScrollbar** bar : {&m_vScroll, &m_hScroll})
        if (*bar)
        {
            (*bar)->SetParent(nullptr);
            (*bar)->Release();
            *bar = nullptr;
        }
}

// The place of a name in its list is also the index of the texture element, so both lists must
// keep the order of the bar's parts: "vscrollbar.thumb" is entry 3 and gives element 3 of the
// vertical bar's current state. A listed name whose bar is missing gives null and does not go on
// to the base class.
GUITextureElement* CGUIContainer::GetTexture(const char* name)
{
    if (!name)
        return nullptr;
    static const char* const kVertical[] = {"vscrollbar.track", "vscrollbar.upbutton",
                                            "vscrollbar.downbutton", "vscrollbar.thumb"};
    static const char* const kHorizontal[] = {"hscrollbar.track", "hscrollbar.leftbutton",
                                              "hscrollbar.rightbutton", "hscrollbar.thumb"};
    for (int i = 0; i < 4; ++i)
    {
        CGUIScrollbar* bar = nullptr;
        if (std::strcmp(name, kVertical[i]) == 0)
            bar = m_vScroll;
        else if (std::strcmp(name, kHorizontal[i]) == 0)
            bar = m_hScroll;
        else
            continue;
        return bar && bar->GetResource() ? bar->GetResource()->GetTextureElement(i) : nullptr;
    }
    return CGUIBase::GetTexture(name);
}

// Packs the distances into a scroll message, vertical in wParam and horizontal in lParam, and
// handles it at once through MsgProc.
void CGUIContainer::Scroll(int dx, int dy)
{
    GUIMsg message;
    message.message = EM_SB_SCROLL;
    message.wParam = dy;
    message.lParam = dx;
    message.time = GetInputTime();
    MsgProc(&message);
}

} // namespace VornEngine
