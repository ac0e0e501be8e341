#pragma once

#include <list>
#include <string>
#include <vector>

namespace VornEngine
{

// Kinds of scene events, as bits of a handler's mask.
enum SceneEventKind : int
{
    SCENE_EVENT_MOUSE = 1,
    SCENE_EVENT_KEY = 2,
    SCENE_EVENT_NETWORK = 16,
    SCENE_EVENT_ALL = 0xffff
};

struct CSceneEventHandler
{
    std::string name;
    std::string file;
    std::string code;
    int typeMask = SCENE_EVENT_ALL;

    // "_m..." mouse, "_k..." key, "_n..." network, anything else every kind.
    static int MaskFromName(const std::string& name);
};

struct CSceneEvent
{
    int type = 0; // bit (1 << type) selects the handlers
    int id = -1;  // negative: none
    std::string text;
};

// Named scene-event handlers (script references) and the queue of pending scene events.
class CSceneEventRegistry
{
public:
    static CSceneEventRegistry& GetInstance();

    static constexpr size_t kPendingLimit = 50;

    CSceneEventHandler* GetEventHandler(const std::string& name);
    void RegisterEvent(const std::string& name, const std::string& script);
    void RegisterEventWithType(int typeMask, const std::string& name, const std::string& script);
    void UnregisterEvent(const std::string& name);
    void UnregisterAllEvents();
    const std::list<CSceneEventHandler>& GetHandlers() const { return m_handlers; }

    bool PostEvent(const CSceneEvent& event, bool unique);
    size_t PendingCount() const { return m_pending.size(); }
    void ProcessPendingEvents();

    // The mouse text is the default event binding's ("mouse_button=...;mouse_x=N;...").
    int FireMouseEvent(const std::string& mouseScript);
    int FireKeyEvent(int virtualKey);
    int FireNetworkEvent(const CSceneEvent& event);

private:
    CSceneEventRegistry() = default;
    void Register(int typeMask, bool maskGiven, const std::string& name, const std::string& script);
    int Fire(int cacheSlot, int kindBit, const std::string& script);
    // The files (and codes) of the handlers of a kind, in order.
    std::vector<std::string> FilesOf(int kindBit, std::vector<std::string>* codes = nullptr);
    void ForgetCounts();

    static constexpr int kUnknown = 0xffff;
    std::list<CSceneEventHandler> m_handlers;
    std::vector<CSceneEvent> m_pending;
    int m_cachedCounts[5] = {kUnknown, kUnknown, kUnknown, kUnknown, kUnknown};
};

// Splits a script reference at the first ';' (without one, all of it is the file).
void SplitScriptReference(const std::string& text, std::string& file, std::string& code);

} // namespace VornEngine
