/*
 * Draws a static mesh under a given world matrix and composes local rotations. The world matrix
 * stays on the shared stack only for the draw, so each push needs its pop on whichever path is
 * taken.
 */
#include "scene/objects/MeshDrawing.h"

#include "core/assets/AssetLoaders.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "scene/SceneState.h"

namespace VornEngine
{

void DrawStaticMesh(SceneState* state, IStaticMesh* mesh, const Matrix4& world)
{
    MatrixStack* stack = EngineGlobals::GetWorldMatrixStack();
    stack->Push(world);
    EffectLibrary* library = EngineGlobals::GetEffectManager();
    // Without a scene state the transparent parts are drawn too.
    const bool transparent = !state || state->drawTransparent;
    if (CEffectFile* effect = library ? library->GetCurrentEffectFile() : nullptr)
    {
        mesh->DrawWithEffect(effect, true, transparent);
    }
    else if (IRenderDevice* device = EngineGlobals::GetRenderDevice())
    {
        device->SetRenderState(RenderState::AlphaBlendEnable, 0);
        device->SetRenderState(RenderState::ZWriteEnable, 1);
        if (library)
            library->SetCullingMode(true);
        mesh->Draw(device, true, transparent);
    }
    stack->Pop();
}

void PreRotate(Matrix4& local, float x, float y, float z)
{
    // Each factor goes on the left, and vectors are rows, so a vertex is turned about Z first,
    // then Y, then X, then by the old transform.
    if (x != 0)
        local = Matrix4::RotationX(x) * local;
    if (y != 0)
        local = Matrix4::RotationY(y) * local;
    if (z != 0)
        local = Matrix4::RotationZ(z) * local;
}

} // namespace VornEngine
