/*
 * Runs the input method edit box against a fake backend, from composition through candidate list
 * to final result. The tests first fill the fake's fields and then send the root a message that
 * only says what changed; the shared ImeSupport state and the focused box are updated from the
 * fake. That state is global, so the fixture installs its backend for each test and removes it
 * again. The layout passed to Make() selects the behaviour: 0x0411 is Japanese, 0x0804 Chinese and
 * 0x0412 Korean.
 */
#include <gtest/gtest.h>

#include "gui/controls/GUIContext.h"
#include "gui/edit/GUIIMEEditBox.h"
#include "tests/gui/EditBoxFixture.h"
#include "tests/gui/FakeImeBackend.h"

#include <string>
#include <vector>

using namespace VornEngine;

namespace
{

using ProbeIMEEditBox = VornTest::ProbeTextBox<CGUIIMEEditBox>;

class IMEEditBoxTest : public VornTest::EditBoxFixture
{
protected:
    IMEEditBoxTest() : EditBoxFixture("ime") {}
    void SetUp() override
    {
        EditBoxFixture::SetUp();
        ImeSupport::SetBackend(&ime);
    }
    void TearDown() override
    {
        // The base goes first, so that whatever it tears down still finds a backend. The pointer
        // is then cleared because ime is a member and dies with the fixture, while ImeSupport
        // lives on.
        EditBoxFixture::TearDown();
        ImeSupport::SetBackend(nullptr);
    }
    // A focused box at y under the layout.
    ProbeIMEEditBox* Make(uint32_t layout, int y = 100)
    {
        // The layout has to be in place before the backend is set again and the box is placed,
        // since the tests then read flags that depend on it, such as insertOnType. The box is
        // always named "ime", so an earlier one must be deleted before a second call.
        ime.layout = layout;
        ImeSupport::SetBackend(&ime);
        ProbeIMEEditBox* box = Place(new ProbeIMEEditBox(), "ime", 100, y, 300, 30, 11);
        GUIRenderState state;
        box->Render(state, 0.0f);
        return box;
    }
    bool Composition(intptr_t changes) { return root.ImeMsgProc(ImeMsg::Composition, 0, changes); }
    void Compose(const std::u16string& text)
    {
        // The text and cursor are stored before the messages go out, because the messages carry
        // only change flags. The cursor is put at the end of the text.
        ime.composition = text;
        ime.cursor = static_cast<int>(text.size());
        root.ImeMsgProc(ImeMsg::StartComposition, 0, 0);
        Composition(ImeChange::CompositionString | ImeChange::CursorPosition);
    }
    void Finish(const std::u16string& text)
    {
        // The result is set and the composition emptied before ResultString is sent, and
        // EndComposition comes last, so the text is delivered while the composition is still open.
        ime.result = text;
        ime.composition.clear();
        Composition(ImeChange::ResultString);
        root.ImeMsgProc(ImeMsg::EndComposition, 0, 0);
    }
    void OpenCandidates(int count, int selection, int pageSize, int pageStart = 0)
    {
        // The entries are "ca", "cb" and so on, starting again at "ca" after 26.
        ime.candidates.entries.clear();
        for (int i = 0; i < count; ++i)
            ime.candidates.entries.push_back(u"c" + std::u16string(1, u'a' + i % 26));
        ime.candidates.selection = selection;
        ime.candidates.pageSize = pageSize;
        ime.candidates.pageStart = pageStart;
        ime.hasCandidates = true;
        root.ImeMsgProc(ImeMsg::Notify, ImeNotify::OpenCandidate, 0);
    }

    VornTest::FakeImeBackend ime;
};

} // namespace

TEST_F(IMEEditBoxTest, AJapanesePageStartsAtItsPageSizeAndNumbersItsEntries)
{
    Make(0x0411);
    Compose(u"\u304B");
    // Selection 12 with 9 entries a page falls on the page starting at 12 / 9 * 9 = 9, at index 12
    // - 9 = 3. The reported page start of 5 is not used; it would give index 7. The page therefore
    // runs from "1 cj" to "9 cr".
    OpenCandidates(30, 12, 9, 5);
    // A reference to the live state, so the checks after later messages see the new values.
    const ImeState& s = ImeSupport::State();
    ASSERT_TRUE(s.candidateOpen);
    ASSERT_EQ(9, s.candidateCount);
    EXPECT_EQ(3, s.candidateSelection) << "the fourth of the page";
    for (int i = 0; i < 9; ++i)
    {
        const char16_t letter = static_cast<char16_t>(u'a' + (9 + i) % 26);
        EXPECT_EQ(std::u16string(1, static_cast<char16_t>(u'1' + i)) + u" c" + letter,
                  s.candidates[static_cast<size_t>(i)])
            << i;
    }
    // Ten entries number 1 to 9, then 0.
    OpenCandidates(30, 0, 10);
    EXPECT_EQ(u'0', s.candidates[9][0]);
    root.ImeMsgProc(ImeMsg::Notify, ImeNotify::CloseCandidate, 0);
    EXPECT_FALSE(s.candidateOpen);
    EXPECT_EQ(0, s.candidateCount);
}

