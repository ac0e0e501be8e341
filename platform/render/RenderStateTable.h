#pragma once

// Names and default values of the device states, shared by every backend so that a fresh or
// reset device starts from the same state whichever backend runs.

#include "platform/render/RenderTypes.h"

namespace VornEngine
{

// "ZWriteEnable"...; null for a value that is no state.
const char* GetRenderStateName(RenderState state);
const char* GetSamplerStateName(SamplerState state);
const char* GetTextureStageStateName(TextureStageState state);

bool IsValidRenderState(RenderState state);
bool IsValidSamplerState(SamplerState state);
bool IsValidTextureStageState(TextureStageState state);

// The value a state has on a new or reset device. ZEnable is on only with an automatic
// depth-stencil buffer.
uint32_t DefaultRenderState(RenderState state, bool autoDepthStencil);
uint32_t DefaultSamplerState(SamplerState state);
uint32_t DefaultTextureStageState(uint32_t stage, TextureStageState state);

// The bits of a float, as float-valued states (FogStart, PointSize...) carry them.
uint32_t FloatToStateBits(float value);
float StateBitsToFloat(uint32_t bits);

} // namespace VornEngine
