#pragma once

// Script handles on one font or texture element of a control's drawing resource, and on the
// GUI root's tool tip. The element handles are weak: they survive elements appended beside
// theirs and turn invalid (neutral values, a logged warning) once the control is destroyed or
// its elements are reset, replaced or cloned away.

#include "core/handles/WeakTarget.h"
#include "gui/controls/GUIBase.h"

#include <cstdint>
#include <string>

struct lua_State;

namespace VornScripting
{

class VornUIObject;

// Where an element lives: the control, the resource's identity, the layer, the state and the
// element's index in it.
class GUIElementPlace
{
public:
    GUIElementPlace() = default;
    // The element at index of the current state of control's active layer.
    GUIElementPlace(VornEngine::CGUIBase* control, size_t index);
    VornEngine::GUIStateElements* State() const;
    size_t Index() const { return m_index; }

private:
    CScriptHandle<VornEngine::CGUIBase> m_control;
    uint64_t m_identity = 0;
    int m_layer = 0;
    int m_state = 0;
    size_t m_index = 0;
};

class VornUIFont
{
public:
    VornUIFont() = default;
    explicit VornUIFont(const GUIElementPlace& place) : m_place(place) {}
    // The element of that name in the control's current state; invalid when none.
    static VornUIFont Find(VornEngine::CGUIBase* control, const char* name);

    bool IsValid() const { return Element() != nullptr; }
    int GetTransparency() const;
    void SetTransparency(int alpha);
    std::string GetColor() const;
    void SetColor(const char* text);
    std::string GetFont() const;
    void SetFont(const char* key);
    int GetFormat() const;
    void SetFormat(int format);

private:
    VornEngine::GUIFontElement* Element() const;
    // The element, or null with the invalid-handle warning naming property.
    VornEngine::GUIFontElement* Target(const char* property) const;

    GUIElementPlace m_place;
};

class VornUITexture
{
public:
    VornUITexture() = default;
    explicit VornUITexture(const GUIElementPlace& place) : m_place(place) {}
    static VornUITexture Find(VornEngine::CGUIBase* control, const char* name);

    bool IsValid() const { return Element() != nullptr; }
    int GetTransparency() const;
    void SetTransparency(int alpha);
    std::string GetColor() const;
    void SetColor(const char* text);
    std::string GetTexture() const;
    void SetTexture(const char* name);
    std::string GetRect() const;
    void SetRect(const char* text);

private:
    VornEngine::GUITextureElement* Element() const;
    VornEngine::GUITextureElement* Target(const char* property) const;

    GUIElementPlace m_place;
};

// Every handle acts on the GUI root's one tool tip.
class VornToolTip
{
public:
    int GetAutomaticDelay() const;
    // d sets the auto-pop delay to 20 d and the initial delay to d.
    void SetAutomaticDelay(int delay);
    int GetAutoPopDelay() const;
    void SetAutoPopDelay(int frames);
    int GetInitialDelay() const;
    void SetInitialDelay(int frames);
    std::string GetBehavior() const;
    // "normal" or "flashing"; anything else changes nothing.
    void SetBehavior(const char* behavior);
    // Makes the control's tip a flashing highlight tip and shows it.
    void Highlight(const VornUIObject& control, const char* text);
};

// The classes VornUIFont, VornUITexture and VornToolTip in namespace VornUI.
void RegisterGuiElementClasses(lua_State* L);

} // namespace VornScripting
