/*
 * Publishes a game object's state and event scripts as named attribute fields, so that code
 * holding only the attribute class can read and set them. A field is a name with plain function
 * pointers: some come from member functions through SetByMethod and GetByMethod, the others are
 * lambdas or the SetEvent and GetEvent templates. A set therefore runs the object's own method,
 * side effects included.
 */
#include "characters/gameobject/GameObject.h"

#include "core/attributes/AttributeAccessors.h"
#include "scene/objects/ClassFields.h"

namespace VornEngine
{

namespace
{
CGameObject* Self(IAttributeFields* o)
{
    // The cast is unchecked, so these callbacks may only be given objects that really are a
    // CGameObject.
    return static_cast<CGameObject*>(o);
}

// Indexed by EventId, so the order must follow the enum: EVENT_CLICK is 2 and finds "On_Click".
// EVENT_LOAD equals the array's size and has no entry; its script is the separate OnLoadScript
// field.
const char* const kEventFields[CGameObject::EVENT_SCRIPT_COUNT] = {
    "On_EnterSentientArea", "On_LeaveSentientArea", "On_Click",    "On_Event",
    "On_Perception",        "On_FrameMove",         "On_Net_Send", "On_Net_Receive",
};

template <int Id> HRESULT SetEvent(IAttributeFields* o, const char* text)
{
    Self(o)->SetEventScript(Id, text ? text : "");
    return S_OK;
}

template <int Id> HRESULT GetEvent(IAttributeFields* o, const char** text)
{
    // The caller gets a pointer into the object's own string, valid only until that script
    // changes. GetEventScript returns a copy, whose pointer would dangle here.
    const std::string* script = Self(o)->FindEventScript(Id);
    *text = script ? script->c_str() : "";
    return S_OK;
}

// A callback receives no event id, so each id gets its own SetEvent and GetEvent instance; the
// comma fold adds them in ascending id order.
template <int... Ids>
void AddEventFields(CAttributeClass* c, bool override, std::integer_sequence<int, Ids...>)
{
    (c->AddField(kEventFields[Ids], FieldType_String, &SetEvent<Ids>, &GetEvent<Ids>, ":script", "",
                 override),
     ...);
}
} // namespace

void CGameObject::RegisterFields(CAttributeClass* c, bool override)
{
    CBaseObject::RegisterFields(c, override);
    AddClassFields(c, override);
    c->AddField("IsModified", FieldType_Bool, &SetByMethod<&CGameObject::SetModified>,
                &GetByMethod<&CGameObject::IsModified>, nullptr, "", override);
    c->AddField("persistent", FieldType_Bool, &SetByMethod<&CGameObject::SetPersistent>,
                &GetByMethod<&CGameObject::IsPersistent>, nullptr, "whether object is persistent",
                override);
    c->AddField(
        "Save", FieldType_void,
        +[](IAttributeFields* o) { return Self(o)->SaveToDB() ? S_OK : E_FAIL; }, nullptr, nullptr,
        "", override);
    c->AddField(
        "OnLoadScript", FieldType_String,
        +[](IAttributeFields* o, const char* v)
        { return Self(o)->SetOnLoadScript(v ? v : ""), S_OK; },
        &GetByMethod<&CGameObject::GetOnLoadScript>, ":script", "", override);
    c->AddField(
        "IsLoaded", FieldType_Bool,
        +[](IAttributeFields* o, bool v)
        {
            Self(o)->SetLoaded(v);
            return S_OK;
        },
        &GetByMethod<&CGameObject::IsLoaded>, nullptr, "", override);
    AddEventFields(c, override, std::make_integer_sequence<int, EVENT_SCRIPT_COUNT>());
    c->AddField("global", FieldType_Bool, &SetByMethod<&CGameObject::MakeGlobal>,
                &GetByMethod<&CGameObject::IsGlobal>, nullptr, "whether object is global",
                override);
    // Also reads true for an always sentient object, so setting false need not read back as false.
    c->AddField("Sentient", FieldType_Bool, &SetByMethod<&CGameObject::MakeSentient>,
                &GetByMethod<&CGameObject::IsSentient>, nullptr, "whether object is sentient",
                override);
    c->AddField("AlwaysSentient", FieldType_Bool, &SetByMethod<&CGameObject::SetAlwaysSentient>,
                &GetByMethod<&CGameObject::IsAlwaysSentient>, nullptr, "", override);
    c->AddField("Sentient Radius", FieldType_Float, &SetByMethod<&CGameObject::SetSentientRadius>,
                &GetByMethod<&CGameObject::GetSentientRadius>, nullptr, "", override);
    // Setting 60 here while the sentient radius is 50 raises that radius to 60 as well.
    c->AddField("PerceptiveRadius", FieldType_Float,
                &SetByMethod<&CGameObject::SetPerceptiveRadius>,
                &GetByMethod<&CGameObject::GetPerceptiveRadius>, nullptr, "", override);
    c->AddField("GroupID", FieldType_Int, &SetByMethod<&CGameObject::SetGroupID>,
                &GetByMethod<&CGameObject::GetGroupID>, nullptr, "", override);
    // Passing false replaces the whole mask instead of adding one bit. A mask with bit 31 set
    // reads as a negative number.
    c->AddField(
        "SentientField", FieldType_Int,
        +[](IAttributeFields* o, int v)
        {
            Self(o)->SetSentientField(static_cast<uint32_t>(v), false);
            return S_OK;
        },
        +[](IAttributeFields* o, int* v)
        {
            *v = static_cast<int>(Self(o)->GetSentientField());
            return S_OK;
        },
        nullptr, "", override);
}

} // namespace VornEngine
