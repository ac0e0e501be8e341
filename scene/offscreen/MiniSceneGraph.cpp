/*
 * Keeps a private set of objects, draws them with its own camera into a texture, and answers
 * lookups and mouse picks on them. A draw records the device state, binds the target, pushes the
 * camera's matrices, culls the children into three lists and renders those in turn. Culling relies
 * on the frustum that the draw has just updated, and picking relies on the render origin that the
 * last draw stored. Asking for the texture raises a request flag, which the next draw with an
 * enabled camera takes down again.
 */
#include "scene/offscreen/MiniSceneGraph.h"

#include "core/assets/AssetEntity.h"
#include "core/assets/TextureEntity.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/profiler/Profiler.h"
#include "platform/log/OutputLog.h"
#include "platform/math/Shapes.h"
#include "scene/SceneServices.h"
#include "scene/objects/MeshRenderList.h"
#include "scene/offscreen/OffscreenPassState.h"
#include "scene/root/PickRules.h"
#include "scene/root/SceneObject.h"
#include "scene/root/SceneWorld.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace VornEngine
{
namespace
{
std::string NextKey()
{
    // Counts up for the life of the process, so the first graph gets "_miniscenegraph_1", the
    // second "_miniscenegraph_2", and no two target textures share an asset key.
    static int counter = 0;
    return "_miniscenegraph_" + std::to_string(++counter);
}

template <class Item> void SortList(std::vector<Item>& list, bool frontToBack)
{
    // Technique comes first, then asset, so objects sharing both are drawn together; distance
    // decides only among those. Two such objects at 3 and 8 come out as 3, 8 when frontToBack is
    // set and as 8, 3 otherwise.
    std::stable_sort(list.begin(), list.end(),
                     [frontToBack](const Item& a, const Item& b)
                     {
                         const int ta = a.object->GetPrimaryTechniqueHandle();
                         const int tb = b.object->GetPrimaryTechniqueHandle();
                         if (ta != tb)
                             return ta < tb;
                         AssetEntity* aa = a.object->GetPrimaryAsset();
                         AssetEntity* ab = b.object->GetPrimaryAsset();
                         // std::less gives a total order even for pointers to unrelated objects,
                         // which a plain < does not promise.
                         if (aa != ab)
                             return std::less<AssetEntity*>()(aa, ab);
                         return frontToBack ? a.distance < b.distance : a.distance > b.distance;
                     });
}

template <class Item> std::vector<CBaseObject*> Objects(const std::vector<Item>& list)
{
    std::vector<CBaseObject*> out;
    out.reserve(list.size());
    for (const Item& item : list)
        out.push_back(item.object);
    return out;
}
// Runs op on the graph, then on each child, until one acts.
template <class Op> int TopThenOneDown(CBaseObject& graph, Op&& op)
{
    // Stops at the first success, so the result is 0 or 1 and a second object of the same name
    // stays. Returning at once also means the child list is not walked on after op has changed it.
    if (op(graph))
        return 1;
    for (CBaseObject* child : graph.GetChildren())
        if (op(*child))
            return 1;
    return 0;
}
} // namespace

CMiniSceneGraph::CMiniSceneGraph()
    : m_camera(std::make_unique<CMiniSceneCamera>()), m_target(NextKey(), 512, 512)
{
    SetOffscreenCameraScene(*m_camera);
}

CMiniSceneGraph::~CMiniSceneGraph()
{
    Reset();
}

void CMiniSceneGraph::Cleanup()
{
    Reset();
    m_target.Invalidate();
    m_target.ReleaseMask();
}

void CMiniSceneGraph::Reset()
{
    m_cameraEnabled = false;
    m_actor = nullptr;
    // The lists hold plain pointers to the children, so they are emptied before the children are
    // destroyed.
    m_state.lists.Clear();
    DestroyChildren();
}

CBaseObject* CMiniSceneGraph::GetObject(const std::string& name, bool recursive)
{
    return GetChildByName(name, recursive);
}

int CMiniSceneGraph::DestroyObject(const std::string& name)
{
    return TopThenOneDown(*this,
                          [&name](CBaseObject& o) { return o.DestroyChildByName(name, false); });
}

int CMiniSceneGraph::RemoveObject(const std::string& name)
{
    return TopThenOneDown(*this,
                          [&name](CBaseObject& o) { return o.RemoveChildByName(name, false); });
}

int CMiniSceneGraph::RemoveObjectByPointer(CBaseObject* object)
{
    return TopThenOneDown(*this, [object](CBaseObject& o) { return o.RemoveChild(object, false); });
}

CBaseObject* CMiniSceneGraph::GetObjectAt(float x, float y, float z)
{
    for (CBaseObject* child : m_children)
    {
        Vector3 p;
        child->GetPosition(p);
        // The three offsets are summed, not squared: a child off by 0.004 on each axis gives 0.012
        // and is not found, while 0.003 on each gives 0.009 and is.
        if (std::fabs(p.x - x) + std::fabs(p.y - y) + std::fabs(p.z - z) < 0.01f)
            return child;
    }
    return nullptr;
}

void CMiniSceneGraph::ForgetObject(CBaseObject* object)
{
    if (m_actor == object)
        m_actor = nullptr;
}

TextureEntity* CMiniSceneGraph::GetTexture()
{
    // Makes WantsFrameDraw true while the camera is on, even without active rendering. The texture
    // returned now shows the last draw, not the coming one.
    m_requested = true;
    return m_target.GetTexture();
}

void CMiniSceneGraph::Cull(float elapsed)
{
    SceneRenderLists& lists = m_state.lists;
    lists.Clear();
    const Vector3 eye = m_camera->GetEyePt();
    // Visible children, then their visible descendants, breadth first.
    std::deque<CBaseObject*> queue(m_children.begin(), m_children.end());
    while (!queue.empty())
    {
        CBaseObject* object = queue.front();
        queue.pop_front();
        // A hidden object is dropped before its children are queued, so its whole subtree
        // disappears with it. The frustum test below comes after the queueing, so a child can
        // still be drawn when its parent is out of view.
        if (!object->IsVisible())
            continue;
        for (CBaseObject* child : object->GetChildren())
            queue.push_back(child);
        if (!m_camera->GetFrustum().TestObject(object->GetViewClippingObject()))
            continue;
        // Types from 40 up go to their own list and are animated here, which means they advance
        // only in draws where they pass the frustum test. They carry no distance and are sorted by
        // technique and asset alone.
        if (object->GetMyType() >= 40)
        {
            object->Animate(elapsed);
            lists.bipeds.push_back(object);
            continue;
        }
        const float distance = object->DistanceToCenter(eye);
        if (object->IsTransparent())
        {
            object->UpdateTechniqueForProgress();
            lists.transparent.emplace_back();
            lists.transparent.back().object = object;
            lists.transparent.back().distance = distance;
        }
        else
            lists.solid.emplace_back(object, distance);
    }
    SortList(lists.solid, true);
    SortList(lists.transparent, false);
    std::stable_sort(lists.bipeds.begin(), lists.bipeds.end(),
                     [](CBaseObject* a, CBaseObject* b)
                     {
                         if (a->GetPrimaryTechniqueHandle() != b->GetPrimaryTechniqueHandle())
                             return a->GetPrimaryTechniqueHandle() < b->GetPrimaryTechniqueHandle();
                         return std::less<AssetEntity*>()(a->GetPrimaryAsset(),
                                                          b->GetPrimaryAsset());
                     });
    m_state.flags |= SceneState::FRAME_LISTS_BUILT;
}

bool CMiniSceneGraph::draw(float elapsed)
{
    // Returns before the request flag is cleared, so a texture request made while the camera is
    // off is still pending when it is turned on.
    if (!m_cameraEnabled)
    {
        OutputLog("warning: one can not call CMiniSceneGraph::draw() function when camera is "
                  "disabled.\n");
        return false;
    }
    m_requested = false;
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    ISceneServices& services = ISceneServices::Get();
    // Everything the pass changes goes back when it returns, also halfway.
    COffscreenPassState saved(device, services.GetSceneRoot());
    // The old state is recorded before Bind replaces the target and depth surface. Without a
    // readable depth surface there would be none to put back, so nothing is drawn.
    if (!m_target.Prepare(device) || !saved.HasDepthSurface() || !m_target.Bind(device))
        return false;
    ScopedProfile section("MiniSceneGraph_Draw");

    // The order matters: the aspect ratio and camera movement settle the matrices, these are
    // pushed, and the frustum is then updated for Cull.
    m_camera->SetAspectRatio(float(m_target.GetWidth()) / float(m_target.GetHeight()));
    m_camera->FrameMove(elapsed);
    PushOffscreenView(device, *m_camera);
    m_camera->UpdateFrustum();
    // Kept after the pass ends, because MousePick needs the origin that the picture was drawn
    // about.
    m_renderOrigin = saved.GetRenderOrigin();

    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0, 1.0f, 0);

    EffectLibrary* effects = EngineGlobals::GetEffectManager();
    if (effects)
        effects->EnableFog(false);
    device->SetRenderState(RenderState::FogEnable, 0);

    SceneState* mainState = services.GetSceneState();
    m_state.device = device;
    // Pass and material follow the main scene. With no main scene state the pass is 0 and the
    // material from the previous draw stays.
    m_state.pass = mainState ? mainState->pass : 0;
    m_state.material = mainState ? mainState->material : m_state.material;
    m_state.flags &= static_cast<uint8_t>(~SceneState::FLAG_LIGHTING);
    m_state.eye = m_camera->GetEyePt();
    m_state.lookAt = m_camera->GetLookAtPt();
    m_state.viewMatrix = m_camera->GetViewMatrix();
    m_state.projectionMatrix = m_camera->GetProjMatrix();
    m_state.elapsedTime = elapsed;
    Cull(elapsed);
    // Transparent objects come last so that they blend over the solid ones and the bipeds already
    // in the target.
    DrawRenderList(Objects(m_state.lists.solid), &m_state, effects);
    DrawRenderList(m_state.lists.bipeds, &m_state, effects);
    DrawRenderList(Objects(m_state.lists.transparent), &m_state, effects);
    m_state.currentObject = nullptr;
    // Drawn while the target is still bound and after all objects, so the mask lies over the
    // finished picture.
    m_target.DrawMask(device);
    return true;
}

} // namespace VornEngine

