// The ripple and plain-water vertices.
#include <gtest/gtest.h>

#include <vector>

#include "terrain/ocean/COceanManager.h"
#include "terrain/ocean/OceanGeometry.h"

using namespace VornEngine;

// Checks the vertices OceanGeometry builds on the CPU, without a device or an ocean object.
// Positions come out relative to the render origin, and the same ripple list is built above water,
// under water and empty into one reused vector.
TEST(OceanGeometry, RipplesAreTwoTrianglesRelativeToTheOrigin)
{
    std::list<OceanRipple> ripples(1);
    ripples.front().position = Vector3(10, 2, -4);
    ripples.front().radius = 0.5f;
    std::vector<OceanColorVertex> v;
    const Vector3 origin(8, 1, 0);
    OceanGeometry::BuildRipples(ripples, origin, false, v);
    ASSERT_EQ(v.size(), 6u);
    struct Corner
    {
        float x, z, u, v;
    };
    // The centre relative to the origin is (10 - 8, -4 - 0) = (2, -4), and the radius of 0.5 puts
    // the corners at 1.5 and 2.5 in x and at -4.5 and -3.5 in z.
    const Corner expected[6] = {{2.5f, -3.5f, 1, 1}, {1.5f, -4.5f, 0, 0}, {2.5f, -4.5f, 1, 0},
                                {2.5f, -3.5f, 1, 1}, {1.5f, -3.5f, 0, 1}, {1.5f, -4.5f, 0, 0}};
    // 1 - (0.5 / 1.5)^2 = 0.889 -> 227.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ(v[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(v[i].z, expected[i].z) << i;
        EXPECT_EQ(v[i].u, expected[i].u) << i;
        EXPECT_EQ(v[i].v, expected[i].v) << i;
        // Height 2 less origin 1 is 1, raised by 0.15 so that the ripple clears the surface.
        EXPECT_FLOAT_EQ(v[i].y, 1.15f);
        EXPECT_EQ(v[i].color, 0xE3FFFFFFu);
    }
    OceanGeometry::BuildRipples(ripples, origin, true, v);
    EXPECT_FLOAT_EQ(v[0].y, 0.85f) << "under water the ripple sits below the surface";
    // An empty list must also clear the six vertices left by the previous call.
    OceanGeometry::BuildRipples({}, origin, false, v);
    EXPECT_TRUE(v.empty());
}

TEST(OceanGeometry, PlainWaterQuadRoundTheEye)
{
    OceanColorVertex q[4];
    OceanGeometry::BuildPlainWater(Vector3(100, 50, 200), 3, Vector3(100, 1, 0), 0.25f, 0.5f, q);
    // The quad reaches 150 each way from the eye, which is at (0, 200) relative to the origin.
    EXPECT_EQ(q[0].x, 150.0f);
    EXPECT_EQ(q[0].z, 350.0f);
    EXPECT_EQ(q[2].x, -150.0f);
    EXPECT_EQ(q[2].z, 50.0f);
    EXPECT_EQ(q[1].y, 2.0f);
    // The texture repeats 30 times across the quad; the first scroll value shifts v and the second
    // shifts u.
    EXPECT_EQ(q[0].u, 30.5f);
    EXPECT_EQ(q[0].v, 30.25f);
    EXPECT_EQ(q[2].u, 0.5f);
    EXPECT_EQ(q[2].v, 0.25f);
    EXPECT_EQ(q[3].color, 0x80FFFFFFu);

    float v = 0.99f;
    v = OceanGeometry::AdvancePlainWaterScroll(v, 1.0f);
    // The scroll gains 0.05 per second and wraps at 1: 0.99 + 0.05 = 1.04 becomes 0.04.
    EXPECT_NEAR(v, 0.04f, 1e-5);
    EXPECT_NEAR(OceanGeometry::AdvancePlainWaterScroll(0, 2), 0.1f, 1e-6);
}
