/*
 * Holds child controls and lays them out, scrolls them, clips their drawing and tracks which of
 * them has the focus. List order is drawing order, so the last child is on top and hit tests run
 * backwards. UpdateRects turns positions into drawing rectangles, which drawing, clipping and hit
 * tests then read; changes set a flag, and BeginRender calls UpdateRects when it is set.
 * BeginRender and EndRender must come in pairs, since the second undoes the clipping chosen by the
 * first. The two scrollbars are kept apart from the children and are updated, drawn and released
 * separately.
 */
#include "gui/controls/GUIContainer.h"

#include "gui/controls/DefaultArtwork.h"
#include "gui/controls/GUIContext.h"
#include "gui/controls/GUIRoot.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/input/GUIMouse.h"
#include "gui/scroll/GUIScrollbar.h"
#include "gui/tooltip/GUIToolTip.h"
#include "gui/types/TypeManager.h"
#include "infocenter/config/ICConfigManager.h"
#include "platform/log/OutputLog.h"

#include <algorithm>

namespace VornEngine
{

// Goes by the type descriptor and not by a cast; a null control or one without a descriptor is not
// a container.
bool IsContainerControl(const CGUIBase* control)
{
    const CTypeDescriptor* type = control ? control->GetType() : nullptr;
    return type && type->IsContainer();
}

CGUIContainer::CGUIContainer() {}

CGUIContainer::~CGUIContainer()
{
    // The root must drop its pointer while this object still exists.
    if (m_topLevel)
        CGUIRoot::GetInstance().RemoveTopLevelControl(this);
    // Children the root did not destroy first go with their container.
    while (!m_children.empty())
    {
        // The child leaves the list and loses its parent before it is deleted, so nothing run by
        // its deletion can reach this half-destroyed container through either.
        CGUIBase* child = m_children.back();
        m_children.pop_back();
        child->SetParent(nullptr);
        CGUIRoot::GetInstance().DeleteGUIObject(child);
    }
    ReleaseScrollbars();
}

CTypedObject* CGUIContainer::Clone() const
{
    auto* copy = new CGUIContainer();
    CloneTo(copy);
    return copy;
}

void CGUIContainer::CloneTo(CTypedObject* target) const
{
    auto* other = dynamic_cast<CGUIContainer*>(target);
    if (!other || other == this)
        return;
    CGUIBase::CloneTo(other);
    other->m_scrollable = m_scrollable;
    other->m_shownBars = m_shownBars;
    other->m_borderWidth = m_borderWidth;
    other->m_margin = m_margin;
    other->m_scrollbarWidth = m_scrollbarWidth;
    other->m_needsUpdate = m_needsUpdate;
    other->m_fastRender = m_fastRender;
    // No children are copied here, so the target starts with an empty extent instead of the
    // source's.
    other->m_extent = RenderRect();
    other->CloneScrollbars(*this);
}

const CTypeDescriptor* CGUIContainer::GetType() const
{
    static const CTypeDescriptor* type = TypeManager::GetInstance().GetTypeByName("guicontainer");
    return type;
}

bool CGUIContainer::MsgProc(const GUIMsg* message)
{
    if (!m_enabled || !m_event || !message)
        return false;
    // The scrollbars are not in the child list, so they are offered the message here, before the
    // container interprets it.
    if (ScrollbarsTakeMouse(*message))
        return true;
    if (!m_event->InterpretMessage(message))
        return false;
    const int e = m_event->GetTranslatedEvent();
    if (m_visible && e == 0)
        return false;
    // In m_shownBars bit 1 stands for the horizontal bar and bit 2 for the vertical one. The wheel
    // goes to the vertical bar only while it is shown; if the bar declines, the event continues to
    // the base handling.
    if (m_event->IsMapped(e, EM_MOUSE_WHEEL) && m_scrollable && m_vScroll && (m_shownBars & 2))
    {
        if (m_vScroll->MsgProc(message))
            return true;
    }
    else if (m_event->IsMapped(e, EM_SB_SCROLL))
    {
        // Scrolling moves the children themselves instead of drawing them with an offset. With
        // wParam at -40, a child whose top is 100 goes to 60, and the extent moves along to stay
        // in step.
        const int dy = static_cast<int>(message->wParam);
        const int dx = static_cast<int>(message->lParam);
        m_extent.left += dx;
        m_extent.right += dx;
        m_extent.top += dy;
        m_extent.bottom += dy;
        for (CGUIBase* child : m_children)
        {
            const RenderRect& r = child->GetPosition().rect;
            child->SetLocationI(r.left + dx, r.top + dy);
        }
    }
    return DispatchEvent(*message);
}

void CGUIContainer::UpdateRects()
{
    CGUIPosition outer;
    GetAbsPosition(outer, m_position);
    if (m_resource)
    {
        // Index 2 holds the full rectangle, 1 and 0 the part inside the border: a rect of 0, 0,
        // 200, 100 with a border of 2 gives 2, 2, 198, 98. Index 2 must be set before the extent
        // is rebuilt, because UpdateClientRect reads it.
        RenderRect inner = outer.rect;
        inner.left += m_borderWidth;
        inner.top += m_borderWidth;
        inner.right -= m_borderWidth;
        inner.bottom -= m_borderWidth;
        m_resource->SetDrawingRect(outer.rect, 2);
        m_resource->SetDrawingRect(inner, 1);
        m_resource->SetDrawingRect(inner, 0);
    }
    if (m_extentDirty)
    {
        // Only right and bottom start over. Left and top carry the distance scrolled so far, and
        // the children's positions already include it.
        m_extent.right = 0;
        m_extent.bottom = 0;
        for (CGUIBase* child : m_children)
            if (child->GetVisible())
                UpdateClientRect(child->GetPosition(), false);
        m_extentDirty = false;
    }
    if (m_scrollable)
        UpdateScrollbars();
    // Children come after the container's own rectangles and scrollbars, since their absolute
    // positions can depend on these.
    for (CGUIBase* child : m_children)
        if (child->GetVisible())
            child->UpdateRects();
    if (m_hScroll && (m_shownBars & 1))
        m_hScroll->UpdateRects();
    if (m_vScroll && (m_shownBars & 2))
        m_vScroll->UpdateRects();
    // Cleared last, because rebuilding the extent above sets the flag again through
    // UpdateClientRect.
    m_needsUpdate = false;
}

bool CGUIContainer::InvalidateRect(bool flag)
{
    // True skips the rebuild of the extent; the shown bars are scrolled back in either case.
    if (!flag)
    {
        m_extentDirty = true;
        UpdateRects();
    }
    if (m_scrollable)
    {
        if (m_hScroll && (m_shownBars & 1))
            m_hScroll->ScrollBy(-1000);
        if (m_vScroll && (m_shownBars & 2))
            m_vScroll->ScrollBy(-1000);
    }
    return true;
}

void CGUIContainer::UpdateClientRect(const CGUIPosition& position, bool shrinkCheck)
{
    RenderRect r = position.rect;
    if (position.relativeTo == POSITION_RELATIVE_SCREEN)
        r = CGUIPosition::CalcAbsoluteRect(CGUIContext::Get().GetScreenRect(), position);
    else if (position.relativeTo == POSITION_RELATIVE_PARENT)
    {
        // The absolute rectangle is shifted back to the container's corner, as the extent is
        // measured from there: with the outer left at 300, a child at 310 counts as 10.
        const RenderRect outer = m_resource ? m_resource->GetDrawingRect(2) : RenderRect();
        r = CGUIPosition::CalcAbsoluteRect(outer, position);
        r.left -= outer.left;
        r.right -= outer.left;
        r.top -= outer.top;
        r.bottom -= outer.top;
    }
    // The extent can only grow below. A control that touches its right or bottom edge may be the
    // one that sets it, so with shrinkCheck a full rebuild is flagged, which lets it become
    // smaller.
    if (shrinkCheck && (r.right == m_extent.right || r.bottom == m_extent.bottom))
        m_extentDirty = true;
    m_extent.right = std::max(m_extent.right, r.right);
    m_extent.bottom = std::max(m_extent.bottom, r.bottom);
    m_needsUpdate = true;
}

// Cuts the content area by the content area of every ancestor; one without a resource counts as
// the whole screen. With scissor set the result is a valid rectangle within the screen. Without it
// the result can be inverted, which MarkStencil checks for.
RenderRect CGUIContainer::ClipRect(bool scissor) const
{
    RenderRect r = m_resource ? m_resource->GetDrawingRect(0) : RenderRect();
    for (CGUIBase* p = m_parent; p; p = p->GetParent())
    {
        const RenderRect pr = p->GetResource() ? p->GetResource()->GetDrawingRect(0)
                                               : CGUIContext::Get().GetScreenRect();
        if (scissor &&
            (r.top > pr.bottom || r.bottom < pr.top || r.left > pr.right || r.right < pr.left))
            return RenderRect();
        // A cut edge ends up one pixel inside the ancestor: a left of 90 against an ancestor's 100
        // becomes 101.
        if (r.top < pr.top)
            r.top = pr.top + 1;
        if (r.left < pr.left)
            r.left = pr.left + 1;
        if (r.bottom > pr.bottom)
            r.bottom = pr.bottom - 1;
        if (r.right > pr.right)
            r.right = pr.right - 1;
    }
    if (scissor)
    {
        const CGUIContext& context = CGUIContext::Get();
        // Left and top are clamped first because they are the lower bounds for right and bottom.
        // This keeps each clamp's range in order and the size from going negative.
        r.left = std::clamp(r.left, 0, context.GetScreenWidth());
        r.right = std::clamp(r.right, r.left, context.GetScreenWidth());
        r.top = std::clamp(r.top, 0, context.GetScreenHeight());
        r.bottom = std::clamp(r.bottom, r.top, context.GetScreenHeight());
    }
    return r;
}

namespace
{
// Draws rect into the stencil buffer as value ref, leaving the colours as they are.
void MarkStencil(GUIRenderState& state, const RenderRect& rect, uint32_t ref)
{
    IRenderDevice* d = state.device;
    d->SetRenderState(RenderState::StencilEnable, 1);
    // Every pixel passes and takes the new value, so the caller must already have cut the
    // rectangle to the ancestors' area.
    d->SetRenderState(RenderState::StencilFunc, CMP_ALWAYS);
    d->SetRenderState(RenderState::StencilPass, STENCILOP_REPLACE);
    d->SetRenderState(RenderState::StencilRef, ref);
    d->SetRenderState(RenderState::AlphaBlendEnable, 1);
    // Zero times the source plus one times the destination keeps the picture unchanged while the
    // stencil is written.
    d->SetRenderState(RenderState::SrcBlend, BLEND_ZERO);
    d->SetRenderState(RenderState::DestBlend, BLEND_ONE);
    // An inverted rectangle (cut away by an ancestor) would still cover its crossed area.
    if (rect.right > rect.left && rect.bottom > rect.top)
        DrawRect(state, rect, 0xFFFFFFFF, 0.5f);
    d->SetRenderState(RenderState::AlphaTestEnable, 0);
    d->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
    d->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
}
} // namespace

void CGUIContainer::BeginStencilClip(GUIRenderState& state)
{
    CGUIContext& context = CGUIContext::Get();
    if (m_resource)
        m_resource->SetCurrentState("normal");
    // Kept in a member so that EndStencilClip restores exactly the area marked here, even if the
    // layout changes in between.
    m_stencilRect = ClipRect(false);
    // Nested regions lie inside their ancestors', so each level's value is one above theirs.
    m_outerStencilRef = context.GetStencilRef();
    // The first level gets 1, one nested in it gets 2, and so on. The value stops at 255, the most
    // an 8-bit stencil holds, so deeper levels would share it.
    const uint32_t ref = std::min<uint32_t>(m_outerStencilRef + 1, 0xFF);
    MarkStencil(state, m_stencilRect, ref);
    // From here on only pixels holding ref are drawn. The replace operation set by MarkStencil
    // stays on, but it just writes the same value back.
    state.device->SetRenderState(RenderState::StencilFunc, CMP_EQUAL);
    context.SetStencilRef(ref);
}

void CGUIContainer::EndStencilClip(GUIRenderState& state)
{
    // The area goes back to the enclosing value, so later siblings draw there again.
    MarkStencil(state, m_stencilRect, m_outerStencilRef);
    // An outer value of 0 means no enclosing container clips by stencil, so the test is opened to
    // all pixels.
    state.device->SetRenderState(RenderState::StencilFunc,
                                 m_outerStencilRef ? CMP_EQUAL : CMP_ALWAYS);
    CGUIContext::Get().SetStencilRef(m_outerStencilRef);
}

bool CGUIContainer::BeginRender(GUIRenderState& state, float elapsed)
{
    // A locked container keeps its old layout; the flag stays set until it is drawn unlocked.
    if (m_needsUpdate && !m_locked)
        UpdateRects();
    // The mode is stored because EndRender must undo the same one, even if the context's mode
    // changes meanwhile. With fast rendering or no device nothing is clipped.
    m_clipping =
        !m_fastRender && state.device ? CGUIContext::Get().GetClipMode() : GUIClipMode::None;
    // The bars lie outside the content: drawn before the scissor narrows to it.
    if (m_clipping == GUIClipMode::Scissor)
        RenderScrollbars(state, elapsed);
    // Sprites still waiting in the batch belong to what was drawn before and must go out under the
    // old clipping.
    if (m_clipping != GUIClipMode::None && state.sprite && state.sprite->InBatch())
        state.sprite->Flush();
    if (m_clipping == GUIClipMode::Scissor)
    {
        m_savedScissor = state.device->GetScissorRect();
        state.device->SetScissorRect(ClipRect(true));
    }
    else if (m_clipping == GUIClipMode::Stencil)
        BeginStencilClip(state);
    return CGUIBase::BeginRender(state, elapsed);
}

int CGUIContainer::Render(GUIRenderState& state, float elapsed)
{
    if (!m_resource)
        return 0;
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    m_resource->SetCurrentState("normal");
    const RenderRect outer = m_resource->GetDrawingRect(2);
    DrawSprite(state, m_resource->GetTextureElement(0), outer, m_position.depth);
    // A locked container shows its background and a fixed text in place of its children.
    if (m_locked)
    {
        DrawText(state, "\xE6\x9B\xB4\xE6\x96\xB0\xE4\xB8\xAD", m_resource->GetFontElement(0),
                 {5, 5, 60, 30}, m_position.depth);
        return 0;
    }
    // Copied: a child's drawing may not change the list, but a stale pointer must not crash.
    const std::vector<CGUIBase*> children = m_children;
    for (CGUIBase* child : children)
    {
        // Children attached to a 3D position are not drawn in this pass.
        if (!child->GetVisible() || child->GetPosition().Is3D())
            continue;
        child->BeginRender(state, elapsed);
        child->Render(state, elapsed);
        child->EndRender(state, elapsed);
    }
    return 0;
}

bool CGUIContainer::EndRender(GUIRenderState& state, float elapsed)
{
    // The children's batched sprites must be drawn while the clipping still applies, so the flush
    // comes before it is undone.
    if (state.sprite && state.sprite->InBatch())
        state.sprite->Flush();
    if (m_clipping == GUIClipMode::Scissor)
        state.device->SetScissorRect(m_savedScissor);
    else if (m_clipping == GUIClipMode::Stencil)
    {
        EndStencilClip(state);
        // The bars lie outside the content's mark: drawn once the enclosing one is back.
        RenderScrollbars(state, elapsed);
        if (state.sprite && state.sprite->InBatch())
            state.sprite->Flush();
    }
    m_clipping = GUIClipMode::None;
    return CGUIBase::EndRender(state, elapsed);
}

void CGUIContainer::SetVisible(bool visible)
{
    // Has to come before the flag changes, as SetTopLevel does nothing on a hidden container and
    // the root would keep it in its list.
    if (!visible && m_topLevel)
        SetTopLevel(false);
    CGUIBase::SetVisible(visible);
}

int CGUIContainer::RestoreDeviceObjects(IRenderDevice* device)
{
    // The next UpdateRects then measures the extent again from the visible children.
    m_extentDirty = true;
    return CGUIBase::RestoreDeviceObjects(device);
}

void CGUIContainer::ToScript(std::string& out, int options) const
{
    CGUIBase::ToScript(out, options);
    out += "__this.scrollable=";
    out += m_scrollable ? "true" : "false";
    out += ";\n";
}

void CGUIContainer::InitObject(const char* name, const char* alignment, int x, int y, int width,
                               int height)
{
    CopyDefault(kDefaultName, &CGUIContainer::BuildDefault);
    CGUIBase::InitObject(name, alignment, x, y, width, height);
    PlaceScrollbars();
    SetSize(width, height);
}

bool CGUIContainer::OnFocusOut()
{
    // Mode 1 hides the container when it loses the focus and mode 2 deletes it. The deletion is
    // posted, not done here, because this object is still used afterwards, both below and by
    // MoveFocus.
    if (m_popUp == 1)
        SetVisible(false);
    else if (m_popUp == 2)
        CGUIRoot::GetInstance().PostDeleteGUIObject(this);
    return CGUIBase::OnFocusOut();
}

void CGUIContainer::SetCandrag(bool canDrag)
{
    // The top-level state is given up first, because SetTopLevel ignores calls once dragging is
    // allowed.
    if (canDrag && m_topLevel)
        SetTopLevel(false);
    CGUIBase::SetCandrag(canDrag);
}

// The end of the list is the front: drawn last and hit first. A control that is not a child is
// ignored.
void CGUIContainer::BringChildToFront(CGUIBase* child)
{
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    m_children.push_back(child);
}

void CGUIContainer::BringChildToBack(CGUIBase* child)
{
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    m_children.insert(m_children.begin(), child);
}

// Each container points to the child that has its focus, which makes a chain from the top down to
// the focused control. Controls on the old chain are left from the deepest up, and those on the
// new one are entered from the top down. Suppose the root's chain is A, x and B is asked to focus
// y: x and A are left, then B and y are entered. The key and mouse chains are separate, and a null
// target just clears the chain below this container.
void CGUIContainer::MoveFocus(CGUIBase* target, bool key)
{
    // Null for controls that are not containers, which is what ends the walks down the chain.
    auto focusOf = [key](CGUIBase* c) -> CGUIBase*
    {
        auto* container = dynamic_cast<CGUIContainer*>(c);
        if (!container)
            return nullptr;
        return key ? container->m_keyFocus : container->m_mouseFocus;
    };
    auto setFocus = [key](CGUIBase* c, CGUIBase* focus)
    {
        if (auto* container = dynamic_cast<CGUIContainer*>(c))
            (key ? container->m_keyFocus : container->m_mouseFocus) = focus;
    };
    auto leave = [key](CGUIBase* c)
    {
        if (key)
        {
            c->OnFocusOut();
            c->SetHasKeyFocus(false);
            c->ClearKeyBuffer(4);
        }
        else
        {
            c->OnMouseLeave();
            if (CGUIToolTip* tip = CGUIRoot::GetInstance().GetToolTip())
                tip->DeactivateTip(c);
            ReleaseCaptureOf(c);
        }
    };
    auto enter = [key](CGUIBase* c)
    {
        if (key)
        {
            c->OnFocusIn();
            c->SetHasKeyFocus(true);
        }
        else
        {
            c->OnMouseEnter();
            CGUIMouse* mouse = CGUIContext::Get().GetMouse();
            // Event state is reset on entry only if no mouse button is held, so a press or drag in
            // progress is not cut off.
            if (CGUIEvent* event = c->GetEventState();
                event && !(mouse && (mouse->IsButtonDown(0) || mouse->IsButtonDown(1) ||
                                     mouse->IsButtonDown(2))))
                event->ResetState();
        }
    };

    // The chain from the target up to the first ancestor that has a focus child.
    std::vector<CGUIBase*> chain;
    CGUIBase* top = this;
    if (target)
    {
        // A plain control that already has the focus needs nothing. A container goes on, because
        // the focus may have to come back to it from one of its own children.
        if (focusOf(this) == target && !IsContainerControl(target))
            return;
        chain.push_back(target);
        if (focusOf(this) == target)
            top = target;
        else
        {
            top = this;
            // Climbs until an ancestor is found whose chain leads elsewhere, or to the topmost
            // one. Ancestors passed on the way have no focus child yet and are entered together
            // with the target.
            while (!focusOf(top) && top->GetParent())
            {
                chain.push_back(top);
                top = top->GetParent();
            }
        }
    }
    // Here the target is itself the top, so there is no new chain to enter; only what lies below
    // it is left, and it is entered once further down.
    if (top == target)
        chain.clear();
    // The old chain below the top, deepest first.
    std::vector<CGUIBase*> old;
    for (CGUIBase* c = focusOf(top); c; c = focusOf(c))
    {
        // A control met twice ends the walk, so links that form a loop cannot keep it running.
        if (std::find(old.begin(), old.end(), c) != old.end())
            break;
        old.push_back(c);
    }
    for (auto it = old.rbegin(); it != old.rend(); ++it)
    {
        leave(*it);
        setFocus(*it, nullptr);
    }
    setFocus(top, nullptr);
    // The new chain from the top down.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        if (CGUIBase* parent = (*it)->GetParent())
            setFocus(parent, *it);
        enter(*it);
    }
    if (target)
    {
        if (top == target)
            enter(target);
        // A container that receives the focus starts with no focused child of its own.
        setFocus(target, nullptr);
        if (key)
            target->SetHasKeyFocus(true);
        else if (CGUIToolTip* tip = CGUIRoot::GetInstance().GetToolTip())
            tip->ActivateTip(target);
    }
}

