/*
 * Builds and draws one frame of the scene. AdvanceScene drives it: it moves the camera, lets
 * RebuildSceneState cull the world into the render lists of m_state, and then has RenderSelection
 * draw those lists pass by pass, chosen by flag bits. m_state carries the eye, the lists, the
 * current object and the alpha between these steps, so the lists must be rebuilt before a pass
 * draws them. BeginEffect makes a technique current, and the passes that test its result draw
 * nothing when it fails.
 */
#include "scene/root/SceneObject.h"

#include "core/assets/AssetLoaders.h"
#include "core/effects/EffectLibrary.h"
#include "core/effects/GlowRenderTargets.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/profiler/Profiler.h"
#include "core/render/OcclusionQueryRing.h"
#include "core/report/Report.h"
#include "platform/math/MathConstants.h"
#include "platform/render/VertexFormat.h"
#include "scene/camera/AutoCamera.h"
#include "scene/lights/LightManager.h"
#include "scene/lights/LightObject.h"
#include "scene/objects/FloorObject.h"
#include "scene/objects/MeshRenderList.h"
#include "scene/objects/MissileObject.h"
#include "scene/root/SceneWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

namespace VornEngine
{

namespace
{

constexpr uint32_t kSolidBoundsColour = 0xffff0000;
constexpr uint32_t kFarBoundsColour = 0xff0000ff;
constexpr uint32_t kBipedBoundsColour = 0xff00ff00;

// The box a far object is tested and outlined by: its clipping object's (a mesh object's is
// its mesh's box).
CBaseObject* ShapeOf(CBaseObject* object)
{
    CBaseObject* clip = object->GetViewClippingObject();
    return clip ? clip : object;
}

template <class Item> void SortByDistance(std::vector<Item>& list, bool frontToBack)
{
    // The sort is stable, so items at equal distance keep the order in which culling found them
    // and do not swap places between passes over the same list.
    std::stable_sort(list.begin(), list.end(),
                     [frontToBack](const Item& a, const Item& b)
                     { return frontToBack ? a.distance < b.distance : a.distance > b.distance; });
}
} // namespace

// The culling state of one frame, shared by the objects it visits.
struct CullFrame
{
    CBaseCamera* camera = nullptr;
    Vector3 eye;
    bool useSphere = false;
    Vector3 sphereCenter;
    float sphereRadius = 0;
    float popUpConstant = 0;
};

// Camera and state are used without a null test; AdvanceScene checks the camera before it calls.
// The lists hold plain object pointers and are emptied at the start, so their contents count for
// one frame only.
void CSceneObject::RebuildSceneState(CBaseCamera* camera, SceneState* state, double dt)
{
    ScopedProfile section("RebuildSceneState");
    // 1. The view of the frame.
    state->lists.Clear();
    state->eye = camera->GetEyePt();
    state->lookAt = camera->GetLookAtPt();
    state->elapsedTime = dt;
    if (m_lightingEnabled)
        state->flags |= SceneState::FLAG_LIGHTING;
    else
        state->flags &= static_cast<uint8_t>(~SceneState::FLAG_LIGHTING);
    const float dx = state->lookAt.x - state->eye.x;
    const float a = std::atan((state->lookAt.z - state->eye.z) / dx);
    // The arctangent spans only half a turn, so the sign of dx picks the half. A view along +x has
    // a = 0 and gives pi/2, a view along -x also has a = 0 and gives -pi/2.
    state->viewFacing = dx <= 0 ? -a - kPi / 2 : kPi / 2 - a;
    state->billboard = Matrix4::RotationY(state->viewFacing);

    // 2. The matrix stacks, then the frustum from them.
    MatrixStack* stacks[3] = {EngineGlobals::GetWorldMatrixStack(),
                              EngineGlobals::GetViewMatrixStack(),
                              EngineGlobals::GetProjectionMatrixStack()};
    const Matrix4 tops[3] = {Matrix4::Identity(), camera->GetViewMatrix(), camera->GetProjMatrix()};
    for (int i = 0; i < 3; ++i)
    {
        // Clearing first leaves exactly one matrix on each stack, whatever the last frame pushed.
        stacks[i]->Clear();
        stacks[i]->Push(tops[i]);
    }
    // The fixed function reads the device's transforms: they change with the stacks.
    if (EffectLibrary* effects = m_effects ? m_effects : EngineGlobals::GetEffectManager())
        effects->UpdateD3DPipelineTransform(true, true, true);
    else if (state->device)
    {
        state->device->SetTransform(TransformKind::World, RenderMatrix());
        state->device->SetTransform(TransformKind::View, RenderMatrix::FromFloats(tops[1].Data()));
        state->device->SetTransform(TransformKind::Projection,
                                    RenderMatrix::FromFloats(tops[2].Data()));
    }
    camera->UpdateFrustum();

    // 3. Whether the view changed since the last frame.
    if (camera->GetViewMatrix() != m_lastView || camera->GetProjMatrix() != m_lastProjection ||
        m_renderOrigin != m_lastOrigin)
    {
        // The origin is compared along with the two matrices, so moving it alone also counts as a
        // changed view. AdvanceScene reads the resulting flag to decide whether reflections are
        // drawn again.
        m_lastView = camera->GetViewMatrix();
        m_lastProjection = camera->GetProjMatrix();
        m_lastOrigin = m_renderOrigin;
        state->flags |= SceneState::FRAME_VIEW_CHANGED;
        if (m_terrain)
            m_terrain->SetCameraPosition(state->eye.x, state->eye.z);
    }
    else
        state->flags &= static_cast<uint8_t>(~SceneState::FRAME_VIEW_CHANGED);
    state->viewMatrix = camera->GetViewMatrix();
    state->projectionMatrix = camera->GetProjMatrix();

    // 4. The lights of the last frame go.
    CLightManager::GetInstance().ClearLights();

    // 5. The clipping sphere: the look-ahead point at the eye height (there is no clip object).
    CullFrame frame;
    frame.camera = camera;
    frame.eye = state->eye;
    frame.useSphere = (m_cullMethod & 0x04) != 0;
    // Bit 0x04 of the cull method turns the sphere on. For its radius bit 0x10 wins over 0x08:
    // with 0x10, a view radius of 50 and a look-ahead distance of 80 give 80; with 0x08 alone the
    // fog end is taken; with neither, the plain view radius.
    frame.sphereCenter =
        frame.useSphere ? Vector3(camera->GetLookAheadX(), state->eye.y, camera->GetLookAheadZ())
                        : state->eye;
    // The camera's view radius reaches back from the look-ahead point to the eye, so that
    // the sphere never drops what stands right in front of the camera.
    frame.sphereRadius = (m_cullMethod & 0x10)
                             ? std::max(state->viewRadius, camera->GetLookAheadDistance())
                         : (m_cullMethod & 0x08) ? m_fogEnd
                                                 : state->viewRadius;
    // 6. The pop-up constant.
    const float t = std::tan(m_popUpAngle) * m_fogStart;
    // Step 8 divides this by the squared radius of an object. With a fog range of 100 to 200 and a
    // tangent of 0.01, t is 1 and the constant is 100, so an object of radius 1 appears at 200 -
    // 100 = 100, the fog start, and one of radius 2 at 200 - 25 = 175.
    frame.popUpConstant = t * t * (m_fogEnd - m_fogStart);

    // 7. Breadth first: the global objects, then every tile the spheres reach. A frame stamp
    // queues each object once.
    const uint32_t stamp = ++m_cullStamp;
    std::vector<CBaseObject*> queue;
    auto enqueue = [&](CBaseObject* object, bool firstList)
    {
        if (!object || object->GetFrameStamp() == stamp || !object->IsVisible())
            return;
        // An object refused here is not stamped, so the same object can still be queued from
        // another list.
        if (firstList && (object->GetFlags() & FLAG_SKIP_IN_FIRST_LIST))
            return;
        object->SetFrameStamp(stamp);
        queue.push_back(object);
    };
    for (CBaseObject* object : m_root.GetObjects())
        enqueue(object, false);
    // With shadows on, tiles near the eye are visited even when the clipping sphere misses them.
    // Their objects may be out of view and still throw a shadow into it, which step 9 decides.
    const bool shadowSphere = m_shadow && frame.useSphere;
    std::deque<CSceneTile*> tiles;
    auto reaches = [&](CSceneTile* tile)
    {
        const float reach = tile->GetReach();
        if (!frame.useSphere)
            return true;
        return tile->Contains(frame.sphereCenter, frame.sphereRadius + reach) ||
               (shadowSphere && tile->Contains(frame.eye, 100.0f + reach));
    };
    for (int k = 0; k < 4; ++k)
        if (CSceneTile* child = m_root.PeekChild(k); child && reaches(child))
            tiles.push_back(child);
    // A tile is tested before it is queued, so a tile out of reach removes its whole subtree from
    // the walk. The root itself is not tested, only its children.
    while (!tiles.empty())
    {
        CSceneTile* tile = tiles.front();
        tiles.pop_front();
        for (CBaseObject* object : tile->GetObjects())
            enqueue(object, true);
        for (CBaseObject* object : tile->GetSolidObjects())
            enqueue(object, false);
        for (CBaseObject* object : tile->GetGameObjects())
            enqueue(object, false);
        for (int k = 0; k < 4; ++k)
            if (CSceneTile* child = tile->PeekChild(k); child && reaches(child))
                tiles.push_back(child);
    }

    // Step 12 inserts children into the queue while this loop runs. The loop therefore goes by
    // index and reads the size again each time; an iterator would be invalidated by the insertion.
    for (size_t i = 0; i < queue.size(); ++i)
    {
        CBaseObject* object = queue[i];
        CBaseObject* clip = object->GetViewClippingObject();
        if (!clip)
            clip = object;
        const float r = clip->GetRadius();
        // 8. Visibility: the pop-up distance, the clipping sphere and the frustum. Global
        // objects are never culled.
        bool visible = true, eyeTest = true;
        if (!object->IsGlobal())
        {
            float popUp = r > 0.2f ? m_fogEnd - frame.popUpConstant / (r * r) : m_fogStart;
            // Small objects can get a distance below zero from the formula: in the example of step
            // 6 a radius of 0.5 gives 200 - 400 = -200. The minimum distance catches that.
            popUp = std::max(popUp, m_minPopUpDistance);
            eyeTest = clip->TestCollisionSphere(frame.eye, popUp, 1);
            // The result of the eye test is kept apart from visibility, because an object outside
            // the sphere or the frustum but within its pop-up distance can still become a shadow
            // caster.
            visible = eyeTest &&
                      (!frame.useSphere ||
                       clip->TestCollisionSphere(frame.sphereCenter, frame.sphereRadius, 1)) &&
                      camera->GetFrustum().TestObject(clip);
        }
        // This is taken before the light test changes visibility, so a light whose own mesh stays
        // hidden still lets its children in. For flagged objects the children are let in only
        // while the player touches the object.
        bool open = visible;
        if (visible && (object->GetFlags() & FLAG_CHILDREN_WITH_PLAYER))
            open = m_currentPlayer && object->TestCollisionObject(m_currentPlayer);
        if (visible && object->GetMyType() == CATEGORY_LIGHT)
        {
            // Seen lights light the frame; their mesh shows only with "ShowLights".
            if (object->GetType() == TYPE_LIGHT)
                CLightManager::GetInstance().AddLight(
                    static_cast<CLightObject*>(object)->UpdateLightPosition());
            visible = m_showLights;
        }

        // 9. Shadow casters and receivers.
        bool caster = false, receiver = false;
        if (m_shadow && eyeTest)
        {
            // An unseen object casts if its sphere, swept along the sun's direction, meets the
            // frustum. The render origin is subtracted from the position before this test. A seen
            // object is either a receiver or a caster, never both.
            if (!visible)
                caster = camera->GetFrustum().TestSweptSphere(
                    CShapeSphere(clip->GetObjectPosition() - m_renderOrigin, r),
                    m_sun.GetDirection());
            else if (object->GetFlags() & FLAG_SHADOW_RECEIVER)
                receiver = true;
            else
                caster = true;
        }
        if (visible || caster)
        {
            const float distance = object->DistanceToCenter(frame.eye);
            if (object->GetMyType() < CATEGORY_FIRST_CHARACTER)
            {
                // 10. Ordinary objects.
                object->UpdateTechniqueForProgress();
                // An unseen caster enters none of the drawing lists. A seen object counts as far
                // beyond a distance of 15 if its radius is at most a tenth of the distance: a
                // radius of 2 is far at 25 (0.08) but solid at 16 (0.125), and a radius of 1 at 12
                // stays solid because it is too near. Transparency is tested first, so such
                // objects never reach the far list and its occlusion queries.
                if (visible)
                {
                    if (object->IsTransparent() ||
                        object->GetPrimaryTechniqueHandle() == TECHNIQUE_CONSTRUCTION)
                        state->lists.transparent.emplace_back(object, distance, 1.0f);
                    else if (distance > 15 && r / distance <= 0.1f)
                        state->lists.far.emplace_back(object, distance,
                                                      distance > m_fogStart ? 0.5f : 1.0f);
                    else
                        state->lists.solid.emplace_back(object, distance);
                }
            }
            else
            {
                // 11. Characters animate when they reach this step.
                if (visible)
                    state->lists.bipeds.push_back(object);
                // Characters that only cast a shadow are animated too, while those dropped by
                // culling are not. The current object is set just for the call.
                state->currentObject = object;
                object->Animate(dt);
                state->currentObject = nullptr;
            }
            if (caster)
                state->lists.shadowCasters.emplace_back(object, distance);
            if (receiver)
                state->lists.shadowReceivers.emplace_back(object, distance);
        }
        // 12. The visible children, depth first, each before its own children.
        if (open)
        {
            std::vector<CBaseObject*> children;
            // Children are pushed in reverse so that the first one is popped first. If A has the
            // children B and C, and B has the child D, the result is B, D, C. An invisible child
            // also keeps its own children out of this walk.
            std::vector<CBaseObject*> stack(object->GetChildren().rbegin(),
                                            object->GetChildren().rend());
            while (!stack.empty())
            {
                CBaseObject* child = stack.back();
                stack.pop_back();
                if (!child->IsVisible() || child->GetFrameStamp() == stamp)
                    continue;
                child->SetFrameStamp(stamp);
                children.push_back(child);
                stack.insert(stack.end(), child->GetChildren().rbegin(),
                             child->GetChildren().rend());
            }
            // The descendants come directly after their parent and are then culled one by one like
            // other objects. They are already stamped, so a child that is processed later does not
            // queue them again.
            queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(i) + 1, children.begin(),
                         children.end());
        }
    }

