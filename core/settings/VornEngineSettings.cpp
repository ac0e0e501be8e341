#include "core/settings/VornEngineSettings.h"

#include <cstring>

#include "core/settings/GameEffectSet.h"
#include "platform/math/VornMath.h"

namespace VornEngine
{
namespace
{
VornEngineSettings* Self(IAttributeFields* obj)
{
    return static_cast<VornEngineSettings*>(obj);
}

HRESULT SetScriptEditorField(IAttributeFields* obj, const char* value)
{
    Self(obj)->SetScriptEditor(value);
    return S_OK;
}
HRESULT GetScriptEditorField(IAttributeFields* obj, const char** value)
{
    *value = Self(obj)->GetScriptEditor().c_str();
    return S_OK;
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
HRESULT SetCtorHeightField(IAttributeFields* obj, float value)
{
    Self(obj)->SetCtorHeight(value);
    return S_OK;
}
HRESULT GetCtorHeightField(IAttributeFields* obj, float* value)
{
    *value = Self(obj)->GetCtorHeight();
    return S_OK;
}
HRESULT SetCtorSpeedField(IAttributeFields* obj, float value)
{
    Self(obj)->SetCtorSpeed(value);
    return S_OK;
}
HRESULT GetCtorSpeedField(IAttributeFields* obj, float* value)
{
    *value = Self(obj)->GetCtorSpeed();
    return S_OK;
}
HRESULT SetSelectionColorField(IAttributeFields* obj, const Vector3& value)
{
    Self(obj)->SetSelectionColor(value.x, value.y, value.z);
    return S_OK;
}
HRESULT GetSelectionColorField(IAttributeFields* obj, Vector3* value)
{
    const VornEngineSettings::Colour& c = Self(obj)->GetSelectionColor();
    *value = Vector3(c[0], c[1], c[2]);
    return S_OK;
}
HRESULT GetIsDebuggingField(IAttributeFields*, bool* value)
{
    *value = false;
    return S_OK;
}
HRESULT SetIsEditingField(IAttributeFields* obj, bool value)
{
    Self(obj)->SetEditingMode(value);
    return S_OK;
}
HRESULT GetIsEditingField(IAttributeFields* obj, bool* value)
{
    *value = Self(obj)->IsEditing();
    return S_OK;
}
HRESULT SetEffectLevelField(IAttributeFields* obj, int value)
{
    Self(obj)->SetGameEffectSet(value);
    return S_OK;
}
HRESULT GetEffectLevelField(IAttributeFields* obj, int* value)
{
    *value = Self(obj)->GetGameEffectSet();
    return S_OK;
}
HRESULT SetLocaleField(IAttributeFields* obj, const char* value)
{
    Self(obj)->SetLocale(value);
    return S_OK;
}
HRESULT GetLocaleField(IAttributeFields* obj, const char** value)
{
    *value = Self(obj)->GetLocale().c_str();
    return S_OK;
}
HRESULT SetInverseMouseField(IAttributeFields* obj, bool value)
{
    Self(obj)->SetMouseInverse(value);
    return S_OK;
}
HRESULT GetInverseMouseField(IAttributeFields* obj, bool* value)
{
    *value = Self(obj)->GetMouseInverse();
    return S_OK;
}
HRESULT SetLanguageField(IAttributeFields* obj, int value)
{
    Self(obj)->SetLanguage(value);
    return S_OK;
}
HRESULT GetLanguageField(IAttributeFields* obj, int* value)
{
    *value = Self(obj)->GetLanguage();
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
    IAttributeFields::RegisterFields(c, override);
    c->AddField("ClassID", FieldType_Int, nullptr, &GetClassIDField, nullptr, nullptr, override);
    c->AddField("ClassName", FieldType_String, nullptr, &GetClassNameField, nullptr, nullptr,
                override);
    c->AddField("script editor", FieldType_String, &SetScriptEditorField, &GetScriptEditorField,
                nullptr, nullptr, override);
    c->AddField("Ctor Color", FieldType_Vector3, &SetCtorColorField, &GetCtorColorField, ":rgb",
                nullptr, override);
    c->AddField("Ctor Height", FieldType_Float, &SetCtorHeightField, &GetCtorHeightField, nullptr,
                nullptr, override);
    c->AddField("Ctor Speed", FieldType_Float, &SetCtorSpeedField, &GetCtorSpeedField, nullptr,
                nullptr, override);
    c->AddField("Selection Color", FieldType_Vector3, &SetSelectionColorField,
                &GetSelectionColorField, ":rgb", nullptr, override);
    c->AddField("Is Debugging", FieldType_Bool, nullptr, &GetIsDebuggingField, nullptr, nullptr,
                override);
    c->AddField("Is Editing", FieldType_Bool, &SetIsEditingField, &GetIsEditingField, nullptr,
                nullptr, override);
    c->AddField("Effect Level", FieldType_Int, &SetEffectLevelField, &GetEffectLevelField, nullptr,
                nullptr, override);
    c->AddField("Locale", FieldType_String, &SetLocaleField, &GetLocaleField, nullptr, nullptr,
                override);
    c->AddField("InverseMouse", FieldType_Bool, &SetInverseMouseField, &GetInverseMouseField,
                nullptr, "invert the camera pitch under the mouse", override);
    c->AddField("Language", FieldType_Int, &SetLanguageField, &GetLanguageField,
                CAttributeField::GetSimpleSchemaOfInt(0, 1).c_str(),
                "0 English, 1 Simplified Chinese", override);
}

void VornEngineSettings::SetGameEffectSet(int set)
{
    m_gameEffectSet = set;
    const GameEffectSetPlan plan = GetGameEffectSetPlan(set);
    if (m_effectTarget != nullptr)
        m_effectTarget->MapHandlesToEffects(plan.effectLevel);
    if (m_sceneTarget != nullptr)
    {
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
    if (m_locale == "enUS")
        m_language = 0;
    else if (m_locale == "zhCN")
        m_language = 1;
}

void VornEngineSettings::SetLanguage(int language)
{
    m_language = language;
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
    IEffectLevelTarget* effectTarget = m_effectTarget;
    ISceneSettingsTarget* sceneTarget = m_sceneTarget;
    IOceanSettingsTarget* oceanTarget = m_oceanTarget;
    *this = VornEngineSettings();
    m_effectTarget = effectTarget;
    m_sceneTarget = sceneTarget;
    m_oceanTarget = oceanTarget;
}

const char* VornEngineSettings::GetCopyright()
{
    return "VornEngine 1.0.1.0. Copyright (c) the VornEngine developers. All rights reserved.";
}

} // namespace VornEngine
