#pragma once

// An input method that tests script: what it composes, finishes and lists, for any layout,
// and a record of what the GUI asked of it.

#include "platform/window/ImeBackend.h"

#include <string>
#include <vector>

namespace VornTest
{

class FakeImeBackend : public VornEngine::IImeBackend
{
public:
    std::u16string GetCompositionString() const override { return composition; }
    std::u16string GetResultString() const override { return result; }
    int GetCursorPosition() const override { return cursor; }
    std::vector<uint8_t> GetAttributes() const override { return attributes; }
    std::vector<uint8_t> GetClauses() const override { return clauses; }
    bool GetCandidateList(VornEngine::ImeCandidateList& out) const override
    {
        out = candidates;
        return hasCandidates;
    }
    uint32_t GetKeyboardLayout() const override { return layout; }
    void CancelComposition() override
    {
        ++cancels;
        composition.clear();
    }
    void CloseCandidateList() override { ++closes; }
    void PressKey(uint32_t virtualKey) override { keys.push_back(virtualKey); }
    void SetActive(bool on, int, int, int, int) override { active = on; }

    std::u16string composition, result;
    int cursor = 0;
    std::vector<uint8_t> attributes, clauses;
    VornEngine::ImeCandidateList candidates;
    bool hasCandidates = false;
    uint32_t layout = 0x0409;
    int cancels = 0, closes = 0;
    std::vector<uint32_t> keys;
    bool active = false;
};

} // namespace VornTest
