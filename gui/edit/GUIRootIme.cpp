// The root's input-method hook.

#include "gui/controls/GUIRoot.h"
#include "gui/edit/GUIIMEEditBox.h"

namespace VornEngine
{

bool CGUIRoot::ImeMsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    bool consumed = ImeSupport::StaticMsgProc(message, wParam, lParam);
    CGUIIMEEditBox* box = ImeSupport::State().focused;
    if (box && IsLive(box) && box->HasKeyFocus())
        consumed = box->IMEMsgProc(message, wParam, lParam) || consumed;
    if (consumed)
        m_imeTookKeys = true;
    return consumed;
}

} // namespace VornEngine