    // 13. Live missiles the camera sees.
    for (CMissileObject* missile : m_missiles)
        if (missile->IsStarted() && !missile->IsEnded() && camera->GetFrustum().TestObject(missile))
            state->lists.missiles.emplace_back(missile, missile->DistanceToCenter(frame.eye), 1.0f);

    SortLists(state);
    state->flags |= SceneState::FRAME_LISTS_BUILT;
    if (m_shadow && EngineGlobals::WillGenerateReport())
    {
        char text[64];
        std::snprintf(text, sizeof text, "casters:%d receivers:%d",
                      static_cast<int>(state->lists.shadowCasters.size()),
                      static_cast<int>(state->lists.shadowReceivers.size()));
        EngineGlobals::GetReport()->SetString("shadow:", text);
    }
}

// Solid objects go nearest first, so that the depth test can reject hidden pixels behind them.
// Far, transparent and missile items go farthest first, as blending needs. Casters are sorted
// nearest first before the cut, so the limit drops the most distant ones. Bipeds and receivers
// keep the order of culling.
void CSceneObject::SortLists(SceneState* state)
{
    SceneRenderLists& lists = state->lists;
    SortByDistance(lists.solid, true);
    SortByDistance(lists.far, false);
    SortByDistance(lists.transparent, false);
    SortByDistance(lists.shadowCasters, true);
    if (static_cast<int>(lists.shadowCasters.size()) > m_maxShadowCasters)
        lists.shadowCasters.resize(m_maxShadowCasters);
    SortByDistance(lists.missiles, false);
}

