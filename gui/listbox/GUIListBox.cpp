/*
 * Runs a list of text rows with single or multiple selection, moved by mouse, wheel, keys and a
 * vertical scrollbar. MsgProc finds the row under the pointer with RowAt and changes the selection
 * through SetSelected and SelectFromAnchor. m_selected is the current row, m_anchor the fixed end
 * of a range, and the flag in each item matters in multi-select only. UpdateRects computes the row
 * height and the rectangles that RowAt and Render depend on, so it has to run before them; changes
 * ask for it through m_needsUpdate. BuildDefault registers the configured box that InitObject
 * starts from.
 */
#include "gui/listbox/GUIListBox.h"

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "gui/controls/DefaultArtwork.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/input/GUIInputState.h"
#include "gui/scroll/GUIScrollbar.h"
#include "gui/types/TypeManager.h"
#include "infocenter/config/ICConfigManager.h"
#include "platform/text/Utf.h"

#include <algorithm>

namespace VornEngine
{

namespace
{

constexpr RenderColor kTextColor = 0xFF101010;
constexpr RenderColor kSelectedTextColor = 0xFFFFFFFF;

} // namespace

CGUIListBox::CGUIListBox()
{
    m_borderWidth = 2;
    m_margin = 6;
    m_canHaveFocus = true;
    m_fastRender = true;
    m_scrollable = true;
    // Called for its side effect: the first call looks the descriptor up and keeps the answer for
    // all list boxes, so the type must be registered before the first box is made.
    GetType();
}

CTypedObject* CGUIListBox::Clone() const
{
    auto* copy = new CGUIListBox();
    CloneTo(copy);
    return copy;
}

void CGUIListBox::CloneTo(CTypedObject* target) const
{
    // A target that is no list box, or is this box itself, is left untouched.
    auto* other = dynamic_cast<CGUIListBox*>(target);
    if (!other || other == this)
        return;
    CGUIContainer::CloneTo(other);
    other->m_multiSelect = m_multiSelect;
    other->m_selected = m_selected;
    other->m_itemHeight = m_itemHeight;
    other->m_items = m_items;
    other->m_dragging = m_dragging;
    other->m_wordBreak = m_wordBreak;
    other->m_selectionColor = m_selectionColor;
    other->m_anchor = m_anchor;
    // Follows the copy of the items, because GetCount reads them. The row height and m_barShown
    // are not copied here; UpdateRects works them out for the copy.
    if (other->m_vScroll)
        other->m_vScroll->SetTrackRange(0, other->GetCount());
}

const CTypeDescriptor* CGUIListBox::GetType() const
{
    static const CTypeDescriptor* type = TypeManager::GetInstance().GetTypeByName("guilistbox");
    return type;
}

std::u16string CGUIListBox::GetText() const
{
    // With nothing selected the index is -1, GetItemText gives null and the result is an empty
    // string.
    const std::u16string* text = GetItemText(m_selected);
    return text ? *text : std::u16string();
}

void CGUIListBox::AddTextItem(const char* text)
{
    if (!text)
        return;
    m_items.push_back({Utf8ToUtf16(text), false});
    if (m_vScroll)
        m_vScroll->SetTrackRange(0, GetCount());
    m_needsUpdate = true;
}

void CGUIListBox::RemoveItem(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    if (index == m_selected)
        m_selected = -1;
    m_items.erase(m_items.begin() + index);
    if (m_selected >= GetCount())
        m_selected = GetCount() - 1;
    if (m_vScroll)
        m_vScroll->SetTrackRange(0, GetCount());
    m_needsUpdate = true;
}

void CGUIListBox::RemoveAll()
{
    m_items.clear();
    m_selected = -1;
    m_anchor = -1;
    if (m_vScroll)
        m_vScroll->SetTrackRange(0, 1);
    m_needsUpdate = true;
}

bool CGUIListBox::IsSelected(int index) const
{
    // Reads the item's flag, which SetSelected sets in multi-select only. In single-select the
    // selection is m_selected alone.
    return index >= 0 && index < GetCount() && m_items[static_cast<size_t>(index)].selected;
}

const std::u16string* CGUIListBox::GetItemText(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    // Points into the item vector, so it goes stale when items are added or removed.
    return &m_items[static_cast<size_t>(index)].text;
}

void CGUIListBox::SetItemHeight(int pixels)
{
    m_itemHeight = pixels;
    m_needsUpdate = true;
}

void CGUIListBox::SetWordBreak(bool on)
{
    if (on == m_wordBreak)
        return;
    m_wordBreak = on;
    // Without a resource only the flag is stored.
    if (!m_resource)
        return;
    // SetElement takes font, colour and format together, so the present font is passed back in and
    // the colour returns to the constants at the top.
    const uint32_t format = on ? (FONT_WORDBREAK | FONT_VCENTER) : FONT_VCENTER;
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    if (GUIFontElement* text = m_resource->GetFontElementByName("text"))
        text->SetElement(text->font.Get(), kTextColor, format);
    if (GUIFontElement* selected = m_resource->GetFontElementByName("selected_text"))
        selected->SetElement(selected->font.Get(), kSelectedTextColor, format);
    m_needsUpdate = true;
}

// An anchor that is unset, or lies past the end after removals, gives way to the current row,
// which may itself be -1. Callers have to test for that.
int CGUIListBox::Anchor() const
{
    return m_anchor >= 0 && m_anchor < GetCount() ? m_anchor : m_selected;
}

int CGUIListBox::GetFirstVisible() const
{
    return m_vScroll ? m_vScroll->GetTrackPos() : 0;
}

int CGUIListBox::GetPageSize() const
{
    return m_vScroll ? m_vScroll->GetPageSize() : 1;
}

bool CGUIListBox::ScrollbarShown() const
{
    return m_vScroll && m_barShown;
}

// Applies the modifier keys to the item flags. The index must be a valid row, since it is used
// unchecked. With anchor 1 and index 3, Ctrl flips row 3, Shift selects exactly rows 1 to 3, both
// together give rows 2 and 3 the flag of row 1, and no modifier selects row 3 alone.
void CGUIListBox::SelectFromAnchor(int index)
{
    const bool shift = GUIInputState::IsShiftDown();
    const bool ctrl = GUIInputState::IsControlDown();
    // With neither an anchor nor a current row, the range is the one row at index.
    const int anchor = Anchor() >= 0 ? Anchor() : index;
    if (ctrl && !shift)
    {
        m_items[static_cast<size_t>(index)].selected =
            !m_items[static_cast<size_t>(index)].selected;
        m_anchor = index;
    }
    else if (shift && !ctrl)
    {
        const int low = std::min(anchor, index), high = std::max(anchor, index);
        for (int i = 0; i < GetCount(); ++i)
            m_items[static_cast<size_t>(i)].selected = i >= low && i <= high;
        // The anchor stays put, so the next Shift step stretches or shrinks the range from the
        // same end. The plain and the Ctrl case move it to the new row.
        m_anchor = anchor;
    }
    else if (shift && ctrl)
    {
        const bool flag = m_items[static_cast<size_t>(anchor)].selected;
        const int low = std::min(anchor, index), high = std::max(anchor, index);
        // Only the rows strictly between the ends are set here, because index may be the low or
        // the high one. The anchor has the flag already and index gets it below.
        for (int i = low + 1; i < high; ++i)
            m_items[static_cast<size_t>(i)].selected = flag;
        m_items[static_cast<size_t>(index)].selected = flag;
        // SetSelected reads m_selected again after this call, so the bar then shows the anchor's
        // row.
        m_selected = anchor;
        m_anchor = anchor;
    }
    else
    {
        for (GUIListItem& item : m_items)
            item.selected = false;
        m_items[static_cast<size_t>(index)].selected = true;
        m_anchor = index;
    }
}

// Moves the current row without running the select handler; MsgProc calls OnSelect itself where it
// is wanted.
void CGUIListBox::SetSelected(int index)
{
    if (m_items.empty())
        return;
    // Callers may ask for a row outside the list: Up from row 0 passes -1 and stays on 0, and a
    // page step past the end stops at the last row.
    index = std::clamp(index, 0, GetCount() - 1);
    // Set before SelectFromAnchor, which may fall back on it and may change it.
    m_selected = index;
    if (!m_multiSelect)
        m_anchor = index;
    else
        SelectFromAnchor(index);
    if (m_vScroll)
        m_vScroll->ShowItem(m_selected);
    m_needsUpdate = true;
}

// Writes into the items what ShownSelected displays during a drag: the rows from the anchor to the
// current row take the anchor's flag. Nothing happens when either end is missing.
void CGUIListBox::SpreadAnchorFlag()
{
    const int anchor = Anchor();
    if (m_selected < 0 || anchor < 0)
        return;
    const bool flag = m_items[static_cast<size_t>(anchor)].selected;
    const int low = std::min(anchor, m_selected), high = std::max(anchor, m_selected);
    for (int i = low + 1; i < high; ++i)
        m_items[static_cast<size_t>(i)].selected = flag;
    m_items[static_cast<size_t>(m_selected)].selected = flag;
}

bool CGUIListBox::ShownSelected(int row) const
{
    if (!m_multiSelect)
        return row == m_selected;
    // During a drag the rows from the anchor to the current row show the anchor's flag, whatever
    // their own says. With anchor 2 and m_selected 5, rows 2 to 5 look alike until
    // SpreadAnchorFlag stores that at the end of the drag.
    const int anchor = Anchor();
    if (m_dragging && anchor >= 0 && m_selected >= 0 && row >= std::min(anchor, m_selected) &&
        row <= std::max(anchor, m_selected))
        return m_items[static_cast<size_t>(anchor)].selected;
    return m_items[static_cast<size_t>(row)].selected;
}

void CGUIListBox::Scroll(int dx, int dy)
{
    // The distances are not used: the first visible row comes from the scrollbar, so a scroll only
    // has to ask for an update.
    if (dx != 0 || dy != 0)
        m_needsUpdate = true;
}

void CGUIListBox::UpdateRects()
{
    CGUIPosition outer;
    GetAbsPosition(outer, m_position);
    if (!m_resource)
        m_resource = new CGUIResource();
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    const RenderRect r = outer.rect;
    const int b = m_borderWidth;
    const GUIFontElement* font = m_resource->GetFontElementByName("text");
    const FontEntity* entity = font ? font->font.Get() : nullptr;
    // An item height below 1 counts as 0, so no page is ever divided by it.
    m_rowHeight = std::max(m_itemHeight, 0);
    // A row lower than the font grows to the font's height plus 4. An item height of 10 with a
    // font of 14 gives 18, while an item height of 14 stays as it is.
    if (entity && m_rowHeight < entity->GetHeight())
        m_rowHeight = entity->GetHeight() + 4;
    // The last resort without a usable font or item height. It also keeps the row height positive
    // for the divisions here, in RowAt and in the drag code.
    if (m_rowHeight < 1)
        m_rowHeight = 16;
    const int inner = (r.bottom - r.top) - 2 * b;
    // Set before ScrollbarShown is asked below. With a height of 104 and a border of 2, inner is
    // 100: five rows of 18 take 90 and fit, six take 108 and need the bar.
    m_barShown = inner < GetCount() * m_rowHeight;
    RenderRect content = r;
    if (m_scrollable && ScrollbarShown())
        content.right -= m_scrollbarWidth;
    RenderRect text = content;
    text.left += m_margin;
    text.right -= m_margin;
    // Slot 2 is the whole control, 1 the inside of the border, 0 the area beside the bar and 3 the
    // text area. Render reads 2, 0 and 3; RowAt and the drag code read 3.
    m_resource->SetDrawingRect(r, 2);
    m_resource->SetDrawingRect({r.left + b, r.top + b, r.right - b, r.bottom - b}, 1);
    m_resource->SetDrawingRect(content, 0);
    m_resource->SetDrawingRect(text, 3);
    if (m_vScroll)
    {
        m_vScroll->SetSizeI(m_scrollbarWidth, content.bottom - content.top - 2 * b);
        // Counts whole rows and never goes below 1: 100 / 18 gives a page of 5.
        m_vScroll->SetPageSize(std::max(inner / m_rowHeight, 1));
        m_vScroll->UpdateRects();
    }
    m_needsUpdate = false;
}

int CGUIListBox::RowAt(int x, int y) const
{
    if (m_items.empty() || !m_resource)
        return -1;
    const RenderRect text = m_resource->GetDrawingRect(3);
    if (!IsPointInRect(text, x, y))
        return -1;
    const int first = GetFirstVisible();
    // Whole rows below the text's top, counted from the first visible one. With rows 18 high and
    // row 3 on top, a point 40 below the top gives 40 / 18 + 3 = 5.
    const int row = (y - text.top) / m_rowHeight + first;
    // A row cut off below the page does not count, nor does the space after the last item.
    if (row < first || row > first + GetPageSize() - 1 || row >= GetCount())
        return -1;
    return row;
}

// Goes through fixed stages: the scrollbar, a running drag, change and select events, the start
// and end of an action, then the navigation keys. What no stage handles goes to DispatchEvent. A
// message may pass several stages, which is why handled is collected and tested near the end.
bool CGUIListBox::MsgProc(const GUIMsg* message)
{
    if (!m_enabled || !m_event || !message)
        return false;
    if (!m_event->InterpretMessage(message))
        return false;
    // Interpreted once: the base steps take the message from here.
    if (!m_visible || GetCandrag())
        return DispatchEvent(*message);
    // Kept in a local because the nested MsgProc call below interprets another message through the
    // same m_event.
    const int e = m_event->GetTranslatedEvent();
    if (e == 0)
        return false;
    auto is = [this, e](int target) { return m_event->IsMapped(e, target); };
    const int px = m_event->GetMouseX(), py = m_event->GetMouseY();
    GUIMsg local = *message;
    local.x = px;
    local.y = py;
    // Calls the base class by its qualified name, so these capture and release events do not come
    // back into this override.
    auto runBase = [this, &local](int event, intptr_t first = 0)
    {
        GUIMsg m = local;
        m.message = event;
        m.wParam = first;
        return CGUIBase::MsgProc(&m);
    };

    // The bar first, for pointer messages over it.
    if (ScrollbarShown())
    {
        CGUIPosition bar;
        m_vScroll->GetAbsPosition(bar, m_vScroll->GetPosition());
        const int life = m_vScroll->GetLifeTime();
        // Drag-end and drag-over events pass by the bar, so the list gets them even with the
        // pointer over it. When the bar does not take a message, the list goes on with it.
        if (is(EM_MOUSE) && !is(EM_MOUSE_DRAGEND) && !is(EM_MOUSE_DRAGOVER) &&
            IsPointInRect(bar.rect, px, py) &&
            (life == -1 || (life > 1 && m_vScroll->GetVisible())) && m_vScroll->MsgProc(message))
            return true;
        // A wheel event that gets this far goes to the bar wherever the pointer is, and counts as
        // handled whatever the bar answers.
        if (is(EM_MOUSE_WHEEL))
        {
            m_vScroll->MsgProc(message);
            return true;
        }
    }
    const bool shift = GUIInputState::IsShiftDown();
    const bool ctrl = GUIInputState::IsControlDown();
    const int row = RowAt(px, py);
    const int first = GetFirstVisible();
    bool handled = false;

    // Frame-move events count as well as mouse moves, so scrolling can go on while the pointer
    // rests above or below the rows. With Shift or Ctrl held the selection does not follow the
    // pointer.
    if (m_dragging && (is(EM_MOUSE_MOVE) || is(EM_CTRL_FRAMEMOVE)) && !shift && !ctrl &&
        !m_items.empty())
    {
        const RenderRect text = m_resource->GetDrawingRect(3);
        // Division truncates toward zero, so a pointer just above the text would count as the
        // first row without the extra -1. With row 3 on top and rows 18 high, 5 above the text
        // gives 0 + 3 - 1 = 2, which scrolls up.
        const int pointerRow = (py - text.top) / m_rowHeight + first - (py < text.top ? 1 : 0);
        if (pointerRow < first)
        {
            if (m_vScroll)
                m_vScroll->ScrollBy(-1);
            SetSelected(GetFirstVisible());
        }
        else if (row >= 0)
            SetSelected(row);
        else if (pointerRow >= first + GetPageSize())
        {
            if (m_vScroll)
                m_vScroll->ScrollBy(1);
            // Takes the last row of the page after the scroll, or the last item when the list ends
            // earlier. With 10 rows, row 5 on top and a page of 5, that is row 9.
            SetSelected(std::min(GetCount(), GetFirstVisible() + GetPageSize()) - 1);
        }
    }

    if (is(EM_CTRL_CHANGE))
    {
        // The drag ends and the mouse is freed before a handler runs.
        runBase(EM_CTRL_RELEASEMOUSE);
        m_dragging = false;
        if (is(EM_MOUSE))
        {
            if (row >= 0)
            {
                // A row that is already selected gets the double-click handler; another row is
                // selected first and gets the select handler only.
                const bool already = m_multiSelect ? IsSelected(row) : row == m_selected;
                if (already)
                    OnDoubleClick(e, px, py);
                else
                {
                    // The row becomes the selection, then the select handler runs.
                    GUIMsg select = local;
                    select.message = EM_CTRL_SELECT;
                    // The row travels in wParam, where the EM_CTRL_SELECT branch reads it.
                    select.wParam = row;
                    MsgProc(&select);
                }
            }
        }
        else
        {
            // A change event that is not from the mouse has no row under it, so it needs some
            // existing selection to act on.
            const bool any = m_multiSelect
                                 ? std::any_of(m_items.begin(), m_items.end(),
                                               [](const GUIListItem& i) { return i.selected; })
                                 : m_selected >= 0;
            if (any)
                OnDoubleClick(e, px, py);
        }
        handled = true;
    }
    else if (is(EM_CTRL_SELECT))
    {
        SetSelected(static_cast<int>(message->wParam));
        OnSelect();
        handled = true;
    }

    if (is(EM_LB_ACTIONBEGIN) && row >= 0)
    {
        runBase(EM_CTRL_CAPTUREMOUSE);
        m_dragging = true;
        // Assigned directly and not through SetSelected: the row is under the pointer, so no
        // scrolling is needed.
        m_selected = row;
        // With Shift held the old anchor survives, and SelectFromAnchor builds the range from it.
        if (!shift)
            m_anchor = row;
        if (m_multiSelect)
            SelectFromAnchor(row);
        handled = true;
    }
    else if (m_dragging && is(EM_LB_ACTIONEND))
    {
        // The drag ends and the mouse is released even when no row is current; only the select
        // handler is left out then.
        m_dragging = false;
        if (m_selected >= 0)
        {
            if (m_multiSelect)
                SpreadAnchorFlag();
            OnSelect();
        }
        runBase(EM_CTRL_RELEASEMOUSE);
        handled = true;
    }

    if (is(EM_KEY) && (message->lParam & 0x80))
    {
        // Page keys move by one row less than a page: with a page of 5, row 7 goes down to 11 or
        // up to 3. SetSelected then keeps the target inside the list.
        const int page = GetPageSize();
        int target = -2;
        if (is(EM_KEY_UP))
            target = m_selected - 1;
        else if (is(EM_KEY_DOWN))
            target = m_selected + 1;
        else if (is(EM_KEY_PAGE_DOWN))
            target = m_selected + page - 1;
        else if (is(EM_KEY_PAGE_UP))
            target = m_selected - page + 1;
        else if (is(EM_KEY_HOME))
            target = 0;
        else if (is(EM_KEY_END))
            target = GetCount() - 1;
        if (target != -2)
        {
            SetSelected(target);
            OnSelect();
            return true;
        }
    }
    if (handled)
        return true;
    return DispatchEvent(*message);
}

int CGUIListBox::Render(GUIRenderState& state, float)
{
    m_drawnRows = 0;
    if (!m_resource)
        return 0;
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    m_resource->SetCurrentState("normal");
    DrawSprite(state, m_resource->GetTextureElementByName("background"),
               m_resource->GetDrawingRect(2), m_position.depth);
    const RenderRect content = m_resource->GetDrawingRect(0);
    const RenderRect text = m_resource->GetDrawingRect(3);
    const GUITextureElement* selection = m_resource->GetTextureElementByName("selection");
    // These indices follow the order in which BuildDefault adds the fonts, first "text" and then
    // "selected_text". Changing that order would change the fonts drawn here.
    const GUIFontElement* normalFont = m_resource->GetFontElement(0);
    const GUIFontElement* selectedFont = m_resource->GetFontElement(1);
    const int count = GetCount();
    // A row is drawn only when it ends above the text's bottom. In a text area 104 high with rows
    // of 18, the fifth ends at 90 and is drawn, the sixth would end at 108 and is not.
    int top = text.top;
    // Only the rows in view cost anything.
    for (int row = GetFirstVisible(); row < count && top + m_rowHeight < text.bottom;
         ++row, top += m_rowHeight)
    {
        const RenderRect rowRect{text.left, top, text.right, top + m_rowHeight};
        const bool selected = ShownSelected(row);
        if (selected)
        {
            // The band uses the content's width, so the highlight also covers the margins left
            // free beside the text.
            const RenderRect band{content.left, top, content.right, top + m_rowHeight};
            if (selection)
                DrawSprite(state, selection, band, m_position.depth);
            else
                DrawRect(state, band, m_selectionColor, m_position.depth);
        }
        DrawText(state, Utf16ToUtf8(m_items[static_cast<size_t>(row)].text),
                 selected ? selectedFont : normalFont, rowRect, m_position.depth);
        ++m_drawnRows;
    }
    if (m_scrollable && ScrollbarShown())
    {
        // The bar is drawn after the rows.
        m_vScroll->BeginRender(state, 0.0f);
        m_vScroll->Render(state, 0.0f);
        m_vScroll->EndRender(state, 0.0f);
    }
    return 0;
}

void CGUIListBox::InitObject(const char* name, const char* alignment, int x, int y, int width,
                             int height)
{
    // The defaults come first, then this control's own name and place, and last the bar, whose
    // name is built from m_name.
    CopyDefault(kDefaultName, &CGUIListBox::BuildDefault);
    CGUIBase::InitObject(name, alignment, x, y, width, height);
    if (m_vScroll)
    {
        const int b = m_borderWidth, s = m_scrollbarWidth;
        // The bar sits inside the border: with a border of 2, a bar width of 16 and a height of
        // 100, its x offset is -18, its y is 2 and its height 96.
        m_vScroll->InitObject((m_name + ".vscrollbar").c_str(), "_rt", -(s + b), b, s,
                              height - 2 * b);
        m_vScroll->SetParent(this);
        m_vScroll->SetLinked(this);
        m_vScroll->SetTrackRange(0, GetCount());
    }
}

void CGUIListBox::BuildDefault()
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    // A default that is already registered is kept, so repeated calls do nothing.
    if (registry.HasObject(kDefaultName))
        return;
    auto* box = new CGUIListBox();
    box->CopyDefault(CGUIContainer::kDefaultName, &CGUIContainer::BuildDefault);
    // Set again because copying the container's default may replace what the constructor chose.
    // The configuration below can still override these values.
    box->m_borderWidth = 2;
    box->m_margin = 6;
    box->m_canHaveFocus = true;
    box->m_fastRender = true;
    box->m_scrollable = true;
    using VornInfoCenter::CICConfigManager;
    CICConfigManager* config = CICConfigManager::GetInstance();
    // Comes before the mappings, so that they go into a binding of this box's own.
    box->m_event->GetBindingRef().MakeUnique(false);
    if (CEventBinding* binding = box->m_event->GetBindingRef().Get())
    {
        binding->EnableKeyboard();
        binding->EnableMouse();
        binding->EnableEvent(EM_MOUSE_CLICK);
        binding->EnableEvent(EM_MOUSE_DBCLICK);
        for (int key : {EM_KEY_HOME, EM_KEY_END, EM_KEY_PAGE_DOWN, EM_KEY_PAGE_UP, EM_KEY_LEFT,
                        EM_KEY_RIGHT, EM_KEY_DOWN, EM_KEY_UP, EM_KEY_RETURN})
            binding->MapEvent(key, EM_CTRL_HOLDKEY);
        if (config)
            ReadControlMappings(config, "GUI_listbox_control_mapping", *binding);
    }
    box->ReadControlSettings("GUI_listbox_control");
    if (config)
    {
        int value = 0;
        // A negative result makes the helper return false, and the box keeps its value. All reads
        // share one variable, so it has to be used right after its own read.
        auto read = [config, &value](const char* item)
        { return config->GetIntValue(item, &value) >= 0; };
        if (read("GUI_listbox_control_multiselect"))
            box->m_multiSelect = value != 0;
        if (read("GUI_listbox_control_fastrender"))
            box->m_fastRender = value != 0;
        if (read("GUI_listbox_control_margin"))
            box->m_margin = value;
        if (read("GUI_listbox_control_borderwidth"))
            box->m_borderWidth = value;
        if (read("GUI_listbox_control_itemheight"))
            box->m_itemHeight = value;
        if (read("GUI_listbox_control_scrollbarwidth"))
            box->m_scrollbarWidth = value;
        if (read("GUI_listbox_control_scrollable"))
            box->m_scrollable = value != 0;
        if (read("GUI_listbox_control_wordbreak"))
            box->SetWordBreak(value != 0);
    }
    // The artwork: background and selection in every state, the two text fonts.
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    FontEntity* font = assets ? assets->GetFont("sys") : nullptr;
    CGUIResource& resource = *box->m_resource;
    resource.Reset();
    resource.SetActiveLayer(GUI_LAYER_ARTWORK);
    RenderRect backgroundRect, selectionRect;
    bool backgroundHasRect = false, selectionHasRect = false;
    TextureEntity* background = LoadImageOrDefault(
        "GUI_listbox_control_background", {13, 123, 241, 160}, backgroundRect, backgroundHasRect);
    TextureEntity* selection = LoadImageOrDefault(
        "GUI_listbox_control_selection", {17, 269, 241, 287}, selectionRect, selectionHasRect);
    // Built from m_wordBreak, which the configuration may just have changed.
    const uint32_t format = box->m_wordBreak ? (FONT_WORDBREAK | FONT_VCENTER) : 0;
    // Every state gets the same four elements. Their names are the keys that Render, UpdateRects
    // and SetWordBreak look up.
    for (const char* state : {"normal", "pressed", "highlight", "disabled"})
    {
        resource.SetCurrentState(state);
        GUITextureElement element;
        element.SetElement(background, backgroundHasRect ? &backgroundRect : nullptr, 0xFFFFFFFF);
        resource.AddTextureElement(element, "background");
        element.SetElement(selection, selectionHasRect ? &selectionRect : nullptr, 0xFFFFFFFF);
        resource.AddTextureElement(element, "selection");
        GUIFontElement text;
        text.SetElement(font, kTextColor, format);
        resource.AddFontElement(text, "text");
        text.SetElement(font, kSelectedTextColor, format);
        resource.AddFontElement(text, "selected_text");
    }
    // The loop ends on "disabled", so the normal state is made current again.
    resource.SetCurrentState("normal");
    // Gives back the references from loading, now that the elements hold the textures; either
    // pointer may be null.
    for (TextureEntity* texture : {background, selection})
        if (texture)
            texture->Release();
    // The box is registered before its creating reference is released, so the registry's hold
    // keeps it alive.
    registry.SetObject(kDefaultName, box);
    box->Release();
}

} // namespace VornEngine
