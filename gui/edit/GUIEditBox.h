#pragma once

// The edit box: one line (or several, with line feeds) of UTF-16 text typed from the GUI's key
// events, with a blinking caret, a selection, insert and overwrite modes, a password
// character, clipboard copy, cut and paste, and horizontal scrolling that keeps the caret in
// view. Edits report EM_CTRL_MODIFY; Enter and leaving the box commit with EM_CTRL_CHANGE.

#include "gui/controls/GUIBase.h"
#include "gui/edit/GUITextBuffer.h"

namespace VornEngine
{

class CGUIEditBox : public CGUIBase
{
public:
    static constexpr const char* kDefaultName = "default_CGUIEditBox";
    static constexpr int kTextRect = 9;

    CGUIEditBox();

    CTypedObject* Clone() const override;
    // Not the caret colour and not the password character.
    void CloneTo(CTypedObject* target) const override;
    const CTypeDescriptor* GetType() const override;
    // Resets the scroll, the caret and the selection.
    void SetText(const std::u16string& text) override;
    std::u16string GetText() const override { return m_buffer.GetWideString(); }
    void Reset() override;
    bool MsgProc(const GUIMsg* message) override;
    void UpdateRects() override;
    int Render(GUIRenderState& state, float elapsed) override;
    // No text is written for a box with a password character.
    void ToScript(std::string& out, int options) const override;
    void InitObject(const char* name, const char* alignment, int x, int y, int width,
                    int height) override;
    bool OnFocusIn() override;
    bool OnFocusOut() override;
    bool OnMouseEnter() override;
    // Only after a change: clears it and runs the change script.
    bool OnChange(const char* code) override;
    bool CanHaveFocus() const override { return m_visible && m_enabled && m_canHaveFocus; }
    virtual bool IsCaretHidden() const { return false; }
    void SetTextColor(RenderColor color);

    int GetCaretPosition() const { return m_caret; }
    // -1 the end; clamped to the text; the selection collapses.
    void SetCaretPosition(int index);
    int GetTextSize() const { return m_buffer.GetTextSize(); }
    int GetPriorWordPos(int index) { return Measured().GetPriorItemPos(index); }
    int GetNextWordPos(int index) { return Measured().GetNextItemPos(index); }
    bool CPtoXY(int index, bool trailing, int& x, int& y)
    {
        return Measured().CPtoXY(index, trailing, x, y);
    }
    bool XYtoCP(int x, int y, int& index, bool& trailing)
    {
        return Measured().XYtoCP(x, y, index, trailing);
    }
    void SetPasswordChar(char c) { m_passwordChar = c; }
    char GetPasswordChar() const { return m_passwordChar; }
    void SetReadOnly(bool on) { m_readOnly = on; }
    bool GetReadOnly() const { return m_readOnly; }
    bool IsModified() const { return m_changed; }
    int GetFirstVisibleCharIndex() const { return m_firstVisible; }
    int GetSelectionStart() const { return m_selStart; }
    bool GetInsertMode() const { return m_insertMode; }
    bool GetMultipleLines() const { return m_multipleLines; }
    void SetMultipleLines(bool on) { m_multipleLines = on; }
    bool GetCaretOn() const { return m_caretOn; }
    CGUITextBuffer& GetBuffer() { return m_buffer; }

    // The caret at index, scrolling so that it stays inside the text rectangle.
    void PlaceCaret(int index);
    // ch at the caret as typed (index -1), else written or inserted at index; then
    // EM_CTRL_MODIFY.
    void InsertCharAt(char16_t ch, int index);
    // The key table's action for one key event (EM_KEY_LEFT, EM_KEY_BACKSPACE...), as pressed.
    void PressEditKey(int keyEvent)
    {
        bool nextFocus = false;
        HandleKeyDown(keyEvent, nextFocus);
    }

    static void BuildDefault();

protected:
    // Builds the prototype of name from the configuration items under prefix.
    static void BuildDefaultInto(CGUIEditBox* box, const char* prefix);
    // What draws the text runs; a test sees the strings here.
    virtual void DrawTextRun(GUIRenderState& state, const std::u16string& text,
                             const GUIFontElement* font, const RenderRect& rect, float depth);
    // The buffer the positions are measured in: the masked text with a password character.
    CGUITextBuffer& Measured();
    // The text font into the buffers.
    void SyncFont();
    // The character under the point (the one after it on its trailing half).
    int CharAtPoint(int x, int y);
    void DeleteSelectionText();
    void CopyToClipboard();
    void PasteFromClipboard();
    void ResetCaretBlink();
    // The selection deleted, then ch written over or inserted at the caret.
    void TypeChar(char16_t ch);
    // Sends the box a message of event through the edit box's own handling.
    void Report(int event);
    // The key table; false for a key it has no action for.
    bool HandleKeyDown(int key, bool& nextFocus);
    bool HasSelection() const { return m_selStart != m_caret; }
    int X(int index, bool trailing = false);

    CGUITextBuffer m_buffer{1};
    int m_borderWidth = 1;
    int m_spacing = 4;
    double m_blinkInterval;
    double m_lastBlink = 0.0;
    bool m_caretOn = true;
    int m_caret = 0;
    bool m_insertMode = true;
    int m_selStart = 0;
    int m_firstVisible = 0;
    RenderColor m_selBkColor = 0xff28325c;
    RenderColor m_caretColor = 0xff000000;
    bool m_multipleLines = false;
    bool m_changed = false;
    bool m_mouseSelecting = false;
    bool m_readOnly = false;
    char m_passwordChar = 0;
    bool m_nineElements = false;
    CGUITextBuffer m_mask{1};

    // Message time of the last mouse-driven caret move, shared by every edit box.
    static uint32_t s_lastMouseMove;
};

} // namespace VornEngine