void CGUIContainer::SetKeyFocus(CGUIBase* target)
{
    MoveFocus(target, true);
}

void CGUIContainer::SetMouseFocus(CGUIBase* target)
{
    MoveFocus(target, false);
}

// Gives one of the direct children or this container, never null, and does not look inside the
// child. A point beyond the content's right or bottom edge belongs to the container even if a
// child reaches out there; the root skips that test.
CGUIBase* CGUIContainer::GetObjectAtPoint(int x, int y)
{
    const RenderRect content = m_resource ? m_resource->GetDrawingRect(0) : RenderRect();
    if (!IsType(TYPE_GUIROOT) && (x > content.right || y > content.bottom))
        return this;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if ((*it)->GetVisible() && (*it)->GetEnabled() && (*it)->IsOnObject(x, y))
            return *it;
    return this;
}

void CGUIContainer::NextKeyFocus()
{
    if (!m_keyFocus)
        return;
    const auto at = std::find(m_children.begin(), m_children.end(), m_keyFocus);
    if (at == m_children.end())
        return;
    const size_t start = static_cast<size_t>(at - m_children.begin());
    // Tries the others once each, wrapping at the end: with 4 children and the focus at index 2,
    // the order is 3, 0, 1. If none can take it, the focus stays.
    for (size_t i = 1; i < m_children.size(); ++i)
    {
        CGUIBase* c = m_children[(start + i) % m_children.size()];
        if (c->CanHaveFocus())
        {
            SetKeyFocus(c);
            return;
        }
    }
}

