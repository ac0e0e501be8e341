#pragma once

// The one drag in progress: the dragged control (detached from its parent while it lasts), the
// parent it came from, the button event that began it, the mouse point at its begin and the
// control's offset from it. Main thread only.

#include <functional>

namespace VornEngine
{

class CGUIBase;

struct GUIDragState
{
    CGUIBase* source = nullptr;
    CGUIBase* dragged = nullptr;
    int buttonEvent = 0;
    int mouseX = 0;
    int mouseY = 0;
    int offsetX = 0;
    int offsetY = 0;
    int depthOffset = 0;
    std::function<void()> endCallback;

    static GUIDragState& Get();

    bool Active() const { return dragged != nullptr; }
    void Clear();
    // A destroyed control leaves the drag: as the dragged one the drag ends.
    void Forget(const CGUIBase* control);
    // When the source receives drops: the control goes back to its place and the source's
    // drag end reattaches it; true. Otherwise false.
    bool DropOnSource();
    // The same with the source's can-drag flag as the test (a second left press).
    bool CancelDrag();
};

// The dragged control, or null.
inline CGUIBase* GetDraggedControl()
{
    return GUIDragState::Get().dragged;
}

} // namespace VornEngine
