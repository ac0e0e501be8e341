/*
 * Keeps the scene's objects, players, loaders, skies and off-screen views, and answers scene
 * objects and cameras through two small adapters. Attached objects live in the tile tree under
 * m_root, while lists and maps beside it hold plain pointers, some of them to the same objects.
 * Deleting an object therefore follows a fixed order: detach it from the tiles, clear the plain
 * pointers, drop its references, then release it. ResetScene runs Cleanup to empty these stores
 * and then sets up the root tile again. Device-dependent parts come and go separately, through
 * RestoreDeviceObjects and DeleteDeviceObjects.
 */
#include "scene/root/SceneObject.h"

#include "core/globals/EngineGlobals.h"
#include "core/render/OcclusionQueryRing.h"
#include "krt/ai/CSceneEventRegistry.h"
#include "platform/log/OutputLog.h"
#include "scene/camera/AutoCamera.h"
#include "scene/objects/GameObject.h"
#include "scene/objects/ManagedLoader.h"
#include "scene/objects/MissileObject.h"
#include "scene/root/SceneEffectSource.h"
#include "scene/root/SceneWorld.h"
#include "scene/selection/SelectionManager.h"
#include "scene/shadow/SceneShadows.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace VornEngine
{

// What scene objects ask of the scene root.
class CSceneObject::Services : public ISceneServices
{
public:
    explicit Services(CSceneObject& scene) : m_scene(scene) {}

    Vector3 GetRenderOrigin() const override { return m_scene.GetRenderOrigin(); }
    bool IsTerrainNormalUsed() const override { return m_scene.m_useTerrainNormal; }
    bool GetTerrainNormal(float x, float z, Vector3& out) override
    {
        return m_scene.m_terrain && m_scene.m_terrain->GetNormal(x, z, out);
    }
    bool GetTerrainHeight(float x, float z, float& out) override
    {
        return m_scene.m_terrain && m_scene.m_terrain->GetElevation(x, z, out);
    }
    bool IsPointUnderWater(const Vector3& point) override
    {
        return m_scene.m_ocean && m_scene.m_ocean->IsPointUnderWater(point);
    }
    float GetWaterLevel() override
    {
        // Without an ocean the level reads 0, the same as an ocean at height 0; IsPointUnderWater
        // answers false in that case.
        return m_scene.m_ocean ? m_scene.m_ocean->GetWaterLevel() : 0;
    }
    CBaseObject* GetGlobalObject(const std::string& name) override
    {
        return m_scene.GetGlobalObject(name);
    }
    CBaseObject* GetOPC(const std::string& name) override { return m_scene.GetOPC(name); }
    bool AttachObject(CBaseObject* object) override
    {
        return m_scene.AttachObject(object) != nullptr;
    }
    bool DetachObject(CBaseObject* object) override { return m_scene.DetachObject(object); }
    // True means the object may leave: either it was not the current player, or another character
    // has taken over and the camera follows that one. False means there is nobody to take over.
    // GetNextObject goes full circle, so a lone character gets itself back, which is why next is
    // compared with leaving.
    bool HandOverCurrentPlayer(CBaseObject* leaving) override
    {
        if (leaving != m_scene.m_currentPlayer)
            return true;
        CBaseObject* next = m_scene.GetNextObject(leaving);
        if (!next || next == leaving)
            return false;
        m_scene.SetCurrentPlayer(next);
        if (CAutoCamera* camera = m_scene.GetCamera())
            camera->SetFollowTarget(next, 0, 1);
        return true;
    }
    SceneState* GetSceneState() override { return &m_scene.m_state; }
    CSunLight* GetSunLight() override { return &m_scene.m_sun; }
    bool IsFogEnabled() const override { return m_scene.IsFogEnabled(); }
    ColorValue GetFogColor() const override { return m_scene.GetFogColor(); }
    bool AreLightsShown() const override { return m_scene.m_showLights; }
    // The eye is left untouched when there is no camera, so the caller must check the result
    // before using it.
    bool GetCameraEye(Vector3& eye) override
    {
        CAutoCamera* camera = m_scene.GetCamera();
        if (camera)
            eye = camera->GetEyePt();
        return camera != nullptr;
    }
    CSceneObject* GetSceneRoot() override { return &m_scene; }

private:
    CSceneObject& m_scene;
};

// What the cameras ask of the scene root.
class CSceneObject::CameraScene : public ICameraScene
{
public:
    explicit CameraScene(CSceneObject& scene) : m_scene(scene) {}

    Vector3 GetRenderOrigin() const override { return m_scene.GetRenderOrigin(); }
    void SetRenderOrigin(const Vector3& origin) override { m_scene.SetRenderOrigin(origin); }
    bool GetTerrainElevation(float x, float z, float& height) override
    {
        return m_scene.m_terrain && m_scene.m_terrain->GetElevation(x, z, height);
    }
    float PickClosest(const Vector3& origin, const Vector3& direction, float maxDistance) override
    {
        // Cameras need only the distance, so both outputs are null and testObjects is false.
        return m_scene.PickClosest(origin, direction, nullptr, nullptr, false, maxDistance);
    }
    float GetMinPopUpDistance() const override { return m_scene.m_minPopUpDistance; }

private:
    CSceneObject& m_scene;
};

// The helpers receive *this while members declared after them, such as m_state and m_root, are not
// yet constructed. Their constructors may keep the reference but must not use the scene through
// it.
CSceneObject::CSceneObject()
    : m_services(std::make_unique<Services>(*this)),
      m_cameraScene(std::make_unique<CameraScene>(*this)),
      m_effectSource(std::make_unique<CSceneEffectSource>(*this)),
      m_shadows(std::make_unique<CSceneShadows>(*this))
{
    SetMyType(CATEGORY_SCENE_ROOT);
    m_state.viewRadius = 40.0f;
    m_state.flags = SceneState::FLAG_LIGHTING | SceneState::FRAME_VIEW_CHANGED;
    m_state.material.diffuse = m_state.material.ambient = {0.3f, 0.3f, 0.3f, 0.3f};
    // The one camera: reset with the scene, deleted with it.
    m_cameras.push_back(new CAutoCamera());
    m_cameras.front()->SetScene(m_cameraScene.get());
    // Registered before ResetScene, so that anything the reset reaches already sees this scene's
    // services.
    ISceneServices::Set(m_services.get());
    ResetScene();
}

// Cleanup runs while the services are still registered and the camera still exists, since it uses
// the camera itself. The registration is withdrawn only if it is still this scene's, so a scene
// registered later keeps its own.
CSceneObject::~CSceneObject()
{
    Cleanup();
    for (CAutoCamera* camera : m_cameras)
        delete camera;
    m_cameras.clear();
    if (&ISceneServices::Get() == m_services.get())
        ISceneServices::Set(nullptr);
}

void CSceneObject::ResetScene()
{
    Cleanup();
    // This must follow Cleanup, which ends the physics with ExitPhysics.
    if (m_physics)
        m_physics->ResetPhysics();
    m_currentPlayer = nullptr;
    // The root is set up directly rather than through this class's InitQuadTree, because Cleanup
    // leaves no attached objects to carry over. A half size of 1280 makes the area 2560 units
    // wide.
    m_root.InitQuadTree(1280, 7);
    m_renderOrigin = Vector3();
    // The camera is kept, reset to its first state.
    if (CAutoCamera* camera = GetCamera())
    {
        camera->ForgetTarget();
        camera->Reset();
        camera->SetCameraMode(CAutoCamera::MODE_FIRST_PERSON);
        // The height test prevents a division by zero. Before the device is ready the ratio is
        // left to SetViewSize.
        if (m_deviceReady && m_viewHeight > 0)
            camera->SetAspectRatio(static_cast<float>(m_viewWidth) / m_viewHeight);
    }
    // Cleanup empties the slots without shrinking the vector, so this adds slots only while there
    // are fewer than two. GetReflectionRenderer fills them when asked.
    while (m_reflections.size() < 2)
        m_reflections.emplace_back();
    CSceneEventRegistry::GetInstance().UnregisterAllEvents();
}

void CSceneObject::Cleanup()
{
    CSelectionManager::GetInstance().ClearGroup(-1);
    m_sensorEvents.clear();
    if (m_terrain)
        m_terrain->Cleanup();
    m_state.ResetFrame();
    for (CMissileObject* missile : m_missiles)
        missile->Release();
    m_missiles.clear();
    m_canvases.clear();
    DeleteMiniSceneGraph("");
    for (auto& [name, loader] : m_loaders)
        loader->Release();
    m_loaders.clear();
    m_sentients.clear();
    m_sentientCounts.clear();
    // Released through the list alone, because m_opcMap holds the same pointers and a second pass
    // would release each character twice.
    for (CBaseObject* opc : m_opcList)
        opc->Release();
    m_opcList.clear();
    m_opcMap.clear();
    for (CBaseObject* sky : m_skies)
        sky->Release();
    m_skies.clear();
    DestroyChildren();
    // The attached objects are the scene's: released with the tiles.
    const std::vector<CBaseObject*> attached = CollectAttachedObjects();
    // The pointers were copied out beforehand because the tiles are the only way to find these
    // objects. They are released after the root has been cleaned, so it does not handle objects
    // that are already gone.
    m_root.Cleanup();
    for (CBaseObject* object : attached)
        object->Release();
    m_currentPlayer = nullptr;
    m_currentActor = nullptr;
    // The camera outlives the cleanup, so it must let go of a target that may just have been
    // released.
    if (CAutoCamera* camera = GetCamera())
        camera->ForgetTarget();
    if (m_physics)
        m_physics->ExitPhysics();
    for (auto& slot : m_reflections)
        slot.reset();
}

// Walks the tree breadth first from the root, taking both lists of each tile, so the root's own
// objects are included. The result holds plain pointers without extra references. Duplicates are
// not filtered out: the callers rely on an object standing in one list of one tile, since Cleanup
// releases once per entry.
std::vector<CBaseObject*> CSceneObject::CollectAttachedObjects()
{
    std::vector<CBaseObject*> attached;
    std::deque<CSceneTile*> tiles{&m_root};
    while (!tiles.empty())
    {
        CSceneTile* tile = tiles.front();
        tiles.pop_front();
        for (auto* list : {&tile->GetObjects(), &tile->GetSolidObjects()})
            attached.insert(attached.end(), list->begin(), list->end());
        for (int k = 0; k < 4; ++k)
            if (CSceneTile* child = tile->PeekChild(k))
                tiles.push_back(child);
    }
    return attached;
}

void CSceneObject::InitQuadTree(float halfSize, int depth)
{
    // Objects already attached move into the new tiles rather than being dropped with the
    // old ones.
    const std::vector<CBaseObject*> attached = CollectAttachedObjects();
    m_root.InitQuadTree(halfSize, depth);
    // AttachObject sorts each object afresh, so global ones return to the root's global store and
    // the others are placed by the new tree.
    for (CBaseObject* object : attached)
        AttachObject(object);
}

// Returns the tile that took the object, or null on failure. A managed loader is not placed in a
// tile itself; its objects are attached instead.
CSceneTile* CSceneObject::AttachObject(CBaseObject* object)
{
    if (!object)
        return nullptr;
    if (object->GetType() == TYPE_MANAGED_LOADER)
    {
        // Looked up by identifier, so the loader registered in m_loaders is the one that acts. One
        // that was not made through CreateManagedLoader is refused.
        CManagedLoader* loader = GetManagedLoader(object->GetIdentifier());
        if (!loader)
            return nullptr;
        loader->AttachObjects();
        // The root stands for success here, since the loader's objects may end up in many tiles.
        return &m_root;
    }
    if (object->IsGlobal())
        return m_root.AttachGlobalObject(object);
    return m_root.AttachObject(object);
}

// The result says whether the tiles gave the object up. It is false for a managed loader even when
// its objects were detached.
bool CSceneObject::DetachObject(CBaseObject* object)
{
    if (!object)
        return false;
    if (object->GetType() == TYPE_MANAGED_LOADER)
    {
        if (CManagedLoader* loader = GetManagedLoader(object->GetIdentifier()))
            loader->DetachObjects();
        return false;
    }
    // The object is told while it is still in its tile.
    object->OnDetach(0xffff);
    const bool found = m_root.DetachObject(object);
    if (object->QueryIGameObject())
        m_sentients.remove(object);
    return found;
}

// Compares addresses and releases nothing, so it has to run before the object's memory can be
// reused. A new member that keeps a plain object pointer needs a line here as well.
void CSceneObject::ClearPointersTo(CBaseObject* object)
{
    m_sensorEvents.erase(std::remove_if(m_sensorEvents.begin(), m_sensorEvents.end(),
                                        [object](const SensorEvent& e)
                                        { return e.object == object; }),
                         m_sensorEvents.end());
    // Removes every entry, because AddSentientObject can list an object more than once when unique
    // is false.
    m_sentients.remove(object);
    m_sentientCounts.erase(object);
    // Set directly rather than through SetCurrentPlayer, so a dying player gets no OnDeselect
    // call.
    if (m_currentPlayer == object)
        m_currentPlayer = nullptr;
    if (m_currentActor == object)
        m_currentActor = nullptr;
    for (CAutoCamera* camera : m_cameras)
        if (camera->GetFollowTarget() == object)
            camera->ForgetTarget();
    m_missiles.erase(std::remove(m_missiles.begin(), m_missiles.end(), object), m_missiles.end());
    m_skies.erase(std::remove(m_skies.begin(), m_skies.end(), object), m_skies.end());
    // Matched by pointer rather than by key, so the entry goes even if the object's identifier has
    // changed since AddOPC. Erasing returns the next iterator, which keeps the walk valid.
    for (auto it = m_opcMap.begin(); it != m_opcMap.end();)
        it = it->second == object ? m_opcMap.erase(it) : std::next(it);
    m_opcList.remove(object);
    ForgetInOffscreenViews(object);
    // The frame's lists hold plain pointers until the next frame rebuilds them.
    m_state.lists.Clear();
    // The flag drops together with the lists, otherwise the emptied lists would pass for a
    // finished frame.
    m_state.flags &= static_cast<uint8_t>(~SceneState::FRAME_LISTS_BUILT);
    if (m_state.currentObject == object)
        m_state.currentObject = nullptr;
}

bool CSceneObject::DeleteObject(CBaseObject* object)
{
    if (!object)
        return true;
    if (object->GetType() == TYPE_MANAGED_LOADER)
        return DeleteManagedLoader(object->GetIdentifier()), true;
    // The last player cannot hand over: deleted, it leaves the tiles all the same.
    if (!DetachObject(object) && m_currentPlayer == object)
    {
        // With no current player, HandOverCurrentPlayer returns true at once for this object, so
        // the second attempt is not held back by the missing successor.
        m_currentPlayer = nullptr;
        DetachObject(object);
    }
    // All pointers are cleared before Release, after which the object may no longer exist.
    ClearPointersTo(object);
    CSelectionManager::GetInstance().RemoveObject(object);
    object->DeleteAllRefs();
    object->Release();
    return true;
}

// The tiles' name map is asked first, and an entry holding null counts as missing. The global map
// is tried only for names that IsGlobalName accepts.
CBaseObject* CSceneObject::GetGlobalObject(const std::string& name)
{
    auto& names = m_root.GetNameMap();
    auto it = names.find(name);
    if (it != names.end() && it->second)
        return it->second;
    if (CSceneTileRoot::IsGlobalName(name))
    {
        auto& globals = m_root.GetGlobalNameMap();
        auto g = globals.find(name);
        if (g != globals.end())
            return g->second;
    }
    return nullptr;
}

CBaseObject* CSceneObject::GetLocalObject(const std::string& name, const Vector3& position)
{
    return name.empty() ? nullptr : m_root.GetObjectAt(name, position);
}

// With characters A, B and C in the list and B passed in, the search visits C, A and then B. The
// object itself comes last, so it is returned only when no other character exists. An object not
// in the list starts the search at the front, and an empty list gives null.
CBaseObject* CSceneObject::GetNextObject(CBaseObject* object)
{
    if (!object)
        return m_currentPlayer;
    const auto& globals = m_root.GetObjects();
    auto it = std::find(globals.begin(), globals.end(), object);
    if (it == globals.end())
        it = globals.begin();
    else
        ++it;
    // Once round, starting after the object.
    for (size_t n = 0; n < globals.size(); ++n, ++it)
    {
        // The wrap comes before the dereference, because the step past the last element leaves the
        // iterator at the end.
        if (it == globals.end())
            it = globals.begin();
        if ((*it)->GetMyType() >= CATEGORY_FIRST_CHARACTER)
            return *it;
    }
    return nullptr;
}

// During OnDeselect the old player is still the current one; during OnSelect the new one already
// is. Choosing the same player again triggers neither call.
void CSceneObject::SetCurrentPlayer(CBaseObject* player)
{
    if (player == m_currentPlayer)
        return;
    if (m_currentPlayer)
        m_currentPlayer->OnDeselect();
    m_currentPlayer = player;
    if (player)
        player->OnSelect();
}

// Adds to out without clearing it and returns only the number added by this call. A child tile
// that fails Contains is dropped with its whole subtree. The root's own lists are not searched,
// since the walk starts with its children.
int CSceneObject::GetObjectsBySphere(std::vector<CBaseObject*>& out, const Vector3& center,
                                     float radius, const PickFilter& filter)
{
    int count = 0;
    std::deque<CSceneTile*> tiles;
    auto queueChildren = [&](CSceneTile* tile)
    {
        for (int k = 0; k < 4; ++k)
            if (CSceneTile* child = tile->PeekChild(k))
                if (child->Contains(center, radius))
                    tiles.push_back(child);
    };
    queueChildren(&m_root);
    while (!tiles.empty())
    {
        CSceneTile* tile = tiles.front();
        tiles.pop_front();
        for (CBaseObject* object : tile->GetSolidObjects())
        {
            CBaseObject* clip = object->GetViewClippingObject();
            // The filter runs last, so it sees only objects that meet the sphere; an empty filter
            // accepts them all.
            if (clip && clip->TestCollisionSphere(center, radius, 2) && (!filter || filter(object)))
            {
                out.push_back(object);
                ++count;
            }
        }
        queueChildren(tile);
    }
    return count;
}

// Refuses an identifier already in use, though an entry holding null counts as free. The object
// goes into both the list and the map, which the other methods expect to agree.
bool CSceneObject::AddOPC(CBaseObject* object)
{
    if (!object)
        return false;
    auto it = m_opcMap.find(object->GetIdentifier());
    if (it != m_opcMap.end() && it->second)
        return false;
    m_opcList.push_back(object);
    m_opcMap[object->GetIdentifier()] = object;
    // Objects already counted as sentient are not listed again.
    if (GetSentientCount(object) <= 0)
        AddSentientObject(object, true);
    return true;
}

bool CSceneObject::DeleteOPC(const std::string& name)
{
    auto it = m_opcMap.find(name);
    if (it == m_opcMap.end() || !it->second)
        return false;
    // The pointer is saved first because erasing the entry invalidates the iterator.
    CBaseObject* object = it->second;
    m_opcMap.erase(it);
    m_opcList.remove(object);
    DeleteObject(object);
    return true;
}

CBaseObject* CSceneObject::GetOPC(const std::string& name)
{
    auto it = m_opcMap.find(name);
    return it == m_opcMap.end() ? nullptr : it->second;
}

void CSceneObject::AddSentientObject(CBaseObject* object, bool unique)
{
    if (!object)
        return;
    // Counts calls, not list entries: two calls with unique set give a count of 2 and a single
    // entry.
    ++m_sentientCounts[object];
    if (unique && std::find(m_sentients.begin(), m_sentients.end(), object) != m_sentients.end())
        return;
    m_sentients.push_back(object);
}

// Takes out the first entry only and leaves the count as it is.
bool CSceneObject::RemoveSentientObject(CBaseObject* object)
{
    auto it = std::find(m_sentients.begin(), m_sentients.end(), object);
    if (it == m_sentients.end())
        return false;
    m_sentients.erase(it);
    return true;
}

int CSceneObject::GetSentientCount(CBaseObject* object) const
{
    auto it = m_sentientCounts.find(object);
    return it == m_sentientCounts.end() ? 0 : it->second;
}

// A pool: the first missile that has ended is handed out again, and a new one is made only when
// all are still running. A reused missile comes back as it was left, so the caller must set it up.
// The pool keeps ownership and releases its missiles in Cleanup.
CMissileObject* CSceneObject::NewMissile()
{
    for (CMissileObject* missile : m_missiles)
        if (missile->IsEnded())
            return missile;
    m_missiles.push_back(new CMissileObject());
    return m_missiles.back();
}

CManagedLoader* CSceneObject::CreateManagedLoader(const std::string& name)
{
    if (CManagedLoader* loader = GetManagedLoader(name))
        return loader;
    auto* loader = new CManagedLoader();
    // The identifier must equal the map key, because AttachObject, DetachObject and DeleteObject
    // find the loader through it.
    loader->SetIdentifier(name);
    m_loaders[name] = loader;
    return loader;
}

CManagedLoader* CSceneObject::GetManagedLoader(const std::string& name)
{
    auto it = m_loaders.find(name);
    return it == m_loaders.end() ? nullptr : it->second;
}

bool CSceneObject::DeleteManagedLoader(const std::string& name)
{
    auto it = m_loaders.find(name);
    if (it == m_loaders.end())
        return false;
    CManagedLoader* loader = it->second;
    // Unlinked before the release, so no lookup can return a dying loader. The name may belong to
    // the loader itself, as when DeleteObject passes its identifier, and must not be read after
    // Release.
    m_loaders.erase(it);
    loader->Release();
    return true;
}

void CSceneObject::SetEnvSim(std::unique_ptr<IEnvSim> simulator)
{
    m_envSim = std::move(simulator);
}

void CSceneObject::AddSky(CBaseObject* sky)
{
    // No reference is added, so the scene takes over the caller's, which Cleanup or DeleteSkyBox
    // later releases.
    if (sky)
        m_skies.push_back(sky);
}

void CSceneObject::DeleteSkyBox(const std::string& name)
{
    if (!name.empty())
        return;
    for (CBaseObject* sky : m_skies)
        sky->Release();
    m_skies.clear();
}

ISceneOffscreenView* CSceneObject::Get3DCanvas(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_canvases.size()))
        return nullptr;
    return m_canvases[index].get();
}

