#include "gui/events/EventScriptText.h"

#include "gui/events/EventBinding.h"

namespace VornEngine
{

std::string MakeMouseEventScript(int eventId, int x, int y)
{
    if (eventId == 0)
        return std::string();
    const CEventBinding* binding = CEventBinding::GetDefault();
    const char* button = "";
    if (binding && eventId > 0 && eventId < EVENT_ID_COUNT)
    {
        if (binding->IsMapped(eventId, EM_MOUSE_LEFT))
            button = "left";
        else if (binding->IsMapped(eventId, EM_MOUSE_RIGHT))
            button = "right";
        else if (binding->IsMapped(eventId, EM_MOUSE_MIDDLE))
            button = "middle";
    }
    return std::string("mouse_button=\"") + button + "\";mouse_x=" + std::to_string(x) +
           ";mouse_y=" + std::to_string(y) + ";";
}

std::string MakeKeyEventScript()
{
    return "keyboard_key={};";
}

} // namespace VornEngine
