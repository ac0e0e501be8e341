#pragma once

// The engine's own GUI controls (menu bar, settings dialog, About box): named "__engine_...",
// built when opened and destroyed when closed, never written by ToScript, and reacting
// through native handlers that no script can reach. An open panel holds top-level slot 0 and
// the key focus, so that GUI input is modal while scripts and the scene run on.

#include "gui/controls/GUIButton.h"
#include "gui/controls/GUIContainer.h"
#include "gui/listbox/GUIListBox.h"

#include <functional>
#include <string>

namespace VornEngine
{

class CGUIText;

class CEngineButton : public CGUIButton
{
public:
    std::function<void()> onClick;
    bool OnClick(int event, int x, int y) override;
};

class CEngineListBox : public CGUIListBox
{
public:
    std::function<void(int)> onSelect;
    // A press on a row selects it.
    bool MsgProc(const GUIMsg* message) override;
    bool OnSelect() override;
};

// A panel takes every mouse message that reaches it; a press outside its rectangle (which a
// top-level panel receives) runs onOutsidePress.
class CEnginePanel : public CGUIContainer
{
public:
    std::function<void(int x, int y)> onOutsidePress;
    bool MsgProc(const GUIMsg* message) override;
};

// Makers: each control is adopted by the root and attached to parent (the root for null).
CEnginePanel* MakeEnginePanel(CGUIBase* parent, const std::string& name, int x, int y, int width,
                              int height);
CEngineButton* MakeEngineButton(CGUIBase* parent, const std::string& name, int x, int y, int width,
                                int height, const std::string& text, std::function<void()> onClick);
CEngineListBox* MakeEngineListBox(CGUIBase* parent, const std::string& name, int x, int y,
                                  int width, int height);
CGUIText* MakeEngineText(CGUIBase* parent, const std::string& name, int x, int y, int width,
                         int height, const std::string& text);

// Opens a panel attached to the root as the modal top-level control with the key focus.
void ShowEnginePanel(CEnginePanel* panel);
// Closes it: hidden and out of the top-level slots at once, destroyed after the input frame
// (a handler of its own child may be running). Null and a dead panel are ignored.
void CloseEnginePanel(CEnginePanel*& panel);
// Whether the panel is still a live control (a script's ResetUI destroys everything).
bool IsEnginePanelAlive(const CEnginePanel* panel);

} // namespace VornEngine
