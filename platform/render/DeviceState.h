#pragma once

// Every state a device holds between draws, with the defaults of a new or reset device.
// Backends keep one of these so that the getters answer without asking the GPU.

#include "platform/render/RenderResources.h"

#include <array>

namespace VornEngine
{

struct StreamBinding
{
    RefPtr<IRenderVertexBuffer> buffer;
    uint32_t offset = 0;
    uint32_t stride = 0;
    uint32_t frequency = 1;
};

struct DeviceState
{
    std::array<uint32_t, RENDER_STATE_COUNT> renderStates{};
    std::array<std::array<uint32_t, SAMPLER_STATE_COUNT>, MAX_TEXTURE_STAGES> samplerStates{};
    std::array<std::array<uint32_t, TEXTURE_STAGE_STATE_COUNT>, MAX_TEXTURE_STAGES> stageStates{};
    std::array<RefPtr<IRenderBaseTexture>, MAX_TEXTURE_STAGES> textures;
    RenderMatrix world, view, projection;
    std::array<RenderMatrix, MAX_TEXTURE_TRANSFORMS> textureTransforms;
    std::array<LightDesc, MAX_LIGHTS> lights;
    std::array<bool, MAX_LIGHTS> lightsEnabled{};
    MaterialDesc material;
    std::array<std::array<float, 4>, MAX_CLIP_PLANES> clipPlanes{};
    RenderViewport viewport;
    RenderRect scissor;
    std::array<StreamBinding, MAX_STREAMS> streams;
    RefPtr<IRenderIndexBuffer> indices;
    RefPtr<IRenderVertexLayout> layout;
    uint32_t vertexFormat = 0;
    std::array<RefPtr<IRenderSurface>, MAX_RENDER_TARGETS> renderTargets;
    RefPtr<IRenderSurface> depthStencil;

    // Puts every value back to the defaults; the viewport and scissor cover width x height.
    void SetDefaults(bool autoDepthStencil, uint32_t width, uint32_t height);

    // The slot of a transform kind; null for a kind that is none.
    RenderMatrix* Transform(TransformKind kind);
    const RenderMatrix* Transform(TransformKind kind) const;

    // The device getters: an index or state out of range reads 0 (a stream's frequency 1,
    // a transform identity) and the Get...(index, out) forms return RENDER_INVALID_CALL.
    uint32_t GetRenderState(RenderState state) const;
    uint32_t GetSamplerState(uint32_t sampler, SamplerState state) const;
    uint32_t GetTextureStageState(uint32_t stage, TextureStageState state) const;
    IRenderBaseTexture* GetTexture(uint32_t stage) const;
    RenderMatrix GetTransform(TransformKind kind) const;
    RenderResult GetLight(uint32_t index, LightDesc& out) const;
    bool GetLightEnable(uint32_t index) const;
    RenderResult GetClipPlane(uint32_t index, float plane[4]) const;
    IRenderVertexBuffer* GetStreamSource(uint32_t stream, uint32_t* offset, uint32_t* stride) const;
    uint32_t GetStreamSourceFreq(uint32_t stream) const;
};

} // namespace VornEngine
