#pragma once

#include <array>
#include <string>

#include "core/attributes/AttributeFields.h"
#include "core/settings/SettingsTargets.h"

namespace VornEngine
{

struct Vector3;

// The engine-wide settings, exposed as the attribute fields of class 12 "VornEngineSettings":
// the script editor, the look of objects under construction and of the selection, the editing
// switch, the game effect set, the locale and language, and the mouse inversion.
class VornEngineSettings : public IAttributeFields
{
public:
    using Colour = std::array<float, 4>; // r, g, b, a

    static VornEngineSettings& GetInstance();

    int GetAttributeClassID() override { return 12; }
    const char* GetAttributeClassName() override { return "VornEngineSettings"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;

    // Stores the set, then applies its effect level, lighting, shadows, glow and ocean
    // reflection through the registered targets (see GetGameEffectSetPlan).
    void SetGameEffectSet(int set);
    void LoadGameEffectSet(int set) { SetGameEffectSet(set); }
    int GetGameEffectSet() const { return m_gameEffectSet; }

    void SetEditingMode(bool editing) { m_editing = editing; }
    bool IsEditing() const { return m_editing; }
    bool IsDebugging() const { return false; }

    const std::string& GetScriptEditor() const { return m_scriptEditor; }
    void SetScriptEditor(const char* editor);

    // "zhCN" or "enUS"; null keeps the current text. The numeric language follows.
    const std::string& GetLocale() const { return m_locale; }
    void SetLocale(const char* locale);
    // 0 English, 1 Simplified Chinese; the locale follows 0 and 1, other values are kept as
    // they are for the callers to refuse.
    int GetLanguage() const { return m_language; }
    void SetLanguage(int language);

    bool GetMouseInverse() const { return m_inverseMouse; }
    // Also passed to the scene's current camera.
    void SetMouseInverse(bool inverse);

    const Colour& GetCtorColor() const { return m_ctorColor; }
    // Sets r, g, b; alpha becomes 1.
    void SetCtorColor(float r, float g, float b) { m_ctorColor = {r, g, b, 1.0f}; }
    const Colour& GetSelectionColor() const { return m_selectionColor; }
    void SetSelectionColor(float r, float g, float b) { m_selectionColor = {r, g, b, 1.0f}; }
    float GetCtorHeight() const { return m_ctorHeight; }
    void SetCtorHeight(float height) { m_ctorHeight = height; }
    float GetCtorSpeed() const { return m_ctorSpeed; }
    void SetCtorSpeed(float speed) { m_ctorSpeed = speed; }

    // The subsystems the settings reach; null clears.
    void SetEffectLevelTarget(IEffectLevelTarget* target) { m_effectTarget = target; }
    IEffectLevelTarget* GetEffectLevelTarget() const { return m_effectTarget; }
    void SetSceneTarget(ISceneSettingsTarget* target) { m_sceneTarget = target; }
    void SetOceanTarget(IOceanSettingsTarget* target) { m_oceanTarget = target; }

    // Back to the values of a fresh start (targets stay registered).
    void ResetToDefaults();

    static const char* GetCopyright();

private:
    VornEngineSettings() = default;

    Colour m_ctorColor{1, 1, 1, 1};
    Colour m_selectionColor{1, 1, 1, 0.5f};
    float m_ctorHeight = 0.2f;
    float m_ctorSpeed = 1.0f;
    bool m_editing = false;
    bool m_inverseMouse = false;
    std::string m_scriptEditor = "editor\\notepad.exe";
    std::string m_locale = "zhCN";
    int m_language = 1;
    int m_gameEffectSet = 0;

    IEffectLevelTarget* m_effectTarget = nullptr;
    ISceneSettingsTarget* m_sceneTarget = nullptr;
    IOceanSettingsTarget* m_oceanTarget = nullptr;
};

} // namespace VornEngine
