/*
 * Drives an edit box through the GUI root with fake key and mouse events and checks its text,
 * caret, selection, scrolling and reported scripts. Events are queued with the time in s_now,
 * root.HandleUserInput() delivers them to the focused box, and the clock is then moved on by hand.
 * Results are read from the box itself, from the script list in CGUIContext, or from the runs the
 * probe box records instead of drawing. That script list grows until a test clears it, so counts
 * add up between clears.
 */
#include <gtest/gtest.h>

#include "gui/controls/GUIContext.h"
#include "gui/edit/GUIEditBox.h"
#include "platform/window/Clipboard.h"
#include "platform/window/WindowMessage.h"
#include "tests/gui/EditBoxFixture.h"

#include <SDL.h>

#include <string>
#include <vector>

using namespace VornEngine;

namespace
{

using ProbeEditBox = VornTest::ProbeTextBox<CGUIEditBox>;

namespace Scan
{
constexpr uint32_t Backspace = 0x0E, Return = 0x1C, Control = 0x1D, Shift = 0x2A, Space = 0x39,
                   Home = 0xC7, Left = 0xCB, Right = 0xCD, End = 0xCF, Insert = 0xD2, Delete = 0xD3,
                   A = 0x1E, C = 0x2E, V = 0x2F, X = 0x2D, Quote = 0x28;
} // namespace Scan

// Takes only 'a' to 'z' and the space. Scan codes follow the rows of the keyboard and not the
// alphabet ('a' is 0x1E, 's' is 0x1F, 'b' is 0x30), hence a table and no arithmetic.
uint32_t LetterScanCode(char c)
{
    static const uint32_t codes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                       0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                       0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    return c == ' ' ? Scan::Space : codes[c - 'a'];
}

class EditBoxTest : public VornTest::EditBoxFixture
{
protected:
    EditBoxTest() : EditBoxFixture("edit") {}
    void SetUp() override
    {
        EditBoxFixture::SetUp();
        // Needs the root and the font that the base SetUp prepares, so it comes after it. Place
        // also gives the box the key focus, without which typed keys would not reach it.
        box = Place(new ProbeEditBox(), "eb", 10, 10, 200, 30, 1);
    }
    CGUIResource* GUIResource() { return box->GetResource(); }
    // The keys pressed and released in order, then one GUI frame.
    void Keys(std::initializer_list<uint32_t> codes)
    {
        // All presses are queued before the first release, so a code listed twice is two presses
        // in a row and acts twice, as {Left, Left} does.
        for (uint32_t code : codes)
            keyboard.Press(code, s_now);
        for (uint32_t code : codes)
            keyboard.Release(code, s_now);
        root.HandleUserInput();
        s_now += 20;
    }
    void Type(const std::string& letters)
    {
        // One frame per letter, so a repeated letter is released before it is pressed again.
        for (char c : letters)
            Keys({LetterScanCode(c)});
    }
    // Control (or another modifier) held over key.
    void Chord(uint32_t modifier, uint32_t key)
    {
        // The modifier goes down first and comes up last, so it is held at the moment the key
        // arrives.
        keyboard.Press(modifier, s_now);
        keyboard.Press(key, s_now);
        keyboard.Release(key, s_now);
        keyboard.Release(modifier, s_now);
        root.HandleUserInput();
        s_now += 20;
    }
    int Scripts(int event)
    {
        // Counts without removing anything; a test that wants a fresh count clears the list first.
        int n = 0;
        for (const GUIScriptMessage& m : CGUIContext::Get().GetScripts())
            n += m.event == event;
        return n;
    }
    std::string Text() const { return box->GetTextA(); }

    ProbeEditBox* box = nullptr;
    // The box is given the address of these, and as members they outlive the root's shutdown in
    // TearDown.
    const ScriptReference modify{"", "modified()"};
    const ScriptReference change{"", "changed()"};
};

} // namespace

