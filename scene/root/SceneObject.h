#pragma once

#include "core/effects/EffectTargets.h"
#include "core/settings/SettingsTargets.h"
#include "scene/SceneServices.h"
#include "scene/SceneState.h"
#include "scene/camera/CameraScene.h"
#include "scene/lights/SunLight.h"
#include "scene/objects/BaseObject.h"
#include "scene/tiles/SceneTileRoot.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class CAutoCamera;
class CBaseCamera;
class CManagedLoader;
class CMiniSceneGraph;
class CPlanarReflection;
class CSceneEffectSource;
class CSceneShadows;
class CMissileObject;
class IEnvSim;
class EffectLibrary;
class IRenderDevice;
class ISceneOffscreenFactory;
class ISceneOffscreenView;
class IScenePhysics;
class ISceneOcean;
class ISceneTerrain;
class MeshEntity;
class OcclusionQueryRing;
struct CShapeAABB;

// One pending sensor event of a game object: the AI simulator runs and clears them.
struct SensorEvent
{
    int id = 0;
    std::string scriptFile;
    std::string code;
    CBaseObject* object = nullptr;
};

// The one scene root: it owns every attached object and the scene-level services (the camera,
// the skies, the off-screen views, the missile pool, the network player characters, the
// managed loaders, the root tile), culls the tiles into the render lists of its SceneState
// each frame and draws them in a fixed order, and answers picks. The constructor registers it
// as the objects' scene services; the terrain, the physics world and the off-screen views
// reach it through the narrow interfaces of SceneWorld.h.
class CSceneObject : public CBaseObject, public ISceneSettingsTarget
{
public:
    using PickFilter = std::function<bool(CBaseObject*)>;

    CSceneObject();
    ~CSceneObject() override;

