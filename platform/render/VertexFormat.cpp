/*
 * Translates between packed vertex-format codes and explicit element lists, and measures both in
 * bytes. VertexElementsFromFormat is the centre: it walks the code in a fixed order (position,
 * blend data, normal, point size, colours, texture coordinates) and packs the elements without
 * gaps on stream 0. The stride of a code is read off that expansion, and the reverse lookup
 * expands candidate codes and compares them with the list. The functions keep no state between
 * calls.
 */
#include "platform/render/VertexFormat.h"

namespace VornEngine
{

uint32_t VertexElementSize(VertexElementType type)
{
    switch (type)
    {
    case VertexElementType::Float1:
    case VertexElementType::Color:
    case VertexElementType::UByte4:
    case VertexElementType::UByte4N:
    case VertexElementType::Short2:
    case VertexElementType::Short2N:
    case VertexElementType::Float16x2:
        return 4;
    case VertexElementType::Float2:
    case VertexElementType::Short4:
    case VertexElementType::Short4N:
    case VertexElementType::Float16x4:
        return 8;
    case VertexElementType::Float3:
        return 12;
    case VertexElementType::Float4:
        return 16;
    case VertexElementType::Unused:
        return 0;
    }
    // Reached only by a value the enum does not name, such as 11 cast to the type; it takes no
    // room in a vertex.
    return 0;
}

namespace
{
// The upper sixteen bits are the texture-coordinate sizes, two for each of eight sets, so none of
// them is unknown. That leaves 0x0001 and 0x2000 as the bits that make a code invalid.
constexpr uint32_t kKnownBits = VF_POSITION_MASK | VF_NORMAL | VF_PSIZE | VF_DIFFUSE | VF_SPECULAR |
                                VF_TEXCOUNT_MASK | VF_LASTBETA_UBYTE4 | VF_LASTBETA_COLOR |
                                0xFFFF0000u;

// Relies on Float1 to Float4 being numbered 0 to 3 in a row: count 3 gives 0 + 2, which is Float3.
VertexElementType FloatType(uint32_t count)
{
    return static_cast<VertexElementType>(static_cast<uint8_t>(VertexElementType::Float1) +
                                          (count - 1));
}

// Components of texture-coordinate set n.
uint32_t TexCoordComponents(uint32_t code, uint32_t n)
{
    // Two components are stored as 0, so a code with no size bits means plain 2D coordinates. For
    // set 1 the shift is 18, so 0x00040000 gives 1 and therefore three components.
    switch ((code >> (n * 2 + 16)) & 3)
    {
    case 0:
        return 2;
    case 1:
        return 3;
    case 2:
        return 4;
    default:
        return 1;
    }
}
} // namespace

bool VertexElementsFromFormat(uint32_t code, std::vector<VertexElement>& elements)
{
    elements.clear();
    if (code & ~kKnownBits)
        return false;
    uint16_t offset = 0;
    // Each element starts where the last one ended, so the order of the add calls is the memory
    // layout. Code 0x152 gives position at 0, normal at 12, diffuse at 24 and one Float2 at 28, 36
    // bytes in all.
    auto add = [&](VertexElementType type, VertexElementUsage usage, uint8_t index)
    {
        elements.push_back(VertexElement{0, offset, type, usage, index});
        offset = static_cast<uint16_t>(offset + VertexElementSize(type));
    };

    uint32_t position = code & VF_POSITION_MASK;
    switch (position)
    {
    case VF_XYZ:
        add(VertexElementType::Float3, VertexElementUsage::Position, 0);
        break;
    case VF_XYZRHW:
        add(VertexElementType::Float4, VertexElementUsage::PositionT, 0);
        break;
    case VF_XYZW:
        add(VertexElementType::Float4, VertexElementUsage::Position, 0);
        break;
    case VF_XYZB1:
    case VF_XYZB2:
    case VF_XYZB3:
    case VF_XYZB4:
    case VF_XYZB5:
    {
        add(VertexElementType::Float3, VertexElementUsage::Position, 0);
        // The blended positions step by 2 from VF_XYZRHW: VF_XYZB3 is 0x00A, and (10 - 4) / 2 is 3
        // betas.
        uint32_t betas = (position - VF_XYZRHW) / 2;
        bool lastIsIndices = (code & (VF_LASTBETA_UBYTE4 | VF_LASTBETA_COLOR)) != 0;
        // When the last beta holds packed indices it is no weight: VF_XYZB4 then yields a Float3
        // of weights and four index bytes, and VF_XYZB1 yields indices alone.
        uint32_t weights = lastIsIndices ? betas - 1 : betas;
        if (weights > 0)
            add(FloatType(weights), VertexElementUsage::BlendWeight, 0);
        if (lastIsIndices)
            add((code & VF_LASTBETA_UBYTE4) ? VertexElementType::UByte4 : VertexElementType::Color,
                VertexElementUsage::BlendIndices, 0);
        break;
    }
    default:
        return false;
    }
    if (code & VF_NORMAL)
        add(VertexElementType::Float3, VertexElementUsage::Normal, 0);
    if (code & VF_PSIZE)
        add(VertexElementType::Float1, VertexElementUsage::PointSize, 0);
    if (code & VF_DIFFUSE)
        add(VertexElementType::Color, VertexElementUsage::Color, 0);
    if (code & VF_SPECULAR)
        add(VertexElementType::Color, VertexElementUsage::Color, 1);
    uint32_t texCount = (code & VF_TEXCOUNT_MASK) >> VF_TEXCOUNT_SHIFT;
    // The four count bits can say up to 15, but size bits exist for eight sets. Elements were
    // already added by now, so the list is emptied to leave nothing half built on failure.
    if (texCount > 8)
    {
        elements.clear();
        return false;
    }
    for (uint32_t n = 0; n < texCount; ++n)
        add(FloatType(TexCoordComponents(code, n)), VertexElementUsage::TexCoord,
            static_cast<uint8_t>(n));
    return true;
}

uint32_t VertexFormatStride(uint32_t code)
{
    std::vector<VertexElement> elements;
    // A valid code has at least a 12-byte position, so 0 can stand for failure without ambiguity.
    if (!VertexElementsFromFormat(code, elements))
        return 0;
    return VertexElementsStride(elements);
}

uint32_t VertexElementsStride(const std::vector<VertexElement>& elements, uint16_t stream)
{
    uint32_t end = 0;
    // Takes the furthest end instead of a sum, so the elements may come in any order and may have
    // gaps. A stream with no elements gives 0.
    for (const VertexElement& e : elements)
        if (e.stream == stream && e.offset + VertexElementSize(e.type) > end)
            end = e.offset + VertexElementSize(e.type);
    return end;
}

uint32_t VertexFormatFromElements(const std::vector<VertexElement>& elements)
{
    if (elements.empty())
        return 0;
    // Try the codes such a list could come from: the position kind and the optional parts.
    static const uint32_t kPositions[] = {VF_XYZ, VF_XYZRHW, VF_XYZW};
    for (uint32_t position : kPositions)
        for (uint32_t parts = 0; parts < 16; ++parts)
        {
            uint32_t code = position;
            if (parts & 1)
                code |= VF_NORMAL;
            if (parts & 2)
                code |= VF_PSIZE;
            if (parts & 4)
                code |= VF_DIFFUSE;
            if (parts & 8)
                code |= VF_SPECULAR;
            for (uint32_t tex = 0; tex <= 8; ++tex)
            {
                uint32_t withTex = code | (tex << VF_TEXCOUNT_SHIFT);
                for (uint32_t n = 0; n < tex; ++n)
                {
                    const VertexElement* e = nullptr;
                    for (const VertexElement& x : elements)
                        if (x.usage == VertexElementUsage::TexCoord && x.usageIndex == n)
                            e = &x;
                    if (!e)
                        break;
                    // Two components need no bits. Only the size is looked at here; a type of the
                    // same size but another kind, such as Float16x4, is turned down by the
                    // comparison below.
                    uint32_t size = VertexElementSize(e->type) / 4;
                    if (size == 1)
                        withTex |= VertexFormatTexCoordSize1(n);
                    else if (size == 3)
                        withTex |= VertexFormatTexCoordSize3(n);
                    else if (size == 4)
                        withTex |= VertexFormatTexCoordSize4(n);
                }
                std::vector<VertexElement> candidate;
                // Equality covers order, offsets, stream and types, so a list with padding or a
                // second stream matches nothing.
                if (VertexElementsFromFormat(withTex, candidate) && candidate == elements)
                    return withTex;
            }
        }
    return 0;
}

} // namespace VornEngine
