#pragma once

#include "platform/math/Vector.h"
#include "platform/render/RenderTypes.h"

#include <string>

namespace VornEngine
{

class CBaseObject;
class CSceneObject;
class CSunLight;
struct SceneState;

// What scene objects ask of the scene root and the terrain: the render origin, the terrain
// under a point, the named objects a missile flies at, and attaching objects (managed
// loaders). The scene root registers its implementation; until it does (and in tests that
// register none) the defaults answer as a scene with no terrain and no objects.
class ISceneServices
{
public:
    virtual ~ISceneServices() = default;

    // The world offset subtracted before drawing.
    virtual Vector3 GetRenderOrigin() const { return Vector3(); }
    // The scene's terrain-normal switch: objects then take the terrain normal as theirs.
    virtual bool IsTerrainNormalUsed() const { return false; }
    // False where there is no terrain.
    virtual bool GetTerrainNormal(float /*x*/, float /*z*/, Vector3& /*out*/) { return false; }
    virtual bool GetTerrainHeight(float /*x*/, float /*z*/, float& /*out*/) { return false; }
    // The ocean: whether a point is under water, and the water level (no ocean: dry).
    virtual bool IsPointUnderWater(const Vector3& /*point*/) { return false; }
    virtual float GetWaterLevel() { return 0; }
    // The global object or network player character of that name, or null.
    virtual CBaseObject* GetGlobalObject(const std::string& /*name*/) { return nullptr; }
    virtual CBaseObject* GetOPC(const std::string& /*name*/) { return nullptr; }
    // The scene's attach and detach; false when the scene did not take or hold the object.
    virtual bool AttachObject(CBaseObject* /*object*/) { return false; }
    virtual bool DetachObject(CBaseObject* /*object*/) { return false; }
    // Called before a global object leaves the root tile. When it is the current player, the
    // scene hands the player role and the camera to the next character; false when there is
    // none, and the object then stays attached.
    virtual bool HandOverCurrentPlayer(CBaseObject* /*leaving*/) { return true; }
    // The frame's render state, or null outside a scene.
    virtual SceneState* GetSceneState() { return nullptr; }
    // The scene's sun, null without a scene.
    virtual CSunLight* GetSunLight() { return nullptr; }
    // The scene's fog switch and colour.
    virtual bool IsFogEnabled() const { return false; }
    virtual ColorValue GetFogColor() const { return {1, 1, 1, 1}; }
    // The "ShowLights" switch: light objects draw their mesh.
    virtual bool AreLightsShown() const { return false; }
    // The eye of the current camera; false without one.
    virtual bool GetCameraEye(Vector3& /*eye*/) { return false; }
    // Runs of meshes may draw instanced.
    virtual bool IsInstancingEnabled() const { return true; }
    // The scene root itself (game objects queue events and join its sentient list), or null.
    virtual CSceneObject* GetSceneRoot() { return nullptr; }

    // The registered services, or the defaults; never null.
    static ISceneServices& Get();
    // Null goes back to the defaults. Not owned.
    static void Set(ISceneServices* services);
};

} // namespace VornEngine
