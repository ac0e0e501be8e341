#include "gui/events/EventBinding.h"

#include "core/profiler/Profiler.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/events/EventTables.h"
#include "platform/log/OutputLog.h"

#include <memory>

namespace VornEngine
{

ScriptReference ScriptReference::FromText(const std::string& text)
{
    ScriptReference script;
    const size_t split = text.find(';');
    script.file = text.substr(0, split);
    if (split != std::string::npos)
        script.code = text.substr(split + 1);
    return script;
}

CEventBinding::CEventBinding() = default;

CEventBinding::CEventBinding(const CEventBinding& source) : CTypedObject()
{
    source.CloneTo(this);
}

CTypedObject* CEventBinding::Clone() const
{
    return new CEventBinding(*this);
}

void CEventBinding::CloneTo(CTypedObject* target) const
{
    auto* binding = dynamic_cast<CEventBinding*>(target);
    if (!binding || binding == this)
        return;
    ScopedProfile profile("Event Binding Clone");
    binding->m_enabled = m_enabled;
    binding->m_scripts = m_scripts;
    binding->m_mappings = m_mappings;
}

bool CEventBinding::CheckId(int id)
{
    if (id >= 0 && id < EVENT_ID_COUNT)
        return true;
    OutputLog("error: event id %d is out of range (0 to 511)\n", id);
    return false;
}

void CEventBinding::InitEventMappings(bool disableAll)
{
    for (int n = 0; n < EVENT_ID_COUNT; ++n)
    {
        m_mappings[n].reset();
        m_mappings[n].set(n);
    }
    if (disableAll)
        m_enabled.reset();
    else
        m_enabled.set();
}

void CEventBinding::EnableEvent(int id)
{
    if (CheckId(id))
        m_enabled.set(id);
}

void CEventBinding::DisableEvent(int id)
{
    if (CheckId(id))
        m_enabled.reset(id);
}

bool CEventBinding::IsEnabled(int id) const
{
    return CheckId(id) && m_enabled.test(id);
}

void CEventBinding::SetRange(int first, int last, bool enable)
{
    for (int id = first; id <= last; ++id)
        m_enabled.set(id, enable);
}

void CEventBinding::EnableKeyboard()
{
    SetRange(EM_KEY_BACKSPACE, EM_KEY, true);
}

void CEventBinding::DisableKeyboard()
{
    SetRange(EM_KEY_BACKSPACE, EM_KEY, false);
}

void CEventBinding::EnableMouse()
{
    SetRange(EM_MOUSE_LEFTDOWN, EM_MOUSE, true);
}

void CEventBinding::DisableMouse()
{
    SetRange(EM_MOUSE_LEFTDOWN, EM_MOUSE, false);
}

void CEventBinding::MapEvent(int from, int to)
{
    if (CheckId(from) && CheckId(to))
        m_mappings[from].set(to);
}

bool CEventBinding::IsMapped(int event, int question) const
{
    if (!CheckId(event) || !CheckId(question))
        return false;
    if (!m_enabled.test(event) || !m_enabled.test(question))
        return false;
    return event == question || m_mappings[event].test(question);
}

void CEventBinding::DefaultMap_Control()
{
    MapEvent(EM_KEY_LSHIFT, EM_KEY_SHIFT);
    MapEvent(EM_KEY_RSHIFT, EM_KEY_SHIFT);
    MapEvent(EM_KEY_LALT, EM_KEY_ALT);
    MapEvent(EM_KEY_RALT, EM_KEY_ALT);
    MapEvent(EM_KEY_LCONTROL, EM_KEY_CONTROL);
    MapEvent(EM_KEY_RCONTROL, EM_KEY_CONTROL);
    MapEvent(EM_KEY_WIN_LWINDOW, EM_KEY_WIN_WINDOW);
    MapEvent(EM_KEY_WIN_RWINDOW, EM_KEY_WIN_WINDOW);
    for (int id = EM_KEY_BACKSPACE; id <= EM_KEY_UPA; ++id)
        MapEvent(id, EM_KEY);
    for (int k = EM_KEY_TILDE; k <= EM_KEY_A; k += 2)
    {
        MapEvent(k, k + 1);
        MapEvent(k + 1, k);
    }
}

void CEventBinding::DefaultMap_Text()
{
    for (int id = EM_KEY_BACKSPACE; id <= EM_KEY_UPA; ++id)
        MapEvent(id, EM_KEY);
    for (int id = EM_KEY_TILDE; id <= EM_KEY_UPA; ++id)
        MapEvent(id, EM_NONE);
    const int pairs[][2] = {{EM_KEY_DIVIDE, EM_KEY_SLASH},
                            {EM_KEY_MULTIPLY, EM_KEY_UP8},
                            {EM_KEY_SUBTRACT, EM_KEY_MINUS},
                            {EM_KEY_ADD, EM_KEY_UPEQUALS}};
    for (const auto& p : pairs)
    {
        MapEvent(p[0], p[1]);
        MapEvent(p[1], p[0]);
    }
}

void CEventBinding::DefaultMap_Mouse()
{
    for (int id = EM_MOUSE_LEFTDOWN; id <= EM_MOUSE_MIDDLE; ++id)
        MapEvent(id, EM_MOUSE);
    // Per button (left, right, middle): down, up, click and double click, four ids apart.
    const int generic[] = {EM_MOUSE_DOWN, EM_MOUSE_UP, EM_MOUSE_CLICK, EM_MOUSE_DBCLICK};
    for (int i = 0; i < 4; ++i)
        for (int button = 0; button < 3; ++button)
            MapEvent(EM_MOUSE_LEFTDOWN + 4 * button + i, generic[i]);
    MapEvent(EM_MOUSE_LEFTDRAGBEGIN, EM_MOUSE_DRAGBEGIN);
    MapEvent(EM_MOUSE_LEFTDRAGEND, EM_MOUSE_DRAGEND);
    const int buttons[] = {EM_MOUSE_LEFT, EM_MOUSE_RIGHT, EM_MOUSE_MIDDLE};
    for (int button = 0; button < 3; ++button)
    {
        for (int i = 0; i < 4; ++i)
            MapEvent(EM_MOUSE_LEFTDOWN + 4 * button + i, buttons[button]);
        MapEvent(EM_MOUSE_LEFTDRAGBEGIN + 2 * button, buttons[button]);
        MapEvent(EM_MOUSE_LEFTDRAGEND + 2 * button, buttons[button]);
    }
}

bool CEventBinding::HasEventScript(int id) const
{
    return m_scripts.count(id) != 0;
}

const ScriptReference* CEventBinding::GetEventScript(int id) const
{
    const auto it = m_scripts.find(id);
    return it == m_scripts.end() ? nullptr : &it->second;
}

void CEventBinding::MapEventToScript(int id, const ScriptReference* script)
{
    if (script)
        m_scripts[id] = *script;
    else
        m_scripts.erase(id);
}

int CEventBinding::StringToEventID(const char* name)
{
    return EventTables::IdFromName(name);
}

void CEventBinding::StaticInit()
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    auto binding = std::make_unique<CEventBinding>();
    binding->InitEventMappings(false);
    binding->DefaultMap_Control();
    binding->DefaultMap_Mouse();
    registry.SetObject(kDefaultName, binding.get());
    EventTables::Fill();
}

const CEventBinding* CEventBinding::GetDefault()
{
    DefaultObjectRegistry& registry = DefaultObjectRegistry::GetInstance();
    if (!registry.HasObject(kDefaultName))
        StaticInit();
    return dynamic_cast<const CEventBinding*>(registry.GetObject(kDefaultName));
}

} // namespace VornEngine
