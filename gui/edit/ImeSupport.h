#pragma once

// Process-wide input-method state behind the IME edit boxes: the backend, the layout and the
// rules it gives (candidates drawn one per row, composition typed into the text as it goes,
// the reading window on one line), the shared composition, candidate page and reading
// window, and the static handler the GUI root calls for every window message.

#include "gui/edit/GUITextBuffer.h"
#include "gui/resources/GUIDrawing.h"
#include "platform/render/RenderTypes.h"
#include "platform/window/ImeBackend.h"

#include <array>
#include <string>

namespace VornEngine
{

class CGUIIMEEditBox;

struct ImeState
{
    static constexpr int kMaxComposition = 256;
    static constexpr int kMaxClauses = 1024;
    static constexpr int kMaxCandidates = 10;
    static constexpr int kMaxCandidateLength = 256;
    static constexpr int kMaxEntryText = 31; // one "%s " entry of the horizontal line
    static constexpr int kMaxReading = 32;

    IImeBackend* backend = nullptr;
    uint32_t layout = 0;
    uint32_t lastLayout = 0xFFFFFFFF;
    bool verticalCandidates = true;
    bool insertOnType = false;
    bool horizontalReading = false;
    uint32_t imeId[2] = {0, 0};

    CGUITextBuffer composition{1};
    int compositionCaret = 0;
    std::array<uint8_t, kMaxComposition> attributes{};
    std::array<uint8_t, kMaxClauses> clauses{};
    std::array<std::u16string, kMaxCandidates> candidates;
    int candidateCount = 0;
    int candidateSelection = -1;
    int pageSize = 0;
    CGUITextBuffer horizontalLine{1};
    int horizontalSelStart = 0;
    int horizontalSelLength = 0;
    std::u16string readingString;
    bool candidateOpen = false;
    bool readingShown = false;
    bool caretHidden = false;
    bool finalizing = false;
    int compositionX = 0, compositionY = 0;
    RenderRect candidateRect{};
    int firstTargetClause = -1;
    CGUIIMEEditBox* focused = nullptr;
};

namespace ImeSupport
{

ImeState& State();
// The input method the GUI talks to (null: none, the boxes take plain keys).
void SetBackend(IImeBackend* backend);
IImeBackend* GetBackend();

enum class ImeLanguage
{
    Other,
    TraditionalChinese,
    SimplifiedChinese,
    Japanese,
    Korean,
};
ImeLanguage GetLanguage();
bool IsChinese();
// Follows a layout change: the vertical-candidates rule of the new language.
void CheckInputLocale();
void CheckToggleState();
// 0 for the layouts this input-method layer knows nothing of.
uint32_t GetImeId(int index);
// The composition empty, its caret 0, the attributes zero.
void ResetComposition();
// For every window message; true when consumed.
bool StaticMsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
// The focused IME edit box's composition and windows, over every control.
void RenderFocused(GUIRenderState& state);

} // namespace ImeSupport

} // namespace VornEngine
