// The edit box's input: mouse selection, the key table, the clipboard and the reports.

#include "gui/controls/GUIContainer.h"
#include "gui/edit/GUIEditBox.h"
#include "gui/input/GUIInputState.h"
#include "platform/window/Clipboard.h"

#include <algorithm>

namespace VornEngine
{

// Turns messages into caret moves, selections and edits. MsgProc lets m_event interpret a message,
// handles the mouse selection itself, passes key presses to HandleKeyDown and hands what is left
// to DispatchEvent. The editing helpers change m_buffer, move the caret and set m_changed; their
// callers then announce the edit with Report. PlaceCaret does not move the selection anchor, so
// code that ends a selection sets m_selStart itself. The time kept here limits how often a mouse
// selection moves the caret.
uint32_t CGUIEditBox::s_lastMouseMove = 0;

void CGUIEditBox::Report(int event)
{
    GUIMsg m;
    m.message = event;
    m.x = m_event ? m_event->GetMouseX() : 0;
    m.y = m_event ? m_event->GetMouseY() : 0;
    // The qualified call skips overrides on purpose: the IME box's MsgProc swallows messages while
    // a composition is shown, and reports of text typed from it would be lost there.
    CGUIEditBox::MsgProc(&m);
}

int CGUIEditBox::CharAtPoint(int x, int)
{
    const RenderRect text = m_resource ? m_resource->GetDrawingRect(kTextRect) : RenderRect{};
    int index = 0;
    bool trailing = false;
    // Turns the screen x into an offset in the whole text: with the text at 100 and 40 pixels
    // scrolled away, a click at 130 is offset 70. If no character is found, the caret stays where
    // it is.
    if (!Measured().XYtoCP(x - text.left + X(m_firstVisible), 0, index, trailing))
        return m_caret;
    // On the right half of a character the caret goes behind it. The step is taken in the real
    // text, so a character of several units is not split.
    if (trailing && index < m_buffer.GetTextSize())
        index = m_buffer.GetLine().NextCharStart(index);
    return index;
}

void CGUIEditBox::DeleteSelectionText()
{
    // Both ends are read before PlaceCaret changes m_caret. Each removal closes the gap, so the
    // same index is removed again: selection 2 to 5 removes index 2 three times. With no selection
    // the loop does not run.
    const int first = std::min(m_caret, m_selStart);
    const int last = std::max(m_caret, m_selStart);
    PlaceCaret(first);
    m_selStart = m_caret;
    for (int i = first; i < last; ++i)
        m_buffer.RemoveChar(first);
    m_changed = true;
}

void CGUIEditBox::CopyToClipboard()
{
    // A masked text stays off the desktop's clipboard.
    if (!HasSelection() || m_passwordChar)
        return;
    const int first = std::min(m_caret, m_selStart);
    const int last = std::max(m_caret, m_selStart);
    SetClipboardText(
        std::u16string(m_buffer.GetWideText() + first, static_cast<size_t>(last - first)));
}

void CGUIEditBox::PasteFromClipboard()
{
    DeleteSelectionText();
    const std::u16string text = GetClipboardText();
    // The caret is at the start of the deleted selection by now, and moves behind the new text
    // only if the insertion succeeded.
    if (!text.empty() && m_buffer.InsertString(m_caret, text.c_str()))
        PlaceCaret(m_caret + static_cast<int>(text.size()));
    m_selStart = m_caret;
    m_changed = true;
}

void CGUIEditBox::TypeChar(char16_t ch)
{
    if (HasSelection())
        DeleteSelectionText();
    // Read after the selection is gone, since the deletion shortens the text. At the end there is
    // nothing to overwrite, so overwrite mode inserts there as well.
    const int length = m_buffer.GetTextSize();
    if (!m_insertMode && m_caret < length)
    {
        // Found before the write, which changes what stands at the caret. For a character of two
        // units at 4 and 5, next is 6: unit 4 is overwritten and unit 5 removed, so no half is
        // left behind.
        const int next = m_buffer.GetLine().NextCharStart(m_caret);
        *m_buffer.GetCharAt(m_caret) = ch;
        if (next > m_caret + 1)
            m_buffer.RemoveChar(m_caret + 1);
        PlaceCaret(m_caret + 1);
    }
    else if (m_buffer.InsertChar(m_caret, ch))
        PlaceCaret(m_caret + 1);
    m_selStart = m_caret;
    m_changed = true;
}

void CGUIEditBox::InsertCharAt(char16_t ch, int index)
{
    if (index < 0)
        TypeChar(ch);
    else
    {
        // A given index leaves the caret and selection as they are. Index 20 in a text of five
        // characters inserts at 5, even in overwrite mode.
        const int length = m_buffer.GetTextSize();
        if (!m_insertMode && index < length)
            *m_buffer.GetCharAt(index) = ch;
        else
            m_buffer.InsertChar(std::min(index, length), ch);
        m_changed = true;
    }
    Report(EM_CTRL_MODIFY);
}

bool CGUIEditBox::HandleKeyDown(int key, bool& nextFocus)
{
    const bool control = GUIInputState::IsControlDown();
    const bool shift = GUIInputState::IsShiftDown();
    // Keys are compared through the event binding rather than directly, so configured mappings
    // count here.
    auto is = [this, key](int target) { return m_event->IsMapped(key, target); };
    const UniLine& line = m_buffer.GetLine();
    const int length = m_buffer.GetTextSize();
    bool handled = false;
    if (control)
    {
        if (is(EM_KEY_X))
        {
            if (HasSelection() && !m_passwordChar)
            {
                CopyToClipboard();
                DeleteSelectionText();
                Report(EM_CTRL_MODIFY);
            }
            // Handled even when nothing was cut; otherwise the last branch below could type the
            // key as a letter.
            handled = true;
        }
        else if (is(EM_KEY_C))
            handled = (CopyToClipboard(), true);
        else if (is(EM_KEY_V))
        {
            PasteFromClipboard();
            Report(EM_CTRL_MODIFY);
            handled = true;
        }
        else if (is(EM_KEY_A))
        {
            // With a selection already there the key is used up but changes nothing.
            if (!HasSelection())
            {
                m_selStart = 0;
                PlaceCaret(length);
            }
            handled = true;
        }
    }
    bool move = false;
    if (is(EM_CTRL_NEXTKEYFOCUS))
    {
        if (auto* parent = dynamic_cast<CGUIContainer*>(m_parent))
            parent->NextKeyFocus();
        // Tells MsgProc that the focus has moved on, so it skips this box's key script. The blink
        // is not reset either.
        nextFocus = true;
        return true;
    }
    if (is(EM_KEY_HOME))
        move = (PlaceCaret(0), true);
    else if (is(EM_KEY_END))
        move = (PlaceCaret(length), true);
    else if (is(EM_KEY_INSERT))
    {
        if (control)
            CopyToClipboard();
        else if (shift)
        {
            PasteFromClipboard();
            Report(EM_CTRL_MODIFY);
        }
        else
            m_insertMode = !m_insertMode;
        handled = true;
    }
    else if (is(EM_KEY_DELETE))
    {
        if (HasSelection())
            DeleteSelectionText();
        else if (m_caret < length)
        {
            // Fixed before the loop, because each removal shifts the text that line describes.
            const int next = line.NextCharStart(m_caret);
            for (int i = m_caret; i < next; ++i)
                m_buffer.RemoveChar(m_caret);
            m_changed = true;
        }
        Report(EM_CTRL_MODIFY);
        handled = true;
    }
    else if (is(EM_KEY_LEFT))
        move = (PlaceCaret(control ? Measured().GetPriorItemPos(m_caret)
                                   : line.PriorCharStart(m_caret)),
                true);
    else if (is(EM_KEY_RIGHT))
        move =
            (PlaceCaret(control ? Measured().GetNextItemPos(m_caret) : line.NextCharStart(m_caret)),
             true);
    else if (is(EM_KEY_UP) || is(EM_KEY_DOWN) || is(EM_KEY_SHIFT))
        handled = true;
    else if (is(EM_KEY_RETURN))
    {
        // A single line box takes no line feed: Return commits the pending edit instead.
        if (m_multipleLines)
        {
            TypeChar(u'\n');
            Report(EM_CTRL_MODIFY);
        }
        else
            Report(EM_CTRL_CHANGE);
        handled = true;
    }
    else if (is(EM_KEY_BACKSPACE))
    {
        if (HasSelection())
        {
            DeleteSelectionText();
            Report(EM_CTRL_MODIFY);
        }
        else if (m_caret > 0)
        {
            const int start = line.PriorCharStart(m_caret);
            const int count = m_caret - start;
            PlaceCaret(start);
            m_selStart = m_caret;
            for (int i = 0; i < count; ++i)
                m_buffer.RemoveChar(start);
            m_changed = true;
            Report(EM_CTRL_MODIFY);
        }
        handled = true;
    }
    else if (!handled)
    {
        // Keys without a character give 0 and stay unhandled, so MsgProc passes them on.
        const char16_t ch = CGUIEvent::KeyEventToChar(key);
        if (ch)
        {
            TypeChar(ch);
            Report(EM_CTRL_MODIFY);
            handled = true;
        }
    }
    if (move)
    {
        // With Shift the anchor stays behind: from caret and anchor at 3, Shift and Right select 3
        // to 4. Without it the selection collapses at the new place.
        if (!shift)
            m_selStart = m_caret;
        handled = true;
    }
    if (handled)
        ResetCaretBlink();
    return handled;
}

bool CGUIEditBox::MsgProc(const GUIMsg* message)
{
    if (!m_enabled || !m_event || !message)
        return false;
    if (!m_event->InterpretMessage(message))
        return false;
    const int e = m_event->GetTranslatedEvent();
    const int x = m_event->GetMouseX();
    const int y = m_event->GetMouseY();
    auto is = [this, e](int target) { return m_event->IsMapped(e, target); };
    auto runBase = [this, message, x, y](int event)
    {
        GUIMsg m;
        m.message = event;
        m.time = message->time;
        m.x = x;
        m.y = y;
        CGUIBase::MsgProc(&m);
    };
    // A box that can be dragged skips text handling altogether and leaves its messages to
    // DispatchEvent.
    if (m_visible && !GetCandrag() && e != 0)
    {
        // At most one move per 33 ms, about thirty a second. Frame messages count as well, so the
        // text keeps scrolling while the mouse rests beyond the edge. The unsigned difference
        // survives a wrap of the message time.
        if (m_mouseSelecting && (is(EM_MOUSE_MOVE) || is(EM_CTRL_FRAMEMOVE)) &&
            message->time - s_lastMouseMove >= 33)
        {
            s_lastMouseMove = message->time;
            PlaceCaret(CharAtPoint(x, y));
        }
        if (!m_readOnly)
        {
            if (is(EM_EB_SELECTSTART))
            {
                // Captured first, so that the release reaches the box even when the pointer has
                // left it.
                runBase(EM_CTRL_CAPTUREMOUSE);
                m_mouseSelecting = true;
                PlaceCaret(CharAtPoint(x, y));
                m_selStart = m_caret;
                ResetCaretBlink();
                return true;
            }
            if (is(EM_EB_SELECTEND))
            {
                m_mouseSelecting = false;
                runBase(EM_CTRL_RELEASEMOUSE);
                return true;
            }
            if (is(EM_EB_SELECTALL))
            {
                m_selStart = 0;
                PlaceCaret(m_buffer.GetTextSize());
                ResetCaretBlink();
                OnSelect();
                return true;
            }
            if (is(EM_KEY) && message->lParam == 0x80)
            {
                // Kept in a local, because an edit reports through m_event and so replaces the
                // event it holds.
                const int key = m_event->GetTranslatedKey();
                bool nextFocus = false;
                if (HandleKeyDown(key, nextFocus))
                {
                    // The message stops here and does not reach DispatchEvent, so the key script
                    // of a handled press is run from this place.
                    if (!nextFocus && HasEventScript(EM_CTRL_KEYUP))
                        ActivateScript("virtual_key=" + std::to_string(key) + ";", EM_CTRL_KEYUP);
                    return true;
                }
            }
        }
    }
    return DispatchEvent(*message);
}

} // namespace VornEngine