bool CSceneObject::BeginEffect(int handle)
{
    EffectLibrary* effects = m_effects ? m_effects : EngineGlobals::GetEffectManager();
    m_state.currentEffect = handle;
    // Without an effect library this reports success, so that the passes still draw. The handle is
    // recorded in the state in either case, even when the library fails to begin it.
    return !effects || effects->BeginEffect(handle);
}

namespace
{
float ItemAlpha(const AlphaRenderItem& item)
{
    return item.alpha;
}

// Draws the unoccluded items in order, making an item's technique current only when it
// differs from the one before.
template <class Item, class Begin>
void DrawItems(const std::vector<Item>& list, SceneState* state, int& drawn, Begin&& begin)
{
    // The start value makes the first item begin its technique. Handles 3, 3, 5, 3 lead to three
    // begins, as only neighbours are compared. If a begin fails, the items of that run are skipped
    // without another try until the handle changes.
    int technique = -1;
    bool ready = false;
    for (const Item& item : list)
    {
        if (item.occluded)
            continue;
        const int handle = item.object->GetPrimaryTechniqueHandle();
        if (handle != technique)
        {
            technique = handle;
            ready = begin(handle);
        }
        if (!ready)
            continue;
        state->alpha = ItemAlpha(item);
        state->currentObject = item.object;
        if (item.object->Draw(state))
            ++drawn;
    }
    // The state is shared by all passes, so the alpha and object of the last item must not leak
    // into the next one.
    state->alpha = 1.0f;
    state->currentObject = nullptr;
}
} // namespace

