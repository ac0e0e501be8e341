#include "platform/render/DeviceState.h"

#include "platform/render/RenderStateTable.h"

namespace VornEngine
{

void DeviceState::SetDefaults(bool autoDepthStencil, uint32_t width, uint32_t height)
{
    for (uint32_t s = 0; s < RENDER_STATE_COUNT; ++s)
        renderStates[s] = DefaultRenderState(static_cast<RenderState>(s), autoDepthStencil);
    for (uint32_t stage = 0; stage < MAX_TEXTURE_STAGES; ++stage)
    {
        for (uint32_t s = 0; s < SAMPLER_STATE_COUNT; ++s)
            samplerStates[stage][s] = DefaultSamplerState(static_cast<SamplerState>(s));
        for (uint32_t s = 0; s < TEXTURE_STAGE_STATE_COUNT; ++s)
            stageStates[stage][s] =
                DefaultTextureStageState(stage, static_cast<TextureStageState>(s));
        textures[stage] = nullptr;
    }
    world = view = projection = RenderMatrix();
    textureTransforms.fill(RenderMatrix());
    lights.fill(LightDesc());
    lightsEnabled.fill(false);
    material = MaterialDesc();
    for (auto& p : clipPlanes)
        p.fill(0.0f);
    viewport = RenderViewport{0, 0, width, height, 0.0f, 1.0f};
    scissor = RenderRect{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    for (StreamBinding& s : streams)
        s = StreamBinding();
    indices = nullptr;
    layout = nullptr;
    vertexFormat = 0;
}

RenderMatrix* DeviceState::Transform(TransformKind kind)
{
    uint32_t k = static_cast<uint32_t>(kind);
    switch (kind)
    {
    case TransformKind::World:
        return &world;
    case TransformKind::View:
        return &view;
    case TransformKind::Projection:
        return &projection;
    default:
        if (k >= 16 && k < 16 + MAX_TEXTURE_TRANSFORMS)
            return &textureTransforms[k - 16];
        return nullptr;
    }
}

const RenderMatrix* DeviceState::Transform(TransformKind kind) const
{
    return const_cast<DeviceState*>(this)->Transform(kind);
}

} // namespace VornEngine
