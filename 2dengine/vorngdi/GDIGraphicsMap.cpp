/*
 * Owns the drawings and hands out plain pointers, which stay valid until Clear or the end of the
 * map, because entries are not removed singly.
 */
#include "2dengine/vorngdi/GDIGraphicsMap.h"

namespace VornEngine
{

CGDIGraphics* CGDIGraphicsMap::Create(const std::string& name)
{
    // Indexing adds an empty entry for a new name, which is filled below; Get uses find so that a
    // lookup adds nothing.
    std::unique_ptr<CGDIGraphics>& graphics = m_graphics[name];
    if (!graphics)
        graphics = std::make_unique<CGDIGraphics>();
    return graphics.get();
}

CGDIGraphics* CGDIGraphicsMap::Get(const std::string& name) const
{
    auto it = m_graphics.find(name);
    return it == m_graphics.end() ? nullptr : it->second.get();
}

bool CGDIGraphicsMap::AnyInvalidated() const
{
    for (const auto& [name, graphics] : m_graphics)
        if (graphics->IsInvalidated())
            return true;
    return false;
}

void CGDIGraphicsMap::RenderInvalidated()
{
    for (auto& [name, graphics] : m_graphics)
        if (graphics->IsInvalidated())
        {
            graphics->Render();
            graphics->SetInvalidated(false);
        }
}

void CGDIGraphicsMap::InvalidateDeviceObjects()
{
    for (auto& [name, graphics] : m_graphics)
        graphics->InvalidateDeviceObjects();
}

} // namespace VornEngine