void CSceneObject::DrawAlphaList(const std::vector<AlphaRenderItem>& list, SceneState* state,
                                 int& drawn)
{
    DrawItems(list, state, drawn, [this](int handle) { return BeginEffect(handle); });
}

template <class Item>
int CSceneObject::DrawMeshList(const std::vector<Item>& list, SceneState* state)
{
    // The shared list drawing: runs of one plain mesh under handle 3 draw instanced.
    std::vector<CBaseObject*> objects;
    // Only the objects are passed on, in list order. The alpha stored in an item is not used here;
    // everything is drawn with the alpha of 1 set below.
    objects.reserve(list.size());
    for (const Item& item : list)
        if (!item.occluded)
            objects.push_back(item.object);
    state->alpha = 1.0f;
    const int drawn =
        DrawRenderList(objects, state, m_effects ? m_effects : EngineGlobals::GetEffectManager());
    state->currentObject = nullptr;
    return drawn;
}

// Tests the boxes of the far objects against the depth already drawn, then draws the objects that
// were not found hidden. It depends on the terrain and solid passes running earlier in the frame,
// since they supply the depth that hides the boxes.
int CSceneObject::DrawFarWithQueries(SceneState* state)
{
    std::vector<AlphaRenderItem>& far = state->lists.far;
    // The occlusion boxes under handle 1, each inside a query; results come in issue order.
    // Without an effect library the proxies' position-only layout is set here.
    BeginEffect(1);
    if (!m_effects && !EngineGlobals::GetEffectManager() && state->device)
        state->device->SetVertexFormat(VF_XYZ);
    std::deque<size_t> pending;
    auto collect = [&]()
    {
        uint32_t pixels = 0;
        // Results carry no index, so the front of the pending queue tells which item one belongs
        // to. The entry is popped even when the result fails, to keep both in step; such an item
        // keeps its flag unchanged.
        if (m_queries->GetResultWait(pixels) == 0 && !pending.empty())
            far[pending.front()].occluded = pixels == 0;
        if (!pending.empty())
            pending.pop_front();
    };
    for (size_t i = 0; i < far.size(); ++i)
    {
        // If the ring held four queries, the fifth box would first wait for the result of the
        // first one and so free its slot.
        if (!m_queries->IsCurrentFree())
            collect();
        // An item whose query cannot begin is not tested and is not added to the pending queue.
        if (m_queries->BeginQuery() != 0)
            continue;
        ShapeOf(far[i].object)->DrawOcclusionObject(state);
        m_queries->EndQuery();
        pending.push_back(i);
    }
    // The remaining results must be in before drawing starts, because DrawItems reads the occluded
    // flags.
    while (!pending.empty())
        collect();
    int drawn = 0;
    DrawAlphaList(far, state, drawn);
    return drawn;
}

