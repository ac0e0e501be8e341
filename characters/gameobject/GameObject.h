#pragma once

// A scene object that the simulation treats as an actor: event scripts queued on the scene's
// sensor-event list when something happens to it (never run here), sentience with a sentient
// radius, a perceptive radius and group masks, the names it perceived in the last step, a
// global or tile-local placement, persistence, and the movable region shared by every game
// object. Bipeds and characters derive from it. Main thread only.

#include "platform/math/ShapeAABB.h"
#include "scene/objects/BaseObject.h"
#include "scene/objects/GameObject.h"

#include <string>
#include <utility>
#include <vector>

namespace VornEngine
{

class IAIObject;
class CSceneObject;

class CGameObject : public CBaseObject, public IGameObject
{
public:
    enum EventId : int
    {
        EVENT_ENTER_SENTIENT_AREA = 0,
        EVENT_LEAVE_SENTIENT_AREA = 1,
        EVENT_CLICK = 2,
        EVENT_EVENT = 3,
        EVENT_PERCEPTION = 4,
        EVENT_FRAME_MOVE = 5,
        EVENT_NET_SEND = 6,
        EVENT_NET_RECEIVE = 7,
        EVENT_LOAD = 8,
        EVENT_SCRIPT_COUNT = 8,
    };
    // The simulator's step mark.
    enum StepMark : int
    {
        STEP_PENDING = 0,
        STEP_REFERENCED = 1,
        STEP_DONE = 255,
    };

    CGameObject();
    ~CGameObject() override;

    // The game object of a scene object, or null (every game object is a CGameObject).
    static CGameObject* From(CBaseObject* object);

    int GetAttributeClassID() override { return 4; }
    const char* GetAttributeClassName() override { return "IGameObject"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;
    bool IsModified() override { return m_modified; }
    void SetModified(bool modified) override { m_modified = modified; }
    // For an event field: the character's event script reference and its file from the
    // template.
    bool ResetField(int fieldIndex) override;
    // For an event field: opens its script file (made from the template when missing).
    bool InvokeEditor(int fieldIndex, const std::string& parameters) override;

    int GetType() override { return TYPE_GAME_OBJECT; }
    bool IsGlobal() override { return m_global; }
    IGameObject* QueryIGameObject() override { return this; }
    void Cleanup() override {}

    // Operations after the base object's, in their slot order.
    virtual bool SaveToDB();
    // The simulator's hook before the time step.
    virtual void PrepareStep(double /*elapsedSeconds*/) {}
    // The time step: bipeds move and animate in it.
    virtual void TimeStep(double /*elapsedSeconds*/, int /*flag*/) {}
    virtual IAIObject* GetAIModule() { return nullptr; }
    // Runs On_Load when the object is global.
    void On_LoadIfGlobal() override;
    virtual int ReservedGameQuery() { return 0; }
    virtual int On_EnterSentientArea();
    virtual int On_LeaveSentientArea();
    virtual int On_Click(uint32_t buttonState, uint32_t x, uint32_t y);
    virtual int On_Event(uint32_t, uint32_t, uint32_t);
    virtual int On_Perception();
    virtual int On_FrameMove();
    virtual int On_Net_Send(uint32_t, uint32_t, uint32_t);
    virtual int On_Net_Receive(uint32_t, uint32_t, uint32_t);
    // Moves the object between the global table and the tiles (detach, then attach).
    virtual void MakeGlobal(bool global);
    // One region for every game object; null is ignored.
    virtual void SetMovableRegion(const CShapeAABB* box);
    virtual const CShapeAABB* GetMovableRegion();
    virtual void SetSpeedScale(float /*scale*/) {}
    virtual float GetSpeedScale() { return 1.0f; }
    virtual void SetSizeScale(float /*scale*/) {}
    virtual float GetSizeScale() { return 1.0f; }

    // The leaf tile under the object's x and z takes it when that is not its tile now.
    void UpdateTileContainer() override;
    void MakeSentient(bool sentient) override;
    // The same list changes without the checks (the network client's).
    void SetSentientState(bool sentient);
    bool IsSentient() const { return m_sentientCount > 0 || m_alwaysSentient; }
    bool IsAlwaysSentient() const { return m_alwaysSentient; }
    void SetAlwaysSentient(bool always) { m_alwaysSentient = always; }
    int GetSentientCount() const { return m_sentientCount; }
    void SetSentientCount(int count) { m_sentientCount = count; }
    float GetSentientRadius() const { return m_sentientRadius; }
    void SetSentientRadius(float radius) { m_sentientRadius = radius; }
    float GetPerceptiveRadius() const { return m_perceptiveRadius; }
    // Raises the sentient radius to the perceptive one when it is smaller.
    void SetPerceptiveRadius(float radius);
    // The remainder of n by 32, its sign kept; the group tests take its low five bits.
    void SetGroupID(int n) { m_groupID = n % 32; }
    int GetGroupID() const { return m_groupID; }
    // add: sets the bit (value mod 32); otherwise the field becomes value.
    void SetSentientField(uint32_t value, bool add);
    uint32_t GetSentientField() const { return m_sentientField; }
    // Objects of other's group make this one sentient (or this one is always sentient).
    bool IsSentientWith(const CGameObject* other) const;
    float GetDistanceSq2D(CGameObject* other);

    int GetNumOfPerceivedObject() const { return static_cast<int>(m_perceived.size()); }
    // Looked up among the global objects, then the network characters; null when neither has it.
    CGameObject* GetPerceivedObject(int index);
    std::vector<std::string>& GetPerceivedNames() { return m_perceived; }

    void SetPersistent(bool persistent) { m_persistent = persistent; }
    bool IsPersistent() const { return m_persistent; }
    bool IsLoaded() const { return m_loaded; }
    void SetLoaded(bool loaded) { m_loaded = loaded; }
    const std::string& GetOnLoadScript() const { return m_onLoadScript; }
    void SetOnLoadScript(const std::string& script) { m_onLoadScript = script; }

    // The script of the event id, or null.
    const std::string* FindEventScript(int id) const;
    // The script of the event id, "" for none.
    std::string GetEventScript(int id) const override;
    // Empty text removes the event's script.
    void SetEventScript(int id, const std::string& text) override;
    void RemoveEventScript(int id);

    // Queues the load script once (the object counts as loaded even without one).
    void On_Load();
    // Appends {id, file, code, this} to the scene's sensor events.
    void QueueEventScript(int id, const std::string& file, const std::string& code);
    // The file before the first ';' and the code after it; without ';' all is file.
    static void SplitScriptReference(const std::string& script, std::string& file,
                                     std::string& code);

    int GetStepMark() const { return m_stepMark; }
    void SetStepMark(int mark) { m_stepMark = mark; }

    // The scene root the object reports to (the registered scene's), or null.
    static CSceneObject* GetScene();

private:
    // Queues the script of the event with the code prefix; 0.
    int FireEvent(int id, const std::string& prefix = std::string());
    // The field's event id, EVENT_LOAD for "OnLoadScript", -1 for any other field.
    int EventOfField(int fieldIndex);

    int m_stepMark = STEP_PENDING;
    bool m_loaded = false;
    bool m_modified = false;
    bool m_global = true;
    bool m_persistent = false;
    bool m_alwaysSentient = false;
    std::string m_onLoadScript;
    std::vector<std::pair<int, std::string>> m_eventScripts;
    std::vector<std::string> m_perceived;
    int m_sentientCount = 0;
    float m_sentientRadius = 50.0f;
    float m_perceptiveRadius = 7.0f;
    int m_groupID = 0;
    uint32_t m_sentientField = 0;
};

} // namespace VornEngine