TEST_F(IMEEditBoxTest, AClickOnTheThirdChineseRowPressesThree)
{
    ProbeIMEEditBox* box = Make(0x0804);
    Compose(u"ni");
    OpenCandidates(5, 0, 5);
    const ImeState& s = ImeSupport::State();
    ASSERT_TRUE(s.verticalCandidates);
    EXPECT_EQ(-1, s.candidateSelection) << "no selection for an unknown Chinese input method";
    GUIRenderState state;
    root.Render(0.0f);
    // The candidate rectangle is read only after this drawing, and the check below makes sure that
    // it has a height to divide into rows.
    ImeSupport::RenderFocused(state);
    const RenderRect r = s.candidateRect;
    ASSERT_GT(r.bottom, r.top);
    const int row = (r.bottom - r.top) / 5;
    GUIMsg press;
    press.message = EM_MOUSE_LEFTDOWN;
    press.x = r.left + 2;
    // The middle of the third row: with rows 20 high this is top + 40 + 10. The click turns into
    // the key of the row's number, sent to the backend.
    press.y = r.top + 2 * row + row / 2;
    press.time = s_now;
    EXPECT_TRUE(box->MsgProc(&press));
    ASSERT_EQ(1u, ime.keys.size());
    EXPECT_EQ(static_cast<uint32_t>('3'), ime.keys[0]);
    EXPECT_EQ("", box->GetTextA()) << "nothing typed while the list is open";
}

TEST_F(IMEEditBoxTest, KoreanCompositionsReplaceEachOtherInTheText)
{
    ProbeIMEEditBox* box = Make(0x0412);
    ASSERT_TRUE(ImeSupport::State().insertOnType);
    const ScriptReference modify{"", "m()"};
    box->SetEventScript(EM_CTRL_MODIFY, &modify);
    box->SetText(u"x");
    box->SetCaretPosition(-1);
    Compose(u"\u3131");
    EXPECT_EQ(u"x\u3131", box->GetText());
    // Each update replaces the one before, so the text stays two characters long. No new
    // StartComposition is sent, as it is still the same composition.
    ime.composition = u"\uAC00";
    Composition(ImeChange::CompositionString | ImeChange::CursorPosition);
    EXPECT_EQ(u"x\uAC00", box->GetText());
    ime.composition = u"\uAC01";
    Composition(ImeChange::CompositionString | ImeChange::CursorPosition);
    EXPECT_EQ(u"x\uAC01", box->GetText());
    // The result equals what is already in the text and must not be added a second time.
    Finish(u"\uAC01");
    EXPECT_EQ(u"x\uAC01", box->GetText());
    EXPECT_EQ(2, box->GetCaretPosition());
    EXPECT_FALSE(ImeSupport::State().caretHidden);
}

TEST_F(IMEEditBoxTest, AResultIsSentOnceWithAModifyPerCharacter)
{
    ProbeIMEEditBox* box = Make(0x0804);
    const ScriptReference modify{"", "m()"};
    box->SetEventScript(EM_CTRL_MODIFY, &modify);
    Compose(u"nihao");
    EXPECT_EQ(u"", box->GetText()) << "the composition is only shown";
    EXPECT_TRUE(box->IsCaretHidden());
    Finish(u"\u4F60\u597D");
    EXPECT_EQ(u"\u4F60\u597D", box->GetText());
    int modifies = 0;
    for (const GUIScriptMessage& m : CGUIContext::Get().GetScripts())
        modifies += m.event == EM_CTRL_MODIFY;
    // One for each character of the result; the five letters of the composition add none.
    EXPECT_EQ(2, modifies);
}

