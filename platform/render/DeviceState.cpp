/*
 * Keeps a copy of the rendering state in plain members and answers queries from it without calling
 * a device. SetDefaults fills the members with their starting values, and the getters read them
 * back. Transform maps a kind to its matrix slot for both writing and reading. Indices out of
 * range give a fallback value or an error code, never an access outside the arrays.
 */
#include "platform/render/DeviceState.h"

#include "platform/render/RenderStateTable.h"

#include <algorithm>

namespace VornEngine
{

void DeviceState::SetDefaults(bool autoDepthStencil, uint32_t width, uint32_t height)
{
    for (uint32_t s = 0; s < RENDER_STATE_COUNT; ++s)
        renderStates[s] = DefaultRenderState(static_cast<RenderState>(s), autoDepthStencil);
    // Sampler defaults are the same for every stage, while the texture stage defaults depend on
    // the stage number, so that one is passed along.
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
    // Viewport and scissor both start at the origin and take the full width and height, with a
    // depth range of 0 to 1.
    viewport = RenderViewport{0, 0, width, height, 0.0f, 1.0f};
    scissor = RenderRect{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    for (StreamBinding& s : streams)
        s = StreamBinding();
    indices = nullptr;
    layout = nullptr;
    vertexFormat = 0;
}

// The pointer leads to the stored matrix itself, so writing through it changes the state. It is
// null for a kind without a slot, which callers must check.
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
        // Texture transforms are numbered from 16, so kind 18 is textureTransforms[2]. The lower
        // bound is tested first because k - 16 would wrap around for smaller values.
        if (k >= 16 && k < 16 + MAX_TEXTURE_TRANSFORMS)
            return &textureTransforms[k - 16];
        return nullptr;
    }
}

const RenderMatrix* DeviceState::Transform(TransformKind kind) const
{
    // Casting const away is sound here because the other overload only picks an address and
    // changes nothing; the return type makes the result const again.
    return const_cast<DeviceState*>(this)->Transform(kind);
}

uint32_t DeviceState::GetRenderState(RenderState state) const
{
    const uint32_t s = static_cast<uint32_t>(state);
    // An unknown state gives 0, which a caller cannot tell from a state that is set to 0.
    return s < RENDER_STATE_COUNT ? renderStates[s] : 0;
}

uint32_t DeviceState::GetSamplerState(uint32_t sampler, SamplerState state) const
{
    const uint32_t s = static_cast<uint32_t>(state);
    return sampler < MAX_TEXTURE_STAGES && s < SAMPLER_STATE_COUNT ? samplerStates[sampler][s] : 0;
}

uint32_t DeviceState::GetTextureStageState(uint32_t stage, TextureStageState state) const
{
    const uint32_t s = static_cast<uint32_t>(state);
    return stage < MAX_TEXTURE_STAGES && s < TEXTURE_STAGE_STATE_COUNT ? stageStates[stage][s] : 0;
}

IRenderBaseTexture* DeviceState::GetTexture(uint32_t stage) const
{
    return stage < MAX_TEXTURE_STAGES ? textures[stage].Get() : nullptr;
}

RenderMatrix DeviceState::GetTransform(TransformKind kind) const
{
    const RenderMatrix* slot = Transform(kind);
    // Returns a copy; a kind without a slot gives the same default matrix that SetDefaults stores.
    return slot ? *slot : RenderMatrix();
}

RenderResult DeviceState::GetLight(uint32_t index, LightDesc& out) const
{
    if (index >= MAX_LIGHTS)
        return RENDER_INVALID_CALL;
    out = lights[index];
    return RENDER_OK;
}

bool DeviceState::GetLightEnable(uint32_t index) const
{
    return index < MAX_LIGHTS && lightsEnabled[index];
}

RenderResult DeviceState::GetClipPlane(uint32_t index, float plane[4]) const
{
    // The array parameter is really a pointer, so null is possible and its length is not checked:
    // the caller must provide four floats.
    if (index >= MAX_CLIP_PLANES || !plane)
        return RENDER_INVALID_CALL;
    std::copy(clipPlanes[index].begin(), clipPlanes[index].end(), plane);
    return RENDER_OK;
}

IRenderVertexBuffer* DeviceState::GetStreamSource(uint32_t stream, uint32_t* offset,
                                                  uint32_t* stride) const
{
    // offset and stride stay untouched for a stream out of range, but are written for a valid
    // stream without a buffer. Both cases can return null, so callers should initialize them.
    if (stream >= MAX_STREAMS)
        return nullptr;
    const StreamBinding& s = streams[stream];
    if (offset)
        *offset = s.offset;
    if (stride)
        *stride = s.stride;
    return s.buffer.Get();
}

uint32_t DeviceState::GetStreamSourceFreq(uint32_t stream) const
{
    // The fallback is 1 here, not 0 as in the state getters.
    return stream < MAX_STREAMS ? streams[stream].frequency : 1;
}

} // namespace VornEngine