namespace VornEngine
{

bool CMiniSceneGraph::SaveToFile(const std::string& fileName, int size)
{
    return !m_target.SaveToFile(EngineGlobals::GetRenderDevice(), fileName, size, "miniscenegraph")
                .empty();
}

bool CMiniSceneGraph::MousePick(int x, int y, CBaseObject** out, float maxDistance,
                                const std::function<bool(CBaseObject*)>& filter)
{
    if (out)
        *out = nullptr;
    CSceneObject* scene = ISceneServices::Get().GetSceneRoot();
    Vector3 origin, direction;
    m_camera->GetMouseRay(origin, direction, x, y, m_target.GetWidth(), m_target.GetHeight(),
                          Matrix4::Identity());
    // The camera's ray is relative to the render origin; adding the origin of the last draw brings
    // it into the space of the objects' boxes.
    const Ray ray(origin + m_renderOrigin, direction);
    // The objects place themselves about the origin of the last draw meanwhile.
    const Vector3 sceneOrigin = scene ? scene->GetRenderOrigin() : Vector3();
    if (scene)
        scene->SetRenderOrigin(m_renderOrigin);
    IScenePhysics* physics = scene ? scene->GetPhysics() : nullptr;
    // This sphere encloses the ray's whole reach when direction has unit length: for a maxDistance
    // of 50 it sits 25 along the ray with radius 25. It cheaply rejects objects before the exact
    // box test.
    const Vector3 center = ray.origin + ray.direction * (maxDistance / 2);
    const float radius = maxDistance / 2;
    PickBest best;
    std::deque<CBaseObject*> queue(m_children.begin(), m_children.end());
    while (!queue.empty())
    {
        CBaseObject* object = queue.front();
        queue.pop_front();
        // An object that the filter refuses takes its descendants with it, since they are queued
        // only after this test.
        if (!object->IsVisible() || (filter && !filter(object)))
            continue;
        for (CBaseObject* child : object->GetChildren())
            queue.push_back(child);
        CBaseObject* clip = object->GetViewClippingObject();
        if (!clip || !clip->TestCollisionSphere(center, radius, 1))
            continue;
        // A negative t means that the ray misses the box.
        const float t = IntersectPickBox(ray, clip);
        if (t < 0 || t > maxDistance)
            continue;
        CShapeOBB box;
        clip->GetOBB(box);
        // Worked out anew for each hit, because an earlier offer may have replaced best.object.
        const bool bestIsShape = best.object && best.object->GetType() == TYPE_MESH_PHYSICS &&
                                 physics && physics->HasShape(best.object);
        OfferPickHit(best, bestIsShape, object, t, box.extents.Length());
    }
    // Must be reached on every path, or the main scene would go on with this graph's origin; the
    // loop above therefore skips with continue and does not return.
    if (scene)
        scene->SetRenderOrigin(sceneOrigin);
    if (out)
        *out = best.object;
    return best.object != nullptr;
}

} // namespace VornEngine
