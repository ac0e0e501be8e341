/*
 * Holds the engine-wide settings in one instance and carries changes to the effect, scene and
 * ocean targets. RegisterFields exposes the settings by name, mostly through the same setters that
 * code calls, so a change made through a field has the same side effects. A setter stores its
 * value first and then calls the targets registered at that moment; a target registered later
 * hears nothing until the next change. The locale and the numeric language are kept in step by
 * their two setters.
 */
#include "core/settings/VornEngineSettings.h"

#include <cstring>

#include "core/attributes/AttributeAccessors.h"
#include "core/globals/EngineGlobals.h"
#include "core/settings/GameEffectSet.h"
#include "platform/math/VornMath.h"

namespace VornEngine
{
namespace
{
VornEngineSettings* Self(IAttributeFields* obj)
{
    // An unchecked cast: these accessors may only be given a VornEngineSettings object, which
    // holds as long as only this class registers them.
    return static_cast<VornEngineSettings*>(obj);
}

HRESULT SetCtorColorField(IAttributeFields* obj, const Vector3& value)
{
    Self(obj)->SetCtorColor(value.x, value.y, value.z);
    return S_OK;
}
HRESULT GetCtorColorField(IAttributeFields* obj, Vector3* value)
{
    const VornEngineSettings::Colour& c = Self(obj)->GetCtorColor();
    *value = Vector3(c[0], c[1], c[2]);
    return S_OK;
}
HRESULT SetSelectionColorField(IAttributeFields* obj, const Vector3& value)
{
    // Writing through the field also sets alpha to 1, in place of the initial 0.5 of the selection
    // colour.
    Self(obj)->SetSelectionColor(value.x, value.y, value.z);
    return S_OK;
}
HRESULT GetSelectionColorField(IAttributeFields* obj, Vector3* value)
{
    const VornEngineSettings::Colour& c = Self(obj)->GetSelectionColor();
    *value = Vector3(c[0], c[1], c[2]);
    return S_OK;
}
} // namespace

VornEngineSettings& VornEngineSettings::GetInstance()
{
    static VornEngineSettings instance;
    return instance;
}

void VornEngineSettings::RegisterFields(CAttributeClass* c, bool override)
{
    using S = VornEngineSettings;
    // The base class registers its fields first, and this class adds its own after them.
    IAttributeFields::RegisterFields(c, override);
    // The first function is the setter and the second the getter; a null setter, as here, leaves
    // the field without a way to write it.
    c->AddField("ClassID", FieldType_Int, nullptr, &GetClassIDField, nullptr, nullptr, override);
    c->AddField("ClassName", FieldType_String, nullptr, &GetClassNameField, nullptr, nullptr,
                override);
    c->AddField("script editor", FieldType_String, &SetByMethod<&S::SetScriptEditor>,
                &GetByMethod<&S::GetScriptEditor>, nullptr, nullptr, override);
    c->AddField("Ctor Color", FieldType_Vector3, &SetCtorColorField, &GetCtorColorField, ":rgb",
                nullptr, override);
    c->AddField("Ctor Height", FieldType_Float, &SetByMethod<&S::SetCtorHeight>,
                &GetByMethod<&S::GetCtorHeight>, nullptr, nullptr, override);
    c->AddField("Ctor Speed", FieldType_Float, &SetByMethod<&S::SetCtorSpeed>,
                &GetByMethod<&S::GetCtorSpeed>, nullptr, nullptr, override);
    c->AddField("Selection Color", FieldType_Vector3, &SetSelectionColorField,
                &GetSelectionColorField, ":rgb", nullptr, override);
    c->AddField("Is Debugging", FieldType_Bool, nullptr, &GetByMethod<&S::IsDebugging>, nullptr,
                nullptr, override);
    c->AddField("Is Editing", FieldType_Bool, &SetByMethod<&S::SetEditingMode>,
                &GetByMethod<&S::IsEditing>, nullptr, nullptr, override);
    // Despite its name this field carries the set number, not the plan's effectLevel: writing 2
    // selects set 2, which maps to effect level 30.
    c->AddField("Effect Level", FieldType_Int, &SetByMethod<&S::SetGameEffectSet>,
                &GetByMethod<&S::GetGameEffectSet>, nullptr, nullptr, override);
    c->AddField("Locale", FieldType_String, &SetByMethod<&S::SetLocale>,
                &GetByMethod<&S::GetLocale>, nullptr, nullptr, override);
    c->AddField("InverseMouse", FieldType_Bool, &SetByMethod<&S::SetMouseInverse>,
                &GetByMethod<&S::GetMouseInverse>, nullptr,
                "invert the camera pitch under the mouse", override);
    c->AddField("Language", FieldType_Int, &SetByMethod<&S::SetLanguage>,
                &GetByMethod<&S::GetLanguage>, CAttributeField::GetSimpleSchemaOfInt(0, 1).c_str(),
                "0 English, 1 Simplified Chinese", override);
}

void VornEngineSettings::SetGameEffectSet(int set)
{
    // Stored whatever its value and whether or not a target exists, so GetGameEffectSet returns
    // exactly what was asked for.
    m_gameEffectSet = set;
    const GameEffectSetPlan plan = GetGameEffectSetPlan(set);
    if (m_effectTarget != nullptr)
        m_effectTarget->MapHandlesToEffects(plan.effectLevel);
    if (m_sceneTarget != nullptr)
    {
        // An empty optional means "leave alone", so each is tested before its value is read. Set 2
        // enables lighting, shadow method 1, map setting 1 and glow; set 1024 turns lighting and
        // glow off and makes no shadow call.
        if (plan.lighting)
            m_sceneTarget->EnableLighting(*plan.lighting);
        if (plan.shadows)
            m_sceneTarget->SetShadowMethod(*plan.shadows ? 1 : 0);
        if (plan.shadowMapResolution)
            m_sceneTarget->SetShadowMapResolution(*plan.shadowMapResolution);
        if (plan.fullScreenGlow)
            m_sceneTarget->EnableFullScreenGlow(*plan.fullScreenGlow);
    }
    if (m_oceanTarget != nullptr && plan.reflection)
    {
        // Both arrays have five elements and are read in step, so set 2 turns on items 5, 2 and 6
        // and then turns off 4 and 3.
        for (size_t i = 0; i < GameEffectSetPlan::ReflectionItems.size(); ++i)
            m_oceanTarget->SetReflectionItem(GameEffectSetPlan::ReflectionItems[i],
                                             (*plan.reflection)[i]);
    }
}

void VornEngineSettings::SetScriptEditor(const char* editor)
{
    m_scriptEditor = editor != nullptr ? editor : "";
}

void VornEngineSettings::SetLocale(const char* locale)
{
    if (locale == nullptr)
        return;
    m_locale = locale;
    // The match is exact and case-sensitive. Another text, such as "deDE", is stored while the
    // language keeps its previous number.
    if (m_locale == "enUS")
        m_language = 0;
    else if (m_locale == "zhCN")
        m_language = 1;
}

void VornEngineSettings::SetLanguage(int language)
{
    m_language = language;
    // Writes m_locale directly rather than through SetLocale. A value such as 7 is stored and the
    // locale text stays as it was.
    if (language == 0)
        m_locale = "enUS";
    else if (language == 1)
        m_locale = "zhCN";
}

void VornEngineSettings::SetMouseInverse(bool inverse)
{
    m_inverseMouse = inverse;
    if (m_sceneTarget != nullptr)
        m_sceneTarget->SetInverseMouse(inverse);
}

void VornEngineSettings::ResetToDefaults()
{
    // The assignment below overwrites every member, the target pointers included, so they are set
    // aside first and put back afterwards. Only stored values change: no target is called, so the
    // subsystems keep what was last applied to them.
    IEffectLevelTarget* effectTarget = m_effectTarget;
    ISceneSettingsTarget* sceneTarget = m_sceneTarget;
    IOceanSettingsTarget* oceanTarget = m_oceanTarget;
    *this = VornEngineSettings();
    m_effectTarget = effectTarget;
    m_sceneTarget = sceneTarget;
    m_oceanTarget = oceanTarget;
}

VornEngineSettings* EngineGlobals::GetSettings()
{
    // The same instance as GetInstance, so changes made through either are seen by both.
    return &VornEngineSettings::GetInstance();
}

const char* VornEngineSettings::GetCopyright()
{
    // The version here is plain text, separate from kVersion in EngineStatics.cpp; a version
    // change has to be made in both places.
    return "VornEngine 1.0.1.0. Copyright (c) the VornEngine developers. All rights reserved.";
}

} // namespace VornEngine