// An existing canvas is only switched. Otherwise the vector grows as needed: with one canvas,
// index 3 makes four slots and leaves 1 and 2 empty, so Get3DCanvas can return null below the
// count.
void CSceneObject::Enable3DCanvas(int index, bool enable)
{
    if (index < 0)
    {
        OutputLog("error: 3D canvas index %d refused: it is negative\r\n", index);
        return;
    }
    if (ISceneOffscreenView* canvas = Get3DCanvas(index))
    {
        canvas->SetEnabled(enable);
        return;
    }
    if (!m_offscreen)
        return;
    // Slot index is filled in place: the canvases above it stay.
    if (index >= static_cast<int>(m_canvases.size()))
        m_canvases.resize(index + 1);
    // The factory may return null; the slot then stays empty and the next call tries again.
    m_canvases[index].reset(m_offscreen->Create3DCanvas(index));
    if (m_canvases[index])
        m_canvases[index]->SetEnabled(enable);
}

ISceneOffscreenView* CSceneObject::GetReflectionRenderer(int index)
{
    // Indices 0 to 3 may grow the vector, while higher ones must already exist. With two slots,
    // index 3 grows it to four but index 4 gives null.
    if (index < 0 || (index > 3 && index >= static_cast<int>(m_reflections.size())))
        return nullptr;
    if (index >= static_cast<int>(m_reflections.size()))
        m_reflections.resize(index + 1);
    if (!m_reflections[index] && m_offscreen)
        m_reflections[index].reset(m_offscreen->CreateReflectionRenderer());
    return m_reflections[index].get();
}

