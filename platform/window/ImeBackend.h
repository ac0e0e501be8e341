#pragma once

// The input method behind the IME edit boxes: what it composes (the string, its cursor, the
// attribute of every character and the clause boundaries), the text it finished, its
// candidate list and the keyboard layout it serves; and what the GUI asks of it (cancel the
// composition, close the candidate list, press a key for the user, follow the caret). Its
// updates reach the GUI as the window messages below.

#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

namespace ImeMsg
{
constexpr uint32_t InputLangChange = 0x0051;
constexpr uint32_t StartComposition = 0x010D;
constexpr uint32_t EndComposition = 0x010E;
constexpr uint32_t Composition = 0x010F; // lParam: ImeChange bits
constexpr uint32_t Notify = 0x0282;      // wParam: ImeNotify
} // namespace ImeMsg

inline bool IsImeMessage(uint32_t message)
{
    return message == ImeMsg::InputLangChange || message == ImeMsg::StartComposition ||
           message == ImeMsg::EndComposition || message == ImeMsg::Composition ||
           message == ImeMsg::Notify;
}

namespace ImeChange
{
constexpr intptr_t CompositionString = 0x0008;
constexpr intptr_t Attributes = 0x0010;
constexpr intptr_t Clauses = 0x0020;
constexpr intptr_t CursorPosition = 0x0080;
constexpr intptr_t ResultString = 0x0800;
} // namespace ImeChange

namespace ImeNotify
{
constexpr uintptr_t ChangeCandidate = 0x0003;
constexpr uintptr_t CloseCandidate = 0x0004;
constexpr uintptr_t OpenCandidate = 0x0005;
constexpr uintptr_t SetConversionMode = 0x0006;
constexpr uintptr_t SetOpenStatus = 0x0008;
constexpr uintptr_t Private = 0x000E;
} // namespace ImeNotify

// Attributes of composition characters.
constexpr uint8_t kImeAttrInput = 0;
constexpr uint8_t kImeAttrTargetConverted = 1;
constexpr uint8_t kImeAttrConverted = 2;
constexpr uint8_t kImeAttrTargetNotConverted = 3;

struct ImeCandidateList
{
    std::vector<std::u16string> entries;
    int selection = 0;
    int pageStart = 0;
    int pageSize = 0;
};

class IImeBackend
{
public:
    virtual ~IImeBackend() = default;

    virtual std::u16string GetCompositionString() const = 0;
    virtual std::u16string GetResultString() const = 0;
    // Negative when the input method gives none.
    virtual int GetCursorPosition() const = 0;
    virtual std::vector<uint8_t> GetAttributes() const = 0;
    virtual std::vector<uint8_t> GetClauses() const = 0;
    // False when the input method draws its own list (or has none open).
    virtual bool GetCandidateList(ImeCandidateList& out) const = 0;
    // The input locale: the language id in the low word (0 when unknown).
    virtual uint32_t GetKeyboardLayout() const = 0;

    virtual void CancelComposition() = 0;
    virtual void CloseCandidateList() = 0;
    // A key press (down and up) for the input method, by virtual-key code.
    virtual void PressKey(uint32_t virtualKey) = 0;
    // On while an IME edit box has the key focus; the rectangle is the caret's, in window
    // pixels, for the input method's own windows.
    virtual void SetActive(bool on, int x, int y, int width, int height) = 0;
};

} // namespace VornEngine
