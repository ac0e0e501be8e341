#pragma once

// What every control reaches through the GUI root: the name map, the queue of scripts the
// controls' events activate, the input no control handled, the screen size, the GUI mouse and
// the scene that 3D-attached controls follow. One per process, main thread only; the root
// fills it and controls made without a root still find a working one.

#include "gui/events/GUIMsg.h"
#include "platform/render/RenderTypes.h"

#include <list>
#include <map>
#include <string>
#include <vector>

namespace VornEngine
{

class CGUIBase;
class CGUIMouse;

// A queued script activation.
struct GUIScriptMessage
{
    int event = 0;
    std::string file;
    std::string code;
    CGUIBase* control = nullptr;
    int reserved = 0;
};

// The scene's answers for controls attached to its objects; the scene registers one.
class IGUIScene
{
public:
    virtual ~IGUIScene() = default;
    // The named object's position raised by its height; false when there is no such object.
    virtual bool GetObjectPoint(const std::string& name, Float3& point) = 0;
    // The camera's projection of a world point to screen pixels and depth (render origin
    // included); false when the point is outside the view frustum.
    virtual bool ProjectPoint(const Float3& world, Float3& screen) = 0;
};

// How slow-rendering containers clip their children: by the scissor rectangle, or, on a device
// without the scissor test, by marking their area in the stencil buffer.
enum class GUIClipMode
{
    None,
    Scissor,
    Stencil,
};

class CGUIContext
{
public:
    static CGUIContext& Get();

    // The control under the wide name, or null.
    CGUIBase* FindByName(const std::u16string& name) const;
    // Names control; an entry of another control under the name is replaced, and control's
    // entry under another name is dropped.
    void SetName(const std::u16string& name, CGUIBase* control);
    // Nothing keeps pointing at control: its names, queued scripts, unhandled input and the
    // mouse capture. Called when a control is destroyed.
    void ForgetControl(CGUIBase* control);

    void QueueScript(GUIScriptMessage message) { m_scripts.push_back(std::move(message)); }
    bool HasQueuedScript(const CGUIBase* control, int event) const;
    void RemoveScripts(const CGUIBase* control);
    std::list<GUIScriptMessage>& GetScripts() { return m_scripts; }

    // Key messages no control handled this frame, for the camera and the scene.
    std::vector<GUIMsg>& GetUnhandledInput() { return m_unhandled; }

    int GetScreenWidth() const { return m_screenWidth; }
    int GetScreenHeight() const { return m_screenHeight; }
    void SetScreenSize(int width, int height);
    RenderRect GetScreenRect() const { return {0, 0, m_screenWidth, m_screenHeight}; }

    // The GUI root (null before it exists), the control that clears key focus for controls
    // without a parent.
    CGUIBase* GetRoot() const { return m_root; }
    void SetRoot(CGUIBase* root) { m_root = root; }
    CGUIMouse* GetMouse() const { return m_mouse; }
    void SetMouse(CGUIMouse* mouse) { m_mouse = mouse; }
    // The mouse position, (0, 0) without a mouse.
    void GetMousePosition(int& x, int& y) const;
    IGUIScene* GetScene() const { return m_scene; }
    void SetScene(IGUIScene* scene) { m_scene = scene; }

    // Internal names ("__"-prefixed parents) are written by their names in saved layouts.
    bool GetInternalNamesMode() const { return m_internalNames; }
    void SetInternalNamesMode(bool on) { m_internalNames = on; }

    // Chosen from the device's capabilities when the root gets its device.
    GUIClipMode GetClipMode() const { return m_clipMode; }
    void SetClipMode(GUIClipMode mode) { m_clipMode = mode; }
    // The stencil value the innermost stencil-clipping container marked (0: none, the value the
    // root clears to).
    uint32_t GetStencilRef() const { return m_stencilRef; }
    void SetStencilRef(uint32_t ref) { m_stencilRef = ref; }

    // The mouse capture.
    CGUIBase* GetCapture() const { return m_capture; }
    void SetCapture(CGUIBase* control) { m_capture = control; }

private:
    CGUIContext() = default;

    std::map<std::u16string, CGUIBase*> m_names;
    std::map<const CGUIBase*, std::u16string> m_nameOf;
    std::list<GUIScriptMessage> m_scripts;
    std::vector<GUIMsg> m_unhandled;
    int m_screenWidth = 800;
    int m_screenHeight = 600;
    CGUIBase* m_root = nullptr;
    CGUIMouse* m_mouse = nullptr;
    IGUIScene* m_scene = nullptr;
    CGUIBase* m_capture = nullptr;
    bool m_internalNames = false;
    GUIClipMode m_clipMode = GUIClipMode::None;
    uint32_t m_stencilRef = 0;
};

} // namespace VornEngine
