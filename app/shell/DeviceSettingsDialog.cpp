/*
 * Edits the device settings on a modal panel of buttons centred on the GUI root. Open makes a
 * fresh CDeviceSettingsChoices from the current settings, and that object is the only place the
 * pending choice lives. Each handler closes the popup list, changes the choices and calls Refresh,
 * which rewrites captions and enabled states from them. Ok hands a copy of the result to the hook,
 * while Cancel drops it. The control pointers are raw and the GUI root may destroy the controls,
 * so methods ask IsOpen before using them.
 */
#include "app/shell/DeviceSettingsDialog.h"

#include "gui/controls/GUIRoot.h"
#include "platform/window/KeyCodes.h"

#include <algorithm>
#include <string>

namespace VornEngine
{

namespace
{
// Ties a list to its control id and label. Position in kRows sets the screen order, while m_lists
// is indexed by the SettingsList value, so rows can be moved without breaking the lookup.
struct ListRow
{
    SettingsList list;
    int id; // the control id of the classic dialog, part of the control's name
    const char* label;
};

const ListRow kRows[] = {
    {SettingsList::Adapter, 1002, "Adapter:"},
    {SettingsList::Device, 1000, "Render device:"},
    {SettingsList::AdapterFormat, 1003, "Adapter format:"},
    {SettingsList::Resolution, 1004, "Resolution:"},
    {SettingsList::RefreshRate, 1006, "Refresh rate:"},
    {SettingsList::BackBufferFormat, 1007, "Back buffer:"},
    {SettingsList::DepthStencil, 1008, "Depth/stencil:"},
    {SettingsList::MultiSampleType, 1005, "Multisample:"},
    {SettingsList::MultiSampleQuality, 1011, "Quality:"},
    {SettingsList::VertexProcessing, 1009, "Vertex processing:"},
    {SettingsList::PresentInterval, 1010, "Present interval:"},
};

// At least 400 wide, to fit the engine's default 400 x 300 window; wider where there is room.
constexpr int kMinWidth = 400;
constexpr int kMaxWidth = 600;
constexpr int kRowHeight = 19;
constexpr int kListsTop = 46;
// The 11 must match the rows of kRows: 46 + 11 * 19 + 28 = 283, which fits a 300 high window. The
// last row ends at 255 and the OK and Cancel buttons start at 259.
constexpr int kHeight = kListsTop + 11 * kRowHeight + 28;
constexpr int kPopupRows = 8;

std::string Name(const char* part)
{
    return std::string("__engine_settings_") + part;
}

std::string Toggle(bool on, const char* text)
{
    return std::string(on ? "(*) " : "( ) ") + text;
}
} // namespace

CDeviceSettingsDialog::CDeviceSettingsDialog(Hooks hooks) : m_hooks(std::move(hooks)) {}

// The control handlers capture this, so the panel must not stay open once the dialog is gone.
CDeviceSettingsDialog::~CDeviceSettingsDialog()
{
    Close();
}

bool CDeviceSettingsDialog::IsOpen() const
{
    return IsEnginePanelAlive(m_panel);
}

void CDeviceSettingsDialog::Open(const CDeviceEnumeration& enumeration, IRenderSystem* system,
                                 const DeviceSettings& current)
{
    if (IsOpen())
        return;
    if (m_hooks.showGui)
        m_hooks.showGui();
    // Made anew on each opening, so changes dropped by Cancel do not come back.
    m_choices = std::make_unique<CDeviceSettingsChoices>(enumeration, system, current);
    CGUIRoot& root = CGUIRoot::GetInstance();
    // A root 800 wide gives min(760, 600) = 600; one 400 wide gives 360, raised to 400.
    const int width = std::clamp(root.GetWidth() - 40, kMinWidth, kMaxWidth);
    // A third of the extra width goes to the labels: 140 at width 400, leaving 248 for the
    // choices, and 206 at width 600, leaving 382.
    const int labelWidth = 140 + (width - kMinWidth) / 3;
    const int choiceX = labelWidth + 6;
    const int choiceWidth = width - choiceX - 6;
    // A root smaller than the panel puts it at 0, so its top left corner stays visible.
    const int x = std::max(0, (root.GetWidth() - width) / 2);
    const int y = std::max(0, (root.GetHeight() - kHeight) / 2);
    m_panel = MakeEnginePanel(nullptr, "__engine_settings", x, y, width, kHeight);
    MakeEngineText(m_panel, Name("title"), 6, 2, width - 12, 18, "Direct3D Settings");
    m_windowed = MakeEngineButton(m_panel, Name("1016"), 6, 22, 120, 20, "",
                                  [this]
                                  {
                                      ClosePopup();
                                      m_choices->SetWindowed(true);
                                      Refresh();
                                  });
    m_fullscreen = MakeEngineButton(m_panel, Name("1018"), 130, 22, 120, 20, "",
                                    [this]
                                    {
                                        ClosePopup();
                                        m_choices->SetWindowed(false);
                                        Refresh();
                                    });
    m_clip = MakeEngineButton(m_panel, Name("1012"), 254, 22, width - 260, 20, "",
                              [this]
                              {
                                  ClosePopup();
                                  m_choices->SetClipToDevice(!m_choices->GetClipToDevice());
                                  Refresh();
                              });
    for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i)
    {
        const ListRow& row = kRows[i];
        const int top = kListsTop + i * kRowHeight;
        const std::string id = std::to_string(row.id);
        MakeEngineText(m_panel, Name(("label_" + id).c_str()), 6, top, labelWidth, kRowHeight - 1,
                       row.label);
        const SettingsList list = row.list;
        // Stored by list value, not by row, because Refresh and OpenPopup look the button up that
        // way.
        m_lists[static_cast<int>(list)] =
            MakeEngineButton(m_panel, Name(id.c_str()), choiceX, top, choiceWidth, kRowHeight - 1,
                             "", [this, list] { OpenPopup(list); });
    }
    const int buttons = kHeight - 24;
    MakeEngineButton(m_panel, Name("ok"), width - 190, buttons, 90, 20, "OK", [this] { Ok(); });
    MakeEngineButton(m_panel, Name("cancel"), width - 96, buttons, 90, 20, "Cancel",
                     [this] { Cancel(); });
    // Every press outside goes to the dialog and does nothing.
    m_panel->onOutsidePress = [](int, int) {};
    // The toggles and list buttons were made with empty captions; this fills them before the panel
    // is shown.
    Refresh();
    ShowEnginePanel(m_panel);
}

