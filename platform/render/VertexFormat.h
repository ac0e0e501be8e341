#pragma once

// Vertex layouts: element lists, and the legacy vertex-format codes that models and the
// fixed-function draws still use. A code converts to the element list a backend binds.

#include <cstdint>
#include <vector>

namespace VornEngine
{

enum class VertexElementType : uint8_t
{
    Float1 = 0,
    Float2 = 1,
    Float3 = 2,
    Float4 = 3,
    Color = 4, // packed 0xAARRGGBB, read as four normalised bytes b, g, r, a
    UByte4 = 5,
    Short2 = 6,
    Short4 = 7,
    UByte4N = 8,
    Short2N = 9,
    Short4N = 10,
    Float16x2 = 15,
    Float16x4 = 16,
    Unused = 17,
};

enum class VertexElementUsage : uint8_t
{
    Position = 0,
    BlendWeight = 1,
    BlendIndices = 2,
    Normal = 3,
    PointSize = 4,
    TexCoord = 5,
    Tangent = 6,
    Binormal = 7,
    PositionT = 9, // pre-transformed screen position with reciprocal w
    Color = 10,    // usage index 0 diffuse, 1 specular
    Fog = 11,
    Depth = 12,
};

struct VertexElement
{
    uint16_t stream = 0;
    uint16_t offset = 0;
    VertexElementType type = VertexElementType::Float3;
    VertexElementUsage usage = VertexElementUsage::Position;
    uint8_t usageIndex = 0;

    bool operator==(const VertexElement& o) const
    {
        return stream == o.stream && offset == o.offset && type == o.type && usage == o.usage &&
               usageIndex == o.usageIndex;
    }
};

// Legacy vertex-format code bits.
enum VertexFormatBits : uint32_t
{
    VF_XYZ = 0x002,
    VF_XYZRHW = 0x004,
    VF_XYZB1 = 0x006,
    VF_XYZB2 = 0x008,
    VF_XYZB3 = 0x00A,
    VF_XYZB4 = 0x00C,
    VF_XYZB5 = 0x00E,
    VF_XYZW = 0x4002,
    VF_POSITION_MASK = 0x400E,
    VF_NORMAL = 0x010,
    VF_PSIZE = 0x020,
    VF_DIFFUSE = 0x040,
    VF_SPECULAR = 0x080,
    VF_TEXCOUNT_MASK = 0xF00,
    VF_TEXCOUNT_SHIFT = 8,
    VF_TEX0 = 0x000,
    VF_TEX1 = 0x100,
    VF_TEX2 = 0x200,
    VF_TEX3 = 0x300,
    VF_TEX4 = 0x400,
    VF_LASTBETA_UBYTE4 = 0x1000,
    VF_LASTBETA_COLOR = 0x8000,
};

// Size bits of texture-coordinate set n in a code (two bits per set from bit 16).
inline constexpr uint32_t VertexFormatTexCoordSize1(uint32_t n)
{
    return 3u << (n * 2 + 16);
}
inline constexpr uint32_t VertexFormatTexCoordSize2(uint32_t)
{
    return 0;
}
inline constexpr uint32_t VertexFormatTexCoordSize3(uint32_t n)
{
    return 1u << (n * 2 + 16);
}
inline constexpr uint32_t VertexFormatTexCoordSize4(uint32_t n)
{
    return 2u << (n * 2 + 16);
}

// The element list of a code on stream 0. False for a code with no position or unknown bits.
bool VertexElementsFromFormat(uint32_t code, std::vector<VertexElement>& elements);

// Bytes of one vertex of a code (0 for an invalid code).
uint32_t VertexFormatStride(uint32_t code);

// Bytes of one element of the type.
uint32_t VertexElementSize(VertexElementType type);

// Bytes of one vertex of stream `stream` in an element list (the end of its last element).
uint32_t VertexElementsStride(const std::vector<VertexElement>& elements, uint16_t stream = 0);

// The code an element list equals, or 0 when it has no code.
uint32_t VertexFormatFromElements(const std::vector<VertexElement>& elements);

} // namespace VornEngine
