#include "models/mdx/MDXModel.h"
#include "platform/log/OutputLog.h"
#include "platform/xfile/XFileObject.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/MdxFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VornEngine;
using namespace VornFixtures;

namespace
{

struct MdxFromXTest : testing::Test
{
    void SetUp() override { ASSERT_TRUE(CreateEngineXFileObject()); }
    void TearDown() override { ReleaseXFileObject(); }

    bool Load(const std::string& name, const std::string& text)
    {
        VornTest::WriteFile(name, text);
        return model.Load(name);
    }
    const MDXNode* Node(const char* name) const
    {
        for (const MDXNode& n : model.m_nodes)
            if (n.name == name)
                return &n;
        return nullptr;
    }
    CMDXModel model;
};

} // namespace

TEST_F(MdxFromXTest, TheSkinnedBoxBecomesNodesGeosetAndTracks)
{
    ASSERT_TRUE(Load("box.x", MakeSkinnedXBox()));
    ASSERT_EQ(model.GetSequenceCount(), 2);
    EXPECT_STREQ(model.m_sequences[1].name, "Walk");
    EXPECT_EQ(model.m_sequences[1].startTime, 100000u);
    EXPECT_EQ(model.m_sequences[0].flags, 0u); // loop value -1: loops
    EXPECT_EQ(model.m_walkSequence, 1);

    ASSERT_EQ(model.m_nodes.size(), 3u);
    const MDXNode* top = Node("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->parentId, 0);
    EXPECT_FLOAT_EQ(top->inversePivot.m[3][2], -1); // its skin offset matrix
    // Five equal position keys keep the first and the last.
    EXPECT_EQ(top->translation.times, (std::vector<uint32_t>{0, 1000}));
    // Rotation keys: Stand's (w 1, x 0, y 0, z 0) is (-0, -0, -0, 1); Walk's at 100000.
    ASSERT_EQ(top->rotation.Count(), 4u);
    EXPECT_EQ(top->rotation.values[0], Quaternion(0, 0, 0, 1));
    EXPECT_TRUE(std::signbit(top->rotation.values[0].x));
    EXPECT_EQ(top->rotation.times[2], 100000u);
    EXPECT_EQ(top->rotation.times[3], 101000u);
    EXPECT_NEAR(top->rotation.values[3].z, -0.70710678f, 1e-6f);

    ASSERT_EQ(model.m_geosets.size(), 1u);
    const MDXGeoset& g = model.m_geosets[0];
    EXPECT_EQ(g.TriangleCount(), 12u);   // six quads as fans
    EXPECT_FLOAT_EQ(g.normals[4].x, -1); // the last face naming vertex 4 (the -x side)
    // Groups: [Root] for the lower corners, [Top] for 0.9/0.1, [Top, Root] for 0.5/0.3/0.1.
    EXPECT_EQ(g.groupSizes, (std::vector<uint32_t>{1, 1, 2}));
    EXPECT_EQ(g.matrixIndices, (std::vector<uint32_t>{0, 1, 1, 0}));
    EXPECT_EQ(g.groups, (std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 2, 2}));
    ASSERT_EQ(model.m_materials.size(), 1u);
    EXPECT_FLOAT_EQ(model.m_materials[0].layers[0].alpha, 0.5f);
}

TEST_F(MdxFromXTest, KeysOutOfOrderMoveLaterAndBadFilesFail)
{
    const std::string head = "xof 0303txt 0032\nFrame A {\n}\n";
    const std::string overrun = head + R"(AnimationSet S { Animation { { A }
      AnimationKey { 2; 3; 0;3;0.0,0.0,0.0;;, 500;3;1.0,0.0,0.0;;, 400;3;2.0,0.0,0.0;;; } } }
    )";
    ASSERT_TRUE(Load("overrun.x", overrun));
    // 400 is before 500: it moves to 510.
    EXPECT_EQ(model.m_nodes[0].translation.times, (std::vector<uint32_t>{0, 500, 510}));

    const std::string wrongCount = head + R"(AnimationSet S { Animation { { A }
      AnimationKey { 0; 1; 0;3;1.0,0.0,0.0;;; } } }
    )";
    EXPECT_FALSE(Load("wrongcount.x", wrongCount));
    EXPECT_FALSE(Load("damaged.x", "xof 0303txt 0032\nFrame A {"));
    EXPECT_FALSE(model.Load("missing.x"));
    // A mesh without a material list draws untextured with alpha 1; a frame without a
    // matrix is the identity.
    const std::string plain = head + R"(Frame B { Mesh M { 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;,
      0.0;1.0;0.0;; 1; 3;0,1,2;; } })";
    ASSERT_TRUE(Load("plain.x", plain));
    EXPECT_EQ(model.m_nodes[1].local, Matrix4::Identity());
    EXPECT_EQ(model.m_geosets[0].groups, (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(model.m_geosets[0].matrixIndices, (std::vector<uint32_t>{1}));
    EXPECT_FLOAT_EQ(model.m_materials[0].layers[0].alpha, 1);
    EXPECT_FALSE(Load("outside.x", head + "Frame B { Mesh M { 1; 0.0;0.0;0.0;; 1; 3;0,1,2;; } }"));
}
