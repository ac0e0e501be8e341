/*
 * Defines the shared vocabulary of the render layer: numeric codes and small records that callers
 * fill in and a device reads, or the other way round. States travel as a number plus a 32-bit
 * value, and the enums below supply both halves. Scoped enums name one choice, while the unscoped
 * ones convert to uint32_t freely, so their values can be stored as state values or combined as
 * bits. The records carry default values, and the few functions are pure helpers with no shared
 * state.
 */
#pragma once

// Plain values that cross the render-device interface: result codes, formats, states and the
// records of the fixed-function pipeline. Numeric values follow the classic fixed-function
// device so that stored state values (effect files, model flags) keep their meaning.

#include "platform/image/PixelFormat.h"

#include <cstdint>

namespace VornEngine
{

// Result of a device call. Negative values are failures.
using RenderResult = int32_t;

constexpr RenderResult RENDER_OK = 0;
constexpr RenderResult RENDER_FALSE = 1; // success, nothing to report (a query not ready yet)
// Failure codes have the top bit set, so the cast makes them negative: 0x80004005 becomes
// -2147467259. The sign is what RenderSucceeded and RenderFailed test.
constexpr RenderResult RENDER_FAIL = static_cast<int32_t>(0x80004005u);
constexpr RenderResult RENDER_OUT_OF_MEMORY = static_cast<int32_t>(0x8007000Eu);
constexpr RenderResult RENDER_INVALID_CALL = static_cast<int32_t>(0x8876086Cu);
constexpr RenderResult RENDER_DEVICE_LOST = static_cast<int32_t>(0x88760868u);
constexpr RenderResult RENDER_DEVICE_NOT_RESET = static_cast<int32_t>(0x88760869u);
constexpr RenderResult RENDER_NOT_AVAILABLE = static_cast<int32_t>(0x8876086Au);
constexpr RenderResult RENDER_OUT_OF_VIDEO_MEMORY = static_cast<int32_t>(0x8876017Cu);
constexpr RenderResult RENDER_DRIVER_INTERNAL_ERROR = static_cast<int32_t>(0x88760827u);
constexpr RenderResult RENDER_WRONG_TEXTURE_FORMAT = static_cast<int32_t>(0x88760818u);

// RENDER_FALSE (1) counts as success here, so comparing a result with RENDER_OK is a stricter test
// than this one.
inline bool RenderSucceeded(RenderResult r)
{
    return r >= 0;
}
inline bool RenderFailed(RenderResult r)
{
    return r < 0;
}

// Packed 0xAARRGGBB colour.
using RenderColor = uint32_t;

// Keeps the low 8 bits of each channel and does not clamp: (255, 256, 128, 0) gives 0xFF008000,
// the red of 256 having wrapped to 0.
inline constexpr RenderColor MakeRenderColor(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

// Member order matters to brace initialisers such as LightDesc's diffuse{1, 1, 1, 0}, which sets
// alpha to 0.
struct ColorValue
{
    float r = 0, g = 0, b = 0, a = 0;
};

struct Float3
{
    float x = 0, y = 0, z = 0;
};

struct RenderRect
{
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct RenderPoint
{
    int32_t x = 0, y = 0;
};

enum class ResourcePool : uint32_t
{
    Default = 0,   // device memory; lost on reset, must be released before it
    Managed = 1,   // kept by the device across a reset
    SystemMem = 2, // lockable, never drawn from directly
    Scratch = 3,   // plain memory, any format
};

// Usage bits of textures, surfaces and buffers.
enum RenderUsage : uint32_t
{
    USAGE_RENDERTARGET = 0x1,
    USAGE_DEPTHSTENCIL = 0x2,
    USAGE_WRITEONLY = 0x8,
    USAGE_POINTS = 0x40,
    USAGE_DYNAMIC = 0x200,
    USAGE_AUTOGENMIPMAP = 0x400,
};

// Lock bits.
enum RenderLock : uint32_t
{
    LOCK_READONLY = 0x10,
    LOCK_DISCARD = 0x2000,
    LOCK_NOOVERWRITE = 0x1000,
    LOCK_NOSYSLOCK = 0x800,
};

// Clear bits.
enum RenderClear : uint32_t
{
    CLEAR_TARGET = 0x1,
    CLEAR_ZBUFFER = 0x2,
    CLEAR_STENCIL = 0x4,
};

enum class PrimitiveType : uint32_t
{
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};

// Vertices a draw of primCount primitives uses.
inline uint32_t PrimitiveVertexCount(PrimitiveType type, uint32_t primCount)
{
    // Lists use separate vertices for each primitive, while strips and fans share them: 4
    // triangles take 12 vertices as a list but 6 as a strip. The zero tests keep an empty strip or
    // fan at 0 instead of 1 or 2. The arithmetic is 32-bit, so a triangle list count above
    // 1431655765 would wrap.
    switch (type)
    {
    case PrimitiveType::PointList:
        return primCount;
    case PrimitiveType::LineList:
        return primCount * 2;
    case PrimitiveType::LineStrip:
        return primCount == 0 ? 0 : primCount + 1;
    case PrimitiveType::TriangleList:
        return primCount * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
        return primCount == 0 ? 0 : primCount + 2;
    }
    // Reached when a raw number cast to PrimitiveType matches no enumerator.
    return 0;
}

// The numbering has gaps, so a value below RENDER_STATE_COUNT need not be a state;
// IsValidRenderState is the test for that.
enum class RenderState : uint32_t
{
    ZEnable = 7,
    FillMode = 8,
    ShadeMode = 9,
    ZWriteEnable = 14,
    AlphaTestEnable = 15,
    LastPixel = 16,
    SrcBlend = 19,
    DestBlend = 20,
    CullMode = 22,
    ZFunc = 23,
    AlphaRef = 24,
    AlphaFunc = 25,
    DitherEnable = 26,
    AlphaBlendEnable = 27,
    FogEnable = 28,
    SpecularEnable = 29,
    FogColor = 34,
    FogTableMode = 35,
    // Float-valued states hold the bit pattern, not a rounded number: 1.0f is stored as
    // 0x3F800000. Write them with FloatToStateBits, since a plain integer conversion would store
    // 1, which reads back as a tiny fraction.
    FogStart = 36, // float bits
    FogEnd = 37,   // float bits
    FogDensity = 38,
    RangeFogEnable = 48,
    StencilEnable = 52,
    StencilFail = 53,
    StencilZFail = 54,
    StencilPass = 55,
    StencilFunc = 56,
    StencilRef = 57,
    StencilMask = 58,
    StencilWriteMask = 59,
    TextureFactor = 60,
    Wrap0 = 128,
    Clipping = 136,
    Lighting = 137,
    Ambient = 139,
    FogVertexMode = 140,
    ColorVertex = 141,
    LocalViewer = 142,
    NormalizeNormals = 143,
    DiffuseMaterialSource = 145,
    SpecularMaterialSource = 146,
    AmbientMaterialSource = 147,
    EmissiveMaterialSource = 148,
    VertexBlend = 151,
    ClipPlaneEnable = 152,
    PointSize = 154,
    PointSizeMin = 155,
    PointSpriteEnable = 156,
    PointScaleEnable = 157,
    MultisampleAntialias = 161,
    PointSizeMax = 166,
    ColorWriteEnable = 168,
    BlendOp = 171,
    ScissorTestEnable = 174,
    SlopeScaleDepthBias = 175,
    TwoSidedStencilMode = 185,
    DepthBias = 195,
    SeparateAlphaBlendEnable = 206,
    SrcBlendAlpha = 207,
    DestBlendAlpha = 208,
    BlendOpAlpha = 209,
};
// One past the highest state, BlendOpAlpha (209), so an array of this size can be indexed by state
// number. A new state with a higher number must raise it.
constexpr uint32_t RENDER_STATE_COUNT = 210;

// Starts at 1, which leaves 0 free to mean "no comparison" in SamplerState::DepthCompare.
enum RenderCompare : uint32_t
{
    CMP_NEVER = 1,
    CMP_LESS = 2,
    CMP_EQUAL = 3,
    CMP_LESSEQUAL = 4,
    CMP_GREATER = 5,
    CMP_NOTEQUAL = 6,
    CMP_GREATEREQUAL = 7,
    CMP_ALWAYS = 8,
};

enum RenderBlend : uint32_t
{
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCCOLOR = 3,
    BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
    BLEND_DESTALPHA = 7,
    BLEND_INVDESTALPHA = 8,
    BLEND_DESTCOLOR = 9,
    BLEND_INVDESTCOLOR = 10,
    BLEND_SRCALPHASAT = 11,
    BLEND_BLENDFACTOR = 14,
};

// SUBTRACT is source minus destination and REVSUBTRACT is destination minus source.
enum RenderBlendOp : uint32_t
{
    BLENDOP_ADD = 1,
    BLENDOP_SUBTRACT = 2,
    BLENDOP_REVSUBTRACT = 3,
    BLENDOP_MIN = 4,
    BLENDOP_MAX = 5,
};

// Names the winding that is dropped, not the one that is kept: CULL_CCW discards counter-clockwise
// triangles.
enum RenderCull : uint32_t
{
    CULL_NONE = 1,
    CULL_CW = 2,
    CULL_CCW = 3,
};

enum RenderFill : uint32_t
{
    FILL_POINT = 1,
    FILL_WIREFRAME = 2,
    FILL_SOLID = 3,
};

enum RenderShade : uint32_t
{
    SHADE_FLAT = 1,
    SHADE_GOURAUD = 2,
};

enum RenderFogMode : uint32_t
{
    FOG_NONE = 0,
    FOG_EXP = 1,
    FOG_EXP2 = 2,
    FOG_LINEAR = 3,
};

// The SAT forms clamp and the plain ones wrap: on an 8-bit stencil value of 255, INCRSAT leaves
// 255 and INCR gives 0.
enum RenderStencilOp : uint32_t
{
    STENCILOP_KEEP = 1,
    STENCILOP_ZERO = 2,
    STENCILOP_REPLACE = 3,
    STENCILOP_INCRSAT = 4,
    STENCILOP_DECRSAT = 5,
    STENCILOP_INVERT = 6,
    STENCILOP_INCR = 7,
    STENCILOP_DECR = 8,
};

enum RenderMaterialSource : uint32_t
{
    MCS_MATERIAL = 0,
    MCS_COLOR1 = 1,
    MCS_COLOR2 = 2,
};

// Bits of ClipPlaneEnable and ColorWriteEnable.
enum RenderPlaneBits : uint32_t
{
    // Two unrelated sets share these numbers: CLIPPLANE0 and COLORWRITE_RED are both 0x1, so a
    // mask has meaning only together with the state it is stored in. Writing all four colour
    // channels is 0xF.
    CLIPPLANE0 = 0x1,
    CLIPPLANE1 = 0x2,
    CLIPPLANE2 = 0x4,
    COLORWRITE_RED = 0x1,
    COLORWRITE_GREEN = 0x2,
    COLORWRITE_BLUE = 0x4,
    COLORWRITE_ALPHA = 0x8,
};

enum class SamplerState : uint32_t
{
    AddressU = 1,
    AddressV = 2,
    AddressW = 3,
    BorderColor = 4,
    MagFilter = 5,
    MinFilter = 6,
    MipFilter = 7,
    MipMapLodBias = 8,
    MaxMipLevel = 9,
    MaxAnisotropy = 10,
    // Depth comparison of a depth texture: 0 reads depth, a compare function (RenderCmp)
    // makes the stage's shadow samplers return the filtered result of reference func depth.
    DepthCompare = 11,
};
// One past DepthCompare (11). Numbering starts at 1, so slot 0 of an array indexed by sampler
// state belongs to no state.
constexpr uint32_t SAMPLER_STATE_COUNT = 12;

enum RenderAddress : uint32_t
{
    ADDRESS_WRAP = 1,
    ADDRESS_MIRROR = 2,
    ADDRESS_CLAMP = 3,
    ADDRESS_BORDER = 4,
};

// FILTER_NONE is meant for MipFilter, where it turns mipmapping off and leaves the top level in
// use.
enum RenderFilter : uint32_t
{
    FILTER_NONE = 0,
    FILTER_POINT = 1,
    FILTER_LINEAR = 2,
    FILTER_ANISOTROPIC = 3,
};

enum class TextureStageState : uint32_t
{
    ColorOp = 1,
    ColorArg1 = 2,
    ColorArg2 = 3,
    AlphaOp = 4,
    AlphaArg1 = 5,
    AlphaArg2 = 6,
    TexCoordIndex = 11,
    TextureTransformFlags = 24,
    ColorArg0 = 26,
    AlphaArg0 = 27,
    ResultArg = 28,
    Constant = 32,
};
// One past Constant (32). The numbering has gaps, 7 to 10 among them, so check values with
// IsValidTextureStageState.
constexpr uint32_t TEXTURE_STAGE_STATE_COUNT = 33;

enum RenderTextureOp : uint32_t
{
    TOP_DISABLE = 1,
    TOP_SELECTARG1 = 2,
    TOP_SELECTARG2 = 3,
    TOP_MODULATE = 4,
    TOP_MODULATE2X = 5,
    TOP_MODULATE4X = 6,
    TOP_ADD = 7,
    TOP_ADDSIGNED = 8,
    TOP_ADDSIGNED2X = 9,
    TOP_SUBTRACT = 10,
    TOP_ADDSMOOTH = 11,
    TOP_BLENDDIFFUSEALPHA = 12,
    TOP_BLENDTEXTUREALPHA = 13,
    TOP_BLENDFACTORALPHA = 14,
    TOP_BLENDCURRENTALPHA = 16,
    TOP_DOTPRODUCT3 = 24,
    TOP_MULTIPLYADD = 25,
    TOP_LERP = 26,
};

// The low values pick one source and the last two are modifier bits added to it: TA_TEXTURE |
// TA_COMPLEMENT is 0x12, the inverted texture value. Mask off the modifiers before comparing with
// a source.
enum RenderTextureArg : uint32_t
{
    TA_DIFFUSE = 0,
    TA_CURRENT = 1,
    TA_TEXTURE = 2,
    TA_TFACTOR = 3,
    TA_SPECULAR = 4,
    TA_TEMP = 5,
    TA_CONSTANT = 6,
    TA_COMPLEMENT = 0x10,
    TA_ALPHAREPLICATE = 0x20,
};

// TexCoordIndex high bits and TextureTransformFlags values.
enum RenderTexCoord : uint32_t
{
    // TexCoordIndex keeps a coordinate set number in its low 16 bits and a TCI value above them,
    // so TCI_CAMERASPACEPOSITION | 1 is 0x20001. TextureTransformFlags takes a TTFF count,
    // optionally with TTFF_PROJECTED: a projected count of 3 is 259.
    TCI_PASSTHRU = 0x00000,
    TCI_CAMERASPACENORMAL = 0x10000,
    TCI_CAMERASPACEPOSITION = 0x20000,
    TCI_CAMERASPACEREFLECTIONVECTOR = 0x30000,
    TTFF_DISABLE = 0,
    TTFF_COUNT1 = 1,
    TTFF_COUNT2 = 2,
    TTFF_COUNT3 = 3,
    TTFF_COUNT4 = 4,
    TTFF_PROJECTED = 256,
};

// Fixed texture stages and clip planes a device offers at most.
constexpr uint32_t MAX_TEXTURE_STAGES = 16;
// Smaller than MAX_TEXTURE_STAGES: stages 8 to 15 have no texture matrix, so loops over matrices
// must stop here.
constexpr uint32_t MAX_TEXTURE_TRANSFORMS = 8;
constexpr uint32_t MAX_LIGHTS = 8;
constexpr uint32_t MAX_CLIP_PLANES = 6;
constexpr uint32_t MAX_STREAMS = 4;
constexpr uint32_t MAX_RENDER_TARGETS = 4;

enum class TransformKind : uint32_t
{
    View = 2,
    Projection = 3,
    Texture0 = 16, // Texture0 + n for stage n (n < 8)
    World = 256,
};

// Stage must be below MAX_TEXTURE_TRANSFORMS: stage 3 gives 19 and stage 7 gives 23, the last
// texture matrix. Stages above 0 produce values with no enumerator, so a switch over TransformKind
// sees them only in its default branch.
inline TransformKind TextureTransform(uint32_t stage)
{
    return static_cast<TransformKind>(16 + stage);
}

// Row-major 4x4 matrix of row vectors, the layout of the engine's Matrix4.
struct RenderMatrix
{
    // Starts as the identity. With row vectors the translation sits in the last row, m[3][0] to
    // m[3][2], which are elements 12 to 14 of Data().
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    // Reads exactly 16 floats, row after row: element 6 lands in m[1][2]. The pointer must not be
    // null.
    static RenderMatrix FromFloats(const float* values)
    {
        RenderMatrix r;
        for (int i = 0; i < 16; ++i)
            r.m[i / 4][i % 4] = values[i];
        return r;
    }
    const float* Data() const { return &m[0][0]; }
    // Exact comparison without tolerance. 0 equals -0, and a matrix holding a NaN is unequal even
    // to itself, so a test for "unchanged" would then report a change.
    bool operator==(const RenderMatrix& o) const
    {
        for (int i = 0; i < 16; ++i)
            if (Data()[i] != o.Data()[i])
                return false;
        return true;
    }
    bool operator!=(const RenderMatrix& o) const { return !(*this == o); }
};

enum class LightType : uint32_t
{
    Point = 1,
    Spot = 2,
    Directional = 3,
};

// The defaults describe a white directional light shining along +z. Point and spot lights must
// also set range and attenuation: the classic falloff divides by a0 + a1*d + a2*d*d, which is 0
// with these defaults.
struct LightDesc
{
    LightType type = LightType::Directional;
    ColorValue diffuse{1, 1, 1, 0};
    ColorValue specular;
    ColorValue ambient;
    Float3 position;
    Float3 direction{0, 0, 1};
    float range = 0;
    float falloff = 0;
    float attenuation0 = 0;
    float attenuation1 = 0;
    float attenuation2 = 0;
    float theta = 0;
    float phi = 0;
};

// Everything starts at zero, so an unfilled material is black with alpha 0; opaque drawing needs
// diffuse.a set to 1.
struct MaterialDesc
{
    ColorValue diffuse;
    ColorValue ambient;
    ColorValue specular;
    ColorValue emissive;
    float power = 0;
};

// Width and height start at 0, so an unfilled viewport covers no pixels, although its depth range
// is already the full 0 to 1.
struct RenderViewport
{
    uint32_t x = 0, y = 0, width = 0, height = 0;
    float minZ = 0, maxZ = 1;
};

enum class ResourceKind : uint32_t
{
    Device = 0,
    Surface = 1,
    Texture = 3,
    CubeTexture = 5,
    VertexBuffer = 6,
    IndexBuffer = 7,
    VertexLayout = 8,
    Query = 9,
    ShaderProgram = 10,
};

struct SurfaceDesc
{
    PixelFormat format = PixelFormat::Unknown;
    uint32_t usage = 0;
    ResourcePool pool = ResourcePool::Default;
    uint32_t multiSampleType = 0;
    uint32_t multiSampleQuality = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

struct BufferDesc
{
    uint32_t size = 0; // bytes
    uint32_t usage = 0;
    ResourcePool pool = ResourcePool::Default;
    uint32_t vertexFormat = 0; // legacy vertex-format code, 0 for index buffers
};

struct LockedRect
{
    int32_t pitch = 0; // bytes between rows (between block rows for compressed formats)
    void* bits = nullptr;
};

// The values must stay 0 to 5 without gaps: the cube loader casts its face loop index straight to
// this type and uses the same index to pick the face in the image.
enum class CubeFace : uint32_t
{
    PositiveX = 0,
    NegativeX = 1,
    PositiveY = 2,
    NegativeY = 3,
    PositiveZ = 4,
    NegativeZ = 5,
};

enum class QueryType : uint32_t
{
    Event = 8,
    Occlusion = 9,
};

enum RenderIssue : uint32_t
{
    ISSUE_END = 0x1,
    ISSUE_BEGIN = 0x2,
};

enum class StretchFilter : uint32_t
{
    None = 0,
    Point = 1,
    Linear = 2,
};

// Device types an adapter may offer.
enum class DeviceType : uint32_t
{
    Hal = 1,
    Ref = 2,
    Sw = 3,
};

// Present intervals (bits as the caps report them).
enum RenderPresentInterval : uint32_t
{
    // These are bits, not counts: an interval of three is 0x4 and of four is 0x8. DEFAULT is 0, so
    // it has to be compared with ==, as a mask test can never find it.
    PRESENT_INTERVAL_DEFAULT = 0x0,
    PRESENT_INTERVAL_ONE = 0x1,
    PRESENT_INTERVAL_TWO = 0x2,
    PRESENT_INTERVAL_THREE = 0x4,
    PRESENT_INTERVAL_FOUR = 0x8,
    PRESENT_INTERVAL_IMMEDIATE = 0x80000000,
};

// Behaviour flags of device creation.
enum RenderCreateFlags : uint32_t
{
    CREATE_MULTITHREADED = 0x4,
    CREATE_SOFTWARE_VERTEXPROCESSING = 0x20,
    CREATE_HARDWARE_VERTEXPROCESSING = 0x40,
    CREATE_PUREDEVICE = 0x10,
    CREATE_MIXED_VERTEXPROCESSING = 0x80,
};

// Present flags.
enum RenderPresentFlags : uint32_t
{
    PRESENTFLAG_LOCKABLE_BACKBUFFER = 0x1,
    PRESENTFLAG_DISCARD_DEPTHSTENCIL = 0x2,
    PRESENTFLAG_DEVICECLIP = 0x4,
};

struct DisplayMode
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
    PixelFormat format = PixelFormat::Unknown;

    // The refresh rate takes part, so the same size and format at 60 and 75 Hz are two different
    // modes.
    bool operator==(const DisplayMode& o) const
    {
        return width == o.width && height == o.height && refreshRate == o.refreshRate &&
               format == o.format;
    }
};

struct PresentParameters
{
    uint32_t backBufferWidth = 0;
    uint32_t backBufferHeight = 0;
    PixelFormat backBufferFormat = PixelFormat::Unknown;
    uint32_t backBufferCount = 1;
    uint32_t multiSampleType = 0;
    uint32_t multiSampleQuality = 0;
    bool windowed = true;
    // Also decides the starting value of ZEnable, through DefaultRenderState. The format below
    // starts as Unknown, so choose one when turning this on.
    bool enableAutoDepthStencil = false;
    PixelFormat autoDepthStencilFormat = PixelFormat::Unknown;
    uint32_t flags = 0;
    uint32_t fullScreenRefreshRate = 0;
    uint32_t presentInterval = PRESENT_INTERVAL_DEFAULT;
    // The platform window to draw into, as the backend expects it (the window layer's window
    // for the GL backend); unused by the none and recording backends.
    void* window = nullptr;
};

// What a device can do. Capability bits keep their classic meaning.
struct DeviceCaps
{
    DeviceType deviceType = DeviceType::Hal;
    uint32_t adapterOrdinal = 0;
    // Two bits together, 0x80000001: presenting at once and waiting for one refresh. The
    // capability words that follow start at 0, so a backend has to set each ability it wants
    // callers to see.
    uint32_t presentationIntervals = PRESENT_INTERVAL_IMMEDIATE | PRESENT_INTERVAL_ONE;
    uint32_t devCaps = 0;           // DEVCAPS_* below
    uint32_t primitiveMiscCaps = 0; // 0x1000: null reference device
    uint32_t rasterCaps = 0;        // RASTERCAPS_* below
    uint32_t stencilCaps = 0;       // STENCILCAPS_* below
    uint32_t textureCaps = 0;       // TEXTURECAPS_* below
    uint32_t stretchRectFilterCaps = 0;
    uint32_t maxTextureWidth = 4096;
    uint32_t maxTextureHeight = 4096;
    uint32_t maxAnisotropy = 16;
    uint32_t maxTextureBlendStages = 8;
    uint32_t maxSimultaneousTextures = 8;
    uint32_t maxActiveLights = MAX_LIGHTS;
    uint32_t maxUserClipPlanes = MAX_CLIP_PLANES;
    uint32_t maxPrimitiveCount = 0xFFFFF;
    uint32_t maxVertexIndex = 0xFFFFFF;
    uint32_t maxStreams = MAX_STREAMS;
    uint32_t numSimultaneousRTs = MAX_RENDER_TARGETS;
    // The minor version fills the low byte, so 2.1 is 0x201 and 3.0 is 0x300, and plain integer
    // comparison orders versions correctly. 0 means no shader support.
    uint32_t vertexShaderVersion = 0; // major << 8 | minor
    uint32_t pixelShaderVersion = 0;
    float maxPointSize = 64.0f;
    bool occlusionQuery = true;
};

enum RenderDevCaps : uint32_t
{
    DEVCAPS_HWTRANSFORMANDLIGHT = 0x10000,
    DEVCAPS_PUREDEVICE = 0x100000,
};

enum RenderRasterCaps : uint32_t
{
    RASTERCAPS_SCISSORTEST = 0x1000000,
};

// The stencil operations a device can do.
enum RenderStencilCaps : uint32_t
{
    // Each bit is 1 << (op - 1) for the matching RenderStencilOp: STENCILOP_INCR is 7, giving
    // 0x40. Keep both enums in step.
    STENCILCAPS_KEEP = 0x1,
    STENCILCAPS_ZERO = 0x2,
    STENCILCAPS_REPLACE = 0x4,
    STENCILCAPS_INCRSAT = 0x8,
    STENCILCAPS_DECRSAT = 0x10,
    STENCILCAPS_INVERT = 0x20,
    STENCILCAPS_INCR = 0x40,
    STENCILCAPS_DECR = 0x80,
    STENCILCAPS_ALL = 0xFF,
};

enum RenderTextureCaps : uint32_t
{
    // POW2 and SQUAREONLY are restrictions, while ALPHA, MIPMAP and CUBEMAP are abilities. A zero
    // mask therefore means no size limits but also no mipmaps or cube maps.
    TEXTURECAPS_POW2 = 0x2,
    TEXTURECAPS_ALPHA = 0x4,
    TEXTURECAPS_SQUAREONLY = 0x20,
    TEXTURECAPS_NONPOW2CONDITIONAL = 0x100,
    TEXTURECAPS_MIPMAP = 0x4000,
    TEXTURECAPS_CUBEMAP = 0x10000,
};

// The zeroed arrays are valid empty strings from the start; text may take 511 characters, leaving
// one for the terminator.
struct AdapterIdentifier
{
    char description[512] = {};
    char driver[512] = {};
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
};

} // namespace VornEngine
