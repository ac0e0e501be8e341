#include "models/mdx/MDXAnimInstance.h"
#include "models/mdx/MDXModel.h"
#include "models/vornx/VornXShadowVolume.h"
#include "platform/math/FrustumCuller.h"
#include "tests/models/vornx/ModelDrawFixture.h"
#include "tools/modelgen/MdxFixtures.h"

#include <map>

using namespace VornEngine;
using namespace VornFixtures;

namespace
{

// The render states in force at each draw call, by name, from the device's call log.
std::vector<std::map<std::string, std::string>> StatesAtDraws(const std::vector<std::string>& log)
{
    std::vector<std::map<std::string, std::string>> draws;
    std::map<std::string, std::string> states;
    const std::string prefix = "SetRenderState(";
    for (const std::string& call : log)
    {
        if (call.compare(0, prefix.size(), prefix) == 0)
        {
            const size_t comma = call.find(", ");
            states[call.substr(prefix.size(), comma - prefix.size())] =
                call.substr(comma + 2, call.size() - comma - 3);
        }
        else if (call.compare(0, 13, "DrawPrimitive") == 0)
            draws.push_back(states);
    }
    return draws;
}

struct MdxDrawTest : VornTest::DrawFixture
{
    void SetUp() override
    {
        DrawFixture::SetUp();
        const Bytes bytes = MakeMdxReference();
        ASSERT_TRUE(model.LoadFromMemory(bytes.data(), bytes.size(), "reference.mdx"));
    }
    CMDXModel model;
};

} // namespace

TEST_F(MdxDrawTest, TheQuadIsSkinnedByItsGroupMatrices)
{
    model.SetSequence(0);
    model.m_state.frame = 1000;
    model.Draw(&state);
    ASSERT_EQ(scope.recorder->CallsStartingWith("DrawPrimitive").size(), 3u);
    const std::vector<MDXVertex> quad = Drawn<MDXVertex>(0);
    ASSERT_EQ(quad.size(), 6u);
    // Root turns a quarter about z; Arm (the upper vertices' group) also rises by 20.
    const struct
    {
        size_t corner;
        float x, y, z;
    } corners[] = {{0, 0, 0, 0}, {1, 0, 100, 0}, {2, 0, 100, 120}, {5, 0, 0, 120}};
    for (const auto& c : corners)
    {
        EXPECT_NEAR(quad[c.corner].position.x, c.x, 1e-3f) << c.corner;
        EXPECT_NEAR(quad[c.corner].position.y, c.y, 1e-3f) << c.corner;
        EXPECT_NEAR(quad[c.corner].position.z, c.z, 1e-3f) << c.corner;
    }
    EXPECT_NEAR(quad[0].normal.x, 1, 1e-4f); // (0, -1, 0) turned a quarter
    EXPECT_EQ(quad[0].color, 0xFFFF0000u);   // untextured: the model colour (1, 0, 0, 1)
    EXPECT_FLOAT_EQ(quad[2].u, 0);
    EXPECT_FLOAT_EQ(quad[2].v, 1);
}

TEST_F(MdxDrawTest, FilterModesSetTheirStates)
{
    model.SetSequence(0);
    model.Draw(&state);
    const auto draws = StatesAtDraws(scope.recorder->GetCallLog());
    ASSERT_EQ(draws.size(), 3u);
    // Quad: filter 1 (transparent), then 3 (additive); triangle: filter 5 (modulate).
    const struct
    {
        const char* state;
        const char* values[3];
    } expected[] = {
        {"AlphaTestEnable", {"1", "0", "0"}}, {"AlphaRef", {"190", "190", "190"}},
        {"AlphaFunc", {"5", "5", "5"}},       {"AlphaBlendEnable", {"1", "1", "0"}},
        {"SrcBlend", {"5", "2", "2"}},        {"DestBlend", {"6", "2", "2"}},
        {"ZWriteEnable", {"1", "0", "1"}},
    };
    for (const auto& e : expected)
        for (size_t d = 0; d < 3; ++d)
        {
            auto it = draws[d].find(e.state);
            ASSERT_NE(it, draws[d].end()) << e.state;
            EXPECT_EQ(it->second, e.values[d]) << e.state << " at draw " << d;
        }
}

TEST_F(MdxDrawTest, TheInstanceDrawsInItsColourAndHidesMaskedGeosets)
{
    CMDXAnimInstance instance;
    instance.SetModel(&model);
    instance.ShowGeoset(false, 1);
    instance.Draw(&state, Matrix4::Identity());
    ASSERT_EQ(scope.recorder->CallsStartingWith("DrawPrimitive").size(), 2u);
    EXPECT_EQ(Drawn<MDXVertex>(0)[0].color, 0xFF0000FFu); // (0, 0, 1, 1)
    // The device's world is the local transform: model (0, 0, 100) lands at (0, 1, 0).
    const RenderMatrix world = scope.device->GetTransform(TransformKind::World);
    EXPECT_NEAR(world.m[2][1], 0.01f, 1e-6f);
    instance.SetGeosetMask(-1);
    instance.AdvanceTime(0);
}

TEST_F(MdxDrawTest, ShadowVolumeOfTheLitTriangles)
{
    CFrustumCuller volume(1024);
    volume.viewport = {0, 0, 800, 600, 0, 1};
    volume.projection = Matrix4::PerspectiveFovLH(0.8f, 4.0f / 3, 1, 1000);
    volume.view = Matrix4::LookAtLH({0, -400, 75}, {0, 0, 75}, {0, 0, 1});
    ShadowLightParams light;
    light.direction = Vector3(0, -1, 0); // the quad faces it
    model.SetSequence(0);
    model.SetLoadOption(1); // front caps always
    model.BuildShadowVolume(volume, light, Matrix4::Identity());
    EXPECT_EQ(volume.mode, 2);
    // The quad (filter 1) casts: two capped triangles and four outline edges; the triangle's
    // only layer (filter 5) casts nothing.
    EXPECT_EQ(volume.GetUsedCount(), 6 + 4 * 3);
    // Seen from far away the model is under 20 pixels: nothing is built.
    CFrustumCuller far(1024);
    far.viewport = volume.viewport;
    far.projection = volume.projection;
    far.view = Matrix4::LookAtLH({0, -100000, 75}, {0, 0, 75}, {0, 0, 1});
    model.BuildShadowVolume(far, light, Matrix4::Identity());
    EXPECT_EQ(far.mode, 0);
    EXPECT_EQ(far.GetUsedCount(), 0);
}
