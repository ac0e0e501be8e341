#pragma once

// The GUI's drawings by name: made on first request, rendered at the end of a GUI frame when
// invalidated, all invalidated on device loss so that they are replayed afterwards.

#include "2dengine/vorngdi/GDIGraphics.h"

#include <map>
#include <memory>
#include <string>

namespace VornEngine
{

class CGDIGraphicsMap
{
public:
    // The named drawing, a new empty one when the name is new.
    CGDIGraphics* Create(const std::string& name);
    // The named drawing or null.
    CGDIGraphics* Get(const std::string& name) const;
    bool AnyInvalidated() const;
    // Renders every invalidated drawing and clears its flag.
    void RenderInvalidated();
    // Device loss: every drawing is invalidated.
    void InvalidateDeviceObjects();
    // Deletes every drawing (their script handles turn invalid).
    void Clear() { m_graphics.clear(); }
    size_t Size() const { return m_graphics.size(); }

private:
    std::map<std::string, std::unique_ptr<CGDIGraphics>> m_graphics;
};

} // namespace VornEngine