// Must follow each change to m_choices, since one choice can alter the texts and enabled states of
// other controls.
void CDeviceSettingsDialog::Refresh()
{
    if (!IsOpen())
        return;
    const CDeviceSettingsChoices& c = *m_choices;
    for (const ListRow& row : kRows)
    {
        CEngineButton* button = m_lists[static_cast<int>(row.list)];
        button->SetTextA(c.GetSelectedText(row.list).c_str());
        // A list with one entry or none is disabled, as there is nothing to pick.
        button->SetEnabled(c.IsEnabled(row.list) && c.GetChoices(row.list).size() > 1);
    }
    m_windowed->SetTextA(Toggle(c.IsWindowed(), "Windowed").c_str());
    m_windowed->SetEnabled(c.CanBeWindowed());
    m_fullscreen->SetTextA(Toggle(!c.IsWindowed(), "Full screen").c_str());
    m_fullscreen->SetEnabled(c.CanBeFullscreen());
    m_clip->SetTextA(
        (std::string(c.GetClipToDevice() ? "[x] " : "[ ] ") + "Clip to device").c_str());
    m_clip->SetEnabled(c.IsWindowed());
}

// Closes an earlier popup first, so m_popup refers to at most one list.
void CDeviceSettingsDialog::OpenPopup(SettingsList list)
{
    ClosePopup();
    if (!IsOpen())
        return;
    CEngineButton* button = m_lists[static_cast<int>(list)];
    const std::vector<SettingsChoice>& choices = m_choices->GetChoices(list);
    // Longer lists show eight rows, 8 * 16 + 4 = 132 high; three choices give 52.
    const int rows = std::min(kPopupRows, static_cast<int>(choices.size()));
    const int height = rows * 16 + 4;
    const RenderRect& at = button->GetPosition().rect;
    // Below the button, or above it when the dialog ends first.
    int top = at.bottom;
    // Coordinates are relative to the panel. The last row's button spans 236 to 254; with three
    // choices 254 + 52 = 306 exceeds 283, so the popup starts at 236 - 52 = 184.
    if (top + height > kHeight)
        top = std::max(0, at.top - height);
    CEngineListBox* popup =
        MakeEngineListBox(m_panel, Name("popup"), at.left, top, at.right - at.left, height);
    popup->SetItemHeight(16);
    for (const SettingsChoice& choice : choices)
        popup->AddTextItem(choice.text.c_str());
    // Done before onSelect is set, so marking the current choice cannot run the handler.
    popup->SetSelected(m_choices->GetSelected(list));
    popup->onSelect = [this, list](int index)
    {
        if (!m_popup)
            return; // the release after the press selects once more
        ClosePopup();
        m_choices->Select(list, index);
        Refresh();
    };
    popup->UpdateRects();
    m_popup = popup;
}

// Clears m_popup first, which makes a repeated onSelect return early. The list is hidden at once
// but its deletion is posted, because its own handler may be the caller. A popup the root has
// already destroyed is left alone.
void CDeviceSettingsDialog::ClosePopup()
{
    CEngineListBox* popup = m_popup;
    m_popup = nullptr;
    CGUIRoot& root = CGUIRoot::GetInstance();
    if (!popup || !root.IsLive(popup))
        return;
    popup->SetVisible(false);
    root.PostDeleteGUIObject(popup);
}

void CDeviceSettingsDialog::Ok()
{
    if (!IsOpen())
        return;
    // Copied before closing; the hook then runs with the dialog already shut and may change the
    // device or open the dialog again.
    const DeviceSettings chosen = m_choices->GetSettings();
    Close();
    if (m_hooks.ok)
        m_hooks.ok(chosen);
}

void CDeviceSettingsDialog::Cancel()
{
    Close();
}

// Harmless when nothing is open: both calls return early on null pointers. The popup goes first
// because it is a child of the panel.
void CDeviceSettingsDialog::Close()
{
    ClosePopup();
    CloseEnginePanel(m_panel);
}

bool CDeviceSettingsDialog::OnWindowMessage(const WindowMessage& message)
{
    if (!IsOpen() || message.message != WindowMsg::KeyDown)
        return false;
    if (message.wParam == VirtualKey::Escape)
    {
        // With a popup open, Esc closes only that, so leaving the dialog takes a second press.
        if (m_popup)
            ClosePopup();
        else
            Cancel();
        return true;
    }
    if (message.wParam == VirtualKey::Return)
    {
        Ok();
        return true;
    }
    return false;
}

} // namespace VornEngine