TEST_F(EditBoxTest, KeysTypeMoveAndDelete)
{
    box->SetEventScript(EM_CTRL_MODIFY, &modify);
    Type("ab");
    EXPECT_EQ("ab", Text());
    EXPECT_EQ(2, box->GetCaretPosition());
    // One report for each typed letter, not one for the whole word.
    EXPECT_EQ(2, Scripts(EM_CTRL_MODIFY));
    // The caret steps from 2 to 1, so the x lands between a and b.
    Keys({Scan::Left});
    Type("x");
    EXPECT_EQ("axb", Text());
    // Both keys are handled in one frame but in order: the caret is at 0 before Delete removes the
    // a.
    Keys({Scan::Home, Scan::Delete});
    EXPECT_EQ("xb", Text());
    Keys({Scan::End, Scan::Backspace});
    EXPECT_EQ("x", Text());
    Chord(Scan::Shift, Scan::Quote);
    EXPECT_EQ("x\"", Text());
    // Backspace at 0 changes nothing and reports nothing.
    Keys({Scan::Home});
    // Drops the reports of the edits above, so the count below belongs to this Backspace alone.
    CGUIContext::Get().GetScripts().clear();
    Keys({Scan::Backspace});
    EXPECT_EQ("x\"", Text());
    EXPECT_EQ(0, Scripts(EM_CTRL_MODIFY));
    // Overwrite mode writes over the caret's character and appends at the end.
    Keys({Scan::Insert});
    EXPECT_FALSE(box->GetInsertMode());
    // The caret is still at 0 from Home, so a replaces x and b replaces the quote. That leaves the
    // caret at 2, the end, where c has nothing to overwrite.
    Type("ab");
    EXPECT_EQ("ab", Text());
    Type("c");
    EXPECT_EQ("abc", Text());
    // Shift with Left selects; typing replaces the selection.
    Keys({Scan::Insert});
    // Written out because Chord releases Shift after a single key, and here it has to stay down
    // over two Lefts.
    keyboard.Press(Scan::Shift, s_now);
    keyboard.Press(Scan::Left, s_now);
    keyboard.Release(Scan::Left, s_now);
    keyboard.Press(Scan::Left, s_now);
    keyboard.Release(Scan::Left, s_now);
    keyboard.Release(Scan::Shift, s_now);
    root.HandleUserInput();
    // The selection start stays at 3, where Shift was first used, while the caret moves 3, 2, 1.
    // The start may therefore be greater than the caret; the selected part is "bc", which z
    // replaces.
    EXPECT_EQ(3, box->GetSelectionStart());
    EXPECT_EQ(1, box->GetCaretPosition());
    Type("z");
    EXPECT_EQ("az", Text());
}

TEST_F(EditBoxTest, SurrogatePairsAreMovedOverAndDeletedAsOne)
{
    box->SetText(u"a\U0001F600b");
    // -1 puts the caret at the end, here 4, since positions count UTF-16 units and the emoji takes
    // two. The first Left goes to 3, the second passes both halves to 1.
    box->SetCaretPosition(-1);
    Keys({Scan::Left, Scan::Left});
    EXPECT_EQ(1, box->GetCaretPosition());
    Keys({Scan::Delete});
    EXPECT_EQ(u"ab", box->GetText());
    box->SetText(u"\U00020BB7");
    box->SetCaretPosition(-1);
    Keys({Scan::Backspace});
    EXPECT_EQ(u"", box->GetText());
}