// Several bits can be set in one call; the blocks then run in the order written here, not in an
// order the caller chooses. The return value adds up what the passes report as drawn, and the
// terrain adds nothing to it.
int CSceneObject::RenderSelection(int flags, double dt)
{
    SceneState* state = &m_state;
    SceneRenderLists& lists = state->lists;
    int drawn = 0;
    state->pass = flags;
    // BeginEffect stands last in these conditions, so the current technique is left alone when
    // there is nothing to draw.
    if ((flags & PASS_SKY) && m_showSky && GetCurrentSky() && BeginEffect(16))
        drawn += GetCurrentSky()->Draw(state) ? 1 : 0;
    if ((flags & (PASS_TERRAIN | PASS_SHADOW_TERRAIN)) && m_terrain && BeginEffect(17))
        m_terrain->Render(state);
    if (flags & PASS_SOLID)
    {
        state->alpha = 1.0f;
        drawn += DrawMeshList(lists.solid, state);
    }
    if (flags & PASS_FAR)
    {
        if (m_occlusion && m_queries && m_queries->IsValid())
            drawn += DrawFarWithQueries(state);
        else
            DrawAlphaList(lists.far, state, drawn);
    }
    bool playerListed = false;
    if ((flags & PASS_BIPEDS) && BeginEffect(12))
    {
        for (CBaseObject* biped : lists.bipeds)
        {
            // The player is held back from the loop because it may need another technique. Meeting
            // it in the list is enough to have it drawn below, without the player bit.
            if (biped == m_currentPlayer)
            {
                playerListed = true;
                continue;
            }
            state->currentObject = biped;
            drawn += biped->Draw(state) ? 1 : 0;
        }
        state->currentObject = nullptr;
    }
    if (((flags & PASS_PLAYER) || playerListed) && m_currentPlayer)
    {
        // Handle 7 when the eye stands inside the player in the first-person mode.
        int handle = 12;
        CAutoCamera* camera = GetCamera();
        if (camera && camera->GetCameraMode() == CAutoCamera::MODE_FIRST_PERSON)
        {
            Vector3 p;
            m_currentPlayer->GetPosition(p);
            // The point is raised to the top of the player but not above the eye, so below that
            // top only the sideways distance counts. With feet at 0, a height of 1.8, an eye at
            // 1.6 and 0.2 to the side, the distance is 0.2; a radius of 0.4 plus a near plane of
            // 0.1 exceeds it and selects handle 7. An eye straight above at 3.0 is 1.2 away and
            // keeps handle 12.
            p.y = std::min(p.y + m_currentPlayer->GetHeight(), state->eye.y);
            if ((state->eye - p).Length() <
                m_currentPlayer->GetPhysicsRadius() + camera->GetNearPlane())
                handle = 7;
        }
        if (BeginEffect(handle))
        {
            state->currentObject = m_currentPlayer;
            drawn += m_currentPlayer->Draw(state) ? 1 : 0;
            state->currentObject = nullptr;
        }
    }
    if (flags & PASS_BATCH)
        drawn += CFloorObject::DrawBatch(state);
    if (flags & PASS_TRANSPARENT)
        drawn += DrawMeshList(lists.transparent, state);
    if ((flags & PASS_MISSILES) && BeginEffect(12))
        DrawAlphaList(lists.missiles, state, drawn);
    if (flags & PASS_PARTICLES)
    {
        // The models' particle lists that live in render space: drawn by their state bits.
        IModelParticleStep* step = AssetLoaders::ParticleStep();
        if (step && !step->IsEmpty() && BeginEffect(13))
            drawn += step->RunParticleStep(state);
    }
    if ((flags & PASS_BOUNDING) && BeginEffect(0))
    {
        for (const SortedRenderItem& item : lists.solid)
            ShapeOf(item.object)->DrawBoundingShape(state, kSolidBoundsColour);
        for (const AlphaRenderItem& item : lists.far)
            ShapeOf(item.object)->DrawBoundingShape(state, kFarBoundsColour);
        for (const AlphaRenderItem& item : lists.missiles)
            ShapeOf(item.object)->DrawBoundingShape(state, kFarBoundsColour);
        for (CBaseObject* biped : lists.bipeds)
            biped->DrawBoundingShape(state, kBipedBoundsColour);
    }
    (void)dt;
    state->pass = 0;
    return drawn;
}

