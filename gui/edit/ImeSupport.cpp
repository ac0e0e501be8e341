#include "gui/edit/ImeSupport.h"

#include "gui/edit/GUIIMEEditBox.h"

namespace VornEngine
{

namespace ImeSupport
{

namespace
{
constexpr int kChinese = 0x04, kJapanese = 0x11, kKorean = 0x12;

int Primary(uint32_t layout)
{
    return static_cast<int>(layout & 0x3FF);
}
int Sub(uint32_t layout)
{
    return static_cast<int>((layout & 0xFFFF) >> 10);
}
} // namespace

ImeState& State()
{
    // Never destroyed: the GUI root, which lives until exit, still reaches it at its end.
    static ImeState* state = new ImeState();
    return *state;
}

void SetBackend(IImeBackend* backend)
{
    ImeState& s = State();
    // A new input method starts with nothing composed or listed.
    ResetComposition();
    s.candidates.fill(std::u16string());
    s.candidateCount = 0;
    s.candidateSelection = -1;
    s.candidateOpen = s.readingShown = s.caretHidden = false;
    s.horizontalLine.SetText(u"");
    s.backend = backend;
    s.lastLayout = 0xFFFFFFFF;
    CheckInputLocale();
    s.insertOnType = Primary(s.layout) == kKorean;
}

IImeBackend* GetBackend()
{
    return State().backend;
}

ImeLanguage GetLanguage()
{
    const uint32_t layout = State().layout;
    switch (Primary(layout))
    {
    case kChinese:
        return Sub(layout) == 2 ? ImeLanguage::SimplifiedChinese : ImeLanguage::TraditionalChinese;
    case kJapanese:
        return ImeLanguage::Japanese;
    case kKorean:
        return ImeLanguage::Korean;
    default:
        return ImeLanguage::Other;
    }
}

bool IsChinese()
{
    const ImeLanguage language = GetLanguage();
    return language == ImeLanguage::SimplifiedChinese ||
           language == ImeLanguage::TraditionalChinese;
}

void CheckInputLocale()
{
    ImeState& s = State();
    s.layout = s.backend ? s.backend->GetKeyboardLayout() : 0;
    if (s.layout == s.lastLayout)
        return;
    s.lastLayout = s.layout;
    switch (Primary(s.layout))
    {
    case kChinese:
        s.verticalCandidates = Sub(s.layout) != 2 || GetImeId(0) == 0;
        break;
    case kJapanese:
        s.verticalCandidates = true;
        break;
    case kKorean:
        s.verticalCandidates = false;
        break;
    default:
        break;
    }
}

void CheckToggleState()
{
    CheckInputLocale();
}

uint32_t GetImeId(int)
{
    // No input method here publishes its file version, so none has a known id.
    return 0;
}

void ResetComposition()
{
    ImeState& s = State();
    s.compositionCaret = 0;
    s.composition.SetText(u"");
    s.attributes.fill(0);
}

bool StaticMsgProc(uint32_t message, uintptr_t, intptr_t)
{
    ImeState& s = State();
    if (message == ImeMsg::InputLangChange)
    {
        const int before = Primary(s.layout);
        CheckToggleState();
        if (Primary(s.layout) != before)
            s.insertOnType = Primary(s.layout) == kKorean;
        return true;
    }
    if (message == ImeMsg::StartComposition)
    {
        ResetComposition();
        if (s.focused && s.focused->HasKeyFocus())
            s.caretHidden = true;
        return true;
    }
    return false;
}

void RenderFocused(GUIRenderState& state)
{
    if (CGUIIMEEditBox* box = State().focused)
        box->RenderIME(state);
}

} // namespace ImeSupport

} // namespace VornEngine
