#pragma once

// The engine's menu bar, made of GUI controls: "File" with the shell's commands and "Engine"
// with the engine's. A lone Alt tap opens and closes it; Esc, a press outside or a chosen
// item closes it. An item posts its command through the window layer, so it takes the key
// table's road to the shell's and the engine's handlers.

#include "app/shell/EngineControls.h"
#include "platform/window/WindowMessage.h"

#include <cstdint>
#include <functional>

namespace VornEngine
{

// Tells a lone press and release of Alt from Alt held with another key, a click or a command.
class CAltTap
{
public:
    // True when message completes a lone tap.
    bool Feed(const WindowMessage& message);

private:
    bool m_armed = false;
};

// "&Change device...\tF2" as drawn: no "&" marks, the tab a gap.
std::string MenuCaption(const char* text);

class CEngineMenuBar
{
public:
    struct Hooks
    {
        std::function<void(uint32_t)> postCommand;
        std::function<bool(uint32_t)> isChecked; // may be empty
        std::function<void()> showGui;           // the GUI shows again when hidden
    };
    static constexpr int kListCount = 2;

    explicit CEngineMenuBar(Hooks hooks);
    ~CEngineMenuBar();
    CEngineMenuBar(const CEngineMenuBar&) = delete;
    CEngineMenuBar& operator=(const CEngineMenuBar&) = delete;

    // Key and mouse messages of the window: true when the bar took the message.
    bool OnWindowMessage(const WindowMessage& message);
    void Open();
    void Close();
    bool IsOpen() const;
    // Drops list 0 ("File") or 1 ("Engine") down, closing the other.
    void OpenList(int list);
    int GetOpenList() const;

private:
    void CloseList();
    void Choose(uint32_t command);

    Hooks m_hooks;
    CAltTap m_altTap;
    CEnginePanel* m_bar = nullptr;
    CEnginePanel* m_list = nullptr;
    int m_listIndex = -1;
};

} // namespace VornEngine
