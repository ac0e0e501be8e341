#pragma once

// The fixed-function pipeline as one family of GLSL programs. A key holds every state that
// changes the program's shape; numeric values (matrices, colours, fog range, alpha reference)
// are uniforms, so a state change that keeps the shape costs no new program.
// Internal to the GL backend.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace VornEngine
{

constexpr int kFixedStages = 8;
// A shadow sampler (sampler2DShadow) of stage n reads unit kShadowUnits + n, so that it never
// shares a unit with the stage's plain sampler; the device binds a stage's texture there too
// while the stage's depth comparison is on.
constexpr int kShadowUnits = kFixedStages;
constexpr int kFixedLights = 8;
constexpr int kFixedClipPlanes = 6;
constexpr int kFixedTexCoords = 8;

// Attribute slots of the family's vertex inputs.
enum FixedAttribute : int
{
    ATTR_POSITION = 0,
    ATTR_BLENDWEIGHT = 1,
    ATTR_NORMAL = 2,
    ATTR_COLOR0 = 3,
    ATTR_COLOR1 = 4,
    ATTR_TEXCOORD0 = 5, // ATTR_TEXCOORD0 + n, n < 8
    ATTR_COUNT = 13,
};

enum class FogKind : uint8_t
{
    None = 0,
    Exp = 1,
    Exp2 = 2,
    Linear = 3,
    SpecularAlpha = 4, // pre-transformed vertices carry the fog factor in specular alpha
};

struct FixedStageKey
{
    uint8_t colorOp, colorArg0, colorArg1, colorArg2;
    uint8_t alphaOp, alphaArg0, alphaArg1, alphaArg2;
    uint8_t resultTemp;     // the stage writes TEMP instead of CURRENT
    uint8_t texCoordIndex;  // vertex coordinate set
    uint8_t texGen;         // 0 pass-through, 1 camera-space normal, 2 position, 3 reflection
    uint8_t transformCount; // 0 none, 1..4 components through the texture matrix
    uint8_t projected;
    uint8_t textureKind; // 0 none (reads white), 1 2D, 2 cube
};

struct FixedFunctionKey
{
    uint8_t pretransformed;
    uint8_t hasNormal, hasColor0, hasColor1;
    uint8_t texCoordDims[kFixedTexCoords]; // 0 when the vertex has no such set
    uint8_t lighting;
    uint8_t specular;
    uint8_t normalizeNormals;
    uint8_t localViewer;
    uint8_t fog; // FogKind
    uint8_t rangeFog;
    uint8_t alphaFunc; // 0 or 8 (always) when alpha test is off
    uint8_t clipPlaneMask;
    uint8_t stageCount; // stages before the first disabled one
    uint8_t pad[3];
    FixedStageKey stages[kFixedStages];

    FixedFunctionKey() { std::memset(this, 0, sizeof(*this)); }
    bool operator==(const FixedFunctionKey& o) const
    {
        return std::memcmp(this, &o, sizeof(*this)) == 0;
    }
    size_t Hash() const;
};

struct FixedFunctionKeyHash
{
    size_t operator()(const FixedFunctionKey& k) const { return k.Hash(); }
};

std::string BuildFixedVertexShader(const FixedFunctionKey& key);
std::string BuildFixedFragmentShader(const FixedFunctionKey& key);

} // namespace VornEngine