void CSceneObject::EnableFullScreenGlow(bool enable)
{
    m_fullScreenGlow = enable;
    if (EffectLibrary* effects = m_effects ? m_effects : EngineGlobals::GetEffectManager())
        effects->EnableFullScreenGlow(enable);
}

void CSceneObject::RenderFullScreenGlow()
{
    EffectLibrary* effects = m_effects ? m_effects : EngineGlobals::GetEffectManager();
    if (!effects || !effects->IsFullScreenGlowEnabled())
        return;
    // Under water, fixed values replace the scene's glow settings. The eye is the one stored by
    // the last culling.
    const bool underWater = m_ocean && m_ocean->IsPointUnderWater(m_state.eye);
    if (GlowRenderTargets* glow = effects->GetGlowRenderTargets())
        glow->Render(underWater ? 0.3f : m_glowFactor, underWater ? 1.1f : m_glowIntensity, false);
}

// Returns 1 without drawing when the device, the switch, the player or the camera is missing, and
// 0 after a drawn frame. The camera must move before culling, since the eye, the matrices and the
// frustum are taken from it.
int CSceneObject::AdvanceScene(double dt)
{
    CAutoCamera* camera = GetCamera();
    if (!m_deviceReady || !m_enabled || !m_currentPlayer || !camera)
        return 1;
    // 1. The models' clock, then the camera before anything animates.
    EngineGlobals::SetModelClock(static_cast<int32_t>(EngineGlobals::GetGameTime() * 1000.0));
    camera->FrameMove(static_cast<float>(dt));
    // 3. Culling.
    ++m_state.frameCounter;
    RebuildSceneState(camera, &m_state, dt);
    // 4. Fog, then the scene material.
    auto byte = [](float v)
    { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    const ColorValue sunFog = m_sun.GetFogColorFactor();
    // Each channel is clamped before packing, so a product above 1 cannot spill into its
    // neighbour. A value of 0.5 becomes 127.5 and rounds to 128, so a mid-grey fog under a sun
    // factor of 1 packs to 0xff808080.
    m_packedFogColor = 0xff000000u | byte(m_fogColor.r * sunFog.r) << 16 |
                       byte(m_fogColor.g * sunFog.g) << 8 | byte(m_fogColor.b * sunFog.b);
    EffectLibrary* effects = m_effects ? m_effects : EngineGlobals::GetEffectManager();
    if (effects)
    {
        effects->EnableFog(m_fogEnabled);
        effects->ApplyFog();
    }
    if (m_state.device)
        m_state.device->SetMaterial(m_state.material);
    // 5. The 3D canvases draw with no elapsed time; then the reflection renderers, which draw
    // when the view changed and clear their requests every frame.
    const double elapsed = m_state.elapsedTime;
    m_state.elapsedTime = 0;
    for (auto& canvas : m_canvases)
        if (canvas && canvas->IsEnabled())
            canvas->Render(&m_state);
    m_state.elapsedTime = elapsed;
    DrawMiniSceneGraphs(static_cast<float>(dt));
    // 6. The ocean is drawn when the eye is under water or terrain in view lies below it;
    // its reflection first when the view changed or a refresh is pending.
    const bool refresh =
        (m_state.flags & SceneState::FRAME_VIEW_CHANGED) || m_reflectionRefresh > 0;
    // The refresh decision is made before the countdown, so a value of 2 redraws the reflections
    // for two frames even if the view stands still. A fraction such as 0.5 still gives one frame
    // and then stops at 0.
    if (m_reflectionRefresh > 0)
        m_reflectionRefresh = std::max(0.0f, m_reflectionRefresh - 1.0f);
    bool drawOcean = false;
    if (m_ocean && m_ocean->IsDrawn())
    {
        const float level = m_ocean->GetWaterLevel();
        // Without terrain the huge height makes the second test fail for ordinary water levels, so
        // only an eye at or below the level has the ocean drawn.
        const float lowest = m_terrain ? m_terrain->GetLowestVisibleHeight() : 1e9f;
        drawOcean = m_state.eye.y <= level || lowest < level;
        if (drawOcean && m_ocean->GetRenderTechnique() > 1 && refresh)
            m_ocean->RenderReflectionTexture();
    }
    // Every reflection renderer updates then; each one's requests last this frame.
    for (auto& reflection : m_reflections)
        if (reflection && refresh)
            reflection->Render(&m_state);
        else if (reflection)
            reflection->SkipFrame();
    // 7. Terrain.
    if (m_terrain && m_terrain->IsLoaded())
    {
        ScopedProfile section("Render_Terrain");
        m_terrain->Update();
    }
    // 8. The shadow pass, while the sun stands above its lowest angle.
    if (std::fabs(GetSunLight().GetSunAngle()) < 1.5f)
    {
        ScopedProfile section("Render_Shadow");
        RenderShadowMap();
    }
    // 9 to 14. The passes in their order.
    RenderSelection(PASS_SKY, dt);
    {
        ScopedProfile section("Render_Terrain");
        RenderSelection(PASS_TERRAIN, dt);
    }
    const SceneRenderLists& lists = m_state.lists;
    {
        ScopedProfile section("Render_Mesh");
        // Floors met in these two passes join the batch list, drawn by pass 128.
        m_state.flags |= SceneState::FLAG_COLLECT_BATCH;
        if (!lists.solid.empty())
            RenderSelection(PASS_SOLID, dt);
        int farDrawn = 0;
        // The count can be smaller than the list, as occluded items are not drawn: "B->F:40(25)"
        // in the report stands for 40 listed and 25 drawn.
        if (!lists.far.empty())
            farDrawn = RenderSelection(PASS_FAR, dt);
        m_state.flags &= static_cast<uint8_t>(~SceneState::FLAG_COLLECT_BATCH);
        if (EngineGlobals::WillGenerateReport())
        {
            char text[128];
            std::snprintf(text, sizeof text, "F->B:%d B->F:%d(%d) Biped:%d, Trans:%d",
                          static_cast<int>(lists.solid.size()), static_cast<int>(lists.far.size()),
                          farDrawn, static_cast<int>(lists.bipeds.size()),
                          static_cast<int>(lists.transparent.size()));
            EngineGlobals::GetReport()->SetString("meshes", text);
        }
    }
    // The batch list is filled while the solid and far passes draw, so it can be tested only after
    // them.
    if (!lists.batch.empty())
        RenderSelection(PASS_BATCH, dt);
    if (!lists.bipeds.empty())
    {
        ScopedProfile section("Render_Characters");
        RenderSelection(PASS_BIPEDS, dt);
    }
    if (!lists.missiles.empty())
        RenderSelection(PASS_MISSILES, dt);
    // The ocean follows the solid, far, character and missile passes and precedes the transparent
    // one, so that blended objects are laid over the water. With no elapsed time it is drawn but
    // not advanced.
    if (drawOcean)
    {
        if (dt > 0)
            m_ocean->FrameMove(static_cast<float>(dt));
        m_ocean->Render(&m_state);
    }
    else if (EngineGlobals::WillGenerateReport())
        EngineGlobals::GetReport()->SetValue("ocean tile", 0);
    if (!lists.transparent.empty())
        RenderSelection(PASS_TRANSPARENT, dt);
    const int particles = RenderSelection(PASS_PARTICLES, dt);
    if (EngineGlobals::WillGenerateReport())
    {
        char text[16];
        std::snprintf(text, sizeof text, "%d", particles);
        EngineGlobals::GetReport()->SetString("particles", text);
    }
    // The glow comes after the scene passes, and the bounding shapes after the glow, which keeps
    // the outlines out of it.
    RenderFullScreenGlow();
    if (m_showBoundingBox)
        RenderSelection(PASS_BOUNDING, dt);
    BeginEffect(23);
    return 0;
}

} // namespace VornEngine
