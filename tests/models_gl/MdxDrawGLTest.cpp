// MDX models drawn offscreen on the GL backend through their animation instance and read
// back: untextured layers in the instance's colour, and the transparent filter's alpha test.

#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "models/mdx/MDXAnimInstance.h"
#include "models/mdx/MDXModel.h"
#include "scene/SceneState.h"
#include "tests/support/GLOffscreenDevice.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace VornEngine;

namespace
{
constexpr uint32_t kSize = 32;

// A quad of 100 x 100 model units in the x-z plane (the instance turns it into x-y and scales
// it to one unit), one matrix group on one still node, one layer of the filter mode.
void MakeQuad(CMDXModel& model, uint32_t filter)
{
    MDXSequence s;
    std::memset(&s, 0, sizeof(s));
    std::strcpy(s.name, "Stand");
    s.endTime = 1000;
    model.m_sequences = {s};
    model.m_nodes.resize(1);
    model.m_nodes[0].objectId = 0;
    model.m_firstNode = 0;
    MDXGeoset g;
    g.positions = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    g.normals.assign(4, Vector3(0, -1, 0));
    g.texCoords.assign(4, {0, 0});
    g.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}; // both sides
    g.groups.assign(4, 0);
    g.groupSizes = {1};
    g.matrixIndices = {0};
    model.m_geosets = {g};
    MDXMaterial material;
    MDXLayer layer;
    layer.filterMode = filter;
    material.layers = {layer};
    model.m_materials = {material};
}

class MdxDrawGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!gl.Create(kSize))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
        assets = gl.CreateAssets();
        state.device = gl.device.Get();
        const Matrix4 view =
            Matrix4::LookAtLH(Vector3(0.5f, 0.5f, -10), Vector3(0.5f, 0.5f, 0), Vector3(0, 1, 0));
        const Matrix4 projection = Matrix4::OrthoLH(2, 2, 0.1f, 100);
        gl.device->SetTransform(TransformKind::View, RenderMatrix::FromFloats(view.Data()));
        gl.device->SetTransform(TransformKind::Projection,
                                RenderMatrix::FromFloats(projection.Data()));
    }
    void TearDown() override
    {
        if (assets)
            VornTest::GLOffscreenDevice::ReleaseAssets(assets);
    }
    // The centre pixel (blue, green, red) after drawing the instance on black.
    std::vector<int> Centre(CMDXAnimInstance& instance)
    {
        gl.Clear();
        gl.device->BeginScene();
        instance.Draw(&state, Matrix4::Identity());
        gl.device->EndScene();
        const std::vector<uint8_t> image = gl.Read();
        const int c = int(kSize / 2);
        return {gl.Channel(image, c, c, 0), gl.Channel(image, c, c, 1), gl.Channel(image, c, c, 2)};
    }

    VornTest::GLOffscreenDevice gl;
    std::unique_ptr<WorldAssetManager> assets;
    SceneState state;
};

} // namespace

TEST_F(MdxDrawGLTest, UntexturedLayersDrawInTheInstanceColour)
{
    CMDXModel model;
    MakeQuad(model, MDX_FILTER_MODULATE);
    CMDXAnimInstance instance;
    instance.SetModel(&model);
    std::vector<int> pixel = Centre(instance); // the default (0, 0, 1, 1)
    EXPECT_GT(pixel[0], 240);
    EXPECT_LT(pixel[1], 16);
    EXPECT_LT(pixel[2], 16);
    instance.SetRenderParams(1, 0.5f, 0, 1);
    pixel = Centre(instance);
    EXPECT_LT(pixel[0], 16);
    EXPECT_NEAR(pixel[1], 128, 3);
    EXPECT_GT(pixel[2], 240);
}

TEST_F(MdxDrawGLTest, TheTransparentFilterPassesOnlyAlphaAbove190)
{
    CMDXModel model;
    MakeQuad(model, MDX_FILTER_TRANSPARENT);
    CMDXAnimInstance instance;
    instance.SetModel(&model);
    instance.SetRenderParams(1, 1, 1, 0.7f); // alpha 179: tested away
    EXPECT_EQ(Centre(instance), (std::vector<int>{0, 0, 0}));
    instance.SetRenderParams(1, 1, 1, 0.8f); // alpha 204: drawn, blended by its alpha
    const std::vector<int> pixel = Centre(instance);
    EXPECT_NEAR(pixel[1], 204, 3);
}
