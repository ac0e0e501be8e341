/*
 * Checks that a vertex format code, its stride and its element list agree with one another. A
 * table of codes is expanded into elements and, where the mapping can be reversed, turned back
 * into the same code. A second test looks at the layout of a pre-transformed vertex in detail.
 */
#include "platform/render/VertexFormat.h"

#include <gtest/gtest.h>

using namespace VornEngine;

TEST(VertexFormat, CodesGiveTheirStridesAndElements)
{
    struct Case
    {
        uint32_t code;
        // 0 marks a code that is rejected, and its element list must then be empty.
        uint32_t stride;
        size_t elements;
    };
    // Strides add up by part: 12 + 12 + 4 + 8 = 36 in the first row. In the sixth, the second
    // texture set has three floats, so 12 + 8 + 12 = 32.
    const Case cases[] = {
        {VF_XYZ | VF_NORMAL | VF_DIFFUSE | VF_TEX1, 36, 4}, // the engine's kind 0 buffer
        {VF_XYZ | VF_NORMAL | VF_TEX1, 32, 3},
        {VF_XYZ | VF_NORMAL | VF_DIFFUSE, 28, 3},
        {VF_XYZRHW | VF_DIFFUSE | VF_TEX1, 28, 3}, // pre-transformed screen quad
        {VF_XYZRHW | VF_DIFFUSE, 20, 2},
        {VF_XYZ | VF_TEX2 | VertexFormatTexCoordSize3(1), 32, 3},
        {VF_XYZB4 | VF_LASTBETA_UBYTE4 | VF_NORMAL | VF_TEX1, 48, 5},
        {VF_NORMAL, 0, 0},                                // no position
        {VF_XYZ | 0x1000000 | VF_TEX0 | (9u << 8), 0, 0}, // nine texture sets
    };
    for (const Case& c : cases)
    {
        std::vector<VertexElement> elements;
        EXPECT_EQ(c.stride, VertexFormatStride(c.code)) << std::hex << c.code;
        VertexElementsFromFormat(c.code, elements);
        EXPECT_EQ(c.elements, elements.size()) << std::hex << c.code;
        // Rejected codes have no elements to convert back, and the blended format is left out of
        // the round trip.
        if (c.stride && (c.code & VF_POSITION_MASK) != VF_XYZB4)
        {
            EXPECT_EQ(c.stride, VertexElementsStride(elements));
            EXPECT_EQ(c.code, VertexFormatFromElements(elements)) << std::hex << c.code;
        }
    }
}

TEST(VertexFormat, PreTransformedPositionIsItsOwnUsage)
{
    std::vector<VertexElement> elements;
    ASSERT_TRUE(VertexElementsFromFormat(VF_XYZRHW | VF_DIFFUSE | VF_TEX1, elements));
    EXPECT_EQ(VertexElementUsage::PositionT, elements[0].usage);
    EXPECT_EQ(VertexElementType::Float4, elements[0].type);
    EXPECT_EQ(VertexElementUsage::Color, elements[1].usage);
    // The position takes four floats, 16 bytes, and the 4-byte colour puts the texture coordinates
    // at 20.
    EXPECT_EQ(16, elements[1].offset);
    EXPECT_EQ(VertexElementUsage::TexCoord, elements[2].usage);
    EXPECT_EQ(20, elements[2].offset);
}
