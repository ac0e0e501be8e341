/*
 * Maps named script handlers to kinds of scene events and activates their scripts when such an
 * event occurs. Events arrive in two ways: PostEvent queues them until ProcessPendingEvents runs
 * once per frame, while the Fire methods activate matching handlers at once. Both select handlers
 * by mask through FilesOf, which works on copies. Registering or unregistering resets the cached
 * counts that let Fire skip kinds without handlers.
 */
#include "krt/ai/CSceneEventRegistry.h"

#include <string>

#include "krt/runtime/CKRTRuntime.h"

namespace VornEngine
{
namespace
{
// Indexes into m_cachedCounts, separate from the mask bits; a new slot must stay below that
// array's size of 5.
enum CacheSlot
{
    kMouseSlot = 0,
    kKeySlot = 1,
    kNetworkSlot = 2
};

void ActivateScript(const std::string& file, const std::string& code)
{
    CKRTRuntime::GetInstance().Activate(file, code, 0, 2, 3);
}
} // namespace

void SplitScriptReference(const std::string& text, std::string& file, std::string& code)
{
    size_t semicolon = text.find(';');
    // For example, "a.lua;x=1;y=2" gives the file "a.lua" and the code "x=1;y=2"; later semicolons
    // belong to the code.
    if (semicolon == std::string::npos)
    {
        file = text;
        code.clear();
        return;
    }
    file = text.substr(0, semicolon);
    code = text.substr(semicolon + 1);
}

int CSceneEventHandler::MaskFromName(const std::string& name)
{
    // Only the first two characters count, and case matters: "_mouse" and "_m1" get the mouse
    // mask, while "mouse" and "_Mouse" get every kind.
    if (name.size() >= 2 && name[0] == '_')
    {
        if (name[1] == 'm')
            return SCENE_EVENT_MOUSE;
        if (name[1] == 'k')
            return SCENE_EVENT_KEY;
        if (name[1] == 'n')
            return SCENE_EVENT_NETWORK;
    }
    return SCENE_EVENT_ALL;
}

CSceneEventRegistry& CSceneEventRegistry::GetInstance()
{
    static CSceneEventRegistry registry;
    return registry;
}

CSceneEventHandler* CSceneEventRegistry::GetEventHandler(const std::string& name)
{
    // Names must match exactly. The handlers live in a list, so the returned pointer survives
    // changes to other entries and dies only when its own handler is removed.
    for (CSceneEventHandler& handler : m_handlers)
        if (handler.name == name)
            return &handler;
    return nullptr;
}

void CSceneEventRegistry::Register(int typeMask, bool maskGiven, const std::string& name,
                                   const std::string& script)
{
    CSceneEventHandler* handler = GetEventHandler(name);
    // A known name gets a new file and code but keeps its place in the order and its first mask,
    // even when a mask is given.
    if (handler != nullptr)
        SplitScriptReference(script, handler->file, handler->code);
    else
    {
        CSceneEventHandler added;
        added.name = name;
        added.typeMask = maskGiven ? typeMask : CSceneEventHandler::MaskFromName(name);
        SplitScriptReference(script, added.file, added.code);
        m_handlers.push_back(added);
    }
    // A cached count of 0 makes Fire return early, so without this reset a newly added handler
    // could stay silent.
    ForgetCounts();
}

void CSceneEventRegistry::RegisterEvent(const std::string& name, const std::string& script)
{
    Register(0, false, name, script);
}

void CSceneEventRegistry::RegisterEventWithType(int typeMask, const std::string& name,
                                                const std::string& script)
{
    Register(typeMask, true, name, script);
}

void CSceneEventRegistry::UnregisterEvent(const std::string& name)
{
    m_handlers.remove_if([&](const CSceneEventHandler& h) { return h.name == name; });
    ForgetCounts();
}

void CSceneEventRegistry::UnregisterAllEvents()
{
    m_handlers.clear();
    ForgetCounts();
}

void CSceneEventRegistry::ForgetCounts()
{
    for (int& count : m_cachedCounts)
        count = kUnknown;
}

bool CSceneEventRegistry::PostEvent(const CSceneEvent& event, bool unique)
{
    // Duplicates are judged by id alone, whatever their type and text. Events with a negative id
    // are never treated as duplicates.
    if (unique && event.id >= 0)
        for (const CSceneEvent& pending : m_pending)
            if (pending.id == event.id)
                return false;
    // A full queue refuses the new event and keeps the older ones; the caller learns of it only
    // from the false result.
    if (m_pending.size() >= kPendingLimit)
        return false;
    m_pending.push_back(event);
    return true;
}

void CSceneEventRegistry::ProcessPendingEvents()
{
    // Handlers may post again while running; those wait for the next frame.
    std::vector<CSceneEvent> events;
    events.swap(m_pending);
    for (const CSceneEvent& event : events)
    {
        // The type is a bit number, not a mask: type 0 gives 1 (mouse) and type 4 gives 16
        // (network). Masking with 31 keeps the shift in range for larger or negative types.
        int bit = 1 << (event.type & 31);
        // The handlers run with the event text alone; their own registered code is added only in
        // Fire.
        for (const std::string& file : FilesOf(bit))
            ActivateScript(file, event.text);
    }
}

std::vector<std::string> CSceneEventRegistry::FilesOf(int kindBit, std::vector<std::string>* codes)
{
    // Copied out: an activation that runs at once may register or unregister handlers.
    std::vector<std::string> files;
    // Files and codes are pushed together, so equal indexes in the two vectors belong to the same
    // handler.
    for (const CSceneEventHandler& handler : m_handlers)
        if ((handler.typeMask & kindBit) != 0)
        {
            files.push_back(handler.file);
            if (codes != nullptr)
                codes->push_back(handler.code);
        }
    return files;
}

int CSceneEventRegistry::Fire(int cacheSlot, int kindBit, const std::string& script)
{
    // The count starts at kUnknown, which is positive, so the first event scans the list. If that
    // finds nothing, 0 is stored and later events of this kind skip the scan until ForgetCounts.
    if (m_cachedCounts[cacheSlot] <= 0)
        return 0;
    std::vector<std::string> codes;
    std::vector<std::string> files = FilesOf(kindBit, &codes);
    int count = static_cast<int>(files.size());
    m_cachedCounts[cacheSlot] = count;
    // The event's assignments come first so the handler's code can read them: key 65 with the code
    // "f()" runs "virtual_key= 65;f()".
    for (size_t i = 0; i < files.size(); ++i)
        ActivateScript(files[i], script + codes[i]);
    return count;
}

int CSceneEventRegistry::FireMouseEvent(const std::string& mouseScript)
{
    return Fire(kMouseSlot, SCENE_EVENT_MOUSE, mouseScript);
}

int CSceneEventRegistry::FireKeyEvent(int virtualKey)
{
    return Fire(kKeySlot, SCENE_EVENT_KEY, "virtual_key= " + std::to_string(virtualKey) + ";");
}

int CSceneEventRegistry::FireNetworkEvent(const CSceneEvent& event)
{
    return Fire(kNetworkSlot, SCENE_EVENT_NETWORK,
                "event_type = " + std::to_string(event.type) + ";" + event.text);
}

} // namespace VornEngine
