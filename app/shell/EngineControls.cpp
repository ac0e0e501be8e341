/*
 * Connects the GUI library's controls to native std::function handlers and manages the life of
 * modal panels. The makers initialise a control, register it with the GUI root and attach it to
 * its parent, after which callers set handlers on the returned pointer. ShowEnginePanel makes a
 * panel top-level and gives it the key focus; CloseEnginePanel undoes both and posts the deletion.
 * Since the root can destroy controls by itself, stored panel pointers are checked with
 * IsEnginePanelAlive.
 */
#include "app/shell/EngineControls.h"

#include "gui/controls/GUIRoot.h"
#include "gui/controls/GUIText.h"
#include "gui/events/EventIds.h"

#include <algorithm>

namespace VornEngine
{

namespace
{
CGUIRoot& Root()
{
    return CGUIRoot::GetInstance();
}

// Returns the concrete type, so makers can set text and handlers without a cast. Name and
// rectangle are set before the root learns of the control.
template <typename T>
T* Place(T* control, CGUIBase* parent, const std::string& name, int x, int y, int width, int height)
{
    control->InitObject(name.c_str(), "_lt", x, y, width, height);
    control->UpdateRects();
    Root().AdoptControl(control);
    Root().AttachGUIElement(parent, control);
    return control;
}
} // namespace

bool CEngineButton::OnClick(int, int, int)
{
    // A copy: the handler may close the panel that holds this button.
    if (std::function<void()> handler = onClick)
        handler();
    return true;
}

// Handles only a left press on the rows; the rest, including presses on the scrollbar, goes to the
// base class.
bool CEngineListBox::MsgProc(const GUIMsg* message)
{
    if (!message || message->message != EM_MOUSE_LEFTDOWN || !GetVisible())
        return CGUIListBox::MsgProc(message);
    CGUIPosition at;
    GetAbsPosition(at, GetPosition());
    const RenderRect& r = at.rect;
    const int barLeft = (GetShownBars() & 2) ? r.right - GetScrollbarWidth() : r.right;
    if (message->x >= barLeft || message->y < r.top)
        return CGUIListBox::MsgProc(message);
    // With border 2, row height 16 and first visible row 3, a press 37 below the top gives (37 -
    // 2) / 16 + 3 = 5. The max prevents division by zero.
    const int row =
        (message->y - r.top - GetBorderWidth()) / std::max(1, GetRowHeight()) + GetFirstVisible();
    if (row >= 0 && row < GetCount())
    {
        // Selected first, because OnSelect passes GetSelected to the handler. A press below the
        // last row is consumed without selecting.
        SetSelected(row);
        OnSelect();
    }
    return true;
}

bool CEngineListBox::OnSelect()
{
    if (std::function<void(int)> handler = onSelect)
        handler(GetSelected());
    return true;
}

bool CEnginePanel::MsgProc(const GUIMsg* message)
{
    const int e = message ? message->message : 0;
    // Relies on the mouse message ids lying together between these two constants.
    if (e < EM_MOUSE_LEFTDOWN || e > EM_MOUSE)
        return CGUIContainer::MsgProc(message);
    const bool press =
        e == EM_MOUSE_LEFTDOWN || e == EM_MOUSE_RIGHTDOWN || e == EM_MOUSE_MIDDLEDOWN;
    // Only presses count as outside; releases and moves there are swallowed without running the
    // handler.
    if (press && !IsOnObject(message->x, message->y))
        if (std::function<void(int, int)> handler = onOutsidePress)
            handler(message->x, message->y);
    return true;
}

CEnginePanel* MakeEnginePanel(CGUIBase* parent, const std::string& name, int x, int y, int width,
                              int height)
{
    return Place(new CEnginePanel(), parent, name, x, y, width, height);
}

CEngineButton* MakeEngineButton(CGUIBase* parent, const std::string& name, int x, int y, int width,
                                int height, const std::string& text, std::function<void()> onClick)
{
    CEngineButton* button = Place(new CEngineButton(), parent, name, x, y, width, height);
    button->SetTextA(text.c_str());
    button->onClick = std::move(onClick);
    return button;
}

CEngineListBox* MakeEngineListBox(CGUIBase* parent, const std::string& name, int x, int y,
                                  int width, int height)
{
    auto* list = new CEngineListBox();
    list->InitObject(name.c_str(), "_lt", x, y, width, height);
    list->UpdateRects();
    Root().AdoptControl(list);
    Root().AttachGUIElement(parent, list);
    return list;
}

CGUIText* MakeEngineText(CGUIBase* parent, const std::string& name, int x, int y, int width,
                         int height, const std::string& text)
{
    CGUIText* label = Place(new CGUIText(), parent, name, x, y, width, height);
    label->SetTextA(text.c_str());
    // Clicks on a label go to its panel.
    label->SetEnabled(false);
    return label;
}

void ShowEnginePanel(CEnginePanel* panel)
{
    CGUIRoot& root = Root();
    if (!panel->GetParent())
        root.AttachGUIElement(nullptr, panel);
    panel->SetVisible(true);
    panel->BringToFront();
    root.PushTopLevelControl(panel);
    root.SetKeyFocus(panel);
}

void CloseEnginePanel(CEnginePanel*& panel)
{
    CEnginePanel* closing = panel;
    // Cleared before anything else, so the owner already sees the panel as closed while the steps
    // below run. A dead panel needs nothing more.
    panel = nullptr;
    if (!IsEnginePanelAlive(closing))
        return;
    CGUIRoot& root = Root();
    root.RemoveTopLevelControl(closing);
    // Focus is dropped only if the panel itself still holds it; a control that has taken it since
    // keeps it.
    if (root.GetKeyFocus() == closing)
        root.SetKeyFocus(nullptr);
    closing->SetVisible(false);
    root.PostDeleteGUIObject(closing);
}

bool IsEnginePanelAlive(const CEnginePanel* panel)
{
    return panel && Root().IsLive(panel);
}

} // namespace VornEngine
