#pragma once

// The base of every GUI control (script handles on it turn invalid when it goes): name, position,
// visibility, enabled state, lifetime, event state with its binding, drawing resource and drag
// interface. The GUI root, the containers and the script API drive every control through this
// interface; controls override what they draw and how they read messages.

#include "core/handles/WeakTarget.h"
#include "gui/controls/GUIPosition.h"
#include "gui/events/GUIEvent.h"
#include "gui/events/IObjectDrag.h"
#include "gui/resources/GUIDrawing.h"
#include "gui/resources/GUIResource.h"
#include "gui/types/RefCounted.h"
#include "gui/types/TypeDescriptor.h"
#include "scene/selection/SelectableControl.h"

#include <string>

namespace VornInfoCenter
{
class CICConfigManager;
}

namespace VornEngine
{

class CGUIBase : public CTypedObject,
                 public IObjectDrag,
                 public ISelectableControl,
                 public VornScripting::CWeakTarget
{
public:
    static constexpr const char* kDefaultName = "default_CGUIBase";

    CGUIBase();
    ~CGUIBase() override;
    CGUIBase(const CGUIBase&) = delete;
    CGUIBase& operator=(const CGUIBase&) = delete;

    CTypedObject* Clone() const override;
    // Copies the settings (not the name, the parent or the highlight); the target shares this
    // binding and gets a copy of the resource with its state reset.
    void CloneTo(CTypedObject* target) const override;

    // Text, for controls that have one (UTF-8 narrow, UTF-16 wide).
    virtual void SetTextA(const char* text);
    virtual void SetText(const std::u16string& text);
    virtual std::string GetTextA() const;
    virtual std::u16string GetText() const { return std::u16string(); }
    // Clears the pending button state and this control's queued scripts.
    virtual void Reset();
    // The absolute rectangle of in (screen, parent or projected 3D point) into out.
    virtual void GetAbsPosition(CGUIPosition& out, const CGUIPosition& in) const;
    // Handles one message; false passes it on to the parent.
    virtual bool MsgProc(const GUIMsg* message);
    // Negative values store -1 (forever). Counted in GUI frames.
    virtual void SetLifeTime(int frames) { m_lifeTime = frames < 0 ? -1 : frames; }
    virtual int GetLifeTime() const { return m_lifeTime; }
    virtual bool ActivateScript(const std::string& prefix, const std::string& suffix, int event);
    virtual bool ActivateScript(const std::string& prefix, int event);
    virtual void UpdateRects() {}
    virtual bool InvalidateRect(bool) { return true; }
    virtual bool DoAutoSize() { return true; }
    virtual bool BeginRender(GUIRenderState& state, float elapsed);
    virtual bool EndRender(GUIRenderState& state, float elapsed);
    virtual int Render(GUIRenderState&, float) { return 0; }
    virtual bool CanHaveFocus() const { return m_canHaveFocus; }
    // Left and top inclusive, right and bottom exclusive, in the relative rectangle.
    virtual bool ContainsPoint(int x, int y) const;
    virtual bool IsPointInRect(const RenderRect& rect, int x, int y) const;
    // All four edges of the absolute rectangle inclusive.
    bool IsOnObject(int x, int y) override;
    // The setters tell the parent, which updates its content extent; the I forms do not.
    virtual void SetLocation(int x, int y);
    virtual void SetSize(int width, int height);
    virtual void SetWidth(int width);
    virtual int GetWidth() const { return m_position.rect.right - m_position.rect.left; }
    virtual void SetHeight(int height);
    virtual int GetHeight() const { return m_position.rect.bottom - m_position.rect.top; }
    virtual void SetPosition(int left, int top, int right, int bottom);
    virtual void SetLocationI(int x, int y);
    // Only for alignment types 0 to 4 of controls that are not 3D-attached.
    virtual void SetSizeI(int width, int height);
    virtual void SetWidthI(int width);
    virtual void SetHeightI(int height);
    virtual void SetPositionI(int left, int top, int right, int bottom);
    virtual CGUIPosition& GetPosition() { return m_position; }
    const CGUIPosition& GetPosition() const { return m_position; }
    virtual void BringToFront();
    virtual void BringToBack();
    virtual void SetVisible(bool visible);
    virtual bool GetVisible() const { return m_visible; }
    virtual void SetHighlightStyle(int style) { m_highlightStyle = style; }
    virtual int GetHighlightStyle() const { return m_highlightStyle; }
    virtual GUITextureElement* GetTexture(const char* name);
    virtual GUIFontElement* GetFont(const char* name);
    virtual void Scroll(int, int) {}
    virtual int InitDeviceObjects(IRenderDevice*) { return 0; }
    virtual int RestoreDeviceObjects(IRenderDevice*);
    virtual int InvalidateDeviceObjects() { return 0; }
    virtual int DeleteDeviceObjects() { return 0; }
    // Appends script text that recreates the control.
    virtual void ToScript(std::string& out, int options) const;
    virtual void InitObject(const char* name, const char* alignment, int x, int y, int width,
                            int height);
    virtual void Focus();
    virtual void LostFocus();
    virtual bool OnFocusIn();
    virtual bool OnFocusOut();
    virtual bool OnMouseEnter();
    virtual bool OnMouseLeave();
    virtual bool OnMouseWheel(int steps, int x, int y);
    virtual bool OnMouseMove(int event, int x, int y);
    virtual bool OnMouseHover(int event, int x, int y);
    virtual bool OnMouseDown(int event, int x, int y);
    virtual bool OnMouseUp(int event, int x, int y);
    virtual bool OnModify();
    virtual bool OnSelect();
    virtual bool OnChange(const char* code);
    virtual bool OnKeyDown();
    virtual bool OnKeyUp();
    virtual bool OnClick(int event, int x, int y);
    virtual bool OnDoubleClick(int event, int x, int y);
    virtual bool OnDragOver(int event, int x, int y);
    virtual bool OnDragBegin(int event, int x, int y);
    virtual bool OnDragEnd(int event, int x, int y);
    virtual int GetAnimationStyle() const { return 0; }
    virtual void SetAnimationStyle(int) {}

    // What a container does for its children; nothing for plain controls.
    virtual void UpdateClientRect(const CGUIPosition&, bool) {}
    virtual void BringChildToFront(CGUIBase*) {}
    virtual void BringChildToBack(CGUIBase*) {}
    // Gives the key focus to child (null clears it).
    virtual void SetKeyFocus(CGUIBase*) {}

    // The drag interface: BeginDrag detaches this control and makes it the dragged one;
    // EndDrag on a drop target attaches the dragged control to it (or to its parent).
    void BeginDrag(int buttonEvent, int x, int y, int z) override;
    void EndDrag(int buttonEvent, int x, int y, int z) override;

    // ISelectableControl.
    void SetSelectionFlag(bool selected) override { m_selected = selected; }
    bool GetSelectionFlag() const { return m_selected; }

    // Nothing for null; a name of 260 UTF-16 characters or more is stored narrow only.
    void SetName(const char* name);
    const std::string& GetName() const { return m_name; }
    const std::u16string& GetWideName() const { return m_wideName; }
    // Follows the named scene object; hidden until the root finds it in view.
    void AttachTo3D(const char* objectName);
    // The 3D-display flag: set by AttachTo3D only.
    bool GetDisplay3D() const { return m_display3D; }
    const ScriptReference* GetEventScript(int event) const;
    // Null unbinds. The binding is made this control's own first.
    void SetEventScript(int event, const ScriptReference* script);
    bool HasEventScript(int event) const;
    // Kind 4 forgets the frame's buffered key records.
    void ClearKeyBuffer(int kind);

    static void SetCapture(CGUIBase* control);
    static void ReleaseCapture();
    static void ReleaseCaptureOf(CGUIBase* control);
    static CGUIBase* GetCapture();

    CGUIBase* GetParent() const { return m_parent; }
    void SetParent(CGUIBase* parent) { m_parent = parent; }
    CGUIResource* GetResource() const { return m_resource; }
    CGUIEvent* GetEventState() const { return m_event; }
    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool GetCanHaveFocus() const { return m_canHaveFocus; }
    void SetCanHaveFocus(bool on) { m_canHaveFocus = on; }
    bool HasKeyFocus() const { return m_hasKeyFocus; }
    void SetHasKeyFocus(bool on) { m_hasKeyFocus = on; }
    bool GetMouseOver() const { return m_mouseOver; }
    bool GetReceiveDrag() const { return m_receiveDrag; }
    void SetReceiveDrag(bool on) { m_receiveDrag = on; }
    bool NeedsUpdate() const { return m_needsUpdate; }
    void SetNeedsUpdate(bool on = true) { m_needsUpdate = on; }
    // Whether the type descriptor is of this id.
    bool IsType(int typeId) const;

    // The type words of saved layouts ("button", "video", "3dcanvas"...); "" for other ids.
    static const char* ScriptTypeName(int typeId);
    // Builds "default_CGUIBase" from the configuration store when the registry lacks it.
    static void BuildDefault();

protected:
    // The items "<prefix>_visible", "_enable", "_canhasfocus", "_receivedrag", "_candrag" and
    // "_lifetime" (frames) of the configuration store, each only when present.
    void ReadControlSettings(const char* prefix);
    // Copies the prototype into this control (building it first with build when missing).
    void CopyDefault(const char* name, void (*build)());
    // The control that takes focus requests: the parent, or the root without one.
    CGUIBase* FocusOwner() const;
    // The mouse-script prefix and ActivateScript, when a script is bound to event.
    bool Fire(int event, const std::string& prefix);
    bool Fire(int event) { return Fire(event, std::string()); }
    // The base MsgProc's handler steps on the interpreted event (steps 4 to 7).
    bool DispatchEvent(const GUIMsg& message);
    // Where a drag end and a drag over go after this control's own handler.
    bool RouteDragEnd(int event, int x, int y);
    bool RouteDragOver(int event, int x, int y);
    // The depth a drag records: the control's depth (plus its offset when 3D-attached).
    int DragDepth() const;

    CGUIResource* m_resource = nullptr;
    CGUIBase* m_parent = nullptr;
    int m_reserved = 0;
    bool m_canHaveFocus = false;
    bool m_hasKeyFocus = false;
    bool m_mouseOver = false;
    bool m_receiveDrag = false;
    CGUIEvent* m_event = nullptr;
    bool m_enabled = true;
    std::u16string m_wideName;
    std::string m_name;
    bool m_needsUpdate = true;
    CGUIPosition m_position;
    int m_lifeTime = -1;
    bool m_visible = true;
    int m_highlightStyle = 0;
    bool m_display3D = false;
    bool m_selected = false;
};

// Maps the events named by the item's text pairs (first to second) in binding.
void ReadControlMappings(VornInfoCenter::CICConfigManager* config, const char* item,
                         CEventBinding& binding);

} // namespace VornEngine