// One call is one step for the whole tree below. A child with life 2 goes to 1, then to 0, and is
// deleted on the third call; a negative life never runs out.
void CGUIContainer::UpdateLifeTime()
{
    CGUIRoot& root = CGUIRoot::GetInstance();
    for (size_t i = 0; i < m_children.size();)
    {
        CGUIBase* child = m_children[i];
        const int life = child->GetLifeTime();
        if (life == 0)
        {
            // Removing the child moves the next one to index i, so the loop continues without
            // advancing. List, parent and focus links are cut before the deletion, leaving no
            // pointer to the child here.
            m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(i));
            child->SetParent(nullptr);
            ForgetChild(child);
            root.DeleteGUIObject(child);
            continue;
        }
        if (life > 0)
            child->SetLifeTime(life - 1);
        if (auto* container = dynamic_cast<CGUIContainer*>(child))
            container->UpdateLifeTime();
        ++i;
    }
}

void CGUIContainer::SetTopLevel(bool on)
{
    CGUIRoot& root = CGUIRoot::GetInstance();
    // Only a visible container that cannot be dragged and sits on the root, or has no parent, can
    // change this state. Other calls do nothing, even to switch it off, so callers switch it off
    // first.
    if (!m_visible || GetCandrag() || (m_parent && m_parent != &root))
        return;
    if (on == m_topLevel)
        return;
    m_topLevel = on;
    if (on)
        root.PushTopLevelControl(this);
    else
        root.RemoveTopLevelControl(this);
}

