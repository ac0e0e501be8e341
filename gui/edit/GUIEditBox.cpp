/*
 * Keeps an edit box's text in m_buffer and draws it, scrolled so that m_firstVisible is at the
 * left edge of the text rectangle. Caret, selection anchor and first visible character are UTF-16
 * indexes into that buffer, and the selection is the span between m_caret and m_selStart, empty
 * when they are equal. Pixel positions are measured through Measured(), which puts a mask in place
 * of a password. UpdateRects lays out the rectangle that PlaceCaret scrolls in and Render draws
 * in. New boxes start as copies of a prototype that BuildDefault registers.
 */
#include "gui/edit/GUIEditBox.h"

#include "core/timing/AppTimer.h"
#include "gui/controls/DefaultArtwork.h"
#include "gui/controls/ScriptString.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/input/GUIInputState.h"
#include "gui/types/TypeManager.h"
#include "infocenter/config/ICConfigManager.h"
#include "platform/text/Utf.h"
#include "platform/window/SystemInputSettings.h"

#include <algorithm>

namespace VornEngine
{

CGUIEditBox::CGUIEditBox() : m_blinkInterval(SystemInputSettings::kCaretBlinkTime / 1000.0)
{
    m_canHaveFocus = true;
}

// A derived box needs its own override: the object made here is a plain CGUIEditBox whatever the
// source is.
CTypedObject* CGUIEditBox::Clone() const
{
    auto* copy = new CGUIEditBox();
    CloneTo(copy);
    return copy;
}

void CGUIEditBox::CloneTo(CTypedObject* target) const
{
    // A null target or one of another type ends here, and so does a copy onto itself.
    auto* other = dynamic_cast<CGUIEditBox*>(target);
    if (!other || other == this)
        return;
    CGUIBase::CloneTo(other);
    other->m_buffer.SetText(m_buffer.GetWideText());
    other->m_buffer.SetFont(m_buffer.GetFont());
    other->m_borderWidth = m_borderWidth;
    other->m_spacing = m_spacing;
    other->m_blinkInterval = m_blinkInterval;
    other->m_caretOn = m_caretOn;
    other->m_insertMode = m_insertMode;
    other->m_selStart = m_selStart;
    other->m_selBkColor = m_selBkColor;
    other->m_multipleLines = m_multipleLines;
    other->m_readOnly = m_readOnly;
    other->m_nineElements = m_nineElements;
    // The blink time and a mouse selection in progress belong to the source's session and start
    // afresh in the copy.
    other->m_lastBlink = 0.0;
    other->m_mouseSelecting = false;
    // Placed last, because PlaceCaret clamps to the copied text and works out the copy's own
    // m_firstVisible, which is not copied.
    other->PlaceCaret(m_caret);
}

const CTypeDescriptor* CGUIEditBox::GetType() const
{
    static const CTypeDescriptor* type = TypeManager::GetInstance().GetTypeByName("guieditbox");
    return type;
}

// Index 0 is valid for any text, even an empty one, so the three positions are set without
// measuring. m_changed is left as it was: setting the text from code does not count as an edit.
void CGUIEditBox::SetText(const std::u16string& text)
{
    m_buffer.SetText(text.c_str());
    m_firstVisible = 0;
    m_caret = 0;
    m_selStart = 0;
}

void CGUIEditBox::Reset()
{
    CGUIBase::Reset();
    m_mouseSelecting = false;
    m_selStart = m_caret;
}

void CGUIEditBox::SetCaretPosition(int index)
{
    const int length = m_buffer.GetTextSize();
    // Of the negative values just -1 means the end; -2 goes to 0. In a text of ten characters, 50
    // is cut to 10.
    if (index < 0)
        index = index == -1 ? length : 0;
    PlaceCaret(std::min(index, length));
    m_selStart = m_caret;
}

// Changes font element 0, the plain text. Selected text is drawn with element 1 and keeps its
// colour.
void CGUIEditBox::SetTextColor(RenderColor color)
{
    if (m_resource)
        if (GUIFontElement* font = m_resource->GetFontElement(0))
            font->color = UnpackColor(color);
}

void CGUIEditBox::SyncFont()
{
    if (!m_resource)
        return;
    // Measuring can happen between a caller's own resource calls, so the active layer is put back
    // once the font is read.
    const int layer = m_resource->GetActiveLayer();
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    const GUIFontElement* font = m_resource->GetFontElement(0);
    m_resource->SetActiveLayer(layer);
    FontEntity* entity = font ? font->font.Get() : nullptr;
    m_buffer.SetFont(entity);
    // The mask needs the same font as the text, or a password box would measure widths that differ
    // from what it draws.
    m_mask.SetFont(entity);
}

CGUITextBuffer& CGUIEditBox::Measured()
{
    SyncFont();
    if (!m_passwordChar)
        return m_buffer;
    // The step through unsigned char stops sign extension: the byte 0xB7 becomes 0x00B7, not
    // 0xFFB7.
    const auto mask = static_cast<char16_t>(static_cast<unsigned char>(m_passwordChar));
    const int length = m_buffer.GetTextSize();
    // The mask has one character for each UTF-16 unit, so an index means the same place in both
    // buffers: "abc" with '*' gives "***". Its characters are all alike, so the length and the
    // first one tell whether it is out of date.
    if (m_mask.GetTextSize() != length || (length && m_mask.GetWideText()[0] != mask))
        m_mask.SetText(std::u16string(static_cast<size_t>(length), mask).c_str());
    return m_mask;
}

// The offset is from the start of the whole text, not of the visible part; callers subtract
// X(m_firstVisible) to get a place on screen.
int CGUIEditBox::X(int index, bool trailing)
{
    int x = 0, y = 0;
    Measured().CPtoXY(index, trailing, x, y);
    return x;
}

// Leaves m_selStart alone, so moving the caret extends the selection unless the caller then sets
// m_selStart to m_caret.
void CGUIEditBox::PlaceCaret(int index)
{
    const int length = m_buffer.GetTextSize();
    m_caret = std::clamp(index, 0, length);
    const RenderRect text = m_resource ? m_resource->GetDrawingRect(kTextRect) : RenderRect{};
    const int width = text.right - text.left;
    const int x0 = X(m_firstVisible);
    const int xc = X(m_caret);
    // The far edge of the character at the caret must be visible too, since the overwrite caret
    // covers it. At the end of the text there is no such character.
    const int xt = m_caret == length ? xc : X(m_caret, true);
    if (xc < x0)
        m_firstVisible = m_caret;
    else if (xt > x0 + width)
    {
        // With a width of 100 and a far edge at 130, the view has to start at 30 or later. If the
        // character found there starts at 24, the next one is taken, as starting at 24 would cut
        // off the last 6 pixels.
        const int left = xt - width;
        int first = 0;
        bool trailing = false;
        Measured().XYtoCP(left, 0, first, trailing);
        if (X(first) < left)
            first = m_buffer.GetLine().NextCharStart(first);
        m_firstVisible = first;
    }
}

// Shows the caret at once and for a full interval, so it does not blink out just after a key or
// click.
void CGUIEditBox::ResetCaretBlink()
{
    m_caretOn = true;
    m_lastBlink = AppTimer(TIMER_GETABSOLUTETIME);
}

bool CGUIEditBox::OnFocusIn()
{
    const bool result = CGUIBase::OnFocusIn();
    // The rectangle or font may have changed since the caret was last placed, so the scroll is
    // worked out again.
    PlaceCaret(m_caret);
    ResetCaretBlink();
    return result;
}

bool CGUIEditBox::OnFocusOut()
{
    const bool result = CGUIBase::OnFocusOut();
    // OnChange does nothing without a pending edit, so leaving an untouched box runs no script. A
    // box with multiple lines keeps its m_changed flag here.
    if (!m_multipleLines)
        OnChange(nullptr);
    return result;
}

bool CGUIEditBox::OnMouseEnter()
{
    const bool result = CGUIBase::OnMouseEnter();
    // The button may have been let go outside the box; with it up on return, the selecting must
    // not go on.
    if (!(GUIInputState::GetKeyState(EM_MOUSE_LEFTDOWN) & 0x80))
        m_mouseSelecting = false;
    return result;
}

bool CGUIEditBox::OnChange(const char*)
{
    if (!m_changed)
        return false;
    // Cleared before the script runs, so an OnChange that the script causes is not a second report
    // of the same edit.
    m_changed = false;
    const int key = m_event ? m_event->GetTranslatedKey() : 0;
    return CGUIBase::OnChange(("virtual_key=" + std::to_string(key) + ";").c_str());
}

void CGUIEditBox::UpdateRects()
{
    CGUIPosition absolute;
    GetAbsPosition(absolute, m_position);
    const RenderRect a = absolute.rect;
    const int b = m_borderWidth;
    // A control at {10, 10, 210, 40} with border 2 gives {12, 12, 208, 38}; spacing 4 then makes
    // the text rectangle {16, 16, 204, 34}.
    const RenderRect r{a.left + b, a.top + b, a.right - b, a.bottom - b};
    if (m_resource)
    {
        m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
        m_resource->SetDrawingRect(r, 0);
        if (m_nineElements)
        {
            // The order must match the border textures in BuildDefaultInto, since Render pairs
            // rectangle and texture by index, 1 to 8. Index 0 is the background and 9 the text.
            const RenderRect pieces[8] = {
                {a.left, a.top, r.left, r.top},        {r.left, a.top, r.right, r.top},
                {r.right, a.top, a.right, r.top},      {a.left, r.top, r.left, r.bottom},
                {r.right, r.top, a.right, r.bottom},   {a.left, r.bottom, r.left, a.bottom},
                {r.left, r.bottom, r.right, a.bottom}, {r.right, r.bottom, a.right, a.bottom}};
            for (int i = 0; i < 8; ++i)
                m_resource->SetDrawingRect(pieces[i], i + 1);
        }
        const int s = m_spacing;
        m_resource->SetDrawingRect({r.left + s, r.top + s, r.right - s, r.bottom - s}, kTextRect);
    }
    m_needsUpdate = false;
}

void CGUIEditBox::DrawTextRun(GUIRenderState& state, const std::u16string& text,
                              const GUIFontElement* font, const RenderRect& rect, float depth)
{
    DrawText(state, Utf16ToUtf8(text), font, rect, depth);
}

int CGUIEditBox::Render(GUIRenderState& state, float)
{
    if (!m_visible || !m_resource)
        return 0;
    SyncFont();
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    m_resource->SetCurrentState("normal");
    const float depth = m_position.depth;
    const int pieces = m_nineElements ? 9 : 1;
    for (int i = 0; i < pieces; ++i)
        DrawSprite(state, m_resource->GetTextureElement(i), m_resource->GetDrawingRect(i), depth);
    const RenderRect text = m_resource->GetDrawingRect(kTextRect);
    const int x0 = X(m_firstVisible);
    const int first = std::min(m_caret, m_selStart);
    const int last = std::max(m_caret, m_selStart);
    if (first != last)
    {
        RenderRect selection{text.left + X(first) - x0, text.top, text.left + X(last) - x0,
                             text.bottom};
        // A selection may begin left of the visible text or run past its right edge, so the bar is
        // cut to the text rectangle.
        selection.left = std::max(selection.left, text.left);
        selection.right = std::min(selection.right, text.right);
        if (selection.right > selection.left)
            DrawRect(state, selection, m_selBkColor, depth);
    }
    const std::u16string shown = Measured().GetWideString();
    // The buffer can also be edited through GetBuffer, without the caret and scroll following; the
    // limit keeps substr within the text.
    const size_t start = static_cast<size_t>(std::min<int>(m_firstVisible, shown.size()));
    if (start < shown.size())
        DrawTextRun(state, shown.substr(start), m_resource->GetFontElement(0), text, depth);
    if (first != last && last > m_firstVisible)
    {
        // The selected part is drawn again over the plain run. With selection 2 to 8 and first
        // visible 5, characters 5 to 7 are drawn, starting at the x of 5.
        const int from = std::max(first, m_firstVisible);
        const RenderRect part{text.left + X(from) - x0, text.top, text.right, text.bottom};
        DrawTextRun(state,
                    shown.substr(static_cast<size_t>(from), static_cast<size_t>(last - from)),
                    m_resource->GetFontElement(1), part, depth);
    }
    const double now = AppTimer(TIMER_GETABSOLUTETIME);
    if (now - m_lastBlink >= m_blinkInterval)
    {
        // Toggles at most once a frame, however long ago the last toggle was.
        m_caretOn = !m_caretOn;
        m_lastBlink = now;
    }
    if (m_hasKeyFocus && m_caretOn && !m_readOnly && !IsCaretHidden())
    {
        const int xc = text.left + X(m_caret) - x0;
        RenderRect caret{xc - 1, text.top, xc + 1, text.bottom};
        // In overwrite mode the caret widens to cover the character under it; at the end of the
        // text the two pixel bar remains.
        if (!m_insertMode)
            caret.right = std::max(xc + 1, text.left + X(m_caret, true) - x0);
        DrawRect(state, caret, m_caretColor, depth);
    }
    return 0;
}

void CGUIEditBox::ToScript(std::string& out, int options) const
{
    CGUIBase::ToScript(out, options);
    if (m_passwordChar)
        return;
    out += "__this.text=";
    AppendScriptString(out, m_buffer.GetTextA());
    out += ";\n";
}

void CGUIEditBox::InitObject(const char* name, const char* alignment, int x, int y, int width,
                             int height)
{
    // The prototype is copied first, so that the name, alignment and place given here replace the
    // ones it brings.
    CopyDefault(kDefaultName, &CGUIEditBox::BuildDefault);
    CGUIBase::InitObject(name, alignment, x, y, width, height);
}

void CGUIEditBox::BuildDefaultInto(CGUIEditBox* box, const char* prefix)
{
    box->CopyDefault(CGUIBase::kDefaultName, &CGUIBase::BuildDefault);
    if (!box->m_resource)
        box->m_resource = new CGUIResource();
    // The binding gets its own copy before it is mapped, so that the changes below stay out of the
    // object it came from.
    box->m_event->GetBindingRef().MakeUnique(false);
    using VornInfoCenter::CICConfigManager;
    CICConfigManager* config = CICConfigManager::GetInstance();
    const std::string base = prefix;
    if (CEventBinding* binding = box->m_event->GetBindingRef().Get())
    {
        binding->EnableKeyboard();
        binding->EnableMouse();
        // Relies on the event ids between EM_KEY_TILDE and EM_KEY_UPA being consecutive.
        for (int id = EM_KEY_TILDE; id <= EM_KEY_UPA; ++id)
            binding->MapEvent(id, EM_CTRL_HOLDKEY);
        for (int id : {EM_KEY_DELETE, EM_KEY_INSERT, EM_KEY_HOME, EM_KEY_END, EM_KEY_PAGE_DOWN,
                       EM_KEY_PAGE_UP, EM_KEY_LEFT, EM_KEY_RIGHT, EM_KEY_DOWN, EM_KEY_UP,
                       EM_KEY_BACKSPACE, EM_KEY_TAB, EM_KEY_SPACE, EM_KEY_RETURN})
            binding->MapEvent(id, EM_CTRL_HOLDKEY);
        // The left button selects: a press starts, the release (a plain one, a click's or a
        // drag's) ends, a double click takes all.
        binding->MapEvent(EM_MOUSE_LEFTDOWN, EM_EB_SELECTSTART);
        for (int id : {EM_MOUSE_LEFTUP, EM_MOUSE_LEFTCLICK, EM_MOUSE_LEFTDRAGEND})
            binding->MapEvent(id, EM_EB_SELECTEND);
        binding->MapEvent(EM_MOUSE_LEFTDBCLICK, EM_EB_SELECTALL);
        binding->MapEvent(EM_KEY_TAB, EM_CTRL_NEXTKEYFOCUS);
        // Read after the built-in mappings, so the configuration is applied on top of them.
        if (config)
            ReadControlMappings(config, (base + "_mapping").c_str(), *binding);
    }
    box->m_canHaveFocus = true;
    box->ReadControlSettings(prefix);
    if (config)
    {
        int value = 0;
        // False for an item that can't be read, which leaves the member's earlier value in place.
        // All items share value, so each must be used before the next read.
        auto read = [&](const char* item)
        { return config->GetIntValue((base + item).c_str(), &value) >= 0; };
        if (read("_9element"))
            box->m_nineElements = value != 0;
        if (read("_careton"))
            box->m_caretOn = value != 0;
        if (read("_readonly"))
            box->m_readOnly = value != 0;
        if (read("_multipleline"))
            box->m_multipleLines = value != 0;
        if (read("_borderwidth"))
            box->m_borderWidth = value;
        if (read("_spacing"))
            box->m_spacing = value;
    }
    CGUIResource& resource = *box->m_resource;
    resource.SetActiveLayer(GUI_LAYER_ARTWORK);
    resource.SetCurrentState("normal");
    // Order matters: Render draws these by index, the background as 0 and the borders as 1 to 8.
    static const struct
    {
        const char* name;
        const char* key;
        RenderRect rect;
    } kPieces[] = {
        {"background", "GUI_editbox_control_background", {14, 90, 241, 113}},
        {"top_left_border", "GUI_editbox_control_topleft", {8, 82, 14, 90}},
        {"top_border", "GUI_editbox_control_top", {14, 82, 241, 90}},
        {"top_right_border", "GUI_editbox_control_topright", {241, 82, 246, 90}},
        {"left_border", "GUI_editbox_control_left", {8, 90, 14, 113}},
        {"right_border", "GUI_editbox_control_right", {241, 90, 246, 113}},
        {"bottom_left_border", "GUI_editbox_control_bottomleft", {8, 113, 14, 121}},
        {"bottom_border", "GUI_editbox_control_bottom", {14, 113, 241, 121}},
        {"bottom_right_border", "GUI_editbox_control_bottomright", {241, 113, 246, 121}},
    };
    for (const auto& piece : kPieces)
        ApplyTextureElement(resource, piece.name, piece.key, piece.rect, 0xFFFFFFFF);
    const uint32_t format = FONT_LEFT | FONT_VCENTER | FONT_SINGLELINE;
    // Render takes plain text from font element 0 and selected text from 1, so these two are added
    // first and in this order.
    ApplyFontElement(resource, "text", 0xff101010, format);
    ApplyFontElement(resource, "selected_text", 0xffffffff, format);
}

void CGUIEditBox::BuildDefault()
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    if (registry.HasObject(kDefaultName))
        return;
    auto* box = new CGUIEditBox();
    BuildDefaultInto(box, "GUI_editbox_control");
    registry.SetObject(kDefaultName, box);
    // Gives up the reference held since new; the registry keeps the prototype.
    box->Release();
}

} // namespace VornEngine
