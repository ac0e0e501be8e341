#pragma once

// The records a VornX model keeps exactly as its files store them (little-endian, no padding).

#include "platform/math/Vector.h"

#include <cstdint>

namespace VornEngine
{

class CVornXModel;
class CEffectFile;
struct SceneState;

#pragma pack(push, 1)

struct ModelAnimation
{
    uint32_t animID = 0;    // the animation id of the animation-name table
    uint32_t timeStart = 0; // ms: the animation's stretch of the track timeline
    uint32_t timeEnd = 0;
    float moveSpeed = 0;   // distance per second a character covers while it plays
    uint32_t loopType = 0; // 1: play once, then fall back
    uint32_t flags = 0;
    uint32_t d1 = 0;
    uint32_t d2 = 0;
    uint32_t playSpeed = 0;
    Vector3 boxA;
    Vector3 boxB;
    float rad = 0;
    uint16_t s[2] = {0, 0};
};

struct ModelVertex
{
    Vector3 pos;
    uint8_t weights[4] = {0, 0, 0, 0}; // 255 = 1.0
    uint8_t bones[4] = {0, 0, 0, 0};
    Vector3 normal;
    float texcoords[2] = {0, 0};
    uint32_t color0 = 0;
    uint32_t color1 = 0;
};

struct ModelGeoset
{
    uint16_t id = 0;
    uint16_t d2 = 0;
    uint16_t vstart = 0;
    uint16_t vcount = 0;
    uint16_t istart = 0;
    uint16_t icount = 0;
    uint16_t d3 = 0;
    uint16_t d4 = 0;
    uint16_t d5 = 0;
    uint16_t d6 = 0;
    Vector3 v;
};

// Render-state bits of a pass.
enum ModelRenderPassState : uint32_t
{
    RENDERPASS_USETEX2 = 0x01,
    RENDERPASS_ENVMAP = 0x02,
    RENDERPASS_CULL = 0x04,
    RENDERPASS_TRANS = 0x08,
    RENDERPASS_UNLIT = 0x10,
    RENDERPASS_NOZWRITE = 0x20,
    RENDERPASS_SWRAP = 0x40,
    RENDERPASS_TWRAP = 0x80,
};

struct ModelRenderPass
{
    uint16_t indexStart = 0;
    uint16_t indexCount = 0; // a multiple of 3
    uint16_t vertexStart = 0;
    uint16_t vertexEnd = 0; // one past the last vertex used
    int32_t tex = -1;
    float p = 0; // sort key among passes of equal order and blend mode
    int16_t texanim = -1;
    int16_t color = -1;
    int16_t opacity = -1;
    // 0 opaque, 1 alpha-tested, 2 alpha-blended, 3 additive, 4 additive with source alpha
    int16_t blendmode = 0;
    int32_t order = 0;
    int32_t geoset = 0; // skipped while that geoset is hidden
    uint32_t renderstateBitWise = 0;

    // Set and put back the pass's states (ModelRenderPassStates.cpp): Begin and BeginEffect
    // answer false when the pass is hidden or fully transparent, and End and EndEffect follow
    // only a Begin that answered true.
    bool Begin(const CVornXModel& model, const SceneState* state) const;
    void End(const CVornXModel& model, const SceneState* state) const;
    bool BeginEffect(const CVornXModel& model, const SceneState* state, CEffectFile& effect) const;
    void EndEffect(const CVornXModel& model, const SceneState* state, CEffectFile& effect) const;
};

#pragma pack(pop)

static_assert(sizeof(ModelAnimation) == 68, "file record");
static_assert(sizeof(ModelVertex) == 48, "file record");
static_assert(sizeof(ModelGeoset) == 32, "file record");
static_assert(sizeof(ModelRenderPass) == 36, "file record");

// The 32-byte vertex of the static draw mode and of every dynamic buffer the skinned draw
// writes.
struct ModelStaticVertex
{
    Vector3 pos;
    Vector3 normal;
    float texcoords[2] = {0, 0};
};
static_assert(sizeof(ModelStaticVertex) == 32, "device layout");

// The model's object counts, in file order.
struct VornXObjectCounts
{
    uint32_t nGlobalSequences = 0;
    uint32_t nAnimations = 0;
    uint32_t nBones = 0;
    uint32_t nVertices = 0;
    uint32_t nViews = 0;
    uint32_t nColors = 0;
    uint32_t nTextures = 0;
    uint32_t nTransparency = 0;
    uint32_t nTexAnims = 0;
    uint32_t nReplaceableTextures = 0;
    uint32_t nRenderFlags = 0;
    uint32_t nTexLookup = 0;
    uint32_t nTexUnitLookup = 0;
    uint32_t nTransparencyLookup = 0;
    uint32_t nTexAnimLookup = 0;
    uint32_t nAttachments = 0;
    uint32_t nAttachLookup = 0;
    uint32_t nLights = 0;
    uint32_t nCameras = 0;
    uint32_t nRibbonEmitters = 0;
    uint32_t nParticleEmitters = 0;
    uint32_t nIndices = 0;
};
static_assert(sizeof(VornXObjectCounts) == 88, "22 counts");

} // namespace VornEngine
