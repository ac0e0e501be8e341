// The reflection pass: the scene mirrored at the water level, clipped at the water plane,
// drawn into the ocean's reflection texture.
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/profiler/Profiler.h"
#include "platform/log/OutputLog.h"
#include "terrain/global/CGlobalTerrain.h"
#include "terrain/ocean/COceanManager.h"
#include "terrain/ocean/OceanReflection.h"
#include "terrain/ocean/OceanServices.h"

namespace VornEngine
{
namespace
{
// The reflection flags' scene lists, in drawing order after the sky.
struct ReflectionList
{
    // Index into m_reflectionItems, the switch that selects this list.
    int item;
    // Pass bits handed to RenderSelection.
    int passes;
};
constexpr int kSkyPass = 1, kTerrainPass = 2;
// Sky and terrain are not in the table: the sky is drawn unclipped, and the terrain needs an
// update and its shadows switched off.
constexpr ReflectionList kLaterLists[] = {{5, 64}, {2, 4}, {3, 8}, {6, 16}};
} // namespace

// Pops before it reads the top, so a pop call works on the view that was there before the push.
// The mirrored view replaces the top only while m_renderingReflection is set, so the flag must be
// set before the push and cleared before the pop. Without a camera the unchanged top is pushed,
// which keeps pushes and pops balanced.
void COceanManager::SetReflectedView(bool push, bool pop)
{
    MatrixStack* views = EngineGlobals::GetViewMatrixStack();
    if (pop)
        views->Pop();
    Matrix4 view = views->Top();
    if (m_renderingReflection)
    {
        OceanCamera camera;
        if (IOceanScene* scene = OceanServices::GetScene(); scene && scene->GetCamera(camera))
        {
            const Vector3 origin = scene->GetRenderOrigin();
            // Eye, look-at and water level all lose the render origin, so the mirror lies in
            // render space: level 10 with origin height 4 mirrors at 6.
            view = OceanReflection::MirroredView(camera.eye - origin, camera.lookAt - origin,
                                                 m_waterLevel - origin.y);
        }
    }
    if (push)
        views->Push(view);
    if (EffectLibrary* effects = EngineGlobals::GetEffectManager())
        effects->UpdateD3DPipelineTransform(true, true, true);
}

void COceanManager::RenderReflectionTexture()
{
    // m_oceanVisible holds the outcome of the latest Render: its occlusion query clears the flag
    // when no ocean pixel was seen, and the reflection is then not redrawn.
    if (!m_oceanVisible || !m_initialised)
        return;
    IOceanScene* scene = OceanServices::GetScene();
    IRenderDevice* device = EngineGlobals::GetRenderDevice();
    IRenderSurface* surface = m_device.GetReflectionSurface();
    OceanCamera camera;
    if (!scene || !device || !surface || !m_device.GetReflectionDepth() ||
        !scene->GetCamera(camera))
        return;
    ScopedProfile section("render_reflection");

    // 1. The reflection surfaces.
    RefPtr<IRenderSurface> target;
    // The references keep the old target and depth surface alive until they are set again at the
    // end. The early return below comes before any device state changes, so it has nothing to
    // undo.
    device->GetRenderTarget(0, target);
    RefPtr<IRenderSurface> depth;
    if (device->GetDepthStencilSurface(depth) != RENDER_OK)
    {
        OutputLog("GetDepthStencilSurface failed\r\n");
        return;
    }
    // Read before the target changes, because Direct3D 9 resets the viewport to the full size of a
    // new target 0.
    const RenderViewport viewport = device->GetViewport();
    device->SetRenderTarget(0, surface);
    device->SetDepthStencilSurface(m_device.GetReflectionDepth());

    // 2, 3. The widened projection and the mirrored view.
    MatrixStack* projections = EngineGlobals::GetProjectionMatrixStack();
    // The projection goes on its stack before UpdateFrustum runs, since the frustum is built from
    // the tops of both stacks.
    projections->Push(Matrix4::PerspectiveFovLH(
        OceanReflection::FieldOfView(camera.fieldOfView, m_reflectionFovFactor), camera.aspect,
        camera.nearPlane, camera.farPlane));
    m_renderingReflection = true;
    SetReflectedView(true, false);
    scene->UpdateFrustum();

    // 4. The clip plane, in world and in clip space.
    EffectLibrary* effects = EngineGlobals::GetEffectManager();
    const Vector3 origin = scene->GetRenderOrigin();
    float world[4], viewPlane[4], clip[4];
    OceanReflection::WorldClipPlane(m_underWater, m_waterLevel, origin.y, world);
    // Needs the mirrored view and widened projection on top of their stacks: the world plane goes
    // through the view first, then through the projection.
    OceanReflection::TransformPlane(world, EngineGlobals::GetViewMatrixStack()->Top(), viewPlane);
    OceanReflection::TransformPlane(viewPlane, projections->Top(), clip);
    // The mirrored eye sees the undersides of what it reflects: no culling while it draws.
    const uint32_t cullMode = device->GetRenderState(RenderState::CullMode);
    // The previous lock state is kept so that the end of the pass can put it back instead of
    // simply unlocking.
    const bool cullingLocked = effects && effects->IsCullingLocked();
    if (effects)
    {
        effects->SetClipPlane(0, world, false);
        effects->SetClipPlane(0, clip, true);
        effects->EnableClipPlane(true);
        effects->SetCullingMode(false);
        effects->SetCullingLocked(true);
    }
    device->SetRenderState(RenderState::CullMode, CULL_NONE);

    // 5. Cleared to the fog colour (the background colour while the scene is off).
    LinearColor clear = scene->GetBackgroundColor();
    if (scene->IsSceneEnabled() && effects)
    {
        const ColorValue fog = effects->GetSceneSource().GetFogColor();
        clear = LinearColor(fog.r, fog.g, fog.b, fog.a);
    }
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, OceanReflection::ClearColor(clear),
                  1.0f, 0);

