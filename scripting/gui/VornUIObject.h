#pragma once

// The script handle of one GUI control. A weak handle: once the control is destroyed (Destroy,
// ResetUI, expiry) every setter does nothing and every getter gives its neutral value, with a
// logged warning.

#include "core/handles/WeakTarget.h"
#include "gui/controls/GUIBase.h"
#include "scripting/gui/VornUIElements.h"

#include <lua5.2/lua.hpp>
#include <luabind/object.hpp>
#include <string>

namespace VornEngine
{
class TextureEntity;
}

namespace VornScripting
{

class VornAssetObject;

class VornUIObject
{
public:
    VornUIObject() = default;
    explicit VornUIObject(VornEngine::CGUIBase* control) : m_control(control) {}

    bool IsValid() const { return m_control.IsValid(); }
    bool equals(const VornUIObject& other) const { return m_control.SameTarget(other.m_control); }
    VornEngine::CGUIBase* Get() const { return m_control.Get(); }

    // Properties.
    std::string GetText() const;
    void SetText(const char* text);
    std::string GetName() const;
    void SetName(const char* name);
    bool GetEnabled() const;
    void SetEnabled(bool on);
    bool GetVisible() const;
    void SetVisible(bool on);
    bool GetCandrag() const;
    void SetCandrag(bool on);
    bool GetReceiveDrag() const;
    void SetReceiveDrag(bool on);
    bool GetAutoSize() const;
    void SetAutoSize(bool on);
    bool GetScrollable() const;
    void SetScrollable(bool on);
    bool GetFastRender() const;
    void SetFastRender(bool on);
    int GetScrollbarWidth() const;
    void SetScrollbarWidth(int width);
    int GetPopUp() const;
    void SetPopUp(int mode);
    std::string GetPosition() const;
    void SetPosition(const char* text);
    VornUIObject GetParent() const;
    void SetParent(const VornUIObject& parent);
    std::string GetScript() const;
    std::string GetType() const;
    int GetAnimStyle() const;
    void SetAnimStyle(int style);
    int GetLifeTime() const;
    void SetLifeTime(int seconds);
    int GetX() const;
    void SetX(int x);
    int GetY() const;
    void SetY(int y);
    float GetDepth() const;
    void SetDepth(float depth);
    int GetWidth() const;
    void SetWidth(int width);
    int GetHeight() const;
    void SetHeight(int height);
    // "file" or "file;x y width height" of texture element 0 (a slider's thumb, element 1, for
    // the button image).
    std::string GetBackground() const;
    void SetBackground(const char* text);
    std::string GetButtonImage() const;
    void SetButtonImage(const char* text);
    // "face;height;bold" or "face;height;norm" of font element 0.
    std::string GetFontText() const;
    void SetFontText(const char* text);
    // The event properties: "file;code" (a text without ';' is all file), nil unbinds.
    std::string GetEventScript(int event) const;
    void SetEventScript(int event, const luabind::object& text);

    // Methods.
    void AttachToRoot();
    void AddChild(const VornUIObject& child);
    void AttachTo3D(const char* objectName);
    void BringToFront();
    void BringToBack();
    void Focus();
    void LostFocus();
    void SetTopLevel(bool on);
    VornUIObject GetChild(const char* name) const;
    VornUIObject GetChildAt(int index) const;
    void RemoveAll();
    void InvalidateRect();
    void DoAutoSize();
    void SetTextColor(const char* text, const char* color, const char* font);
    void CloneState(const char* state);
    void SetCurrentState(const char* state);
    void SetActiveLayer(const char* layer);
    bool HasLayer(const char* layer) const;
    void SetBGImage(const char* file, int x, int y, int width, int height);
    void SetBGImageAsset(const VornAssetObject& texture);
    // The absolute rectangle and the depth.
    void GetAbsPosition(float& x, float& y, float& width, float& height, float& z) const;
    void ActivateScript(const char* eventName);

    // The scroll bar, list box, slider, tool tip and highlight rows.
    std::string GetToolTip() const;
    void SetToolTip(const char* text);
    std::string GetHighlightStyle() const;
    void SetHighlightStyle(const char* name);
    bool GetWordBreak() const;
    void SetWordBreak(bool on);
    int GetItemHeight() const;
    void SetItemHeight(int pixels);
    bool GetMultiSelect() const;
    void SetMultiSelect(bool on);
    int GetValue() const;
    void SetValue(int value);
    bool GetFixedThumb() const;
    void SetFixedThumb(bool on);
    int GetThumbSize() const;
    void SetThumbSize(int size);
    void AddTextItem(const char* text);
    void RemoveItem(int index);
    void SetBindingObj(const VornUIObject& target);
    void SetTrackRange(int begin, int end);
    void GetTrackRange(int& begin, int& end) const;
    void SetPageSize(int size);
    VornUIFont CreateFont(const char* name, const char* key);
    VornUITexture CreateTexture(const char* name, const char* image);
    VornUIFont GetFont(const char* name) const;
    VornUITexture GetTexture(const char* name) const;

private:
    // The background setter's states for texture (null: nothing); the reference taken for the
    // call is dropped when dropReference.
    static void SetBackgroundTexture(VornEngine::CGUIBase* c, VornEngine::TextureEntity* texture,
                                     const VornEngine::RenderRect* rect, bool dropReference);
    // The control, or null with the invalid-handle warning naming method.
    VornEngine::CGUIBase* Target(const char* method) const;

    CScriptHandle<VornEngine::CGUIBase> m_control;
};

// Logs "\n <type text><suffix>" for a control of a kind a row does not serve.
void LogKindMessage(const VornEngine::CGUIBase* control, const char* suffix);
// The packed colour of "%f %f %f" (0 to 1 each; white with fewer numbers) and alpha's low byte.
VornEngine::RenderColor ScriptColor(const char* text, int alpha);

// The type text of a control: "button", "text", "container", "root", ...; "" for other kinds.
const char* ControlTypeText(const VornEngine::CGUIBase* control);

} // namespace VornScripting
