// What the root draws over every control: the frame's highlight requests, the tool tip and
// the dragged control.

#include "gui/controls/GUIRoot.h"
#include "gui/drag/DragState.h"

namespace VornEngine
{

void CGUIRoot::RenderOverlays(GUIRenderState& state, float elapsed)
{
    if (CGUIBase* dragged = GUIDragState::Get().dragged)
    {
        dragged->BeginRender(state, elapsed);
        dragged->Render(state, elapsed);
        dragged->EndRender(state, elapsed);
    }
}

} // namespace VornEngine
