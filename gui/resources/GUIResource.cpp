/*
 * Stores and edits the drawing elements of a control, grouped by layer and state. Element edits
 * and lookups go through CurrentState(), so the active layer and its current state decide which
 * element an index or name reaches. Names resolve through maps, kept per state, to indices in the
 * element vectors. The state name is kept apart from the layers and is applied again when a layer
 * becomes active. CloneTo and Reset give the resource they change a new identity, by which holders
 * of element pointers can notice that those elements are gone.
 */
#include "gui/resources/GUIResource.h"

#include "platform/log/OutputLog.h"

#include <atomic>
#include <cstring>

namespace VornEngine
{

namespace
{

bool Same(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

void LogBadState(const char* name)
{
    std::string line = "\nState ";
    line += name;
    line += " is not a valid state.\n";
    WriteLogText(line.c_str());
}

} // namespace

namespace
{

// Counts up atomically, so resources made on different threads get different numbers. Starting at
// 1 leaves 0, the member's initial value, unused.
uint64_t NextIdentity()
{
    static std::atomic<uint64_t> next{1};
    return next++;
}

} // namespace

CGUIResource::CGUIResource() : m_identity(NextIdentity())
{
    SetActiveLayer(GUI_LAYER_ARTWORK);
}

CTypedObject* CGUIResource::Clone() const
{
    auto* copy = new CGUIResource();
    CloneTo(copy);
    return copy;
}

void CGUIResource::CloneTo(CTypedObject* target) const
{
    auto* other = dynamic_cast<CGUIResource*>(target);
    if (!other || other == this)
        return;
    // The name must be set before SetActiveLayer, which reads it to pick the state. That call also
    // repoints m_active, whose old layer the loop has replaced.
    other->m_stateName = m_stateName;
    for (int i = 0; i < 3; ++i)
        other->m_layers[i] = m_layers[i] ? std::make_unique<GUILayer>(*m_layers[i]) : nullptr;
    other->m_identity = NextIdentity();
    other->SetActiveLayer(m_activeId);
}

int CGUIResource::GetLayerType(const char* name)
{
    if (!name || !*name || Same(name, "artwork"))
        return GUI_LAYER_ARTWORK;
    if (Same(name, "overlay"))
        return GUI_LAYER_OVERLAY;
    if (Same(name, "background"))
        return GUI_LAYER_BACKGROUND;
    std::string line = "warning: unknown layer name ";
    line += name;
    line += ". LAYER_ARTWORK is used instead \r\n";
    WriteLogText(line.c_str());
    return GUI_LAYER_ARTWORK;
}

bool CGUIResource::HasLayer(const char* name) const
{
    // Unknown names are turned away first, because GetLayerType would map them to artwork and the
    // answer would then be about that layer.
    if (name && *name && !Same(name, "artwork") && !Same(name, "overlay") &&
        !Same(name, "background"))
        return false;
    return Layer(GetLayerType(name)) != nullptr;
}

GUIStateElements* CGUIResource::GetState(int layer, int state) const
{
    GUILayer* l = Layer(layer);
    return l && state >= 0 && state < 4 ? &l->states[state] : nullptr;
}

GUILayer* CGUIResource::Layer(int id) const
{
    if (id < 0 || id > 2)
        return nullptr;
    return m_layers[id].get();
}

void CGUIResource::SetActiveLayer(int id)
{
    if (id != GUI_LAYER_OVERLAY && id != GUI_LAYER_BACKGROUND)
        id = GUI_LAYER_ARTWORK;
    // Layers are made on first use. The constructor comes through here too, so the other methods
    // can use m_active without a null test.
    if (!m_layers[id])
        m_layers[id] = std::make_unique<GUILayer>();
    m_active = m_layers[id].get();
    m_activeId = id;
    const int state = StateIndex(m_stateName.c_str());
    m_active->current = state < 0 ? GUI_STATE_NORMAL : state;
}

int CGUIResource::StateIndex(const char* name)
{
    if (!name || !*name || Same(name, "normal"))
        return GUI_STATE_NORMAL;
    if (Same(name, "pressed"))
        return GUI_STATE_PRESSED;
    if (Same(name, "highlight"))
        return GUI_STATE_HIGHLIGHT;
    if (Same(name, "disabled"))
        return GUI_STATE_DISABLED;
    return -1;
}

void CGUIResource::SetCurrentState(const char* name)
{
    const int state = StateIndex(name);
    if (state < 0)
    {
        // name cannot be null here, since StateIndex takes null as normal.
        LogBadState(name);
        return;
    }
    m_active->current = state;
    m_stateName = name && *name ? name : "normal";
}

// Because it appends, a second call doubles the elements; the names then lead to the newest
// copies.
void CGUIResource::CloneState(const char* name)
{
    const int state = StateIndex(name);
    if (state < 0)
    {
        LogBadState(name);
        return;
    }
    if (state == GUI_STATE_NORMAL)
        return;
    const GUIStateElements normal = m_active->states[GUI_STATE_NORMAL];
    GUIStateElements& to = m_active->states[state];
    for (const GUIFontElement& font : normal.fonts)
    {
        // The size before push_back is the index the copy will get: with two elements already
        // there, the next one is entered as 2.
        if (!font.name.empty())
            to.fontNames[font.name] = to.fonts.size();
        to.fonts.push_back(font);
    }
    for (const GUITextureElement& texture : normal.textures)
    {
        if (!texture.name.empty())
            to.textureNames[texture.name] = to.textures.size();
        to.textures.push_back(texture);
    }
}

RenderRect CGUIResource::GetDrawingRect(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_active->rects.size())
        return RenderRect();
    return m_active->rects[index];
}

void CGUIResource::SetDrawingRect(const RenderRect& rect, int index)
{
    if (index < 0)
        return;
    if (m_active->rects.size() <= static_cast<size_t>(index))
        m_active->rects.resize(index + 1);
    m_active->rects[index] = rect;
}

void CGUIResource::Reset()
{
    // The layers themselves, their drawing rectangles and their drawing methods stay; only the
    // elements and their names go.
    for (auto& layer : m_layers)
        if (layer)
            for (GUIStateElements& state : layer->states)
                state.Clear();
    m_identity = NextIdentity();
    m_stateName = "normal";
    SetActiveLayer(GUI_LAYER_ARTWORK);
}

void CGUIResource::AddFontElement(const GUIFontElement& element, const char* name)
{
    GUIStateElements& state = CurrentState();
    state.fonts.push_back(element);
    if (name && *name)
    {
        state.fonts.back().name = name;
        // An earlier element of the same name keeps its place and can still be reached by index.
        state.fontNames[name] = state.fonts.size() - 1;
    }
}

// Replacing in place keeps the index, which matters to code that draws by index, such as
// CGUIScrollbar::Render. The returned pointer refers into the vector, so a later append to the
// same state can invalidate it.
GUITextureElement* CGUIResource::AddTextureElement(const GUITextureElement& element,
                                                   const char* name)
{
    if (!name || !*name)
        return nullptr;
    GUIStateElements& state = CurrentState();
    const auto it = state.textureNames.find(name);
    if (it != state.textureNames.end())
    {
        GUITextureElement& stored = state.textures[it->second];
        stored = element;
        stored.name = name;
        return &stored;
    }
    state.textures.push_back(element);
    state.textures.back().name = name;
    state.textureNames[name] = state.textures.size() - 1;
    return &state.textures.back();
}

// An index counts within the current state only, so the same number can reach another element
// after a state change.
GUIFontElement* CGUIResource::GetFontElement(int index)
{
    GUIStateElements& state = CurrentState();
    if (index < 0 || static_cast<size_t>(index) >= state.fonts.size())
        return nullptr;
    return &state.fonts[index];
}

GUIFontElement* CGUIResource::GetFontElementByName(const char* name)
{
    if (!name)
        return nullptr;
    GUIStateElements& state = CurrentState();
    const auto it = state.fontNames.find(name);
    return it == state.fontNames.end() ? nullptr : &state.fonts[it->second];
}

GUITextureElement* CGUIResource::GetTextureElement(int index)
{
    GUIStateElements& state = CurrentState();
    if (index < 0 || static_cast<size_t>(index) >= state.textures.size())
        return nullptr;
    return &state.textures[index];
}

GUITextureElement* CGUIResource::GetTextureElementByName(const char* name)
{
    if (!name)
        return nullptr;
    GUIStateElements& state = CurrentState();
    const auto it = state.textureNames.find(name);
    return it == state.textureNames.end() ? nullptr : &state.textures[it->second];
}

void CGUIResource::SetFontColor(RenderColor color, int index)
{
    GUIFontElement* font = GetFontElement(index);
    if (!font)
        return;
    const ColorValue c = UnpackColor(color);
    font->color.r = c.r;
    font->color.g = c.g;
    font->color.b = c.b;
}

void CGUIResource::SetTextureElement(const GUITextureElement& element, int index)
{
    GUITextureElement* texture = GetTextureElement(index);
    // Passing the element's own source keeps its rectangle. The colour goes through packed bytes,
    // so 0.5 becomes 128 / 255, about 0.502.
    if (texture)
        texture->SetElement(element.texture.Get(), &texture->source, PackColor(element.color));
}

} // namespace VornEngine