TEST_F(EditBoxTest, EnterAndFocusOutReportTheChangeOnlyAfterAnEdit)
{
    box->SetEventScript(EM_CTRL_CHANGE, &change);
    // Nothing has been typed yet, so Enter has no change to report.
    Keys({Scan::Return});
    EXPECT_EQ(0, Scripts(EM_CTRL_CHANGE));
    Type("a");
    EXPECT_TRUE(box->IsModified());
    Keys({Scan::Return});
    ASSERT_EQ(1, Scripts(EM_CTRL_CHANGE));
    // The key that committed the text is put in front of the script as an assignment, so the
    // script can read it.
    EXPECT_EQ("virtual_key=" + std::to_string(EM_KEY_RETURN) + ";changed()",
              CGUIContext::Get().GetScripts().back().code);
    EXPECT_FALSE(box->IsModified());
    CGUIContext::Get().GetScripts().clear();
    // The commit above cleared the modified flag, so neither a second Enter nor the loss of focus
    // reports again.
    Keys({Scan::Return});
    root.SetKeyFocus(nullptr);
    EXPECT_EQ(0, Scripts(EM_CTRL_CHANGE));
    root.SetKeyFocus(box);
    Type("b");
    root.SetKeyFocus(nullptr);
    EXPECT_EQ(1, Scripts(EM_CTRL_CHANGE)) << "leaving the box commits";
    // A box of several lines takes Enter as a line feed.
    root.SetKeyFocus(box);
    box->SetMultipleLines(true);
    Keys({Scan::Return});
    EXPECT_EQ("ab\n", Text());
}

