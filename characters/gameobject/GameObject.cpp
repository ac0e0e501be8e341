/*
 * Gives scene objects their event scripts, their place in the tile tree and their sentient state.
 * An event handler looks up the script stored for its id, splits it into file and code and queues
 * it on the scene; nothing is run here. Several handlers first make sure the load script has been
 * queued, so it precedes the event's own. The last part writes default scripts into the event
 * fields and opens their files for editing.
 */
#include "characters/gameobject/GameObject.h"

#include "core/editor/EditorHelper.h"
#include "core/globals/EngineGlobals.h"
#include "gui/events/EventScriptText.h"
#include "platform/text/NumberText.h"
#include "scene/SceneServices.h"
#include "scene/persistence/NpcStore.h"
#include "scene/root/SceneObject.h"
#include "terrain/world/WorldInfo.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{

namespace
{
// Center (16000, 0, 16000), half extents 16000: x and z from 0 to 32000.
CShapeAABB g_movableRegion(Vector3(16000, 0, 16000), Vector3(16000, 16000, 16000));

constexpr size_t kMaxEditorText = 1024;
} // namespace

CGameObject::CGameObject() = default;
CGameObject::~CGameObject() = default;

CGameObject* CGameObject::From(CBaseObject* object)
{
    return object ? static_cast<CGameObject*>(object->QueryIGameObject()) : nullptr;
}

CSceneObject* CGameObject::GetScene()
{
    return ISceneServices::Get().GetSceneRoot();
}

// A character that is not persistent has its row removed instead, so clearing the flag and saving
// deletes it.
bool CGameObject::SaveToDB()
{
    // Only role-playing characters have a row to write or remove; for others this fails.
    const int32_t result =
        m_persistent ? NpcStore::SaveCharacter(this) : NpcStore::RemoveCharacterFromDB(this);
    return result == NpcStore::kOk;
}

// Only the first semicolon separates: "a.lua;f();g()" gives "a.lua" and "f();g()". Without one the
// whole text is the file, and a leading one leaves the file empty.
void CGameObject::SplitScriptReference(const std::string& script, std::string& file,
                                       std::string& code)
{
    const size_t semicolon = script.find(';');
    file = script.substr(0, semicolon);
    code = semicolon == std::string::npos ? std::string() : script.substr(semicolon + 1);
}

// Without a scene the event is dropped, not kept for later.
void CGameObject::QueueEventScript(int id, const std::string& file, const std::string& code)
{
    if (CSceneObject* scene = GetScene())
        scene->GetSensorEvents().push_back(SensorEvent{id, file, code, this});
}

void CGameObject::On_Load()
{
    if (m_loaded)
        return;
    // Set before the script is looked at, so loading happens once even with no script, and one
    // assigned afterwards is not run by a later call.
    m_loaded = true;
    if (m_onLoadScript.empty())
        return;
    std::string file, code;
    SplitScriptReference(m_onLoadScript, file, code);
    QueueEventScript(EVENT_LOAD, file, code);
}

void CGameObject::On_LoadIfGlobal()
{
    if (IsGlobal())
        On_Load();
}

// The prefix goes in front of the code, not the file, so what it sets up is in place when the code
// runs. Returns 0 whether or not a script was found.
int CGameObject::FireEvent(int id, const std::string& prefix)
{
    const std::string* script = FindEventScript(id);
    if (!script)
        return 0;
    std::string file, code;
    SplitScriptReference(*script, file, code);
    QueueEventScript(id, file, prefix + code);
    return 0;
}

int CGameObject::On_EnterSentientArea()
{
    On_Load();
    return FireEvent(EVENT_ENTER_SENTIENT_AREA);
}

int CGameObject::On_LeaveSentientArea()
{
    return FireEvent(EVENT_LEAVE_SENTIENT_AREA);
}

int CGameObject::On_Click(uint32_t buttonState, uint32_t x, uint32_t y)
{
    On_Load();
    // A zero button state adds no mouse data to the script.
    const std::string prefix = buttonState != 0
                                   ? MakeMouseEventScript(static_cast<int>(buttonState),
                                                          static_cast<int>(x), static_cast<int>(y))
                                   : std::string();
    return FireEvent(EVENT_CLICK, prefix);
}

int CGameObject::On_Event(uint32_t, uint32_t, uint32_t)
{
    return FireEvent(EVENT_EVENT);
}

int CGameObject::On_Perception()
{
    On_Load();
    return FireEvent(EVENT_PERCEPTION);
}

int CGameObject::On_FrameMove()
{
    On_Load();
    return FireEvent(EVENT_FRAME_MOVE);
}