    // 6. The selected lists, all but the sky (round the mirrored eye) clipped at the water.
    device->SetRenderState(RenderState::ClipPlaneEnable, 0);
    if (m_reflectionItems[0])
        scene->RenderSelection(kSkyPass);
    device->SetRenderState(RenderState::ClipPlaneEnable, CLIPPLANE0);
    CGlobalTerrain* terrain = EngineGlobals::GetGlobalTerrain();
    if (m_reflectionItems[1] && terrain && terrain->IsRenderTerrain())
    {
        terrain->Update(false);
        IEffectSceneSource* source = effects ? &effects->GetSceneSource() : nullptr;
        // Shadows are switched off for the terrain only if they were on, so the second call cannot
        // enable them in a scene that had them off.
        const bool shadows = source && source->IsShadowMapEnabled();
        if (shadows)
            source->SetShadow(false);
        scene->RenderSelection(kTerrainPass);
        if (shadows)
            source->SetShadow(true);
    }
    for (const ReflectionList& list : kLaterLists)
        if (m_reflectionItems[list.item])
            scene->RenderSelection(list.passes);

    // 7. Everything back as it was.
    if (effects)
    {
        effects->SetCullingLocked(cullingLocked);
        effects->EnableClipPlane(false);
    }
    else
        device->SetRenderState(RenderState::ClipPlaneEnable, 0);
    // The flag is cleared between the two pops, so SetReflectedView does not build the mirrored
    // view again. UpdateFrustum follows both pops and so sees the ordinary view and projection.
    projections->Pop();
    m_renderingReflection = false;
    SetReflectedView(false, true);
    scene->UpdateFrustum();
    device->SetDepthStencilSurface(depth.Get());
    device->SetRenderTarget(0, target.Get());
    // Comes after the target is restored, which would otherwise reset it.
    device->SetViewport(viewport);
    device->SetRenderState(RenderState::CullMode, cullMode);
}

} // namespace VornEngine