TEST_F(EditBoxTest, CopyAndPasteGoThroughTheDesktopClipboardButNotAMaskedText)
{
    // SDL's clipboard needs the video subsystem, and the offscreen driver provides it without a
    // display. The hint only takes effect if it is set before the initialisation.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
    box->SetText(u"hello \u4F60");
    box->SetCaretPosition(-1);
    Chord(Scan::Control, Scan::A);
    Chord(Scan::Control, Scan::C);
    EXPECT_EQ(u"hello \u4F60", GetClipboardText());
    // Drops the selection; otherwise the paste would replace the text instead of being added to
    // it.
    Keys({Scan::End});
    Chord(Scan::Control, Scan::V);
    EXPECT_EQ(u"hello \u4F60hello \u4F60", box->GetText());
    // The text is 7 units long, so after the paste the caret stands behind 7 + 7.
    EXPECT_EQ(14, box->GetCaretPosition());
    // Cut takes the selection away.
    box->SetText(u"cut me");
    box->SetCaretPosition(-1);
    Chord(Scan::Control, Scan::A);
    Chord(Scan::Control, Scan::X);
    EXPECT_EQ(u"", box->GetText());
    EXPECT_EQ(u"cut me", GetClipboardText());
    // With a password character nothing is copied or cut; pasting still works.
    box->SetPasswordChar('*');
    box->SetText(u"secret");
    box->SetCaretPosition(-1);
    Chord(Scan::Control, Scan::A);
    Chord(Scan::Control, Scan::C);
    Chord(Scan::Control, Scan::X);
    // Still the text of the earlier cut, which shows that neither chord wrote to the clipboard.
    EXPECT_EQ(u"cut me", GetClipboardText());
    EXPECT_EQ(u"secret", box->GetText());
    // The refused cut left everything selected, so the paste replaces "secret" as a whole.
    Chord(Scan::Control, Scan::V);
    EXPECT_EQ(u"cut me", box->GetText());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(EditBoxTest, APasswordBoxDrawsTheMaskAndSavesNoText)
{
    box->SetText(u"say \"hi\"\\");
    std::string script;
    box->ToScript(script, 0);
    // Quotes and backslashes are escaped in the saved script, so the text reads back as one string
    // literal.
    EXPECT_NE(std::string::npos, script.find("__this.text=\"say \\\"hi\\\"\\\\\";\n")) << script;
    GUIRenderState state;
    box->Render(state, 0.0f);
    ASSERT_FALSE(box->drawn.empty());
    EXPECT_EQ(u"say \"hi\"\\", box->drawn.front());
    box->SetPasswordChar('*');
    // Without this, front() would still be the plain text of the first render.
    box->drawn.clear();
    box->Render(state, 0.0f);
    ASSERT_FALSE(box->drawn.empty());
    // One mask character per character of the text, which has 9 with its quotes, space and
    // backslash.
    EXPECT_EQ(u"*********", box->drawn.front());
    script.clear();
    box->ToScript(script, 0);
    EXPECT_EQ(std::string::npos, script.find("__this.text")) << script;
}

TEST_F(EditBoxTest, TheCaretPastTheRightEdgeScrollsItsTrailingEdgeInside)
{
    const RenderRect text = GUIResource()->GetDrawingRect(CGUIEditBox::kTextRect);
    // The scroll limits below are measured against this width of 190.
    ASSERT_EQ(200 - 2 - 8, text.right - text.left);
    box->SetText(std::u16string(60, u'm'));
    const int width = text.right - text.left;
    for (int caret : {10, 40, 59})
    {
        box->PlaceCaret(caret);
        int x0 = 0, xt = 0, y = 0;
        box->CPtoXY(box->GetFirstVisibleCharIndex(), false, x0, y);
        box->CPtoXY(caret, true, xt, y);
        // From the left edge of the first visible character to the right edge of the caret's
        // character must fit in the view.
        EXPECT_LE(xt - x0, width) << caret;
        if (caret == 10)
        {
            // Ten characters fit without scrolling, and there is no character before index 0 to
            // try the next check with.
            EXPECT_EQ(0, box->GetFirstVisibleCharIndex());
            continue;
        }
        int before = 0;
        // Starting the view one character earlier would push the caret's character out, so the box
        // scrolls no further than it must.
        box->CPtoXY(box->GetFirstVisibleCharIndex() - 1, false, before, y);
        EXPECT_GT(xt - before, width) << "one character less would not do: " << caret;
    }
    box->PlaceCaret(3);
    EXPECT_EQ(3, box->GetFirstVisibleCharIndex()) << "left of the view scrolls back to it";
}

TEST_F(EditBoxTest, AReadOnlyBoxRefusesEdits)
{
    box->SetText(u"fixed");
    box->SetReadOnly(true);
    box->SetCaretPosition(-1);
    Type("a");
    Keys({Scan::Backspace, Scan::Delete});
    EXPECT_EQ("fixed", Text());
    // SetText does not count as an edit either, so such a box has no change to report.
    EXPECT_FALSE(box->IsModified());
}

TEST_F(EditBoxTest, AClickPlacesTheCaretAndItsReleaseEndsTheMouseSelection)
{
    box->SetText(u"abcdef");
    const RenderRect text = GUIResource()->GetDrawingRect(CGUIEditBox::kTextRect);
    int x2 = 0, y = 0;
    box->CPtoXY(2, false, x2, y);
    // Queues the window message and moves the fake device to the same point, so both sources
    // agree. lParam packs y into the high 16 bits and x into the low 16; y = 20 lies inside the
    // box, which spans 10 to 40.
    auto mouseAt = [&](uint32_t message, int x)
    {
        GUIMsg m;
        m.message = static_cast<int>(message);
        m.lParam = (static_cast<intptr_t>(20) << 16) | (x & 0xFFFF);
        m.time = s_now;
        root.QueueWindowMouseMessage(m);
        mouse.pointerX = x;
        mouse.pointerY = 20;
    };
    // The left edge of character 2, so the click must put the caret between b and c.
    mouseAt(WindowMsg::MouseMove, text.left + x2);
    mouseAt(WindowMsg::LButtonDown, text.left + x2);
    root.HandleUserInput();
    s_now += 50;
    mouseAt(WindowMsg::LButtonUp, text.left + x2);
    root.HandleUserInput();
    s_now += 100;
    EXPECT_EQ(2, box->GetCaretPosition());
    // The pointer moving away afterwards no longer drags the caret.
    mouseAt(WindowMsg::MouseMove, text.left + 1);
    root.HandleUserInput();
    s_now += 100;
    Type("x");
    // Had the drag gone on, the caret would have followed the pointer to the start and x would not
    // stand after "ab".
    EXPECT_EQ("abxcdef", Text());
}
