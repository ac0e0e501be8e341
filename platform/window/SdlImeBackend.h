#pragma once

// The desktop's input method through SDL: text-editing events give the composition (the caret
// at the edit start, the selected length marked as the target clause), text-input events give
// results. SDL gives no candidate lists (the desktop's input method draws its own) and no
// keyboard layouts. A text input counts as a result only when a composition was shown since
// the last result, or when no key-down came for it (the input method took the key); otherwise
// it is the echo of a typed key, which the GUI types from the key itself.

#include "platform/window/ImeBackend.h"
#include "platform/window/WindowMessage.h"

#include <vector>

namespace VornEngine
{

class CSdlImeBackend : public IImeBackend
{
public:
    std::u16string GetCompositionString() const override { return m_composition; }
    std::u16string GetResultString() const override { return m_result; }
    int GetCursorPosition() const override { return m_cursor; }
    std::vector<uint8_t> GetAttributes() const override { return m_attributes; }
    std::vector<uint8_t> GetClauses() const override { return {}; }
    bool GetCandidateList(ImeCandidateList&) const override { return false; }
    uint32_t GetKeyboardLayout() const override { return 0; }
    void CancelComposition() override;
    void CloseCandidateList() override {}
    // The desktop's input method takes no keys from us.
    void PressKey(uint32_t) override {}
    void SetActive(bool on, int x, int y, int width, int height) override;
    bool IsActive() const { return m_active; }

    // The window's events, turned into input-method messages (appended to out).
    void OnKeyDown() { m_keyDownSinceText = true; }
    void OnEditing(const char* text, int start, int length, uint32_t time,
                   std::vector<WindowMessage>& out);
    // False when the text is the echo of a typed key.
    bool OnTextInput(const char* text, uint32_t time, std::vector<WindowMessage>& out);

private:
    std::u16string m_composition, m_result;
    int m_cursor = 0;
    std::vector<uint8_t> m_attributes;
    bool m_composing = false;
    bool m_keyDownSinceText = false;
    bool m_active = false;
};

} // namespace VornEngine