void CGUIContainer::SetPopUp(int mode)
{
    if (!m_parent)
    {
        DebugTrace("Must Attach the object to another object or Root before setting popup "
                   "property\n");
        return;
    }
    if (mode != 0 && m_popUp == 0)
    {
        SetCandrag(false);
        // Set before Focus so that focus handling already sees the new mode. Going from one
        // nonzero mode to another changes only the mode.
        m_popUp = mode;
        Focus();
    }
    m_popUp = mode;
}

void CGUIContainer::DeleteChildren()
{
    CGUIRoot& root = CGUIRoot::GetInstance();
    std::vector<CGUIBase*> children;
    // The list is emptied before any child is deleted, so code run by a deletion finds no children
    // here.
    children.swap(m_children);
    m_keyFocus = nullptr;
    m_mouseFocus = nullptr;
    for (CGUIBase* child : children)
    {
        child->SetParent(nullptr);
        root.DeleteGUIObject(child);
    }
    m_extent = RenderRect();
    m_shownBars = 0;
    for (CGUIScrollbar* bar : {m_vScroll, m_hScroll})
        if (bar)
            bar->SetTrackPos(0);
    m_needsUpdate = true;
    m_extentDirty = true;
}

// The child must not be null, and this does not check whether it is already listed.
void CGUIContainer::AddChild(CGUIBase* child)
{
    m_children.push_back(child);
    child->SetParent(this);
}

