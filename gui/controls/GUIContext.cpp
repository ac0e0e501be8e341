/*
 * Keeps the GUI state that controls share, with names held in two maps that mirror each other,
 * name to control and control to name. SetName and ForgetControl update both maps, so a control
 * has at most one name and a name at most one control. The pointers are raw and not owned, so a
 * control must pass through ForgetControl before its memory goes.
 */
#include "gui/controls/GUIContext.h"
#include "gui/drag/DragState.h"

#include "gui/input/GUIMouse.h"

namespace VornEngine
{

CGUIContext& CGUIContext::Get()
{
    static CGUIContext context;
    return context;
}

CGUIBase* CGUIContext::FindByName(const std::u16string& name) const
{
    const auto it = m_names.find(name);
    return it == m_names.end() ? nullptr : it->second;
}

void CGUIContext::SetName(const std::u16string& name, CGUIBase* control)
{
    const auto old = m_nameOf.find(control);
    if (old != m_nameOf.end())
    {
        // The key string lives inside the entry that old points to, so this erase must come before
        // that entry is freed.
        m_names.erase(old->second);
        m_nameOf.erase(old);
    }
    // If A holds "ok" and B takes it, A's reverse entry must go too, or forgetting A later would
    // erase B's name.
    const auto holder = m_names.find(name);
    if (holder != m_names.end())
        m_nameOf.erase(holder->second);
    m_names[name] = control;
    m_nameOf[control] = name;
}

void CGUIContext::ForgetControl(CGUIBase* control)
{
    const auto old = m_nameOf.find(control);
    if (old != m_nameOf.end())
    {
        m_names.erase(old->second);
        m_nameOf.erase(old);
    }
    RemoveScripts(control);
    GUIDragState::Get().Forget(control);
    if (m_capture == control)
        m_capture = nullptr;
    if (m_root == control)
        m_root = nullptr;
}

bool CGUIContext::HasQueuedScript(const CGUIBase* control, int event) const
{
    for (const GUIScriptMessage& message : m_scripts)
        if (message.control == control && message.event == event)
            return true;
    return false;
}

void CGUIContext::RemoveScripts(const CGUIBase* control)
{
    m_scripts.remove_if([control](const GUIScriptMessage& message)
                        { return message.control == control; });
}

void CGUIContext::SetScreenSize(int width, int height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}

void CGUIContext::GetMousePosition(int& x, int& y) const
{
    x = m_mouse ? m_mouse->GetX() : 0;
    y = m_mouse ? m_mouse->GetY() : 0;
}

} // namespace VornEngine
