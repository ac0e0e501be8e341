/*
 * Registers the scene's settings as named attribute fields, each with a setter and a getter. Some
 * accessors read and write a member directly, some go through the scene's methods, and the lambdas
 * forward to the effect library or convert between a vector and a colour. The effect library is
 * looked up at each access, so the fields can be used while there is none; their getters then
 * return the scene's own value or a fixed default.
 */
#include "core/attributes/AttributeAccessors.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "scene/root/SceneObject.h"

namespace VornEngine
{

namespace
{
CSceneObject* Self(IAttributeFields* o)
{
    // An unchecked downcast: it holds because these fields are registered for the scene's class,
    // so o has to be a CSceneObject.
    return static_cast<CSceneObject*>(o);
}

EffectLibrary* Effects()
{
    // Null while there is no effect library; the accessors below test for that.
    return EngineGlobals::GetEffectManager();
}

// A field read and written through a member of the scene.
template <class T, T CSceneObject::*Member> struct MemberField
{
    // The comma expression stores the value first and then yields S_OK, so v must not be null.
    static HRESULT Get(IAttributeFields* o, T* v) { return *v = Self(o)->*Member, S_OK; }
    // Stores the value as given: there is no range check, the modified flag is not touched and the
    // effect library is not told.
    static HRESULT Set(IAttributeFields* o, T v) { return Self(o)->*Member = v, S_OK; }
};
} // namespace

// The scene's switches and values as attribute fields, after those of the object base.
void CSceneObject::RegisterFields(CAttributeClass* c, bool override)
{
    // Here override is an ordinary parameter name, since the word is special only at the end of a
    // member function's declaration. It is handed on to the base class and to each field.
    CBaseObject::RegisterFields(c, override);
    using B = bool;
    // NpcStore::SaveModifiedCharacters writes nothing while this is false, so clearing it by hand
    // also holds back modified characters.
    c->AddField("IsModified", FieldType_Bool, &SetByMethod<&CSceneObject::SetModified>,
                &GetByMethod<&CSceneObject::IsModified>, nullptr, nullptr, override);
    // The plus sign turns a lambda without captures into a plain function pointer, which is what
    // AddField is given for the other fields too.
    c->AddField(
        "FullScreenGlow", FieldType_Bool,
        +[](IAttributeFields* o, bool v)
        {
            // The member is set even when there is no effect library, so the value is not lost and
            // the getter can return it.
            Self(o)->m_fullScreenGlow = v;
            if (EffectLibrary* e = Effects())
                e->EnableFullScreenGlow(v);
            return S_OK;
        },
        +[](IAttributeFields* o, bool* v)
        {
            EffectLibrary* e = Effects();
            // Once a library exists its own state is the answer, and the member is no longer read
            // here. The two can differ if the field was set before the library was there.
            return *v = e ? e->IsFullScreenGlowEnabled() : Self(o)->m_fullScreenGlow, S_OK;
        },
        nullptr, nullptr, override);
    // Unlike the switch above, this value goes only into the scene's member; setting it makes no
    // call to the effect library.
    c->AddField(
        "GlowIntensity", FieldType_Float, &MemberField<float, &CSceneObject::m_glowIntensity>::Set,
        &MemberField<float, &CSceneObject::m_glowIntensity>::Get, nullptr, nullptr, override);
    c->AddField("GlowFactor", FieldType_Float,
                &MemberField<float, &CSceneObject::m_glowFactor>::Set,
                &MemberField<float, &CSceneObject::m_glowFactor>::Get, nullptr, nullptr, override);
    // The scene keeps no copy of this value: without an effect library a set has no effect and a
    // get gives 1, 1, 1.
    c->AddField(
        "Glowness", FieldType_Vector3,
        +[](IAttributeFields*, const Vector3& v)
        {
            // The field has three components and the library four, so the last is fixed at 1 here
            // and dropped by the getter.
            if (EffectLibrary* e = Effects())
                e->SetGlowness(Vector4(v, 1.0f));
            return S_OK;
        },
        +[](IAttributeFields*, Vector3* v)
        {
            EffectLibrary* e = Effects();
            const Vector4 g = e ? e->GetGlowness() : Vector4(1, 1, 1, 1);
            return *v = Vector3(g.x, g.y, g.z), S_OK;
        },
        nullptr, nullptr, override);
    c->AddField("EnableSunLight", FieldType_Bool,
                &MemberField<B, &CSceneObject::m_sunLightEnabled>::Set,
                &MemberField<B, &CSceneObject::m_sunLightEnabled>::Get, nullptr, nullptr, override);
    c->AddField("EnableLight", FieldType_Bool,
                &MemberField<B, &CSceneObject::m_lightingEnabled>::Set,
                &MemberField<B, &CSceneObject::m_lightingEnabled>::Get, nullptr, nullptr, override);
    c->AddField("ShowLights", FieldType_Bool, &MemberField<B, &CSceneObject::m_showLights>::Set,
                &MemberField<B, &CSceneObject::m_showLights>::Get, nullptr, nullptr, override);
    c->AddField(
        "MaxLightsNum", FieldType_Int,
        +[](IAttributeFields*, int v)
        {
            // A negative count becomes 0, so -3 switches to no local lights. Larger numbers are
            // passed on as they are.
            if (EffectLibrary* e = Effects())
                e->SetMaxLocalLightsNum(v < 0 ? 0 : v);
            return S_OK;
        },
        +[](IAttributeFields*, int* v)
        {
            EffectLibrary* e = Effects();
            // Without an effect library the field reads 4, the upper number in the field's text
            // below.
            return *v = e ? e->GetMaxLocalLightsNum() : 4, S_OK;
        },
        ":int{0,4}", nullptr, override);
    c->AddField("SetShadow", FieldType_Bool, &SetByMethod<&CSceneObject::SetShadow>,
                &GetByMethod<&CSceneObject::IsShadowOn>, nullptr, nullptr, override);
    // Set through a method, so whatever SetMaxNumShadowCaster does besides storing also happens.
    // The receiver count that follows is written straight into its member.
    c->AddField("MaxNumShadowCaster", FieldType_Int,
                &SetByMethod<&CSceneObject::SetMaxNumShadowCaster>,
                &GetByMethod<&CSceneObject::GetMaxNumShadowCaster>, nullptr, nullptr, override);
    c->AddField("MaxNumShadowReceiver", FieldType_Int,
                &MemberField<int, &CSceneObject::m_maxShadowReceivers>::Set,
                &MemberField<int, &CSceneObject::m_maxShadowReceivers>::Get, nullptr, nullptr,
                override);
    // Read through a getter that gives the colour as a vector, to match the field's type.
    c->AddField("BackgroundColor", FieldType_Vector3,
                &SetByMethod<&CSceneObject::SetBackgroundColor>,
                &GetByMethod<&CSceneObject::GetBackgroundColorVector>, ":rgb", nullptr, override);
    c->AddField("EnableFog", FieldType_Bool, &MemberField<B, &CSceneObject::m_fogEnabled>::Set,
                &MemberField<B, &CSceneObject::m_fogEnabled>::Get, nullptr, nullptr, override);
    c->AddField(
        "FogColor", FieldType_Vector3,
        +[](IAttributeFields* o, const Vector3& v) {
            // The vector carries no alpha, so 0.5, 0.6, 0.7 is stored with an alpha of 1. It goes
            // through SetFogColor and not straight into the member.
            return Self(o)->SetFogColor({v.x, v.y, v.z, 1.0f}), S_OK;
        },
        +[](IAttributeFields* o, Vector3* v)
        {
            // Alpha is left out, so writing back a colour that was read here sets its alpha to 1.
            const ColorValue& f = Self(o)->m_fogColor;
            return *v = Vector3(f.r, f.g, f.b), S_OK;
        },
        ":rgb", nullptr, override);
    // Start and end are stored independently. Neither setter compares them, so the order in which
    // a script sets the two does not matter.
    c->AddField("FogStart", FieldType_Float, &MemberField<float, &CSceneObject::m_fogStart>::Set,
                &MemberField<float, &CSceneObject::m_fogStart>::Get, nullptr, nullptr, override);
    c->AddField("FogEnd", FieldType_Float, &MemberField<float, &CSceneObject::m_fogEnd>::Set,
                &MemberField<float, &CSceneObject::m_fogEnd>::Get, nullptr, nullptr, override);
    c->AddField("FogDensity", FieldType_Float,
                &MemberField<float, &CSceneObject::m_fogDensity>::Set,
                &MemberField<float, &CSceneObject::m_fogDensity>::Get, nullptr, nullptr, override);
    c->AddField("MinPopUpDistance", FieldType_Float,
                &MemberField<float, &CSceneObject::m_minPopUpDistance>::Set,
                &MemberField<float, &CSceneObject::m_minPopUpDistance>::Get, nullptr, nullptr,
                override);
    c->AddField("OnClickDistance", FieldType_Float,
                &MemberField<float, &CSceneObject::m_onClickDistance>::Set,
                &MemberField<float, &CSceneObject::m_onClickDistance>::Get, nullptr, nullptr,
                override);
    // A direct member again: a change counts from the next time the scene reads it.
    c->AddField("ShowSky", FieldType_Bool, &MemberField<B, &CSceneObject::m_showSky>::Set,
                &MemberField<B, &CSceneObject::m_showSky>::Get, nullptr, nullptr, override);
    // Code that looks this field up has to use the name exactly as it is spelled here.
    c->AddField("PasueScene", FieldType_Bool, &SetByMethod<&CSceneObject::PauseScene>,
                &GetByMethod<&CSceneObject::IsScenePaused>, nullptr, nullptr, override);
    // Pausing and enabling are separate switches, each with its own pair of methods.
    c->AddField("EnableScene", FieldType_Bool, &SetByMethod<&CSceneObject::EnableScene>,
                &GetByMethod<&CSceneObject::IsSceneEnabled>, nullptr, nullptr, override);
    c->AddField("ShowBoundingBox", FieldType_Bool,
                &MemberField<B, &CSceneObject::m_showBoundingBox>::Set,
                &MemberField<B, &CSceneObject::m_showBoundingBox>::Get, nullptr, nullptr, override);
    c->AddField("GenerateReport", FieldType_Bool, &SetByMethod<&CSceneObject::SetGenerateReport>,
                &GetByMethod<&CSceneObject::IsGenerateReport>, nullptr, nullptr, override);
    c->AddField(
        "AutoPlayerRipple", FieldType_Bool, &MemberField<B, &CSceneObject::m_autoPlayerRipple>::Set,
        &MemberField<B, &CSceneObject::m_autoPlayerRipple>::Get, nullptr, nullptr, override);
}

} // namespace VornEngine
