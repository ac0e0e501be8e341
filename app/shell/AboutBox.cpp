#include "app/shell/AboutBox.h"

#include "gui/controls/GUIRoot.h"
#include "gui/edit/GUIEditBox.h"
#include "gui/edit/UniLine.h"
#include "platform/log/OutputLog.h"
#include "platform/text/Utf.h"
#include "platform/window/KeyCodes.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace VornEngine
{

namespace
{
constexpr int kWidth = 380;
constexpr int kHeight = 260;
} // namespace

std::u16string ReadAboutText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return u"readme.txt was not found in the working folder.";
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::u16string text = Utf8ToUtf16(bytes);
    const size_t limit = UniLine::kMaxLength - 1;
    if (text.size() > limit)
    {
        size_t cut = limit;
        if (cut > 0 && text[cut - 1] >= 0xD800 && text[cut - 1] <= 0xDBFF)
            --cut; // not between the halves of a surrogate pair
        OutputLog("warning: %s holds %d characters; the About box shows the first %d\r\n",
                  path.c_str(), static_cast<int>(text.size()), static_cast<int>(cut));
        text.resize(cut);
    }
    return text;
}

CAboutBox::CAboutBox(std::function<void()> showGui) : m_showGui(std::move(showGui)) {}

CAboutBox::~CAboutBox()
{
    Close();
}

bool CAboutBox::IsOpen() const
{
    return IsEnginePanelAlive(m_panel);
}

void CAboutBox::Open()
{
    if (IsOpen())
        return;
    if (m_showGui)
        m_showGui();
    CGUIRoot& root = CGUIRoot::GetInstance();
    const int x = std::max(0, (root.GetWidth() - kWidth) / 2);
    const int y = std::max(0, (root.GetHeight() - kHeight) / 2);
    m_panel = MakeEnginePanel(nullptr, "__engine_about", x, y, kWidth, kHeight);
    m_panel->onOutsidePress = [](int, int) {};
    MakeEngineText(m_panel, "__engine_about_version", 8, 4, kWidth - 16, 20,
                   std::string("VornEngine version ") + GetVersionText());
    auto* box = new CGUIEditBox();
    box->InitObject("__engine_about_text", "_lt", 8, 28, kWidth - 16, kHeight - 64);
    box->SetReadOnly(true);
    box->SetMultipleLines(true);
    box->SetText(ReadAboutText("readme.txt"));
    box->UpdateRects();
    root.AdoptControl(box);
    root.AttachGUIElement(m_panel, box);
    MakeEngineButton(m_panel, "__engine_about_ok", kWidth - 98, kHeight - 28, 90, 20, "OK",
                     [this] { Close(); });
    ShowEnginePanel(m_panel);
}

void CAboutBox::Close()
{
    CloseEnginePanel(m_panel);
}

bool CAboutBox::OnWindowMessage(const WindowMessage& message)
{
    if (!IsOpen() || message.message != WindowMsg::KeyDown)
        return false;
    if (message.wParam == VirtualKey::Escape || message.wParam == VirtualKey::Return)
    {
        Close();
        return true;
    }
    return false;
}

} // namespace VornEngine
