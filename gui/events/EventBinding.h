#pragma once

// An event binding answers, for one consumer of GUI input (a control's event state, the
// camera, the scene), whether an event id is enabled, whether one event counts as another
// (a left click also counts as a click and as a left-button event), and which script is
// bound to an event. Controls copy theirs from the prototype "default_CEventBinding" and
// share it copy-on-write through CEventBindingRef.

#include "gui/events/EventIds.h"
#include "gui/types/RefCounted.h"

#include <array>
#include <bitset>
#include <map>
#include <string>

namespace VornEngine
{

// A bound script: the file to activate and the code it runs with.
struct ScriptReference
{
    std::string file;
    std::string code;

    // Splits a script text at its first ';' into file and code (no ';': all file).
    static ScriptReference FromText(const std::string& text);
    bool operator==(const ScriptReference& other) const
    {
        return file == other.file && code == other.code;
    }
};

class CEventBinding : public CTypedObject
{
public:
    static constexpr const char* kDefaultName = "default_CEventBinding";

    // Every event disabled and mapped to nothing, no scripts.
    CEventBinding();
    CEventBinding(const CEventBinding& source);
    CEventBinding& operator=(const CEventBinding&) = delete;

    CTypedObject* Clone() const override;
    // Replaces the target's enable set, scripts and mappings with these.
    void CloneTo(CTypedObject* target) const override;

    // Every event maps to itself alone; then all are disabled (true) or enabled (false).
    void InitEventMappings(bool disableAll);
    // Ids outside 0 to 511 are refused with a logged error by every bit operation.
    void EnableEvent(int id);
    void DisableEvent(int id);
    bool IsEnabled(int id) const;
    // The key events and EM_KEY (76 to 250); the mouse events and EM_MOUSE (251 to 284).
    void EnableKeyboard();
    void DisableKeyboard();
    void EnableMouse();
    void DisableMouse();
    // From now on event `from` also counts as `to`.
    void MapEvent(int from, int to);
    // Whether `event` counts as `question`: both enabled, and the same id or mapped one
    // level deep. False (logged) for ids out of range.
    bool IsMapped(int event, int question) const;

    // Shift, control, alt and window keys to their generic ids, every key to EM_KEY, each
    // character key and its shifted twin to each other.
    void DefaultMap_Control();
    // Every key to EM_KEY, character keys to EM_NONE, keypad operators to the main keys.
    void DefaultMap_Text();
    // Mouse events to EM_MOUSE and to their generic down, up, click, double-click, drag and
    // button ids.
    void DefaultMap_Mouse();

    bool HasEventScript(int id) const;
    // The bound script, or null.
    const ScriptReference* GetEventScript(int id) const;
    // Binds a copy of script to id; null unbinds.
    void MapEventToScript(int id, const ScriptReference* script);
    const std::map<int, ScriptReference>& GetEventScripts() const { return m_scripts; }

    // The id of an EM_* name; 0 for names not in the table.
    static int StringToEventID(const char* name);
    // Builds "default_CEventBinding" in the default-object registry and fills the event
    // tables. Callers that need the default binding use GetDefault instead.
    static void StaticInit();
    // The registry's default binding, built first when missing. Owned by the registry.
    static const CEventBinding* GetDefault();

private:
    static bool CheckId(int id);
    void SetRange(int first, int last, bool enable);

    std::bitset<EVENT_ID_COUNT> m_enabled;
    std::map<int, ScriptReference> m_scripts;
    // Row n holds the ids event n counts as.
    std::array<std::bitset<EVENT_ID_COUNT>, EVENT_ID_COUNT> m_mappings;
};

} // namespace VornEngine