int CGameObject::On_Net_Send(uint32_t, uint32_t, uint32_t)
{
    return FireEvent(EVENT_NET_SEND);
}

int CGameObject::On_Net_Receive(uint32_t, uint32_t, uint32_t)
{
    return FireEvent(EVENT_NET_RECEIVE);
}

// The object has to be detached under the old flag and attached under the new one, because global
// and local objects are listed differently. An object with no tile only needs the flag.
void CGameObject::MakeGlobal(bool global)
{
    if (global == IsGlobal())
        return;
    if (!GetTileContainer())
    {
        m_global = global;
        return;
    }
    ISceneServices& scene = ISceneServices::Get();
    scene.DetachObject(this);
    m_global = global;
    scene.AttachObject(this);
}

// The box is copied, and null is ignored. The region is shared by all game objects, not held per
// object.
void CGameObject::SetMovableRegion(const CShapeAABB* box)
{
    if (box)
        g_movableRegion = *box;
}

const CShapeAABB* CGameObject::GetMovableRegion()
{
    return &g_movableRegion;
}

// Called after a move to keep the tile in step with the position. Where there is no leaf tile, the
// object stays with the tile it had.
void CGameObject::UpdateTileContainer()
{
    CSceneObject* scene = GetScene();
    if (!scene)
        return;
    const Vector3 p = GetObjectPosition();
    CSceneTile* leaf = scene->GetRootTile().GetLeafTile(p.x, p.z);
    CSceneTile* current = GetTileContainer();
    if (!leaf)
        return;
    // A global object holds the root tile as its tile until a leaf's game objects take it.
    auto& listed = leaf->GetGameObjects();
    if (leaf == current &&
        (!IsGlobal() || std::find(listed.begin(), listed.end(), this) != listed.end()))
        return;
    // Leaves the old tile before joining the new one, so it is not listed in both.
    if (current)
        current->RemoveObject(this);
    leaf->AddObject(this, false);
}

// Turning on does nothing if already sentient. Turning off also ends the always-sentient mark,
// which SetSentientState leaves in place. The count is updated even without a scene.
void CGameObject::MakeSentient(bool sentient)
{
    CSceneObject* scene = GetScene();
    if (sentient)
    {
        if (m_sentientCount > 0)
            return;
        if (scene)
            scene->AddSentientObject(this, true);
        m_sentientCount = 1;
        return;
    }
    if (m_sentientCount <= 0 && !m_alwaysSentient)
    {
        m_sentientCount = 0;
        return;
    }
    if (scene)
        scene->RemoveSentientObject(this);
    m_sentientCount = 0;
    m_alwaysSentient = false;
}

// Unlike MakeSentient, passes the request to the scene every time, whatever the current count.
void CGameObject::SetSentientState(bool sentient)
{
    CSceneObject* scene = GetScene();
    if (sentient)
    {
        if (scene)
            scene->AddSentientObject(this, true);
        m_sentientCount = 1;
    }
    else
    {
        if (scene)
            scene->RemoveSentientObject(this);
        m_sentientCount = 0;
    }
}

// The sentient radius is raised to cover the perceptive one but never lowered: with 5, setting 8
// makes both 8, and setting 3 later leaves the sentient radius at 8.
void CGameObject::SetPerceptiveRadius(float radius)
{
    m_perceptiveRadius = radius;
    if (m_sentientRadius < radius)
        m_sentientRadius = radius;
}

// With add the value is a bit number, otherwise it is the whole mask: 3 sets bit 3 (adds 8) in the
// first case and stores bits 0 and 1 in the second. The & 31 keeps the shift in range, so 33 means
// bit 1.
void CGameObject::SetSentientField(uint32_t value, bool add)
{
    if (add)
        m_sentientField |= 1u << (value & 31u);
    else
        m_sentientField = value;
}

// One-sided: tests the other's group against this object's mask only. Groups 32 apart share a bit.
bool CGameObject::IsSentientWith(const CGameObject* other) const
{
    if (!other)
        return false;
    return (m_sentientField & (1u << (static_cast<uint32_t>(other->m_groupID) & 31u))) != 0 ||
           m_alwaysSentient;
}

