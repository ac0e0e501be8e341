/*
 * Holds the name and default of each render, sampler and texture stage state, and converts between
 * floats and the 32-bit words in which states are stored. Render states are rows in one table,
 * found by a linear search. Sampler names sit in an array indexed by the state's number, and
 * texture stage names come from a switch. A state counts as valid exactly when its lookup finds a
 * row or a name, so validity and naming cannot disagree. The default functions answer 0 for states
 * they do not know, so a caller that must tell an unknown state from a real 0 has to check
 * validity first.
 */
#include "platform/render/RenderStateTable.h"

#include <cstring>

namespace VornEngine
{

// Copies the bit pattern and does not convert the number: 1.0f becomes 0x3F800000, where a cast
// would give 1. memcpy is the well-defined way to do this; reading through a cast pointer would
// break the aliasing rules.
uint32_t FloatToStateBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Exact inverse of FloatToStateBits, so a value survives the round trip bit for bit. A word
// written as a plain integer 1 would read back here as a tiny denormal, not 1.0f.
float StateBitsToFloat(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

namespace
{
// The name points at a string literal, so pointers handed out from the table stay valid for the
// whole run.
struct StateEntry
{
    RenderState state;
    const char* name;
    uint32_t value;
};

// Float defaults must be stored as bit patterns. Here the exponent field is 127, the bias, giving
// 2^0.
const uint32_t kOneF = 0x3F800000u;    // 1.0f
// The exponent field is 133, and 133 - 127 = 6 gives 2^6 = 64.
const uint32_t kSixty4F = 0x42800000u; // 64.0f

// Rows are matched by their state field, so their order is free. A render state without a row has
// no name, is reported invalid and defaults to 0. A plain 0 also serves float states, since
// all-zero bits are 0.0f.
const StateEntry kRenderStates[] = {
    {RenderState::ZEnable, "ZEnable", 0},
    {RenderState::FillMode, "FillMode", FILL_SOLID},
    {RenderState::ShadeMode, "ShadeMode", SHADE_GOURAUD},
    {RenderState::ZWriteEnable, "ZWriteEnable", 1},
    {RenderState::AlphaTestEnable, "AlphaTestEnable", 0},
    {RenderState::LastPixel, "LastPixel", 1},
    {RenderState::SrcBlend, "SrcBlend", BLEND_ONE},
    {RenderState::DestBlend, "DestBlend", BLEND_ZERO},
    {RenderState::CullMode, "CullMode", CULL_CCW},
    {RenderState::ZFunc, "ZFunc", CMP_LESSEQUAL},
    {RenderState::AlphaRef, "AlphaRef", 0},
    {RenderState::AlphaFunc, "AlphaFunc", CMP_ALWAYS},
    {RenderState::DitherEnable, "DitherEnable", 0},
    {RenderState::AlphaBlendEnable, "AlphaBlendEnable", 0},
    {RenderState::FogEnable, "FogEnable", 0},
    {RenderState::SpecularEnable, "SpecularEnable", 0},
    {RenderState::FogColor, "FogColor", 0},
    {RenderState::FogTableMode, "FogTableMode", FOG_NONE},
    {RenderState::FogStart, "FogStart", 0},
    {RenderState::FogEnd, "FogEnd", kOneF},
    {RenderState::FogDensity, "FogDensity", kOneF},
    {RenderState::RangeFogEnable, "RangeFogEnable", 0},
    {RenderState::StencilEnable, "StencilEnable", 0},
    {RenderState::StencilFail, "StencilFail", STENCILOP_KEEP},
    {RenderState::StencilZFail, "StencilZFail", STENCILOP_KEEP},
    {RenderState::StencilPass, "StencilPass", STENCILOP_KEEP},
    {RenderState::StencilFunc, "StencilFunc", CMP_ALWAYS},
    {RenderState::StencilRef, "StencilRef", 0},
    {RenderState::StencilMask, "StencilMask", 0xFFFFFFFFu},
    {RenderState::StencilWriteMask, "StencilWriteMask", 0xFFFFFFFFu},
    {RenderState::TextureFactor, "TextureFactor", 0xFFFFFFFFu},
    {RenderState::Wrap0, "Wrap0", 0},
    {RenderState::Clipping, "Clipping", 1},
    {RenderState::Lighting, "Lighting", 1},
    {RenderState::Ambient, "Ambient", 0},
    {RenderState::FogVertexMode, "FogVertexMode", FOG_NONE},
    {RenderState::ColorVertex, "ColorVertex", 1},
    {RenderState::LocalViewer, "LocalViewer", 1},
    {RenderState::NormalizeNormals, "NormalizeNormals", 0},
    {RenderState::DiffuseMaterialSource, "DiffuseMaterialSource", MCS_COLOR1},
    {RenderState::SpecularMaterialSource, "SpecularMaterialSource", MCS_COLOR2},
    {RenderState::AmbientMaterialSource, "AmbientMaterialSource", MCS_MATERIAL},
    {RenderState::EmissiveMaterialSource, "EmissiveMaterialSource", MCS_MATERIAL},
    {RenderState::VertexBlend, "VertexBlend", 0},
    {RenderState::ClipPlaneEnable, "ClipPlaneEnable", 0},
    {RenderState::PointSize, "PointSize", kOneF},
    {RenderState::PointSizeMin, "PointSizeMin", kOneF},
    {RenderState::PointSpriteEnable, "PointSpriteEnable", 0},
    {RenderState::PointScaleEnable, "PointScaleEnable", 0},
    {RenderState::MultisampleAntialias, "MultisampleAntialias", 1},
    {RenderState::PointSizeMax, "PointSizeMax", kSixty4F},
    {RenderState::ColorWriteEnable, "ColorWriteEnable", 0xF},
    {RenderState::BlendOp, "BlendOp", BLENDOP_ADD},
    {RenderState::ScissorTestEnable, "ScissorTestEnable", 0},
    {RenderState::SlopeScaleDepthBias, "SlopeScaleDepthBias", 0},
    {RenderState::TwoSidedStencilMode, "TwoSidedStencilMode", 0},
    {RenderState::DepthBias, "DepthBias", 0},
    {RenderState::SeparateAlphaBlendEnable, "SeparateAlphaBlendEnable", 0},
    {RenderState::SrcBlendAlpha, "SrcBlendAlpha", BLEND_ONE},
    {RenderState::DestBlendAlpha, "DestBlendAlpha", BLEND_ZERO},
    {RenderState::BlendOpAlpha, "BlendOpAlpha", BLENDOP_ADD},
};

// Returns null when no row matches; the callers below turn that into a null name, false or 0.
const StateEntry* FindRenderState(RenderState state)
{
    for (const StateEntry& e : kRenderStates)
        if (e.state == state)
            return &e;
    return nullptr;
}

// The position is the state's numeric value, so entries must stay in enum order. Slot 0 is null
// because no sampler state has that number, which makes 0 invalid even though it passes the range
// check.
const char* const kSamplerNames[SAMPLER_STATE_COUNT] = {
    nullptr,     "AddressU",  "AddressV",      "AddressW",    "BorderColor",   "MagFilter",
    "MinFilter", "MipFilter", "MipMapLodBias", "MaxMipLevel", "MaxAnisotropy", "DepthCompare"};

// Takes a raw number, so values that match no enumerator can arrive; they fall out of the switch
// and give null.
const char* TextureStageName(uint32_t s)
{
    switch (static_cast<TextureStageState>(s))
    {
    case TextureStageState::ColorOp:
        return "ColorOp";
    case TextureStageState::ColorArg1:
        return "ColorArg1";
    case TextureStageState::ColorArg2:
        return "ColorArg2";
    case TextureStageState::AlphaOp:
        return "AlphaOp";
    case TextureStageState::AlphaArg1:
        return "AlphaArg1";
    case TextureStageState::AlphaArg2:
        return "AlphaArg2";
    case TextureStageState::TexCoordIndex:
        return "TexCoordIndex";
    case TextureStageState::TextureTransformFlags:
        return "TextureTransformFlags";
    case TextureStageState::ColorArg0:
        return "ColorArg0";
    case TextureStageState::AlphaArg0:
        return "AlphaArg0";
    case TextureStageState::ResultArg:
        return "ResultArg";
    case TextureStageState::Constant:
        return "Constant";
    }
    return nullptr;
}
} // namespace

const char* GetRenderStateName(RenderState state)
{
    const StateEntry* e = FindRenderState(state);
    return e ? e->name : nullptr;
}

const char* GetSamplerStateName(SamplerState state)
{
    uint32_t s = static_cast<uint32_t>(state);
    // The bound is tested before indexing, so an out-of-range state gives null instead of reading
    // past the array.
    return s < SAMPLER_STATE_COUNT ? kSamplerNames[s] : nullptr;
}

const char* GetTextureStageStateName(TextureStageState state)
{
    return TextureStageName(static_cast<uint32_t>(state));
}

bool IsValidRenderState(RenderState state)
{
    return FindRenderState(state) != nullptr;
}
bool IsValidSamplerState(SamplerState state)
{
    return GetSamplerStateName(state) != nullptr;
}
bool IsValidTextureStageState(TextureStageState state)
{
    return GetTextureStageStateName(state) != nullptr;
}

uint32_t DefaultRenderState(RenderState state, bool autoDepthStencil)
{
    // This default depends on the device and not on the table: depth testing starts on only when
    // the device made its own depth-stencil surface. The table's 0 for ZEnable is therefore never
    // returned from here.
    if (state == RenderState::ZEnable)
        return autoDepthStencil ? 1 : 0;
    const StateEntry* e = FindRenderState(state);
    return e ? e->value : 0;
}

uint32_t DefaultSamplerState(SamplerState state)
{
    switch (state)
    {
    case SamplerState::AddressU:
    case SamplerState::AddressV:
    case SamplerState::AddressW:
        return ADDRESS_WRAP;
    case SamplerState::MagFilter:
    case SamplerState::MinFilter:
        return FILTER_POINT;
    case SamplerState::MaxAnisotropy:
        return 1;
    // Takes in the remaining sampler states, such as BorderColor, MipFilter and MaxMipLevel, as
    // well as unknown values.
    default:
        return 0;
    }
}

// Only stage 0 starts active: its colour is texture times current and its alpha is the texture's
// alone. Later stages start disabled. The stage is not range-checked here.
uint32_t DefaultTextureStageState(uint32_t stage, TextureStageState state)
{
    switch (state)
    {
    case TextureStageState::ColorOp:
        return stage == 0 ? TOP_MODULATE : TOP_DISABLE;
    case TextureStageState::AlphaOp:
        return stage == 0 ? TOP_SELECTARG1 : TOP_DISABLE;
    case TextureStageState::ColorArg1:
    case TextureStageState::AlphaArg1:
        return TA_TEXTURE;
    case TextureStageState::ColorArg2:
    case TextureStageState::AlphaArg2:
    case TextureStageState::ColorArg0:
    case TextureStageState::AlphaArg0:
    case TextureStageState::ResultArg:
        return TA_CURRENT;
    case TextureStageState::TexCoordIndex:
        // Each stage starts with the coordinate set of its own number, so stage 2 reads set 2.
        // This is why the default needs the stage and cannot be one constant per state.
        return stage;
    default:
        return 0;
    }
}

} // namespace VornEngine
