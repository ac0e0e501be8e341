/*
 * Lets an input method compose text in an edit box. The composition, candidate list and reading
 * window live in one ImeState shared by the boxes, and the focused box works with it. IMEMsgProc
 * copies what the backend reports into that state, and SendCompString types text from it into the
 * box like ordinary keys. RenderIME draws it and records where the composition and candidates are,
 * which SelectAt needs to turn a press into keys for the backend. Gaining and losing the focus
 * switch the backend on and off.
 */
#include "gui/edit/GUIIMEEditBox.h"

#include "gui/controls/DefaultArtwork.h"
#include "gui/controls/GUIContext.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/types/TypeManager.h"
#include "infocenter/config/ICConfigManager.h"
#include "platform/window/KeyCodes.h"

#include <algorithm>

namespace VornEngine
{

using ImeSupport::ImeLanguage;

namespace
{

ImeState& S()
{
    return ImeSupport::State();
}

// The backend's text cut to what is kept.
std::u16string Cut(std::u16string text, size_t limit)
{
    // Tested first, because resize would pad a shorter text with zero characters.
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

} // namespace

CGUIIMEEditBox::CGUIIMEEditBox() = default;

CGUIIMEEditBox::~CGUIIMEEditBox()
{
    ImeState& s = S();
    // The shared state belongs to the focused box; destroying another one must not end a
    // composition in progress.
    if (s.focused != this)
        return;
    // Destroyed with the key focus: the input method stops serving it.
    s.focused = nullptr;
    ImeSupport::ResetComposition();
    s.caretHidden = s.candidateOpen = s.readingShown = false;
    if (s.backend)
        s.backend->SetActive(false, 0, 0, 0, 0);
}

CTypedObject* CGUIIMEEditBox::Clone() const
{
    auto* copy = new CGUIIMEEditBox();
    CloneTo(copy);
    return copy;
}

void CGUIIMEEditBox::CloneTo(CTypedObject* target) const
{
    auto* other = dynamic_cast<CGUIIMEEditBox*>(target);
    if (!other || other == this)
        return;
    // Text, caret and options come from the edit box part; this class adds its colours. A
    // composition is shared state and not part of the copy.
    CGUIEditBox::CloneTo(other);
    other->m_readingBk = m_readingBk;
    other->m_readingSelBk = m_readingSelBk;
    other->m_candidateBk = m_candidateBk;
    other->m_candidateSelBk = m_candidateSelBk;
    other->m_compositionBk = m_compositionBk;
    other->m_compositionCaret = m_compositionCaret;
    other->m_convertedBk = m_convertedBk;
    other->m_unconvertedBk = m_unconvertedBk;
}

const CTypeDescriptor* CGUIIMEEditBox::GetType() const
{
    static const CTypeDescriptor* type = TypeManager::GetInstance().GetTypeByName("guiimeeditbox");
    return type;
}

void CGUIIMEEditBox::SendCompString()
{
    // A local copy, because each InsertCharAt reports an edit, which can run scripts while the
    // loop is under way. Index -1 types at the caret, so a selection is replaced and the insert
    // mode respected. Three characters give three reports.
    const std::u16string text = S().composition.GetWideString();
    for (char16_t ch : text)
        InsertCharAt(ch, -1);
}

// With insertOnType the composition already stands in the box as typed text and has to make way
// for its successor. This reads the old composition's length, so it must run before the
// composition is replaced.
void CGUIIMEEditBox::TruncateCompString(bool useBackspace, int newLength)
{
    ImeState& s = S();
    if (!s.insertOnType)
        return;
    int n = s.composition.GetTextSize();
    // Brings the caret to the end of the old composition: from position 1 of 3, two steps right.
    for (int i = s.compositionCaret; i < n; ++i)
        PressEditKey(EM_KEY_RIGHT);
    // In insert mode the whole old composition goes. In overwrite mode the part that the new text
    // will cover can stay: from length 5 to 3, two backspaces remove the surplus and three steps
    // left put the caret where overwriting starts.
    if (useBackspace || m_insertMode)
        newLength = 0;
    if (newLength < n)
    {
        for (int i = newLength; i < n; ++i)
        {
            PressEditKey(EM_KEY_BACKSPACE);
        }
        n = newLength;
    }
    // After a full deletion n is 0 and the caret is already in place.
    for (int i = 0; i < n; ++i)
        PressEditKey(EM_KEY_LEFT);
}

void CGUIIMEEditBox::FinalizeString(bool send)
{
    ImeState& s = S();
    // A call that comes in while one is running, for instance out of the backend's cancel, returns
    // at once, so the text can't be sent twice.
    if (s.finalizing)
        return;
    s.finalizing = true;
    // With insertOnType the text is in the box already, and sending it would double it.
    if (send && !s.insertOnType)
    {
        std::u16string text = s.composition.GetWideString();
        // A trailing ideographic space, U+3000, is dropped from a Traditional Chinese composition
        // before it is typed.
        if (ImeSupport::GetLanguage() == ImeLanguage::TraditionalChinese && !text.empty() &&
            text.back() == u'\u3000')
        {
            text.pop_back();
            s.composition.SetText(text.c_str());
        }
        SendCompString();
        s.horizontalLine.SetText(u"");
    }
    // Emptied before the backend cancels, so that an end message arriving meanwhile finds no
    // composition to take back out of the box.
    ImeSupport::ResetComposition();
    if (s.backend)
    {
        s.backend->CancelComposition();
        s.backend->CloseCandidateList();
    }
    s.finalizing = false;
}

void CGUIIMEEditBox::ReadCandidates()
{
    ImeState& s = S();
    ImeCandidateList list;
    // Without a backend or a list the state stays as it was, including a window already open.
    if (!s.backend || !s.backend->GetCandidateList(list))
        return;
    s.candidateOpen = true;
    // RenderIME draws the reading window in preference to the candidates, so it has to give way
    // here.
    s.readingShown = false;
    const int count = static_cast<int>(list.entries.size());
    const int selection = list.selection;
    s.pageSize = std::min(list.pageSize, ImeState::kMaxCandidates);
    const ImeLanguage language = ImeSupport::GetLanguage();
    int pageStart = list.pageStart;
    // For Japanese the page is worked out from the selection instead of taken from the list: with
    // 9 to a page, selection 13 gives page start 9.
    if (language == ImeLanguage::Japanese && s.pageSize > 0)
        pageStart = s.pageSize * (selection / s.pageSize);
    const bool unknownChinese = ImeSupport::IsChinese() && ImeSupport::GetImeId(0) == 0;
    // The selection is kept relative to the page: 13 on the page from 9 is row 4. -1 matches no
    // row, so nothing is highlighted for Korean or for a Chinese input method with id 0.
    s.candidateSelection =
        unknownChinese || language == ImeLanguage::Korean ? -1 : selection - pageStart;
    // The last page may be short: 12 entries from page start 9 leave 3. The lower bound turns a
    // page start past the end into 0 instead of a negative count.
    const int shown =
        std::clamp(std::min(count - pageStart, list.pageSize), 0, ImeState::kMaxCandidates);
    s.candidateCount = shown;
    for (int i = 0; i < ImeState::kMaxCandidates; ++i)
    {
        // Entries beyond the page are emptied, so nothing of a longer page before it remains.
        if (i >= shown)
        {
            s.candidates[static_cast<size_t>(i)].clear();
            continue;
        }
        // The entries are numbered as on the keyboard: 1 to 9, then 0 for the tenth.
        const char16_t digit = static_cast<char16_t>(u'0' + (i + 1) % 10);
        // The limit leaves room for the digit and the space added next. A vertical entry reads "1
        // ab", a horizontal one "1ab ".
        const std::u16string text = Cut(list.entries[static_cast<size_t>(pageStart + i)],
                                        ImeState::kMaxCandidateLength - 3);
        s.candidates[static_cast<size_t>(i)] = s.verticalCandidates
                                                   ? std::u16string(1, digit) + u" " + text
                                                   : std::u16string(1, digit) + text + u" ";
    }
    if (s.verticalCandidates)
        return;
    std::u16string line;
    s.horizontalSelStart = s.horizontalSelLength = 0;
    for (int i = 0; i < shown; ++i)
    {
        std::u16string entry = s.candidates[static_cast<size_t>(i)];
        // The space is taken off before the cut and put back after it, so that each entry ends in
        // exactly one, even when shortened.
        if (!entry.empty() && entry.back() == u' ')
            entry.pop_back();
        entry = Cut(entry, ImeState::kMaxEntryText - 1) + u" ";
        // Stops at a whole entry rather than cutting one in the middle.
        if (line.size() + entry.size() > ImeState::kMaxCandidateLength)
            break;
        if (i == s.candidateSelection)
        {
            // The highlight leaves out the trailing space: in "1ab 2cd " the second entry starts
            // at 4 and has length 3.
            s.horizontalSelStart = static_cast<int>(line.size());
            s.horizontalSelLength = static_cast<int>(entry.size()) - 1;
        }
        line += entry;
    }
    s.horizontalLine.SetText(line.c_str());
}

bool CGUIIMEEditBox::IMEMsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    ImeState& s = S();
    if (message == ImeMsg::EndComposition)
    {
        // Takes out composition text that was typed as a preview. After a result has been sent the
        // composition is empty, and nothing is removed.
        TruncateCompString(true, 0);
        ImeSupport::ResetComposition();
        s.caretHidden = false;
        s.readingShown = false;
        return true;
    }
    if (message == ImeMsg::Composition)
    {
        if (!s.backend)
            return false;
        if (lParam & ImeChange::CursorPosition)
            s.compositionCaret = std::max(0, s.backend->GetCursorPosition());
        // One message can carry a finished result and a new composition. The result comes first
        // and clears the state, so that the new composition starts behind it.
        if (lParam & ImeChange::ResultString)
        {
            const std::u16string result =
                Cut(s.backend->GetResultString(), ImeState::kMaxComposition);
            TruncateCompString(false, static_cast<int>(result.size()));
            // SendCompString types from the shared composition, so the result is put there for the
            // moment.
            s.composition.SetText(result.c_str());
            SendCompString();
            ImeSupport::ResetComposition();
        }
        if (lParam & ImeChange::CompositionString)
        {
            const std::u16string text =
                Cut(s.backend->GetCompositionString(), ImeState::kMaxComposition);
            TruncateCompString(false, static_cast<int>(text.size()));
            s.composition.SetText(text.c_str());
            if (ImeSupport::GetLanguage() == ImeLanguage::TraditionalChinese &&
                ImeSupport::GetImeId(0) == 0)
            {
                // Shown as a reading window of its first four characters instead.
                if (!text.empty())
                {
                    s.readingString.clear();
                    for (int i = 0; i < 4; ++i)
                    {
                        // A text of two characters fills two of the four cells and leaves the
                        // others empty. The count stays 4.
                        s.candidates[static_cast<size_t>(i)] =
                            i < static_cast<int>(text.size()) ? text.substr(i, 1) : u"";
                        s.readingString += s.candidates[static_cast<size_t>(i)];
                    }
                    s.candidateCount = 4;
                    s.candidateSelection = -1;
                    // The text is now shown in the reading window; emptying the composition keeps
                    // it from being drawn at the caret or typed by SendCompString below.
                    s.composition.SetText(u"");
                    s.readingShown = true;
                    s.horizontalReading = true;
                }
                else
                    s.readingShown = false;
            }
            // Types the composition as a preview; the next change or the end of the composition
            // removes it through TruncateCompString.
            if (s.insertOnType)
                SendCompString();
            ResetCaretBlink();
        }
        if (lParam & ImeChange::Attributes)
        {
            const std::vector<uint8_t> attributes = s.backend->GetAttributes();
            // Cleared first, so that a shorter composition does not inherit marks from a longer
            // one. The copy stops one short of the array, which keeps its last element 0.
            s.attributes.fill(0);
            std::copy_n(attributes.begin(), std::min(attributes.size(), s.attributes.size() - 1),
                        s.attributes.begin());
        }
        if (lParam & ImeChange::Clauses)
        {
            const std::vector<uint8_t> clauses = s.backend->GetClauses();
            // Same rule as for the attributes: old values cleared, last element left 0.
            s.clauses.fill(0);
            std::copy_n(clauses.begin(), std::min(clauses.size(), s.clauses.size() - 1),
                        s.clauses.begin());
        }
        return true;
    }
    if (message == ImeMsg::Notify)
    {
        switch (wParam)
        {
        case ImeNotify::OpenCandidate:
        case ImeNotify::ChangeCandidate:
            ReadCandidates();
            break;
        case ImeNotify::CloseCandidate:
            s.candidateOpen = false;
            // The reading window keeps its characters in the same array, so closing the candidates
            // must not empty it while a reading is shown.
            if (!s.readingShown)
            {
                for (std::u16string& entry : s.candidates)
                    entry.clear();
                s.candidateCount = 0;
            }
            break;
        case ImeNotify::SetConversionMode:
        case ImeNotify::SetOpenStatus:
            ImeSupport::CheckToggleState();
            break;
        case ImeNotify::Private:
            // No known input method gives a reading string here.
            if (!s.candidateOpen && ImeSupport::GetImeId(0) == 0)
                s.readingShown = false;
            break;
        default:
            break;
        }
        return true;
    }
    return false;
}

bool CGUIIMEEditBox::SelectAt(int x, int y)
{
    ImeState& s = S();
    IImeBackend* backend = s.backend;
    const ImeLanguage language = ImeSupport::GetLanguage();
    const int compositionLength = s.composition.GetTextSize();
    int compositionWidth = 0, unused = 0;
    // Hit testing uses the place that RenderComposition stored, and the width of the composition
    // as a single row.
    s.composition.CPtoXY(compositionLength, false, compositionWidth, unused);
    if (compositionLength > 0 && x >= s.compositionX && x < s.compositionX + compositionWidth &&
        y >= s.compositionY && y < s.compositionY + FontHeight(6))
    {
        if (backend)
            backend->CloseCandidateList();
        int index = 0;
        bool trailing = false;
        s.composition.XYtoCP(x - s.compositionX, 0, index, trailing);
        // A press on the right half of a character means the position behind it.
        if (trailing && index < compositionLength)
            ++index;
        if (backend && language == ImeLanguage::Japanese && s.firstTargetClause >= 0)
        {
            // Move from the target clause to the clause under the point.
            int clause = 0, target = 0;
            // A clause ends where the attribute changes. With attributes a a b b c c, the target
            // at 2 and the press at 4, the target is clause 1 and the pressed one clause 2, so
            // Right is sent once.
            for (int i = 0; i < compositionLength; ++i)
            {
                if (i == s.firstTargetClause)
                    target = clause;
                if (i == index)
                    break;
                if (i + 1 < compositionLength && s.attributes[static_cast<size_t>(i)] !=
                                                     s.attributes[static_cast<size_t>(i) + 1])
                    ++clause;
            }
            for (int i = target; i < clause; ++i)
                backend->PressKey(VirtualKey::Right);
            for (int i = clause; i < target; ++i)
                backend->PressKey(VirtualKey::Left);
        }
        if (backend && (ImeSupport::IsChinese() || language == ImeLanguage::Japanese))
        {
            // The input method moves its own caret: from 1 to 4 it gets Right three times.
            // compositionCaret is not changed here but follows when the backend reports the
            // cursor.
            for (int i = s.compositionCaret; i < index; ++i)
                backend->PressKey(VirtualKey::Right);
            for (int i = index; i < s.compositionCaret; ++i)
                backend->PressKey(VirtualKey::Left);
        }
        return true;
    }
    const RenderRect& r = s.candidateRect;
    // The right and bottom edges are outside the window. A press elsewhere returns false.
    if (!s.candidateOpen || x < r.left || x >= r.right || y < r.top || y >= r.bottom)
        return false;
    const bool digits = ImeSupport::IsChinese() || language == ImeLanguage::Korean;
    if (s.verticalCandidates)
    {
        // With a line height of 20, a press 45 pixels below the top is row 2. The lower limit of 1
        // prevents a division by zero.
        const int row = (y - r.top) / std::max(1, FontHeight(4));
        // A press inside the window counts as used even when it picks nothing.
        if (row < 0 || row >= s.candidateCount || !backend)
            return true;
        if (digits)
            backend->PressKey(static_cast<uint32_t>('1' + row));
        else if (language == ImeLanguage::Japanese)
        {
            // Japanese candidates are reached by steps from the present selection: from row 1 to
            // row 3, Down is sent twice.
            for (int i = s.candidateSelection; i < row; ++i)
                backend->PressKey(VirtualKey::Down);
            for (int i = row; i < s.candidateSelection; ++i)
                backend->PressKey(VirtualKey::Up);
            backend->PressKey(VirtualKey::Right);
            backend->PressKey(VirtualKey::Left);
        }
        return true;
    }
    int index = 0;
    bool trailing = false;
    // The line starts at the window's left edge, so the offset into the window is the offset into
    // the text.
    s.horizontalLine.XYtoCP(x - r.left, 0, index, trailing);
    int start = 0;
    for (int i = 0; i < s.candidateCount; ++i)
    {
        // Each stored entry still has its trailing space, so the lengths add up to positions in
        // horizontalLine: with two entries of length 4, index 5 falls in the second and sends the
        // key 2.
        std::u16string entry = s.candidates[static_cast<size_t>(i)];
        const int length =
            static_cast<int>(std::min<size_t>(entry.size(), ImeState::kMaxEntryText));
        if (index < start + length)
        {
            if (digits && backend)
                backend->PressKey(static_cast<uint32_t>('0' + (i + 1) % 10));
            break;
        }
        start += length;
    }
    return true;
}

bool CGUIIMEEditBox::MsgProc(const GUIMsg* message)
{
    if (!m_enabled || !m_event || !message)
        return false;
    ImeState& s = S();
    const bool imeShown = s.composition.GetTextSize() > 0 || s.readingShown || s.candidateOpen;
    if (m_hasKeyFocus && imeShown)
    {
        // The input method has the keys; a press may pick a candidate or move in the
        // composition.
        GUIMsg copy = *message;
        if (m_event->InterpretMessage(&copy) &&
            m_event->IsMapped(m_event->GetTranslatedEvent(), EM_IME_SELECT))
            SelectAt(m_event->GetMouseX(), m_event->GetMouseY());
        // Every message stops here while something is shown, so keys meant for the input method
        // are not also typed into the box. Report still works, as it calls the edit box's handler
        // directly.
        return true;
    }
    return CGUIEditBox::MsgProc(message);
}

int CGUIIMEEditBox::Render(GUIRenderState& state, float elapsed)
{
    const int result = CGUIEditBox::Render(state, elapsed);
    if (m_resource)
    {
        // Read after the base class has drawn, because that is when SyncFont has put the current
        // font into m_buffer.
        FontEntity* font = m_buffer.GetFont();
        S().composition.SetFont(font);
        S().horizontalLine.SetFont(font);
    }
    return result;
}

int CGUIIMEEditBox::FontHeight(int element)
{
    const GUIFontElement* font = m_resource ? m_resource->GetFontElement(element) : nullptr;
    CFont* f = font && font->font ? font->font.Get()->GetFont() : nullptr;
    // 16 pixels stand in when the resource, the element or its font is missing, so rows keep a
    // usable height.
    return f ? f->GetLineHeight() : 16;
}

int CGUIIMEEditBox::TextWidth(const std::u16string& text, int element)
{
    const GUIFontElement* font = m_resource ? m_resource->GetFontElement(element) : nullptr;
    CGUITextBuffer measure;
    // Falls back to the box's own text font for an element without one. The width is the x of the
    // position behind the last character, 0 for an empty text.
    measure.SetFont(font && font->font ? font->font.Get() : m_buffer.GetFont());
    measure.SetText(text.c_str());
    int x = 0, y = 0;
    measure.CPtoXY(measure.GetTextSize(), false, x, y);
    return x;
}

void CGUIIMEEditBox::RenderIME(GUIRenderState& state)
{
    if (!m_hasKeyFocus || !m_resource)
        return;
    // Drawn first, because it sets compositionX, compositionY and firstTargetClause, from which
    // the window takes its place. RenderIME has checked m_resource for both helpers.
    RenderComposition(state);
    if (S().readingShown)
        RenderCandidateReadingWindow(state, true);
    else if (S().candidateOpen)
        RenderCandidateReadingWindow(state, false);
}

void CGUIIMEEditBox::RenderComposition(GUIRenderState& state)
{
    ImeState& s = S();
    m_resource->SetActiveLayer(GUI_LAYER_ARTWORK);
    const RenderRect text = m_resource->GetDrawingRect(kTextRect);
    const int height = text.bottom - text.top;
    int x = text.left + X(m_caret) - X(m_firstVisible);
    int y = text.top;
    // A caret beyond the right edge starts the composition one row lower at the left edge.
    if (x > text.right)
    {
        x = text.left;
        y += height;
    }
    // Stored before the test for an empty composition, since a reading window can be open without
    // one and still needs a place.
    s.compositionX = x;
    s.compositionY = y;
    s.firstTargetClause = -1;
    CGUITextBuffer& comp = s.composition;
    comp.SetFont(m_buffer.GetFont());
    const int length = comp.GetTextSize();
    if (length == 0)
        return;
    const std::u16string chars = comp.GetWideString();
    const bool korean = ImeSupport::GetLanguage() == ImeLanguage::Korean;
    auto charX = [&comp](int index)
    {
        int cx = 0, cy = 0;
        comp.CPtoXY(index, false, cx, cy);
        return cx;
    };
    // Row by row: as much as fits before the right edge, then on at the left edge.
    int rowX = x, rowY = y, rowStart = 0;
    // One more place than there are characters, for a caret behind the last.
    std::vector<std::pair<int, int>> at(static_cast<size_t>(length) + 1);
    for (int i = 0; i <= length; ++i)
    {
        int cx = rowX + charX(i) - charX(rowStart);
        // A character that would cross the right edge starts a new row. With edges 100 and 200, a
        // start at 180 and characters 15 wide, the first fits up to 195, the second moves to 100
        // and the third follows at 115. A row's first character stays put however wide it is, so
        // no row is left empty.
        if (i < length && cx + (charX(i + 1) - charX(i)) > text.right && i > rowStart)
        {
            rowX = text.left;
            rowY += height;
            rowStart = i;
            cx = rowX;
        }
        at[static_cast<size_t>(i)] = {cx, rowY};
    }
    // A Korean composition blinks as a whole: while the caret is off, it is drawn in the plain
    // text font without a background.
    const bool background = !korean || m_caretOn;
    const int fontElement = korean && !m_caretOn ? 0 : 6;
    // Characters are drawn one by one, because neighbours can lie on different rows.
    auto drawRange = [&](int from, int to, int font, RenderColor bk, bool fill)
    {
        for (int i = from; i < to; ++i)
        {
            const auto [cx, cy] = at[static_cast<size_t>(i)];
            const int w = charX(i + 1) - charX(i);
            const RenderRect r{cx, cy, cx + w, cy + height};
            if (fill)
                DrawRect(state, r, bk, m_position.depth);
            DrawTextRun(state, chars.substr(static_cast<size_t>(i), 1),
                        m_resource->GetFontElement(font), r, m_position.depth);
        }
    };
    drawRange(0, length, fontElement, m_compositionBk, background);
    for (int i = 0; i < length && i < ImeState::kMaxComposition; ++i)
    {
        const uint8_t attribute = s.attributes[static_cast<size_t>(i)];
        if (attribute != kImeAttrTargetConverted && attribute != kImeAttrTargetNotConverted)
            continue;
        // The first character of the target clause is kept for placing the Japanese window and for
        // SelectAt.
        if (s.firstTargetClause < 0)
            s.firstTargetClause = i;
        const bool converted = attribute == kImeAttrTargetConverted;
        // Target characters are drawn again over the first pass, converted ones with font element
        // 7 and the others with 8.
        drawRange(i, i + 1, converted ? 7 : 8, converted ? m_convertedBk : m_unconvertedBk, true);
    }
    if (m_caretOn)
    {
        // The backend's caret may lie behind the text it sent, so it is limited to the places that
        // were worked out.
        const auto [cx, cy] = at[static_cast<size_t>(std::clamp(s.compositionCaret, 0, length))];
        DrawRect(state, {cx - 1, cy, cx + 1, cy + height}, m_compositionCaret, m_position.depth);
    }
}

void CGUIIMEEditBox::RenderCandidateReadingWindow(GUIRenderState& state, bool reading)
{
    ImeState& s = S();
    const int maxEntries = reading ? 4 : ImeState::kMaxCandidates;
    // The reading window shares the candidates array and uses at most its first four entries.
    const int count = std::min(s.candidateCount, maxEntries);
    const int font = reading ? 2 : 4;
    const int selectedFont = reading ? 3 : 5;
    const RenderColor bk = reading ? m_readingBk : m_candidateBk;
    const RenderColor selBk = reading ? m_readingSelBk : m_candidateSelBk;
    const bool vertical = reading ? !s.horizontalReading : s.verticalCandidates;
    const int lineHeight = FontHeight(font);
    int width = 0, height = 0;
    std::u16string line;
    if (vertical)
    {
        // The widest entry sets the width for all rows.
        for (int i = 0; i < count; ++i)
            width = std::max(width, TextWidth(s.candidates[static_cast<size_t>(i)], font));
        height = count * lineHeight;
    }
    else
    {
        line = reading ? s.readingString : s.horizontalLine.GetWideString();
        width = TextWidth(line, font);
        height = lineHeight;
    }
    const RenderRect text = m_resource->GetDrawingRect(kTextRect);
    const ImeLanguage language = ImeSupport::GetLanguage();
    int offset = 0;
    CGUITextBuffer& comp = s.composition;
    int unused = 0;
    // A Japanese window lines up with the target clause, or with the start when there is none.
    // Others follow the composition caret, except for Traditional Chinese with input method id 0,
    // where the offset stays 0.
    if (language == ImeLanguage::Japanese)
        comp.CPtoXY(std::max(0, s.firstTargetClause), false, offset, unused);
    else if (!(language == ImeLanguage::TraditionalChinese && ImeSupport::GetImeId(0) == 0))
        comp.CPtoXY(s.compositionCaret, false, offset, unused);
    const int screenW = CGUIContext::Get().GetScreenWidth();
    const int screenH = CGUIContext::Get().GetScreenHeight();
    RenderRect r{s.compositionX + offset, s.compositionY + (text.bottom - text.top), 0, 0};
    r.right = r.left + width;
    r.bottom = r.top + height;
    if (r.right > screenW)
    {
        // Moved left by the overhang: at 700 with width 150 on a screen of 800, the window goes to
        // 650.
        r.left -= r.right - screenW;
        r.right = screenW;
    }
    if (r.bottom > screenH)
    {
        // With no room below, the window stands on the top edge of the composition, so that it
        // does not cover the text.
        r.bottom = s.compositionY;
        r.top = r.bottom - height;
        if (r.top < 0)
        {
            // Beside the composition caret, from the top of the screen.
            int caretX = 0;
            comp.CPtoXY(s.compositionCaret, false, caretX, unused);
            caretX += s.compositionX;
            r.top = 0;
            r.bottom = height;
            // Two pixels right of the caret, or left of it if that side is too narrow. The left
            // edge is then kept on the screen even if the right one is not.
            r.left = caretX + 2;
            if (r.left + width > screenW)
                r.left = caretX - 2 - width;
            r.left = std::max(r.left, 0);
            r.right = r.left + width;
        }
    }
    // SelectAt tests presses against this rectangle; a reading window has nothing to pick and
    // leaves it alone.
    if (!reading)
        s.candidateRect = r;
    DrawRect(state, r, bk, m_position.depth);
    if (vertical)
    {
        for (int i = 0; i < count; ++i)
        {
            const RenderRect row{r.left, r.top + i * lineHeight, r.right,
                                 r.top + (i + 1) * lineHeight};
            // A selection of -1 equals no row, so nothing is highlighted.
            const bool selected = i == s.candidateSelection;
            if (selected)
                DrawRect(state, row, selBk, m_position.depth);
            DrawTextRun(state, s.candidates[static_cast<size_t>(i)],
                        m_resource->GetFontElement(selected ? selectedFont : font), row,
                        m_position.depth);
        }
        return;
    }
    DrawTextRun(state, line, m_resource->GetFontElement(font), r, m_position.depth);
    if (reading || s.horizontalSelLength <= 0)
        return;
    int from = 0, to = 0;
    // The highlight is measured in the same line that was just drawn, then painted over it with
    // the selected font.
    s.horizontalLine.CPtoXY(s.horizontalSelStart, false, from, unused);
    s.horizontalLine.CPtoXY(s.horizontalSelStart + s.horizontalSelLength, false, to, unused);
    const RenderRect part{r.left + from, r.top, r.left + to, r.bottom};
    DrawRect(state, part, selBk, m_position.depth);
    DrawTextRun(state,
                line.substr(static_cast<size_t>(s.horizontalSelStart),
                            static_cast<size_t>(s.horizontalSelLength)),
                m_resource->GetFontElement(selectedFont), part, m_position.depth);
}

bool CGUIIMEEditBox::OnFocusIn()
{
    // The base class places the caret and scrolls first, so the position given to the backend
    // below is current.
    const bool result = CGUIEditBox::OnFocusIn();
    ImeState& s = S();
    s.focused = this;
    if (s.backend && m_resource)
    {
        const RenderRect text = m_resource->GetDrawingRect(kTextRect);
        // The backend gets the caret's place on screen as a strip one pixel wide and as high as
        // the text.
        s.backend->SetActive(true, text.left + X(m_caret) - X(m_firstVisible), text.top, 1,
                             text.bottom - text.top);
    }
    ImeSupport::CheckToggleState();
    return result;
}

bool CGUIIMEEditBox::OnFocusOut()
{
    const bool result = CGUIEditBox::OnFocusOut();
    // The composition is dropped, not typed. With insertOnType, what was already typed stays in
    // the box.
    FinalizeString(false);
    ImeState& s = S();
    s.caretHidden = false;
    s.candidateOpen = false;
    s.readingShown = false;
    s.candidateCount = 0;
    if (s.backend)
        s.backend->SetActive(false, 0, 0, 0, 0);
    // Another box may have taken the focus already, and its entry must not be cleared.
    if (s.focused == this)
        s.focused = nullptr;
    return result;
}

void CGUIIMEEditBox::InitObject(const char* name, const char* alignment, int x, int y, int width,
                                int height)
{
    CopyDefault(kDefaultName, &CGUIIMEEditBox::BuildDefault);
    // Goes past CGUIEditBox::InitObject, which would copy the plain edit box's prototype over the
    // one just copied.
    CGUIBase::InitObject(name, alignment, x, y, width, height);
}

void CGUIIMEEditBox::BuildDefault()
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    if (registry.HasObject(kDefaultName))
        return;
    CGUIEditBox::BuildDefault();
    auto* box = new CGUIIMEEditBox();
    // Brings in the mappings, border textures and font elements 0 and 1; the elements added below
    // continue from there.
    BuildDefaultInto(box, "GUI_imeeditbox_control");
    // These items are spelled "imeditbox".
    box->ReadControlSettings("GUI_imeditbox_control");
    if (VornInfoCenter::CICConfigManager* config = VornInfoCenter::CICConfigManager::GetInstance())
    {
        int value = 0;
        if (config->GetIntValue("GUI_imeditbox_control_9element", &value) >= 0)
            box->m_nineElements = value != 0;
    }
    if (CEventBinding* binding = box->m_event->GetBindingRef().Get())
        binding->MapEvent(EM_MOUSE_LEFTDOWN, EM_IME_SELECT);
    CGUIResource& resource = *box->m_resource;
    resource.SetActiveLayer(GUI_LAYER_ARTWORK);
    resource.SetCurrentState("normal");
    const uint32_t format = FONT_LEFT | FONT_VCENTER | FONT_SINGLELINE;
    // The order fixes the numbers used when drawing: reading text is 2 and 3, candidates 4 and 5,
    // the composition 6 to 8. A new entry in between would shift the fonts behind it.
    static const struct
    {
        const char* name;
        RenderColor color;
    } kFonts[] = {{"reading_text", 0xbcffffff},
                  {"selected_reading_text", 0xffff0000},
                  {"candidate_text", 0xffc8c8c8},
                  {"selected_candidate_text", 0xffffffff},
                  {"composition_text", 0xffc8c8ff},
                  {"converted_composition_text", 0xffffffff},
                  {"nonconverted_composition_text", 0xffffff00},
                  {"indicator_ime_text", 0xffffffff},
                  {"indicator_english_text", 0xff000000}};
    for (const auto& font : kFonts)
        ApplyFontElement(resource, font.name, font.color, format);
    ApplyTextureElement(resource, "candidate", "GUI_imeeditbox_control_candidate", {0, 0, 136, 54},
                        0xFFFFFFFF);
    registry.SetObject(kDefaultName, box);
    // The registry keeps the prototype; the reference from new is given up.
    box->Release();
}

} // namespace VornEngine
