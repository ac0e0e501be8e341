#pragma once

namespace VornEngine
{

// What the engine settings change in other subsystems. Each subsystem implements its target
// and registers it with VornEngineSettings when it starts (and clears it when it goes); until
// then a setting is stored and reported but reaches nothing.

// The effect library: binds technique handles to the effects of an effect level.
class IEffectLevelTarget
{
public:
    virtual ~IEffectLevelTarget() = default;
    virtual void MapHandlesToEffects(int level) = 0;
};

// The scene root and its current camera.
class ISceneSettingsTarget
{
public:
    virtual ~ISceneSettingsTarget() = default;
    virtual void EnableLighting(bool enable) = 0;
    // 1 turns shadows on, 0 off.
    virtual void SetShadowMethod(int method) = 0;
    // 0 (or less) selects the 1024 map, above 0 the 1536 map.
    virtual void SetShadowMapResolution(int setting) = 0;
    virtual void EnableFullScreenGlow(bool enable) = 0;
    // Passed on to the current camera, when there is one.
    virtual void SetInverseMouse(bool inverse) = 0;
};

// The ocean.
class IOceanSettingsTarget
{
public:
    virtual ~IOceanSettingsTarget() = default;
    virtual void SetReflectionItem(int item, bool enable) = 0;
};

} // namespace VornEngine
