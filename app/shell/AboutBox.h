#pragma once

// The About box, made of GUI controls: the version line and the text of "readme.txt" in the
// working folder in a read-only multi-line edit box, with OK. Esc and Enter close it too.

#include "app/shell/EngineControls.h"
#include "platform/window/WindowMessage.h"

#include <functional>
#include <string>

namespace VornEngine
{

// The readme's text as the box shows it: a note when the file is missing; a text beyond the
// edit box's limit is cut at a whole character with a logged warning.
std::u16string ReadAboutText(const std::string& path);

class CAboutBox
{
public:
    explicit CAboutBox(std::function<void()> showGui);
    ~CAboutBox();
    CAboutBox(const CAboutBox&) = delete;
    CAboutBox& operator=(const CAboutBox&) = delete;

    void Open();
    void Close();
    bool IsOpen() const;
    bool OnWindowMessage(const WindowMessage& message);

private:
    std::function<void()> m_showGui;
    CEnginePanel* m_panel = nullptr;
};

} // namespace VornEngine