void CGUIContainer::RemoveChild(CGUIBase* child)
{
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end())
        m_children.erase(it);
    // Done even if the control was not in the list, so that no focus pointer to it stays. Its
    // parent link is not changed here.
    ForgetChild(child);
}

bool CGUIContainer::HasChild(const CGUIBase* child) const
{
    return std::find(m_children.begin(), m_children.end(), child) != m_children.end();
}

void CGUIContainer::ForgetChild(const CGUIBase* child)
{
    if (m_keyFocus == child)
        m_keyFocus = nullptr;
    if (m_mouseFocus == child)
        m_mouseFocus = nullptr;
}

void CGUIContainer::SetScrollable(bool on)
{
    m_scrollable = on;
    // Fast rendering turns clipping off, and the bars are drawn only in the two clipping modes, so
    // a scrollable container cannot use it.
    if (on)
        m_fastRender = false;
}

void CGUIContainer::SetScrollbarWidth(int width)
{
    m_scrollbarWidth = width;
    m_needsUpdate = true;
    // The bars go where InitObject puts them, with the new width.
    if (!m_name.empty())
        PlaceScrollbars();
}

void CGUIContainer::SetBorderWidth(int width)
{
    m_borderWidth = width;
    m_needsUpdate = true;
}

void CGUIContainer::BuildDefault()
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    if (registry.HasObject(kDefaultName))
        return;
    auto* container = new CGUIContainer();
    container->CopyDefault(CGUIBase::kDefaultName, &CGUIBase::BuildDefault);
    if (!container->m_resource)
        container->m_resource = new CGUIResource();
    if (CEventBinding* binding = container->m_event->GetBindingRef().Get())
    {
        container->m_event->GetBindingRef().MakeUnique(false);
        // Fetched again, since the pointer taken before MakeUnique may refer to the binding that
        // was shared.
        binding = container->m_event->GetBindingRef().Get();
        binding->DisableKeyboard();
        binding->EnableMouse();
        binding->DisableEvent(EM_MOUSE_CLICK);
        binding->DisableEvent(EM_MOUSE_DBCLICK);
        using VornInfoCenter::CICConfigManager;
        if (CICConfigManager* config = CICConfigManager::GetInstance())
            ReadControlMappings(config, "GUI_container_control_mapping", *binding);
    }
    using VornInfoCenter::CICConfigManager;
    // Each item is optional; without it the field keeps the value it already has.
    if (CICConfigManager* config = CICConfigManager::GetInstance())
    {
        int value = 0;
        auto read = [config, &value](const char* item)
        { return config->GetIntValue(item, &value) >= 0; };
        if (read("GUI_container_control_fastrender"))
            container->m_fastRender = value != 0;
        if (read("GUI_container_control_scrollable"))
            container->m_scrollable = value != 0;
        if (read("GUI_container_control_scrollbarwidth"))
            container->m_scrollbarWidth = value;
        if (read("GUI_container_control_margin"))
            container->m_margin = value;
        if (read("GUI_container_control_borderwidth"))
            container->m_borderWidth = value;
    }
    container->ReadControlSettings("GUI_container_control");
    // The scrollbar prototype has to be registered before two bars can be created from it.
    CGUIScrollbar::BuildDefault();
    DefaultObjectRegistry& defaults = DefaultObjectRegistry::GetInstance();
    container->m_vScroll =
        static_cast<CGUIScrollbar*>(defaults.CreateObject(CGUIScrollbar::kDefaultName));
    container->m_hScroll =
        static_cast<CGUIScrollbar*>(defaults.CreateObject(CGUIScrollbar::kDefaultName));
    for (CGUIScrollbar* bar : {container->m_vScroll, container->m_hScroll})
        if (bar)
        {
            // Each bar gets the container as parent and linked control without being added to its
            // children, so it is not scrolled with them.
            bar->SetParent(container);
            bar->SetLinked(container);
        }
    ApplyDefaultArtwork(*container->m_resource, "GUI_container_control_background",
                        {13, 124, 241, 265}, 0xFF000000, FONT_WORDBREAK,
                        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    registry.SetObject(kDefaultName, container);
    container->Release();
}

} // namespace VornEngine
