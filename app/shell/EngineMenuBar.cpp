/*
 * Turns window messages into a menu drawn with GUI controls. A lone Alt tap toggles the bar, a
 * title button drops its list, and an item closes the menu and posts its command through a hook.
 * The bar and the open list are separate top-level panels, the list shown after the bar, so
 * presses on the titles then arrive at the list's outside-press handler. Controls are rebuilt from
 * the static tables at each opening, which is when check marks are read.
 */
#include "app/shell/EngineMenuBar.h"

#include "app/shell/KeyTable.h"
#include "gui/controls/GUIRoot.h"
#include "platform/window/KeyCodes.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace VornEngine
{

namespace
{
// The text keeps the marks of a Windows menu, which MenuCaption strips for drawing. A greyed item
// becomes a disabled button.
struct MenuItem
{
    const char* text;
    uint32_t command;
    bool greyed;
};

const MenuItem kFileItems[] = {
    {"&Change device...\tF2", ShellCommand::ChangeDevice, false},
    {"Toggle &full screen\tAlt+Enter", ShellCommand::ToggleFullscreen, false},
    {"&Go/stop", ShellCommand::GoStop, false},
    {"&Single step", ShellCommand::SingleStep, false},
    {"&View readme", ShellCommand::ViewReadme, false},
    {"E&xit", ShellCommand::Exit, false},
};

// The start-up menu states grey the three modes.
const MenuItem kEngineItems[] = {
    {"capture low-res still image    F11", ShellCommand::ScreenShot, false},
    {"Begin Recording Video", ShellCommand::BeginRecording, false},
    {"End Recording Video", ShellCommand::EndRecording, false},
    {"Pause/Resume Recording \tF9", ShellCommand::PauseRecord, false},
    {"Show &console\tF10", ShellCommand::ShowConsole, false},
    {"Debug Mode", ShellCommand::DebugMode, true},
    {"Play Mode", ShellCommand::PlayMode, true},
    {"Demo Mode", ShellCommand::DemoMode, true},
    {"Toggle GUI    F8", ShellCommand::ToggleGui, false},
    {"Server mode", ShellCommand::ServerMode, false},
    {"About ...", ShellCommand::About, false},
};

// x and width place the title on the bar and also serve as its hit area while a list is open; the
// list drops at the same x.
struct MenuList
{
    const char* title;
    const MenuItem* items;
    int count;
    int x;
    int width;
};

// The index here is the one OpenList takes. Raise kListCount only together with a new row, or Open
// would build a name from a null title.
const MenuList kLists[CEngineMenuBar::kListCount] = {
    {"File", kFileItems, static_cast<int>(std::size(kFileItems)), 2, 60},
    {"Engine", kEngineItems, static_cast<int>(std::size(kEngineItems)), 64, 70},
};

constexpr int kBarHeight = 22;
constexpr int kRowHeight = 20;
constexpr int kListWidth = 320;

bool IsPress(uint32_t message)
{
    return message == WindowMsg::LButtonDown || message == WindowMsg::RButtonDown ||
           message == WindowMsg::MButtonDown;
}
} // namespace

// Alt down then Alt up returns true; Alt down, F4 down, Alt up returns false, because the F4 press
// disarms the tap. Releasing another key does not disarm it.
bool CAltTap::Feed(const WindowMessage& m)
{
    const bool down = m.message == WindowMsg::KeyDown || m.message == WindowMsg::SysKeyDown;
    const bool up = m.message == WindowMsg::KeyUp || m.message == WindowMsg::SysKeyUp;
    if ((down || up) && m.wParam == VirtualKey::Menu)
    {
        if (down)
        {
            // Bit 30 of lParam is the previous key state, set when Alt was already down. Arming on
            // a repeat would revive a tap that another key had cancelled.
            if (!(m.lParam & (1 << 30))) // a repeat keeps the state
                m_armed = true;
            return false;
        }
        const bool tap = m_armed;
        m_armed = false;
        return tap;
    }
    // Losing the focus counts too, since the release of Alt may then go to another window.
    if (down || IsPress(m.message) || m.message == WindowMsg::MouseWheel ||
        m.message == WindowMsg::Command || m.message == WindowMsg::KillFocus)
        m_armed = false;
    return false;
}

std::string MenuCaption(const char* text)
{
    std::string out;
    for (const char* p = text; *p; ++p)
    {
        if (*p == '&')
            continue;
        if (*p == '\t')
        {
            // Spaces before the tab are dropped so the gap is exactly four: "Pause/Resume
            // Recording \tF9" becomes "Pause/Resume Recording    F9".
            while (!out.empty() && out.back() == ' ')
                out.pop_back();
            out += "    ";
            continue;
        }
        out += *p;
    }
    return out;
}

CEngineMenuBar::CEngineMenuBar(Hooks hooks) : m_hooks(std::move(hooks)) {}

CEngineMenuBar::~CEngineMenuBar()
{
    Close();
}

bool CEngineMenuBar::IsOpen() const
{
    return IsEnginePanelAlive(m_bar);
}

// Checks the panel as well as the index, because m_listIndex keeps its old value if the root
// destroys the list.
int CEngineMenuBar::GetOpenList() const
{
    return IsEnginePanelAlive(m_list) ? m_listIndex : -1;
}

bool CEngineMenuBar::OnWindowMessage(const WindowMessage& message)
{
    // The detector must see each message first, including those the bar does not take, or it would
    // miss the key or click that cancels a tap.
    if (m_altTap.Feed(message))
    {
        if (IsOpen())
            Close();
        else
            Open();
        return true;
    }
    if (message.message == WindowMsg::KeyDown && message.wParam == VirtualKey::Escape && IsOpen())
    {
        Close();
        return true;
    }
    return false;
}

void CEngineMenuBar::Open()
{
    if (IsOpen())
        return;
    if (m_hooks.showGui)
        m_hooks.showGui();
    CGUIRoot& root = CGUIRoot::GetInstance();
    // At least 200 wide, enough for both titles, the second of which ends at 64 + 70 = 134.
    m_bar = MakeEnginePanel(nullptr, "__engine_menubar", 0, 0, std::max(root.GetWidth(), 200),
                            kBarHeight);
    m_bar->onOutsidePress = [this](int, int) { Close(); };
    for (int i = 0; i < kListCount; ++i)
    {
        const MenuList& list = kLists[i];
        MakeEngineButton(m_bar, std::string("__engine_menu_") + list.title, list.x, 1, list.width,
                         kRowHeight, list.title, [this, i] { OpenList(i); });
    }
    ShowEnginePanel(m_bar);
}

void CEngineMenuBar::Close()
{
    // The list goes first: CloseList gives the focus back to the bar, and closing the bar then
    // releases it.
    CloseList();
    CloseEnginePanel(m_bar);
}

void CEngineMenuBar::CloseList()
{
    CloseEnginePanel(m_list);
    m_listIndex = -1;
    // Closing the list leaves no focus holder, so a bar that stays open takes it again.
    if (IsOpen())
        CGUIRoot::GetInstance().SetKeyFocus(m_bar);
}

// Needs an open bar and a valid index, else it does nothing. Any open list is closed and built
// again, even the same one.
void CEngineMenuBar::OpenList(int which)
{
    if (which < 0 || which >= kListCount || !IsOpen())
        return;
    CloseList();
    const MenuList& list = kLists[which];
    m_listIndex = which;
    // Sits directly under the bar. Six items give a height of 6 * 20 + 4 = 124.
    m_list = MakeEnginePanel(nullptr, "__engine_menulist", list.x, kBarHeight, kListWidth,
                             list.count * kRowHeight + 4);
    // A press on the other title switches lists; anywhere else closes the menu.
    m_list->onOutsidePress = [this](int x, int y)
    {
        // The bar lies at 0, 0, so the press can be compared with the title positions directly: x
        // = 70, y = 10 falls in 64 to 133 and means "Engine".
        for (int i = 0; i < kListCount; ++i)
            if (y >= 0 && y < kBarHeight && x >= kLists[i].x && x < kLists[i].x + kLists[i].width)
            {
                // Pressing the open list's own title leaves it open. OpenList closes the panel
                // whose handler is running, which works because deletion is posted.
                if (i != m_listIndex)
                    OpenList(i);
                return;
            }
        Close();
    };
    for (int i = 0; i < list.count; ++i)
    {
        const MenuItem& item = list.items[i];
        std::string caption = MenuCaption(item.text);
        if (m_hooks.isChecked && m_hooks.isChecked(item.command))
            caption = "[x] " + caption;
        const uint32_t command = item.command;
        CEngineButton* button = MakeEngineButton(
            m_list, "__engine_menuitem_" + std::to_string(command), 2, 2 + i * kRowHeight,
            kListWidth - 4, kRowHeight, caption, [this, command] { Choose(command); });
        button->SetEnabled(!item.greyed);
    }
    ShowEnginePanel(m_list);
}

void CEngineMenuBar::Choose(uint32_t command)
{
    // Closed before posting, so the menu no longer holds the key focus when the command is
    // handled.
    Close();
    if (m_hooks.postCommand)
        m_hooks.postCommand(command);
}

} // namespace VornEngine
