/*
 * Runs a scroll bar: a position within a range, moved by buttons, track, thumb and wheel.
 * UpdateRects lays out buttons and track from the control's absolute rectangle, and
 * UpdateThumbRect derives the thumb from range, page and position; the resulting rectangles live
 * in the resource and serve both hit tests and drawing. MsgProc turns presses into step and page
 * messages that it sends to itself, and frame messages repeat them or drag the thumb. Moves made
 * by ScrollBy and DragThumb are passed to the linked control, while the plain setters change the
 * bar alone.
 */
#include "gui/scroll/GUIScrollbar.h"

#include "core/profiler/Profiler.h"
#include "gui/controls/DefaultArtwork.h"
#include "gui/controls/GUIContext.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/drag/DragState.h"
#include "gui/input/GUIInputState.h"
#include "gui/types/TypeManager.h"
#include "infocenter/config/ICConfigManager.h"

#include <algorithm>

namespace VornEngine
{

namespace
{

// What a held mouse button is repeating. A CLICKED state has made its first move and waits
// kFirstRepeat; the first repeat turns it into the matching HELD state, which waits kNextRepeat
// between moves. Thumb drags stay in ARROW_IDLE.
enum ArrowState : int
{
    ARROW_IDLE = 0,
    ARROW_UP_CLICKED = 1,
    ARROW_DOWN_CLICKED = 2,
    ARROW_UP_HELD = 3,
    ARROW_DOWN_HELD = 4,
    ARROW_TRACK_CLICKED = 5,
    ARROW_TRACK_HELD = 6,
};

// Indexes both the resource's drawing rectangles and its texture elements, so the parts table in
// BuildDefault and the name lists in CGUIContainer::GetTexture must follow this order.
enum PartRect : int
{
    PART_TRACK = 0,
    PART_UP_LEFT = 1,
    PART_DOWN_RIGHT = 2,
    PART_THUMB = 3,
};

// One thumb drag at a time across all bars.
struct ThumbDrag
{
    bool active = false;
    int offsetX = 0;
    int offsetY = 0;
};
// Shared by all bars, so a bar also checks that it has the mouse capture before it follows the
// drag. The offsets run from the thumb's top left corner to the point where it was grabbed.
ThumbDrag g_thumbDrag;

// Right and bottom edges are outside, so a point on the border between a button and the track
// belongs to one of them only.
bool Inside(const RenderRect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

CGUIScrollbar::CGUIScrollbar()
{
    m_canHaveFocus = false;
    GetType();
}

CGUIScrollbar::~CGUIScrollbar() {}

CTypedObject* CGUIScrollbar::Clone() const
{
    auto* copy = new CGUIScrollbar();
    CloneTo(copy);
    return copy;
}

void CGUIScrollbar::CloneTo(CTypedObject* target) const
{
    auto* other = dynamic_cast<CGUIScrollbar*>(target);
    if (!other || other == this)
        return;
    ScopedProfile profile("Scrollbar clone");
    CGUIBase::CloneTo(other);
    other->m_showThumb = m_showThumb;
    other->m_trackPos = m_trackPos;
    other->m_pageSize = m_pageSize;
    other->m_start = m_start;
    other->m_end = m_end;
    other->m_step = m_step;
    other->m_orientation = m_orientation;
    // The copy starts idle, so it does not carry on the repeats of a button held on the source.
    other->m_arrowState = ARROW_IDLE;
    other->m_arrowTime = 0;
}

const CTypeDescriptor* CGUIScrollbar::GetType() const
{
    static const CTypeDescriptor* type = TypeManager::GetInstance().GetTypeByName("guiscrollbar");
    return type;
}

// Does not scroll the linked control; ScrollBy does.
void CGUIScrollbar::SetTrackPos(int position)
{
    m_trackPos = position;
    Cap();
    UpdateThumbRect();
}

void CGUIScrollbar::SetFixedThumb(bool on)
{
    m_fixedThumb = on;
    UpdateThumbRect();
}

void CGUIScrollbar::SetThumbSize(int size)
{
    m_thumbSize = size;
    UpdateThumbRect();
}

// Keeps a whole page inside the range: for 0 to 100 with page 30, position 90 becomes 70. A page
// as large as the range or larger leaves only the start. Range and page setters call this too,
// since either can push the old position out.
void CGUIScrollbar::Cap()
{
    if (m_trackPos < m_start || m_pageSize >= m_end - m_start)
        m_trackPos = m_start;
    else if (m_trackPos + m_pageSize > m_end)
        m_trackPos = m_end - m_pageSize;
}

void CGUIScrollbar::SetTrackRange(int start, int end)
{
    m_start = start;
    m_end = end;
    Cap();
    UpdateThumbRect();
}

void CGUIScrollbar::SetPageSize(int page)
{
    m_pageSize = page;
    Cap();
    UpdateThumbRect();
}

// Passes on old minus new, because content moves against the bar: from 10 to 25 the linked control
// is scrolled by -15.
void CGUIScrollbar::ScrollLinked(int oldPosition)
{
    const int delta = oldPosition - m_trackPos;
    CGUIBase* linked = m_linked.Get();
    if (!linked || delta == 0)
        return;
    if (m_orientation == ORIENTATION_HORIZONTAL)
        linked->Scroll(delta, 0);
    else
        linked->Scroll(0, delta);
}

void CGUIScrollbar::ScrollBy(int delta)
{
    // Taken before the move so that ScrollLinked sees the distance left after Cap. At 70 in a
    // range of 0 to 100 with page 30, a page down moves nothing and the linked control is not
    // called.
    const int old = m_trackPos;
    m_trackPos += delta;
    Cap();
    UpdateThumbRect();
    ScrollLinked(old);
}

// Moves the position just far enough to bring index into the page: with page 10 at position 0,
// index 15 gives position 6, which shows 6 to 15.
void CGUIScrollbar::ShowItem(int index)
{
    // An empty range clamps to its start.
    index = std::max(m_start, std::min(index, m_end - 1));
    if (index < m_trackPos)
        m_trackPos = index;
    else if (index >= m_trackPos + m_pageSize)
        m_trackPos = index - m_pageSize + 1;
    UpdateThumbRect();
}

// Sizes and places the thumb along the bar's axis; the extent across it comes from UpdateRects.
// For a range of 0 to 200, page 50, position 30 and a track of 160 starting at 20, the length is
// 50 * 160 / 200 = 40 and the start is 20 + 30 * 120 / 150 = 44, so the thumb covers 44 to 84. The
// products are formed in 64 bits because positions times pixels can exceed an int.
void CGUIScrollbar::UpdateThumbRect()
{
    if (!m_resource)
        return;
    const int range = m_end - m_start;
    const RenderRect track = m_resource->GetDrawingRect(PART_TRACK);
    RenderRect thumb = m_resource->GetDrawingRect(PART_THUMB);
    const bool vertical = IsVertical();
    const int trackFrom = vertical ? track.top : track.left;
    const int trackLength = vertical ? track.bottom - track.top : track.right - track.left;
    int& from = vertical ? thumb.top : thumb.left;
    int& to = vertical ? thumb.bottom : thumb.right;
    // This test also keeps the divisor range - m_pageSize above zero.
    if (m_pageSize < range)
    {
        int length = m_thumbSize;
        if (!m_fixedThumb)
            length = std::max(
                8, static_cast<int>(static_cast<long long>(m_pageSize) * trackLength / range));
        from = trackFrom + static_cast<int>(static_cast<long long>(m_trackPos - m_start) *
                                            (trackLength - length) / (range - m_pageSize));
        to = from + length;
        m_showThumb = true;
    }
    else
    {
        // With nothing to scroll the thumb shrinks to zero length, so Inside cannot hit it and
        // Render picks the disabled look.
        to = from;
        m_showThumb = false;
    }
    m_resource->SetDrawingRect(thumb, PART_THUMB);
}

void CGUIScrollbar::SetScrollbarWidth(int width)
{
    if (m_orientation == ORIENTATION_HORIZONTAL)
        SetHeight(width);
    else if (m_orientation == ORIENTATION_VERTICAL)
        SetWidth(width);
}

int CGUIScrollbar::GetScrollbarWidth() const
{
    if (m_orientation == ORIENTATION_HORIZONTAL)
        return GetHeight();
    if (m_orientation == ORIENTATION_VERTICAL)
        return GetWidth();
    return 0;
}

// Derives orientation and part rectangles from the control's shape; a square counts as vertical.
// The buttons are squares as wide as the bar is thick: a bar of (0, 0, 20, 200) gets buttons (0,
// 0, 20, 20) and (0, 180, 20, 200), with the track (0, 20, 20, 180) between them.
void CGUIScrollbar::UpdateRects()
{
    CGUIPosition absolute;
    GetAbsPosition(absolute, m_position);
    const RenderRect r = absolute.rect;
    if (!m_resource)
        m_resource = new CGUIResource();
    const int width = r.right - r.left, height = r.bottom - r.top;
    m_orientation = height < width ? ORIENTATION_HORIZONTAL : ORIENTATION_VERTICAL;
    RenderRect first, second, track, thumb;
    if (m_orientation == ORIENTATION_HORIZONTAL)
    {
        first = {r.left, r.top, r.left + height, r.bottom};
        second = {r.right - height, r.top, r.right, r.bottom};
        track = {first.right, first.top, second.left, second.bottom};
        thumb = m_resource->GetDrawingRect(PART_THUMB);
        thumb.top = first.top;
        thumb.bottom = first.bottom;
    }
    else
    {
        first = {r.left, r.top, r.right, r.top + width};
        second = {r.left, r.bottom - width, r.right, r.bottom};
        track = {first.left, first.bottom, second.right, second.top};
        thumb = m_resource->GetDrawingRect(PART_THUMB);
        thumb.left = first.left;
        thumb.right = first.right;
    }
    // The track has to be stored before UpdateThumbRect, which reads it back from the resource.
    m_resource->SetDrawingRect(track, PART_TRACK);
    m_resource->SetDrawingRect(first, PART_UP_LEFT);
    m_resource->SetDrawingRect(second, PART_DOWN_RIGHT);
    m_resource->SetDrawingRect(thumb, PART_THUMB);
    UpdateThumbRect();
    m_needsUpdate = false;
}

// Tests only across the bar's axis, so a point anywhere along the track's length passes.
bool CGUIScrollbar::InThumbBand(int x, int y) const
{
    const RenderRect thumb = m_resource->GetDrawingRect(PART_THUMB);
    if (IsVertical())
        return x >= thumb.left && x < thumb.right;
    return y >= thumb.top && y < thumb.bottom;
}

bool CGUIScrollbar::BeforeThumb(int x, int y) const
{
    const RenderRect thumb = m_resource->GetDrawingRect(PART_THUMB);
    return IsVertical() ? y < thumb.top : x < thumb.left;
}

// Runs a command through the bar's own MsgProc, so buttons and track take the same path as step
// and page messages from outside. The copy keeps the time of the original message.
void CGUIScrollbar::SendSelf(int event, const GUIMsg& message)
{
    GUIMsg m = message;
    m.message = event;
    m.wParam = 0;
    m.lParam = 0;
    m.x = m_event->GetMouseX();
    m.y = m_event->GetMouseY();
    MsgProc(&m);
}

// Follows the pointer in pixels and then derives the position, the reverse of UpdateThumbRect. The
// thumb keeps its pixel place during the drag and is aligned to the position when the action ends.
void CGUIScrollbar::DragThumb(int x, int y)
{
    const RenderRect track = m_resource->GetDrawingRect(PART_TRACK);
    RenderRect thumb = m_resource->GetDrawingRect(PART_THUMB);
    const bool vertical = IsVertical();
    int& from = vertical ? thumb.top : thumb.left;
    int& to = vertical ? thumb.bottom : thumb.right;
    const int length = to - from;
    const int trackFrom = vertical ? track.top : track.left;
    const int trackTo = vertical ? track.bottom : track.right;
    from = vertical ? y - g_thumbDrag.offsetY : x - g_thumbDrag.offsetX;
    to = from + length;
    if (from < trackFrom)
    {
        from = trackFrom;
        to = from + length;
    }
    if (to > trackTo)
    {
        to = trackTo;
        from = to - length;
    }
    m_resource->SetDrawingRect(thumb, PART_THUMB);
    const int span = (trackTo - trackFrom) - length;
    const int units = m_end - m_pageSize - m_start;
    // A track not longer than the thumb leaves the position alone.
    if (span <= 0 || units <= 0)
        return;
    const int old = m_trackPos;
    // The term span / (2 * units) adds half a unit of travel, so the position rounds to the
    // nearest. With span 120 and units 10, one unit is 12 pixels: an offset of 17 gives 10 * 23 /
    // 120 = 1, an offset of 18 gives 10 * 24 / 120 = 2.
    m_trackPos = m_start + static_cast<int>(static_cast<long long>(units) *
                                            (span / (2 * units) + from - trackFrom) / span);
    ScrollLinked(old);
}

bool CGUIScrollbar::MsgProc(const GUIMsg* message)
{
    if (!m_enabled || !m_event || !message)
        return false;
    if (!m_event->InterpretMessage(message))
        return false;
    if (!m_visible)
        return DispatchEvent(*message);
    // Event and pointer are read once into locals, because SendSelf enters MsgProc again and
    // interprets another message on the same m_event; the tests below must still see the outer
    // one.
    const int e = m_event->GetTranslatedEvent();
    if (e == 0)
        return false;
    if (!m_resource)
        return DispatchEvent(*message);
    auto is = [this, e](int target) { return m_event->IsMapped(e, target); };
    const int px = m_event->GetMouseX();
    const int py = m_event->GetMouseY();
    bool handled = false;

    // One notch is 120, and a positive value moves towards the start: 240 with 3 lines per notch
    // gives -6. The event is not marked as handled, so it still reaches DispatchEvent.
    if (is(EM_MOUSE_WHEEL) && IsVertical())
        ScrollBy(-(static_cast<int>(message->lParam) / 120) * GUIInputState::GetWheelScrollLines());
    if (is(EM_SB_ACTIONEND))
    {
        g_thumbDrag.active = false;
        UpdateThumbRect();
        m_arrowState = ARROW_IDLE;
        GUIMsg release = *message;
        release.message = EM_CTRL_RELEASEMOUSE;
        // The release goes straight to the base class, past the handling in this method.
        CGUIBase::MsgProc(&release);
        handled = true;
    }
    if (is(EM_SB_PAGEDOWN))
        handled = (ScrollBy(m_pageSize), true);
    else if (is(EM_SB_PAGEUP))
        handled = (ScrollBy(-m_pageSize), true);
    else if (is(EM_SB_STEPDOWN))
        handled = (ScrollBy(m_step), true);
    else if (is(EM_SB_STEPUP))
        handled = (ScrollBy(-m_step), true);
    else if (is(EM_SB_SCROLL))
        handled = (ScrollBy(static_cast<int>(message->lParam)), true);
    else if (is(EM_MOUSE_DRAGEND))
    {
        // A drag end of another dragged control is left for that control.
        if (GetDraggedControl() != this)
            return false;
    }

    const uint32_t t = message->time;
    // Tells whether a repeat may happen now. In the idle state it is true for each message, which
    // keeps m_arrowTime fresh; otherwise the wait depends on whether the first repeat has been
    // made.
    bool due = m_arrowState == ARROW_IDLE;
    if (m_arrowState == ARROW_UP_CLICKED || m_arrowState == ARROW_DOWN_CLICKED ||
        m_arrowState == ARROW_TRACK_CLICKED)
        due = t - m_arrowTime > kFirstRepeat;
    else if (m_arrowState != ARROW_IDLE)
        due = t - m_arrowTime > kNextRepeat;
    if (due)
        m_arrowTime = t;

    const RenderRect first = m_resource->GetDrawingRect(PART_UP_LEFT);
    const RenderRect second = m_resource->GetDrawingRect(PART_DOWN_RIGHT);
    const RenderRect thumb = m_resource->GetDrawingRect(PART_THUMB);
    if (is(EM_CTRL_FRAMEMOVE))
    {
        if (g_thumbDrag.active && GetCapture() == this)
            DragThumb(px, py);
        if (Inside(first, px, py))
        {
            // Repeats only while the pointer is on the button that was pressed. Leaving it for
            // another part of the bar pauses the repeats, since the state is kept.
            if (due && (m_arrowState == ARROW_UP_CLICKED || m_arrowState == ARROW_UP_HELD))
            {
                SendSelf(EM_SB_STEPUP, *message);
                m_arrowState = ARROW_UP_HELD;
            }
        }
        else if (Inside(second, px, py))
        {
            if (due && (m_arrowState == ARROW_DOWN_CLICKED || m_arrowState == ARROW_DOWN_HELD))
            {
                SendSelf(EM_SB_STEPDOWN, *message);
                m_arrowState = ARROW_DOWN_HELD;
            }
        }
        else if (!Inside(thumb, px, py) && due &&
                 (m_arrowState == ARROW_TRACK_CLICKED || m_arrowState == ARROW_TRACK_HELD) &&
                 InThumbBand(px, py))
        {
            // Paging stops once the thumb has arrived under the pointer, because the condition
            // above excludes points inside the thumb.
            SendSelf(BeforeThumb(px, py) ? EM_SB_PAGEUP : EM_SB_PAGEDOWN, *message);
            m_arrowState = ARROW_TRACK_HELD;
        }
    }
    if (is(EM_SB_ACTIONBEGIN) && m_arrowState == ARROW_IDLE)
    {
        GUIMsg capture = *message;
        capture.message = EM_CTRL_CAPTUREMOUSE;
        CGUIBase::MsgProc(&capture);
        int state = ARROW_IDLE;
        if (Inside(first, px, py))
        {
            // The first move is made at the press itself; frame messages make the later ones,
            // timed from m_arrowTime set below.
            SendSelf(EM_SB_STEPUP, *message);
            state = ARROW_UP_CLICKED;
        }
        else if (Inside(second, px, py))
        {
            SendSelf(EM_SB_STEPDOWN, *message);
            state = ARROW_DOWN_CLICKED;
        }
        else if (Inside(thumb, px, py))
        {
            g_thumbDrag.active = true;
            // Remembering the grab point keeps the thumb from jumping its corner to the pointer on
            // the first frame of the drag.
            g_thumbDrag.offsetX = px - thumb.left;
            g_thumbDrag.offsetY = py - thumb.top;
            return true;
        }
        else
        {
            if (!InThumbBand(px, py))
                return true;
            SendSelf(BeforeThumb(px, py) ? EM_SB_PAGEUP : EM_SB_PAGEDOWN, *message);
            state = ARROW_TRACK_CLICKED;
        }
        m_arrowState = state;
        m_arrowTime = t;
        return true;
    }
    if (handled)
        return true;
    return DispatchEvent(*message);
}

int CGUIScrollbar::Render(GUIRenderState& state, float)
{
    ScopedProfile profile("GUI Scrollbar Render");
    if (!m_resource)
        return 0;
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    m_resource->SetCurrentState("normal");
    if (!m_visible)
        return 0;
    if (!m_enabled || !m_showThumb)
        m_resource->SetCurrentState("disabled");
    else if (m_mouseOver || m_hasKeyFocus)
        m_resource->SetCurrentState("highlight");
    const bool attached3D = m_position.Is3D();
    float depth = m_position.depth;
    if (attached3D)
    {
        SetDepthTest(state, true);
        // A bar attached in 3D is laid out again on each draw, so its parts follow its current
        // absolute position.
        UpdateRects();
        depth += m_position.type.depthOffset;
    }
    // Both orientations use the same textures; a horizontal bar has them rotated.
    const int turns = m_orientation == ORIENTATION_HORIZONTAL ? -1 : 0;
    for (int part = PART_TRACK; part <= PART_THUMB; ++part)
        DrawSpriteRotated(state, m_resource->GetTextureElement(part),
                          m_resource->GetDrawingRect(part), turns, depth);
    // Index lookups between draws, such as CGUIContainer::GetTexture, read the current state, so
    // it is set back to normal.
    m_resource->SetCurrentState("normal");
    if (attached3D)
        SetDepthTest(state, false);
    return 0;
}

void CGUIScrollbar::InitObject(const char* name, const char* alignment, int x, int y, int width,
                               int height)
{
    // Only a bar without event data takes the default; one that already has it, such as a bar
    // placed before, keeps its settings.
    if (!m_event)
        CopyDefault(kDefaultName, &CGUIScrollbar::BuildDefault);
    CGUIBase::InitObject(name, alignment, x, y, width, height);
}

bool CGUIScrollbar::OnMouseLeave()
{
    m_arrowState = ARROW_IDLE;
    return CGUIBase::OnMouseLeave();
}

void CGUIScrollbar::BuildDefault()
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    if (registry.HasObject(kDefaultName))
        return;
    auto* bar = new CGUIScrollbar();
    bar->CopyDefault(CGUIBase::kDefaultName, &CGUIBase::BuildDefault);
    if (!bar->m_resource)
        bar->m_resource = new CGUIResource();
    using VornInfoCenter::CICConfigManager;
    CICConfigManager* config = CICConfigManager::GetInstance();
    // The bindings are separated before they are edited, so that the changes stay with the scroll
    // bar's default.
    bar->m_event->GetBindingRef().MakeUnique(false);
    if (CEventBinding* binding = bar->m_event->GetBindingRef().Get())
    {
        binding->EnableKeyboard();
        binding->EnableMouse();
        binding->DisableEvent(EM_MOUSE_CLICK);
        binding->DisableEvent(EM_MOUSE_DBCLICK);
        if (config)
            ReadControlMappings(config, "GUI_scrollbar_control_mapping", *binding);
    }
    bar->ReadControlSettings("GUI_scrollbar_control");
    // Order matters: entries are appended in this order and drawn by PartRect index.
    const struct
    {
        const char* name;
        const char* item;
        RenderRect rect;
    } parts[] = {{"track", "GUI_scrollbar_control_track", {243, 144, 265, 155}},
                 {"up_left", "GUI_scrollbar_control_upleft", {243, 124, 265, 144}},
                 {"down_right", "GUI_scrollbar_control_downright", {243, 155, 265, 176}},
                 {"thumb", "GUI_scrollbar_control_thumb", {266, 123, 286, 167}}};
    const struct
    {
        const char* name;
        RenderColor color;
    } states[] = {{"normal", 0xFFFFFFFF}, {"pressed", 0xFFF0F0F0}, {"disabled", 0xFFB4B4B4}};
    CGUIResource& resource = *bar->m_resource;
    resource.SetActiveLayer(GUI_LAYER_ARTWORK);
    for (const auto& part : parts)
    {
        RenderRect rect;
        bool hasRect = false;
        TextureEntity* texture = LoadImageOrDefault(part.item, part.rect, rect, hasRect);
        for (const auto& state : states)
        {
            resource.SetCurrentState(state.name);
            GUITextureElement element;
            element.SetElement(texture, hasRect ? &rect : nullptr, state.color);
            resource.AddTextureElement(element, part.name);
        }
        // The elements hold the texture themselves, so the reference from loading is given back.
        if (texture)
            texture->Release();
    }
    // Has to follow the loop, since it copies the normal state's finished elements; highlight is
    // still empty, so the copies get the same indices 0 to 3.
    resource.CloneState("highlight");
    resource.SetCurrentState("normal");
    registry.SetObject(kDefaultName, bar);
    // Gives up the creator's reference after the bar has been handed to the registry.
    bar->Release();
}

} // namespace VornEngine
