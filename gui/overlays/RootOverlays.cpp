// What the root draws over every control: the frame's highlight requests, the tool tip and
// the dragged control.

#include "gui/controls/GUIRoot.h"
#include "gui/drag/DragState.h"
#include "gui/highlight/GUIHighlight.h"
#include "gui/tooltip/GUIToolTip.h"

namespace VornEngine
{

void CGUIRoot::RenderOverlays(GUIRenderState& state, float elapsed)
{
    CGUIHighlightManager::GetInstance().RenderHighlights(state, true);
    if (m_toolTip)
    {
        m_toolTip->BeginRender(state, elapsed);
        m_toolTip->Render(state, elapsed);
        m_toolTip->EndRender(state, elapsed);
    }
    if (CGUIBase* dragged = GUIDragState::Get().dragged)
    {
        dragged->BeginRender(state, elapsed);
        dragged->Render(state, elapsed);
        dragged->EndRender(state, elapsed);
    }
}

} // namespace VornEngine
