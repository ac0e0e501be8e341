#pragma once

// A control's drawing resource: up to three layers (artwork, overlay, background), each with
// the states disabled, normal, pressed and highlight holding the elements the control draws,
// plus the layer's drawing rectangles. Controls select a layer and a state, then draw
// elements by index or name.

#include "gui/resources/GUIElements.h"
#include "gui/types/RefCounted.h"

#include <memory>

namespace VornEngine
{

enum GUILayerId : int
{
    GUI_LAYER_ARTWORK = 0,
    GUI_LAYER_OVERLAY = 1,
    GUI_LAYER_BACKGROUND = 2,
};

class CGUIResource : public CTypedObject
{
public:
    // The artwork layer, active, in the normal state.
    CGUIResource();
    CTypedObject* Clone() const override;
    // Deep copies of the layers and the state name.
    void CloneTo(CTypedObject* target) const override;

    // "artwork" 0, "overlay" 1, "background" 2; a missing or empty name gives 0, an unknown
    // one is logged and gives 0.
    static int GetLayerType(const char* name);
    bool HasLayer(const char* name) const;
    bool HasLayer(int id) const { return Layer(id) != nullptr; }
    // 1 overlay, 2 background, anything else artwork; creates the layer when missing and
    // selects the current state name on it.
    void SetActiveLayer(int id);
    void SetActiveLayerByName(const char* name) { SetActiveLayer(GetLayerType(name)); }
    int GetActiveLayer() const { return m_activeId; }
    // Null, "" or "normal", "pressed", "highlight", "disabled" (case matters); others are
    // logged and change nothing.
    void SetCurrentState(const char* name);
    const std::string& GetCurrentStateName() const { return m_stateName; }
    // Appends copies of the normal state's elements to the named state.
    void CloneState(const char* name);
    int GetDrawingMethod() const { return m_active->drawingMethod; }
    void SetDrawingMethod(int method) { m_active->drawingMethod = method; }
    // (0, 0, 0, 0) out of range.
    RenderRect GetDrawingRect(int index) const;
    // Grows the list to index + 1 when needed; a negative index does nothing.
    void SetDrawingRect(const RenderRect& rect, int index);
    // Empties every state of every layer; artwork and normal selected.
    void Reset();

    // Appends a copy; a non-empty name is entered (a later element of that name takes it).
    void AddFontElement(const GUIFontElement& element, const char* name);
    // Replaces the element of that name, or appends and names a copy; null without a name.
    GUITextureElement* AddTextureElement(const GUITextureElement& element, const char* name);
    GUIFontElement* GetFontElement(int index);
    GUIFontElement* GetFontElementByName(const char* name);
    GUITextureElement* GetTextureElement(int index);
    GUITextureElement* GetTextureElementByName(const char* name);
    // Red, green and blue from the packed colour; alpha kept.
    void SetFontColor(RenderColor color, int index);
    // The texture and colour of the element at index from element.
    void SetTextureElement(const GUITextureElement& element, int index);

    GUIStateElements& CurrentState() { return m_active->states[m_active->current]; }
    int GetCurrentStateIndex() const { return m_active->current; }
    // A state of a layer, null when the layer is missing or the index is outside 0 to 3.
    GUIStateElements* GetState(int layer, int state) const;
    // Changes when the elements may have moved or gone (Reset, CloneTo): handles on elements
    // compare it.
    uint64_t GetIdentity() const { return m_identity; }

private:
    static int StateIndex(const char* name);
    GUILayer* Layer(int id) const;

    std::unique_ptr<GUILayer> m_layers[3];
    GUILayer* m_active = nullptr;
    int m_activeId = GUI_LAYER_ARTWORK;
    std::string m_stateName = "normal";
    uint64_t m_identity = 0;
};

} // namespace VornEngine