TEST_F(IMEEditBoxTest, LosingTheFocusCancelsAJapaneseCompositionWithoutInsertingIt)
{
    ProbeIMEEditBox* box = Make(0x0411);
    Compose(u"\u306B\u307B\u3093");
    root.SetKeyFocus(nullptr);
    EXPECT_EQ(u"", box->GetText());
    // The composition is cancelled exactly once, while closing may happen more often.
    EXPECT_EQ(1, ime.cancels);
    EXPECT_GE(ime.closes, 1);
    EXPECT_EQ(0, ImeSupport::State().composition.GetTextSize());
    EXPECT_EQ(nullptr, ImeSupport::State().focused);
    EXPECT_FALSE(ime.active);
}

TEST_F(IMEEditBoxTest, TheCandidateWindowNearTheBottomOpensAboveTheComposition)
{
    const ImeState& s = ImeSupport::State();
    // The box at 100 has room below it; the one at 560 is too near the bottom edge at 600 for nine
    // rows.
    for (int y : {100, 560})
    {
        Make(0x0411, y);
        Compose(u"\u304B\u306A");
        OpenCandidates(9, 0, 9);
        GUIRenderState state;
        ImeSupport::RenderFocused(state);
        const RenderRect r = s.candidateRect;
        if (y == 100)
            EXPECT_GT(r.top, s.compositionY) << "below";
        else
        {
            EXPECT_EQ(s.compositionY, r.bottom) << "above";
            EXPECT_LE(r.bottom, 600);
        }
        // The box is removed so that the next pass can place another under the same name.
        root.SetKeyFocus(nullptr);
        root.DeleteGUIObjectByName("ime");
    }
}

TEST_F(IMEEditBoxTest, LongInputMethodDataIsCutToWhatIsKept)
{
    Make(0x0411);
    // Every list is longer than its store. The text is cut to 256, and the last kept attribute and
    // clause are 0 although the input holds only 1s and 7s, so the ends stay terminated.
    ime.composition = std::u16string(300, u'\u3042');
    ime.attributes.assign(400, 1);
    ime.clauses.assign(2000, 7);
    Composition(ImeChange::CompositionString | ImeChange::Attributes | ImeChange::Clauses);
    const ImeState& s = ImeSupport::State();
    EXPECT_EQ(256, s.composition.GetTextSize());
    EXPECT_EQ(0, s.attributes.back());
    EXPECT_EQ(0, s.clauses.back());
    ime.candidates.entries.assign(12, std::u16string(400, u'x'));
    // The page size matches the 12 entries, so the limit of 10 comes from the store and not from
    // the page.
    ime.candidates.pageSize = 12;
    ime.hasCandidates = true;
    root.ImeMsgProc(ImeMsg::Notify, ImeNotify::OpenCandidate, 0);
    EXPECT_EQ(10, s.candidateCount);
    EXPECT_LE(s.candidates[0].size(), static_cast<size_t>(ImeState::kMaxCandidateLength));
}

TEST_F(IMEEditBoxTest, AConsumedImeMessageDropsTheFramesKeys)
{
    ProbeIMEEditBox* box = Make(0x0804);
    // The key waits in the same frame as the input method's result. If it were not dropped,
    // HandleUserInput() would type a second a.
    keyboard.Press(0x1E, s_now);
    keyboard.Release(0x1E, s_now);
    ime.result = u"a";
    EXPECT_TRUE(Composition(ImeChange::ResultString));
    root.HandleUserInput();
    EXPECT_EQ(u"a", box->GetText()) << "one a, from the input method";
    // The later press shows that the drop covers one frame only.
    s_now += 20;
    keyboard.Press(0x1E, s_now);
    keyboard.Release(0x1E, s_now);
    root.HandleUserInput();
    EXPECT_EQ(u"aa", box->GetText()) << "a plain key types again";
}

TEST_F(IMEEditBoxTest, ABoxDestroyedWithTheFocusStopsTheInputMethod)
{
    Make(0x0411);
    ASSERT_TRUE(ime.active);
    Compose(u"\u304B");
    root.DeleteGUIObjectByName("ime");
    EXPECT_FALSE(ime.active);
    EXPECT_EQ(nullptr, ImeSupport::State().focused);
    EXPECT_FALSE(ImeSupport::State().caretHidden);
    GUIRenderState state;
    // Drawing with no focused box must not touch the deleted one.
    ImeSupport::RenderFocused(state);
}
