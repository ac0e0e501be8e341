#pragma once

// The one root of the GUI tree. It owns every control (attached or not), the keyboard and
// the mouse; turns each frame's input into messages for the control under the mouse, the
// captured control or the one with key focus; keeps what no control took for the camera and
// the scene and the scripts the controls fired for the AI simulator; draws the tree through
// one sprite batch, putting back every device state it changes; and writes the tree as a
// script that recreates it.

#include "2dengine/vorngdi/GDIGraphicsMap.h"
#include "gui/controls/GUIContainer.h"

#include <memory>
#include <set>

namespace VornEngine
{

class CGUIKeyboard;
class CGUIMouse;
class CGUIToolTip;
class CWindow;

class CGUIRoot : public CGUIContainer
{
public:
    static constexpr int kTopLevelSlots = 4;
    // The engine's own controls (menu bar, dialogs) carry this prefix; a saved layout holds
    // none of them.
    static constexpr const char* kEngineControlPrefix = "__engine_";
    static bool IsEngineControl(const CGUIBase* control);

    // Built on first use; lives until exit.
    static CGUIRoot& GetInstance();
    ~CGUIRoot() override;

    const CTypeDescriptor* GetType() const override;
    // The root's own handler: only drags, key updates and the focus-in of a press on empty
    // screen reach the base handling.
    bool MsgProc(const GUIMsg* message) override;
    void ToScript(std::string& out, int options) const override;
    int RestoreDeviceObjects(IRenderDevice* device) override;
    int InvalidateDeviceObjects() override;
    int DeleteDeviceObjects() override;
    int InitDeviceObjects(IRenderDevice* device) override;
    void UpdateClientRect(const CGUIPosition&, bool) override {}

    // Creates the keyboard and the mouse over the window (none: input stays empty), then
    // Reset.
    int Initialize(CWindow* window);
    // Clear, then the system input settings.
    void Reset();
    // Destroys every control, attached or not, and empties the queues and lists.
    void Clear();
    // Clear, then the keyboard and the mouse go.
    void Shutdown();

    void ActivateRoot();
    void InactivateRoot();
    bool IsActive() const { return m_active; }
    // Clears the input devices' state and every control's pending event state.
    void ResetState();
    // Queues a window mouse message to the mouse (inside the client area only).
    bool QueueWindowMouseMessage(const GUIMsg& message);
    // Inside the client area the engine cursor replaces the desktop's arrow; outside, the
    // arrow comes back.
    void SetMouseInClient(bool inClient);
    void SetRenderCursor(bool on) { m_renderCursor = on; }

    // An input-method window message: the static handler, then the focused IME edit box; a
    // consumed one drops the key records of the frame.
    bool ImeMsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam);
    int HandleUserInput();
    bool Render(float elapsed);
    // The size the root lays its children out in; a change re-resolves every alignment.
    void SetScreenSize(int width, int height);

    CGUIBase* GetUIKeyFocus() const;
    CGUIBase* GetUIMouseFocus() const;
    // "root" gives the root; other names through the name map.
    CGUIBase* GetUIObject(const char* name) const;
    CGUIBase* GetUIObjectAtPoint(int x, int y);
    // A missing parent means the root; false when the parent holds no children.
    bool AttachGUIElement(CGUIBase* parent, CGUIBase* child);
    void DetachGUIElement(CGUIBase* child);
    // A control made for the GUI: owned by the root until it is attached.
    void AdoptControl(CGUIBase* control);
    void PushTopLevelControl(CGUIBase* control);
    void RemoveTopLevelControl(CGUIBase* control);
    CGUIBase* GetTopLevelControl(int slot) const;

    // Destroys one control (not its children); nothing keeps pointing at it.
    void DestroyGUIElement(CGUIBase* control);
    // Destroys the control with its subtree.
    int DeleteGUIObject(CGUIBase* control);
    int DeleteGUIObjectByName(const char* name);
    // Deleted at the end of the next HandleUserInput; posting twice deletes once.
    void PostDeleteGUIObject(CGUIBase* control);
    // Whether control is a live control of this GUI.
    bool IsLive(const CGUIBase* control) const;

    bool GetDesignTime() const { return m_designTime; }
    void SetDesignTime(bool on) { m_designTime = on; }
    bool IsMouseTaken() const { return m_mouseTaken; }
    bool IsKeyboardTaken() const { return m_keysTaken; }
    CGUIMouse* GetMouse() const { return m_mouse.get(); }
    CGUIKeyboard* GetKeyboard() const { return m_keyboard.get(); }
    CSprite2D& GetSprite() { return m_sprite; }
    // The named drawings: rendered at the end of Render when invalidated, all invalidated on
    // device loss, deleted by Clear.
    CGDIGraphics* CreateGraphics(const std::string& name) { return m_graphics.Create(name); }
    CGDIGraphics* GetGraphics(const std::string& name) const { return m_graphics.Get(name); }
    // "__tooltip", made by Reset; null before.
    CGUIToolTip* GetToolTip() const { return m_toolTip; }
    IRenderDevice* GetDevice() const { return m_device; }

private:
    CGUIRoot();
    void SendFrameMove(const GUIMsg& message);
    // What is drawn over every control: the highlights, the tool tip, the dragged control.
    void RenderOverlays(GUIRenderState& state, float elapsed);
    // The cursor file's image in place of the desktop's arrow.
    void UseEngineCursor();
    void DispatchMouse(GUIMsg& message, CGUIBase* topLevel, bool& handled);
    // The subtree's controls, breadth first, the root first.
    std::vector<CGUIBase*> Walk() const;
    void DestroySubtree(CGUIBase* control);

    std::unique_ptr<CGUIKeyboard> m_keyboard;
    std::unique_ptr<CGUIMouse> m_mouse;
    IRenderDevice* m_device = nullptr;
    CSprite2D m_sprite;
    bool m_designTime = false;
    bool m_active = true;
    CGUIBase* m_topLevel[kTopLevelSlots] = {};
    bool m_mouseTaken = false;
    bool m_keysTaken = false;
    bool m_mouseInClient = true;
    bool m_renderCursor = false;
    bool m_imeTookKeys = false;
    std::vector<CGUIBase*> m_deferred;
    std::set<CGUIBase*> m_unattached;
    std::set<const CGUIBase*> m_live;
    CGUIToolTip* m_toolTip = nullptr;
    CGDIGraphicsMap m_graphics;
};

} // namespace VornEngine
