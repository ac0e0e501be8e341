#pragma once

// The IME edit box: an edit box that also takes text from an input method. The composition is
// shown in place at the caret with its target clauses marked, the candidate list and the
// reading window are drawn next to it, a click picks a candidate or moves in the composition,
// and finished text goes into the box character by character.

#include "gui/edit/GUIEditBox.h"
#include "gui/edit/ImeSupport.h"

namespace VornEngine
{

class CGUIIMEEditBox : public CGUIEditBox
{
public:
    static constexpr const char* kDefaultName = "default_CGUIIMEEditBox";

    CGUIIMEEditBox();
    ~CGUIIMEEditBox() override;

    CTypedObject* Clone() const override;
    void CloneTo(CTypedObject* target) const override;
    const CTypeDescriptor* GetType() const override;
    bool MsgProc(const GUIMsg* message) override;
    int Render(GUIRenderState& state, float elapsed) override;
    void InitObject(const char* name, const char* alignment, int x, int y, int width,
                    int height) override;
    bool OnFocusIn() override;
    bool OnFocusOut() override;
    bool IsCaretHidden() const override { return ImeSupport::State().caretHidden; }

    // A window message of the input method; true when consumed.
    virtual bool IMEMsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // The composition, then the reading or candidate window; only with the key focus.
    virtual void RenderIME(GUIRenderState& state);
    virtual void RenderCandidateReadingWindow(GUIRenderState& state, bool reading);
    virtual void RenderComposition(GUIRenderState& state);

    static void BuildDefault();

private:
    void SendCompString();
    void TruncateCompString(bool useBackspace, int newLength);
    void FinalizeString(bool send);
    void ReadCandidates();
    // The font element's font height, 16 without one.
    int FontHeight(int element);
    int TextWidth(const std::u16string& text, int element);
    // A click on the composition or the candidate window; false elsewhere.
    bool SelectAt(int x, int y);

    RenderColor m_readingBk = 0x80000000;
    RenderColor m_readingSelBk = 0x80505050;
    RenderColor m_candidateBk = 0x80000000;
    RenderColor m_candidateSelBk = 0x809e9e9e;
    RenderColor m_compositionBk = 0xc6000000;
    RenderColor m_compositionCaret = 0xffffffff;
    RenderColor m_convertedBk = 0xff969696;
    RenderColor m_unconvertedBk = 0xff969696;
};

} // namespace VornEngine