// Squared and without height: offsets of 3 and 4 give 25. Null gives 0, which reads the same as
// standing on the spot.
float CGameObject::GetDistanceSq2D(CGameObject* other)
{
    if (!other)
        return 0;
    const Vector3 a = GetObjectPosition(), b = other->GetObjectPosition();
    return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

// Perceived objects are kept by name and looked up on each call, so a valid index can still give
// null once the object is gone. Global objects are tried first.
CGameObject* CGameObject::GetPerceivedObject(int index)
{
    if (index < 0 || index >= GetNumOfPerceivedObject())
        return nullptr;
    CSceneObject* scene = GetScene();
    if (!scene)
        return nullptr;
    const std::string& name = m_perceived[size_t(index)];
    CBaseObject* object = scene->GetGlobalObject(name);
    if (!object)
        object = scene->GetOPC(name);
    return From(object);
}

// The pointer goes into the script list, so it must not be kept across a call that sets or removes
// a script.
const std::string* CGameObject::FindEventScript(int id) const
{
    for (const auto& entry : m_eventScripts)
        if (entry.first == id)
            return &entry.second;
    return nullptr;
}

std::string CGameObject::GetEventScript(int id) const
{
    const std::string* script = FindEventScript(id);
    return script ? *script : std::string();
}

// Keeps one entry per event id. Empty text removes the entry, so no empty script is ever stored
// here.
void CGameObject::SetEventScript(int id, const std::string& text)
{
    if (text.empty())
    {
        RemoveEventScript(id);
        return;
    }
    for (auto& entry : m_eventScripts)
        if (entry.first == id)
        {
            entry.second = text;
            return;
        }
    m_eventScripts.emplace_back(id, text);
}

void CGameObject::RemoveEventScript(int id)
{
    auto it = std::find_if(m_eventScripts.begin(), m_eventScripts.end(),
                           [id](const auto& entry) { return entry.first == id; });
    if (it != m_eventScripts.end())
        m_eventScripts.erase(it);
}

// ---- Editing event fields ----

int CGameObject::EventOfField(int fieldIndex)
{
    CAttributeClass* c = GetAttributeClass();
    const CAttributeField* field = c ? c->GetFieldByIndex(fieldIndex) : nullptr;
    if (!field)
        return -1;
    // "OnLoadScript" needs its own test because it lacks the "On_" prefix. The 0 for other event
    // fields only marks them as editable; -1 means not an event field.
    const std::string& name = field->GetName();
    if (name == "OnLoadScript")
        return EVENT_LOAD;
    return name.compare(0, 3, "On_") == 0 ? 0 : -1;
}

bool CGameObject::ResetField(int fieldIndex)
{
    const int kind = EventOfField(fieldIndex);
    if (kind < 0)
        return false;
    // A kind of 0 or more already proves that the class and the field exist.
    const CAttributeField* field = GetAttributeClass()->GetFieldByIndex(fieldIndex);
    WorldInfo* world = EngineGlobals::GetWorldInfo();
    const std::string directory = world ? world->GetWorldCharacterDirectory() : std::string();
    const std::string& name = GetIdentifier();
    // The call names the table the event file's template defines for the character.
    const std::string id = CEditorHelper::MakeCharacterIdentifier(name.c_str());
    // The text opens with a semicolon, so splitting it gives an empty file and puts everything
    // into the code. Load calls On_Load by name, since its field is named differently from the
    // function; other fields use their own name.
    std::string text =
        kind == EVENT_LOAD
            ? FormatText(";KRT.load(\"(gl)%s%s.lua\");_character.%s.On_Load();", directory.c_str(),
                         name.c_str(), id.c_str())
            : FormatText(";KRT.load(\"(gl)%s%s.lua\");_character.%s.%s();", directory.c_str(),
                         name.c_str(), id.c_str(), field->GetName().c_str());
    if (text.size() > kMaxEditorText)
        text.resize(kMaxEditorText);
    field->Set(this, text.c_str());
    std::string file;
    // The file is created only if a name can be found in the text. The field counts as reset
    // either way.
    if (CEditorHelper::SearchFileNameInScript(file, text.c_str(), false))
        CEditorHelper::CreateEmptyCharacterEventFile(file.c_str(), name.c_str());
    return true;
}

bool CGameObject::InvokeEditor(int fieldIndex, const std::string& /*parameters*/)
{
    if (EventOfField(fieldIndex) < 0)
        return false;
    const CAttributeField* field = GetAttributeClass()->GetFieldByIndex(fieldIndex);
    const char* text = nullptr;
    // An empty field has no file to open, so the editor is not started.
    if (Failed(field->Get(this, &text)) || !text || !*text)
        return false;
    std::string file;
    if (!CEditorHelper::SearchFileNameInScript(file, text, false))
        return false;
    // Comes before opening so that the editor has a file to show.
    CEditorHelper::CreateEmptyCharacterEventFile(file.c_str(), GetIdentifier().c_str());
    return CEditorHelper::OpenWithDefaultEditor(file.c_str(), false);
}

} // namespace VornEngine