void CSceneObject::PauseScene(bool pause)
{
    m_paused = pause;
    if (pause)
        ClearEvents();
}

void CSceneObject::EnableScene(bool enable)
{
    m_enabled = enable;
    if (!enable)
        ClearEvents();
}

void CSceneObject::SetRenderOrigin(const Vector3& origin)
{
    // Truncation goes towards zero on both sides: 3.7 becomes 3 and -3.7 becomes -3.
    m_renderOrigin = Vector3(std::trunc(origin.x), std::trunc(origin.y), std::trunc(origin.z));
}

Vector3 CSceneObject::GetBackgroundColorVector() const
{
    // Red, green and blue sit in bits 16, 8 and 0, and alpha is ignored. 0xff804020 gives about
    // (0.502, 0.251, 0.125).
    return Vector3(((m_backgroundColor >> 16) & 0xff) / 255.0f,
                   ((m_backgroundColor >> 8) & 0xff) / 255.0f, (m_backgroundColor & 0xff) / 255.0f);
}

void CSceneObject::SetBackgroundColor(const Vector3& c)
{
    // Clamping first keeps each value within one byte, so it cannot spill into the neighbouring
    // channel. 0.5 becomes 127.5 and rounds to 128, which reads back as about 0.502.
    auto byte = [](float v)
    { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    m_backgroundColor = 0xff000000u | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

ColorValue CSceneObject::GetFogColor() const
{
    // Density scales the colour but not alpha. The starting values 0xff00bfff and 0.66 give about
    // (0, 0.494, 0.66, 1).
    auto channel = [this](int shift)
    { return ((m_packedFogColor >> shift) & 0xff) / 255.0f * m_fogDensity; };
    return {channel(16), channel(8), channel(0), 1.0f};
}

void CSceneObject::SetFogColor(const ColorValue& colour)
{
    m_fogColor = {std::clamp(colour.r, 0.f, 1.f), std::clamp(colour.g, 0.f, 1.f),
                  std::clamp(colour.b, 0.f, 1.f), 1.0f};
}

void CSceneObject::SetFog(bool enable, uint32_t colour, float start, float end, float density)
{
    m_fogEnabled = enable;
    m_fogColor = {((colour >> 16) & 0xff) / 255.0f, ((colour >> 8) & 0xff) / 255.0f,
                  (colour & 0xff) / 255.0f, 1.0f};
    m_fogStart = start;
    m_fogEnd = end;
    m_fogDensity = density;
}

void CSceneObject::SetMaxNumShadowCaster(int n)
{
    m_maxShadowCasters = std::max(n, 0);
    // Together with SetShadow this keeps one rule: shadows are on only while at least one caster
    // is allowed. Raising the number again does not switch them back on.
    if (m_maxShadowCasters == 0)
        m_shadow = false;
}

bool CSceneObject::IsGenerateReport() const
{
    return EngineGlobals::WillGenerateReport();
}

void CSceneObject::SetGenerateReport(bool generate)
{
    EngineGlobals::SetGenerateReport(generate);
}

void CSceneObject::SetInverseMouse(bool inverse)
{
    if (CAutoCamera* camera = GetCamera())
        camera->SetInverseMouse(inverse);
}

void CSceneObject::SetViewSize(int width, int height)
{
    m_viewWidth = std::max(width, 0);
    m_viewHeight = std::max(height, 0);
    // A zero size, as from a minimised window, leaves the cameras their last aspect ratio and
    // avoids dividing by zero. The cast matters: 800 by 600 gives 1.333, where integer division
    // would give 1.
    if (m_viewWidth > 0 && m_viewHeight > 0)
        for (CAutoCamera* camera : m_cameras)
            camera->SetAspectRatio(static_cast<float>(m_viewWidth) / m_viewHeight);
}

IEffectSceneSource* CSceneObject::GetEffectSource()
{
    return m_effectSource.get();
}

void CSceneObject::RestoreDeviceObjects(IRenderDevice* device, int width, int height)
{
    // The device is stored first, so the steps below can find it in the state. A null device is
    // allowed: the scene still becomes ready, only without occlusion queries.
    m_state.device = device;
    m_queries = device ? std::make_unique<OcclusionQueryRing>(device) : nullptr;
    m_deviceReady = true;
    m_shadows->RestoreDeviceObjects();
    SetViewSize(width, height);
}

void CSceneObject::SetShadowMapResolution(int setting)
{
    m_shadowMapResolution = setting;
    m_shadows->SetSizeSetting(setting);
}

int CSceneObject::RenderShadowMap()
{
    // A ready scene can still lack a device, hence the separate test. -1 means that no pass was
    // run.
    if (!IsShadowMapEnabled() || !m_state.device)
        return -1;
    return m_shadows->RenderShadowMap();
}

// Everything that holds device resources lets go while m_state.device is still set; the pointer is
// cleared last.
void CSceneObject::DeleteDeviceObjects()
{
    m_shadows->InvalidateDeviceObjects();
    InvalidateOffscreenViews();
    m_deviceReady = false;
    m_queries.reset();
    m_state.device = nullptr;
}

} // namespace VornEngine