    int GetType() override { return TYPE_SCENE_ROOT; }
    int GetAttributeClassID() override { return 9; }
    const char* GetAttributeClassName() override { return "CSceneObject"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;
    bool IsModified() override { return m_modified; }
    void SetModified(bool modified) override { m_modified = modified; }

    // Empties the scene and gives it back its camera (the same object), the root tile and a
    // zero render origin.
    void ResetScene();
    void Cleanup() override;

    // Object store.
    CSceneTile* AttachObject(CBaseObject* object);
    // Resizes the tile tree, keeping the attached objects.
    void InitQuadTree(float halfSize, int depth);
    bool DetachObject(CBaseObject* object);
    // Detaches and releases the object, clearing every plain pointer the scene keeps to it.
    bool DeleteObject(CBaseObject* object);
    CBaseObject* GetGlobalObject(const std::string& name);
    CBaseObject* GetLocalObject(const std::string& name, const Vector3& position);
    // The character after object among the global objects, wrapping once; null gives the
    // current player.
    CBaseObject* GetNextObject(CBaseObject* object);
    CBaseObject* GetCurrentPlayer() const { return m_currentPlayer; }
    void SetCurrentPlayer(CBaseObject* player);
    CBaseObject* GetCurrentActor() const { return m_currentActor; }
    void SetCurrentActor(CBaseObject* actor) { m_currentActor = actor; }
    // Objects of the solid lists below the root tile whose clipping object meets the sphere.
    int GetObjectsBySphere(std::vector<CBaseObject*>& out, const Vector3& center, float radius,
                           const PickFilter& filter);
    CSceneTileRoot& GetRootTile() { return m_root; }
    // The object of the leaf tile under point whose position matches it within epsilon.
    CBaseObject* GetObjectAtPosition(const Vector3& point, float epsilon);
    CBaseObject* GetObjectByViewBox(const CShapeAABB& box);
    // Objects of the tiles first, then the global objects; null for the empty name.
    CBaseObject* FindObjectByName(const std::string& name);
    // The named object's position raised by its height; false when there is none.
    bool GetObjectPoint(const std::string& name, Vector3& point);
    // The first camera's projection of a world point to pixels and depth; false outside the
    // view or without a camera or view size.
    bool ProjectPoint(const Vector3& world, Vector3& screen) const;
    // Another character becomes the current player (the global player's first reference, else
    // the next character) and the camera follows it; the resulting current player.
    CBaseObject* TogglePlayer();
    // Characters within radius (x, z) of center that stand below the terrain are lifted onto it.
    void OnTerrainChanged(const Vector3& center, float radius);

    // Network player characters and sentient objects.
    bool AddOPC(CBaseObject* object);
    bool DeleteOPC(const std::string& name);
    CBaseObject* GetOPC(const std::string& name);
    const std::list<CBaseObject*>& GetOPCList() const { return m_opcList; }
    void AddSentientObject(CBaseObject* object, bool unique);
    bool RemoveSentientObject(CBaseObject* object);
    const std::list<CBaseObject*>& GetSentientList() const { return m_sentients; }
    // The simulator walks the list and unlinks from it directly.
    std::list<CBaseObject*>& GetSentientList() { return m_sentients; }
    int GetSentientCount(CBaseObject* object) const;
    std::vector<SensorEvent>& GetSensorEvents() { return m_sensorEvents; }

    CMissileObject* NewMissile();
    const std::vector<CMissileObject*>& GetMissiles() const { return m_missiles; }

    CManagedLoader* CreateManagedLoader(const std::string& name);
    CManagedLoader* GetManagedLoader(const std::string& name);
    bool DeleteManagedLoader(const std::string& name);

    // Skies: the current one is the last. The scene owns them.
    void AddSky(CBaseObject* sky);
    // Only the empty name acts: it releases every sky.
    void DeleteSkyBox(const std::string& name);
    CBaseObject* GetCurrentSky() const { return m_skies.empty() ? nullptr : m_skies.back(); }
    // A sky of that name becomes the current one; else a valid mesh makes a new current sky
    // (each size raised to at least 10). False when there is neither.
    bool CreateSkyBox(const std::string& name, MeshEntity* mesh, float sizeX, float sizeY,
                      float sizeZ, float heightOffset);
    int GetSkyCount() const { return static_cast<int>(m_skies.size()); }

    // Off-screen views by slot; without a factory the slots stay empty.
    ISceneOffscreenView* Get3DCanvas(int index) const;
    // Fills slot index in place (the slots above stay); a negative index is refused.
    void Enable3DCanvas(int index, bool enable);
    int Get3DCanvasCount() const { return static_cast<int>(m_canvases.size()); }
    ISceneOffscreenView* GetReflectionRenderer(int index);
    int GetReflectionSlotCount() const { return static_cast<int>(m_reflections.size()); }
    // Mini scene graphs by exact name, made and kept by the scene on first request.
    CMiniSceneGraph* GetMiniSceneGraph(const std::string& name);
    // "" and "*" delete all; each deleted graph is reset and released. The count deleted.
    int DeleteMiniSceneGraph(const std::string& name);
    int GetMiniSceneGraphCount() const { return static_cast<int>(m_miniGraphs.size()); }
    // Draws the graphs whose camera is on that render actively or were asked for.
    void DrawMiniSceneGraphs(float elapsed);
    // Device loss: the render targets of graphs, canvases and reflection renderers go (they
    // are not in the asset manager); each makes its own again when it next draws.
    void InvalidateOffscreenViews();
    // The planar reflection target (reflection renderer 0), made on first use; null without
    // an off-screen factory.
    CPlanarReflection* GetPlanarReflection();
    // Objects with reflective surfaces ask for a horizontal plane below the eye while the
    // scene culls (CPlanarReflection::RequestReflection).
    void RequestReflection(int value, float height, int value2, bool keepHighest);

    // Cameras: the first draws and picks.
    CAutoCamera* GetCamera() const { return m_cameras.empty() ? nullptr : m_cameras.front(); }
    int GetCameraCount() const { return static_cast<int>(m_cameras.size()); }

    // The neighbours the scene does not own (null: none).
    void SetTerrain(ISceneTerrain* terrain) { m_terrain = terrain; }
    void SetOcean(ISceneOcean* ocean) { m_ocean = ocean; }
    // Frames left that redraw the ocean's reflection whether or not the view changed.
    void SetReflectionRefresh(float frames) { m_reflectionRefresh = frames; }
    float GetReflectionRefresh() const { return m_reflectionRefresh; }
    ISceneTerrain* GetTerrain() const { return m_terrain; }
    void SetPhysics(IScenePhysics* physics) { m_physics = physics; }
    IScenePhysics* GetPhysics() const { return m_physics; }
    void SetOffscreenFactory(ISceneOffscreenFactory* factory) { m_offscreen = factory; }
    void SetEffectLibrary(EffectLibrary* effects) { m_effects = effects; }
    // The environment simulator, owned by the scene; setting one deletes the old.
    void SetEnvSim(std::unique_ptr<IEnvSim> simulator);
    IEnvSim* GetEnvSim() const { return m_envSim.get(); }

    // Switches and values.
    void PauseScene(bool pause);
    void EnableScene(bool enable);
    bool IsScenePaused() const { return m_paused; }
    bool IsSceneEnabled() const { return m_enabled; }
    const Vector3& GetRenderOrigin() const { return m_renderOrigin; }
    // Keeps whole numbers only.
    void SetRenderOrigin(const Vector3& origin);
    uint32_t GetBackGroundColor() const { return m_backgroundColor; }
    Vector3 GetBackgroundColorVector() const;
    void SetBackgroundColor(const Vector3& colour);
    // The packed fog colour times "FogDensity", alpha 1.
    ColorValue GetFogColor() const;
    uint32_t GetPackedFogColor() const { return m_packedFogColor; }
    // Clamped to 0..1.
    void SetFogColor(const ColorValue& colour);
    void SetFog(bool enable, uint32_t colour, float start, float end, float density);
    bool IsFogEnabled() const { return m_fogEnabled; }
    float GetFogStart() const { return m_fogStart; }
    float GetFogEnd() const { return m_fogEnd; }
    float GetFogDensity() const { return m_fogDensity; }
    void SetFogStartEnd(float start, float end)
    {
        m_fogStart = start;
        m_fogEnd = end;
    }
    float GetMinPopUpDistance() const { return m_minPopUpDistance; }
    void SetMinPopUpDistance(float distance) { m_minPopUpDistance = distance; }
    bool IsShowBoundingBox() const { return m_showBoundingBox; }
    void SetShowBoundingBox(bool show) { m_showBoundingBox = show; }
    bool IsLightingEnabled() const { return m_lightingEnabled; }
    bool IsShadowOn() const { return m_shadow; }
    // Shadows on and the sun above the horizon.
    bool IsShadowMapEnabled() const;
    void SetShadow(bool on) { m_shadow = on && m_maxShadowCasters > 0; }
    int GetMaxNumShadowCaster() const { return m_maxShadowCasters; }
    void SetMaxNumShadowCaster(int n);
    void SetCullMethod(int method) { m_cullMethod = method; }
    void EnableOcclusion(bool enable) { m_occlusion = enable; }
    bool IsOcclusionEnabled() const { return m_occlusion; }
    bool IsShowSky() const { return m_showSky; }
    void SetShowSky(bool show) { m_showSky = show; }
    bool IsShowLights() const { return m_showLights; }
    void SetShowLights(bool show) { m_showLights = show; }
    // Which mouse clicks reach the scene's objects: 0xffff all, 0 none.
    void EnableMouseClick(bool enable) { m_mouseClickMask = enable ? 0xffffu : 0u; }
    uint32_t GetMouseClickMask() const { return m_mouseClickMask; }
    bool IsGenerateReport() const;
    void SetGenerateReport(bool generate);

    // Device: restoring marks the scene ready and gives the camera the view's aspect ratio.
    void RestoreDeviceObjects(IRenderDevice* device, int width, int height);
    void DeleteDeviceObjects();
    bool IsDeviceReady() const { return m_deviceReady; }
    // The back buffer the mouse ray is cast through (0 in the no-device mode).
    void SetViewSize(int width, int height);

    // The frame. 1 when nothing was drawn (no device objects, scene off or no current player).
    int AdvanceScene(double elapsedSeconds);
    void RebuildSceneState(CBaseCamera* camera, SceneState* state, double elapsedSeconds);
    // Draws the passes of flags; the number of objects drawn.
    int RenderSelection(int flags, double elapsedSeconds);
    SceneState& GetSceneState() { return m_state; }
    const SceneState& GetSceneState() const { return m_state; }
    // What the effect library reads of the scene (register it with the library).
    IEffectSceneSource* GetEffectSource();

    // Picking. The distance to the closest terrain or physics hit, or -1.
    float PickClosest(const Vector3& origin, const Vector3& direction, CBaseObject** outObject,
                      Vector3* outPoint, bool testObjects, float maxDistance);
    float MousePickClosest(int x, int y, CBaseObject** outObject, Vector3* outPoint,
                           float maxDistance);
    void PickObject(const Ray& ray, CBaseObject** out, float maxDistance, const PickFilter& filter);
    void MousePick(int x, int y, CBaseObject** out, float maxDistance, const PickFilter& filter);
    // The world ray through the client point; false without a camera or a view size.
    bool GetMouseRay(int x, int y, Ray& ray) const;
    // The script filter of a name; "point" and unknown names give none.
    PickFilter GetPickFilter(const std::string& name);
    // Mesh and mesh-physics objects that carry XRef scripts (for GetObjectsBySphere).
    static PickFilter GetActionMeshFilter();
    // The terrain or physics point under the client point: its distance, or -1 when nothing is
    // hit within maxDistance (0 or less: the view radius).
    float PickPoint(int x, int y, float maxDistance, Vector3* outPoint);

    // ISceneSettingsTarget.
    void EnableLighting(bool enable) override { m_lightingEnabled = enable; }
    void SetShadowMethod(int method) override { SetShadow(method == 1); }
    // Kept before a device; a live shadow map changes its size.
    void SetShadowMapResolution(int setting) override;
    int GetShadowMapResolution() const { return m_shadowMapResolution; }
    // The shadow map and its pass (drawn by the frame when IsShadowMapEnabled).
    CSceneShadows& GetShadows() { return *m_shadows; }
    int RenderShadowMap();
    // The scene's switch and the effect library's.
    void EnableFullScreenGlow(bool enable) override;
    // The frame's last step while the library's glow is on: under water alpha 0.3 and factor
    // 1.1, otherwise "GlowFactor" and "GlowIntensity".
    void RenderFullScreenGlow();
    void SetInverseMouse(bool inverse) override;

    // Render passes of RenderSelection.
    enum Pass
    {
        PASS_SKY = 1,
        PASS_TERRAIN = 2,
        PASS_SOLID = 4,
        PASS_FAR = 8,
        PASS_TRANSPARENT = 16,
        PASS_BIPEDS = 32,
        PASS_PLAYER = 64,
        PASS_BATCH = 128,
        PASS_MISSILES = 256,
        PASS_PARTICLES = 512,
        PASS_BOUNDING = 1024,
        PASS_SHADOW_TERRAIN = 2048,
    };

    // The sun the scene's effects, sky and shadows follow.
    CSunLight& GetSunLight() { return m_sun; }

private:
    std::vector<CBaseObject*> CollectAttachedObjects();
    class Services;
    class CameraScene;

    // Culling helpers of RebuildSceneState.
    void CullObject(CBaseObject* object, SceneState* state, double elapsed,
                    std::vector<CBaseObject*>& queue);
    void SortLists(SceneState* state);
    void ClearPointersTo(CBaseObject* object);
    void ForgetInOffscreenViews(CBaseObject* object);
    template <class Item> int DrawMeshList(const std::vector<Item>& list, SceneState* state);
    void DrawAlphaList(const std::vector<AlphaRenderItem>& list, SceneState* state, int& drawn);
    int DrawFarWithQueries(SceneState* state);
    bool BeginEffect(int handle);
    // The best object along the ray (world space) by the pick rules, from best on.
    void SearchObjects(const Ray& ray, float maxDistance, const PickFilter& filter,
                       CBaseObject*& best, float& bestDistance, float& bestSize);
    // Every object of the tiles below the root that the circle (x, z) reaches, breadth first;
    // of each tile its first, game-object and second lists.
    void VisitTilesNear(const Vector3& center, float radius,
                        const std::function<void(CBaseObject*)>& visit);

    std::unique_ptr<Services> m_services;
    std::unique_ptr<CameraScene> m_cameraScene;
    std::unique_ptr<CSceneEffectSource> m_effectSource;
    std::unique_ptr<CSceneShadows> m_shadows;
    CSunLight m_sun;
    SceneState m_state;
    CSceneTileRoot m_root;
    std::list<CAutoCamera*> m_cameras;
    std::vector<CBaseObject*> m_skies;
    std::vector<std::unique_ptr<ISceneOffscreenView>> m_canvases;
    std::vector<std::unique_ptr<ISceneOffscreenView>> m_reflections;
    std::vector<CMiniSceneGraph*> m_miniGraphs;
    std::map<std::string, CManagedLoader*> m_loaders;
    std::list<CBaseObject*> m_opcList;
    std::map<std::string, CBaseObject*> m_opcMap;
    std::list<CBaseObject*> m_sentients;
    std::map<CBaseObject*, int> m_sentientCounts;
    std::vector<CMissileObject*> m_missiles;
    std::vector<SensorEvent> m_sensorEvents;
    CBaseObject* m_currentPlayer = nullptr;
    CBaseObject* m_currentActor = nullptr;
    ISceneTerrain* m_terrain = nullptr;
    ISceneOcean* m_ocean = nullptr;
    float m_reflectionRefresh = 0;
    IScenePhysics* m_physics = nullptr;
    ISceneOffscreenFactory* m_offscreen = nullptr;
    EffectLibrary* m_effects = nullptr;
    std::unique_ptr<OcclusionQueryRing> m_queries;
    std::unique_ptr<IEnvSim> m_envSim;
    // The culling queue's stamp: never reset, so an object is queued once per frame.
    uint32_t m_cullStamp = 0;
    Matrix4 m_lastView, m_lastProjection;
    Vector3 m_lastOrigin;
    int m_viewWidth = 0, m_viewHeight = 0;

    Vector3 m_renderOrigin;
    bool m_modified = false;
    bool m_lightingEnabled = true;
    bool m_sunLightEnabled = true;
    bool m_showLights = false;
    bool m_shadow = false;
    int m_maxShadowCasters = 50;
    int m_maxShadowReceivers = 0;
    uint32_t m_backgroundColor = 0xffffffff;
    bool m_fogEnabled = false;
    ColorValue m_fogColor = {1, 1, 1, 1};
    float m_fogStart = 50, m_fogEnd = 100, m_fogDensity = 0.66f;
    uint32_t m_packedFogColor = 0xff00bfff;
    float m_minPopUpDistance = 50;
    float m_onClickDistance = 50;
    bool m_showSky = true;
    bool m_paused = false;
    bool m_enabled = false;
    bool m_showBoundingBox = false;
    bool m_autoPlayerRipple = true;
    bool m_fullScreenGlow = false;
    float m_glowIntensity = 1.3f, m_glowFactor = 0.5f;
    int m_shadowMapResolution = 0;
    int m_cullMethod = 20;
    float m_popUpAngle = 0.0314159f;
    bool m_useTerrainNormal = true;
    bool m_occlusion = false;
    bool m_deviceReady = false;
    uint32_t m_mouseClickMask = 0xffff;
};

} // namespace VornEngine
