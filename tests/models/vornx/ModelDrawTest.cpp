/*
 * Draws small box models through a recording device and compares the logged calls, device states
 * and captured vertices with the skinning results and hand-worked numbers. The fixture installs
 * the asset manager, opens the scene and empties the call log before each test. The log keeps
 * growing after that, so a test that draws more than once clears it in between when it needs the
 * calls of one draw alone. Skinned models go through a shared dynamic buffer, which some tests
 * shrink to force several runs, while static models draw from their own.
 */
#include "core/assets/BufferEntity.h"
#include "core/assets/TextureEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "models/vornx/VornXMath.h"
#include "models/vornx/VornXModel.h"
#include "scene/SceneState.h"
#include "tests/models/vornx/ModelDrawFixture.h"
#include "tools/modelgen/VornXModelBuilder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace VornEngine;
using namespace VornFixtures;
using VornTest::DrawFixture;

namespace
{

// A unit box of 8 corners and 36 indices, every corner weighted 128 to bone 0 and 127 to bone 1.
std::vector<ModelVertex> BoxVertices()
{
    std::vector<ModelVertex> v(8);
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i are the coordinates: corner 5 is binary 101 and lies at (1, 0, 1).
        v[i].pos = Vector3(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1));
        v[i].normal = Vector3(0, 1, 0);
        v[i].texcoords[0] = float(i & 1);
        v[i].texcoords[1] = float((i >> 1) & 1);
        // The weights are bytes out of 255 and add up to exactly 255, so the blend neither shrinks
        // nor enlarges the box.
        v[i].weights[0] = 128;
        v[i].weights[1] = 127;
        v[i].bones[0] = 0;
        v[i].bones[1] = 1;
    }
    return v;
}

// Two triangles for each of the six faces. Corner numbers repeat, so 36 vertices are drawn from 8
// once the indices are expanded.
const std::vector<uint16_t> kBoxIndices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                           2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};

// A skinned box with two bones: bone 1 moved by (0, 2, 0) and turned about y.
std::unique_ptr<CVornXModel> MakeSkinnedBox()
{
    VornXModelBuilder b(0x5);
    b.AddBone(-1, Vector3(0, 0, 0));
    b.AddBone(-1, Vector3(0, 0, 0));
    b.AddAnimation(0, 0, 1000);
    b.AddTexture("box.png");
    b.AddGeoset(0, BoxVertices(), kBoxIndices, 0);
    auto model = b.Build();
    // The quaternion holds the sine and cosine of 22.5 degrees, which is a turn of 45 degrees
    // about y.
    Matrix4 turn = QuaternionToColumnMatrix(Quaternion(0, 0.38268343f, 0, 0.92387953f));
    // Stored before the translation is added, because AddColumnTranslation changes turn in place
    // and normals must be turned but not moved.
    model->m_bones[1].rotationMatrix = turn;
    AddColumnTranslation(turn, Vector3(0, 2, 0));
    model->m_bones[1].matrix = turn;
    return model;
}

} // namespace

TEST_F(DrawFixture, SkinnedBoxDrawsTheSkinnedPositions)
{
    auto model = MakeSkinnedBox();
    model->Draw(&state);
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(TriangleList, 0, 12)"}),
              scope.recorder->CallsStartingWith("Draw"));
    const auto v = Drawn(0);
    ASSERT_EQ(36u, v.size());
    const float w0 = 128 / 255.0f, w1 = 127 / 255.0f;
    // Skinned vertices are written out without an index buffer: vertex k of the draw is corner
    // kBoxIndices[k], so the comparison goes through the index list.
    for (size_t k = 0; k < v.size(); ++k)
    {
        const Vector3 expected = model->GetSkinnedVertexPosition(kBoxIndices[k]);
        EXPECT_FLOAT_EQ(expected.x, v[k].pos.x) << k;
        EXPECT_FLOAT_EQ(expected.y, v[k].pos.y) << k;
        EXPECT_FLOAT_EQ(expected.z, v[k].pos.z) << k;
        EXPECT_EQ(model->m_vertices[kBoxIndices[k]].texcoords[0], v[k].texcoords[0]);
    }
    // Worked by hand for corner 7 (1, 1, 1): bone 1 turns it to (0, 1, sqrt 2) and raises it.
    const Vector3 p7 = model->GetSkinnedVertexPosition(7);
    // Bone 0 leaves the corner at (1, 1, 1) and bone 1 takes it to (0, 3, 1.414). With weights of
    // about 0.502 and 0.498 the blend is (0.502, 1.996, 1.206).
    EXPECT_NEAR(w0 * 1 + w1 * 0, p7.x, 1e-5f);
    EXPECT_NEAR(w0 * 1 + w1 * 3, p7.y, 1e-5f);
    EXPECT_NEAR(w0 * 1 + w1 * 1.41421356f, p7.z, 1e-5f);
    // Normals take the rotation matrices, summed without renormalising.
    EXPECT_NEAR(w0 + w1, v[0].normal.y, 1e-5f);
    // The fixed path draws with the world matrix on top of the stack.
    EXPECT_EQ(RenderMatrix(), scope.device->GetTransform(TransformKind::World));
}

TEST_F(DrawFixture, ModelWithoutBonesSkinsInModelSpace)
{
    // Texture animation only: the vertices name bones that do not exist.
    VornXModelBuilder b(0x3);
    b.AddTexture("box.png");
    b.AddGeoset(0, BoxVertices(), kBoxIndices, 0);
    auto model = b.Build();
    ASSERT_EQ(CVornXModel::DRAW_SKINNED, model->m_drawMode);
    // A missing bone counts as the identity, and both weights still apply: 128 / 255 + 127 / 255 =
    // 1, so the corner stays at (1, 1, 1).
    const Vector3 p = model->GetSkinnedVertexPosition(7);
    EXPECT_NEAR(1.0f, p.x, 1e-5f);
    EXPECT_NEAR(1.0f, p.z, 1e-5f);
}

TEST_F(DrawFixture, LongPassDrawsInRunsOfTheBuffer)
{
    auto model = MakeSkinnedBox();
    BufferEntity* buffer = assets.GetDynamicBuffer(BufferEntity::KIND_POSITION_NORMAL_TEX);
    // The old device buffer is let go before Setup gives the entity a new size. The asset manager
    // belongs to the fixture, which is made anew for each test, so the small size does not reach
    // other tests.
    buffer->InvalidateDeviceObjects();
    // Room for 30 vertices of 32 bytes is 10 whole triangles; the remaining 6 of the 36 vertices
    // make the second run of 2.
    buffer->Setup(BufferEntity::KIND_POSITION_NORMAL_TEX, 32, 30);
    model->Draw(&state);
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(TriangleList, 0, 10)",
                                        "DrawPrimitive(TriangleList, 0, 2)"}),
              scope.recorder->CallsStartingWith("Draw"));
    // No corner is lost between the runs.
    EXPECT_FLOAT_EQ(model->GetSkinnedVertexPosition(kBoxIndices[30]).y, Drawn(1)[0].pos.y);
    EXPECT_FLOAT_EQ(model->GetSkinnedVertexPosition(kBoxIndices[35]).x, Drawn(1)[5].pos.x);

    // A buffer of 4 vertices takes triangles one by one; one of 2 takes none and draws nothing.
    buffer->InvalidateDeviceObjects();
    // A triangle cannot be split between runs, so only 3 of the 4 places are filled each time, and
    // 36 / 3 = 12 draws follow.
    buffer->Setup(BufferEntity::KIND_POSITION_NORMAL_TEX, 32, 4);
    scope.recorder->ClearCallLog();
    model->Draw(&state);
    EXPECT_EQ(12u, scope.recorder->CallsStartingWith("DrawPrimitive(TriangleList").size());
    buffer->InvalidateDeviceObjects();
    buffer->Setup(BufferEntity::KIND_POSITION_NORMAL_TEX, 32, 2);
    scope.recorder->ClearCallLog();
    model->Draw(&state);
    EXPECT_TRUE(scope.recorder->CallsStartingWith("Draw").empty());
}

TEST_F(DrawFixture, StaticModelDrawsFromItsOwnBuffers)
{
    VornXModelBuilder b(0);
    b.AddTexture("box.png");
    b.AddGeoset(0, BoxVertices(), kBoxIndices, 0);
    auto model = b.Build();
    ASSERT_EQ(CVornXModel::DRAW_STATIC, model->m_drawMode);
    const Matrix4 world = Matrix4::Translation(1, 2, 3);
    EngineGlobals::GetWorldMatrixStack()->Push(world);
    model->Draw(&state);
    // The stack is global, so the pushed matrix has to come off again. The device keeps the
    // transform it was given, which is why it can still be compared after the pop.
    EngineGlobals::GetWorldMatrixStack()->Pop();
    // An indexed draw names 8 vertices and 12 triangles, so the corners are shared here instead of
    // written out 36 times.
    EXPECT_EQ((std::vector<std::string>{"DrawIndexedPrimitive(TriangleList, 0, 0, 8, 0, 12)"}),
              scope.recorder->CallsStartingWith("Draw"));
    EXPECT_EQ(RenderMatrix::FromFloats(world.Data()),
              scope.device->GetTransform(TransformKind::World));
    EXPECT_EQ(nullptr, scope.device->GetIndices()) << "the index source is cleared";
    const auto v = Drawn(0);
    ASSERT_EQ(36u, v.size());
    // The recorder resolves the indices, so v[1] and v[2] follow kBoxIndices. Positions are still
    // in model space; the shift by (1, 2, 3) is in the world transform alone.
    EXPECT_EQ(1.0f, v[1].pos.x); // corner 1
    EXPECT_EQ(1.0f, v[2].pos.y); // corner 3
}

TEST_F(DrawFixture, PassStatesFollowBlendModeAndOpacity)
{
    struct Case
    {
        int16_t blendmode;
        float opacity;      // the model's
        float colorOpacity; // the colour's opacity track, -1 for no colour
        uint32_t bits;
        std::vector<std::string> begin; // render states set by Begin; empty when skipped
        std::vector<std::string> end;
    };
    const std::string on = "SetRenderState(AlphaBlendEnable, 1)";
    const std::string off = "SetRenderState(AlphaBlendEnable, 0)";
    // Blend mode 0 normally turns blending off, but a combined opacity below 1 turns it on again,
    // and an opacity of 0 skips the pass. Culling is the state in force already, so
    // RENDERPASS_CULL sets nothing, and its absence in the mode 2 row brings a CullMode change
    // that End takes back. The lists are compared as a whole, so order and extra calls count too.
    const Case cases[] = {
        {0, 1, -1, RENDERPASS_CULL, {off, "SetRenderState(AlphaTestEnable, 0)"}, {off}},
        {0, 0.5f, -1, RENDERPASS_CULL, {off, "SetRenderState(AlphaTestEnable, 0)", on}, {off}},
        {0, 0, -1, RENDERPASS_CULL, {}, {}},
        {1,
         1,
         -1,
         RENDERPASS_CULL,
         {"SetRenderState(AlphaTestEnable, 1)"},
         {"SetRenderState(AlphaTestEnable, 0)", off}},
        {2,
         1,
         -1,
         RENDERPASS_NOZWRITE,
         {on, "SetRenderState(ZWriteEnable, 0)", "SetRenderState(CullMode, 1)"},
         {off, "SetRenderState(ZWriteEnable, 1)", "SetRenderState(CullMode, 3)"}},
        {3,
         1,
         -1,
         RENDERPASS_CULL,
         {on, "SetRenderState(SrcBlend, 2)", "SetRenderState(DestBlend, 2)"},
         {off, "SetRenderState(SrcBlend, 5)", "SetRenderState(DestBlend, 6)"}},
        {4,
         1,
         -1,
         RENDERPASS_CULL | RENDERPASS_UNLIT,
         {on, "SetRenderState(SrcBlend, 5)", "SetRenderState(DestBlend, 2)",
          "SetRenderState(Lighting, 0)"},
         {off, "SetRenderState(SrcBlend, 5)", "SetRenderState(DestBlend, 6)",
          "SetRenderState(Lighting, 1)"}},
        {5, 1, -1, RENDERPASS_CULL, {off, "SetRenderState(AlphaTestEnable, 0)"}, {}},
        // A colour whose opacity is 0 skips the pass though its transparency is 1.
        {0, 1, 0, RENDERPASS_CULL, {}, {}},
        {0, 1, 0.5f, RENDERPASS_CULL, {off, "SetRenderState(AlphaTestEnable, 0)", on}, {off}},
    };
    for (const Case& c : cases)
    {
        VornXModelBuilder b(0x5);
        b.AddBone(-1, Vector3(0, 0, 0));
        b.AddTexture("box.png");
        b.AddGeoset(0, BoxVertices(), kBoxIndices, 0, c.blendmode);
        auto model = b.Build();
        model->m_opacity = c.opacity;
        ModelRenderPass& pass = model->m_passes[0];
        pass.renderstateBitWise = c.bits;
        // The value -1 only marks a row without a colour. An opacity of 0 is a real value and must
        // still create the track.
        if (c.colorOpacity >= 0)
        {
            model->m_colors.emplace_back();
            SetConstant(model->m_colors[0].opacity, c.colorOpacity);
            pass.color = 0;
        }
        // A constant transparency of 1 leaves the product to the model's and the colour's opacity:
        // 1 * 0.5 * 1 gives 0.5 and switches blending on, just as a model opacity of 0.5 does.
        model->m_transparency.emplace_back();
        SetConstant(model->m_transparency[0], 1.0f);
        pass.opacity = 0;

        // Building the model may have reached the device, so the log is emptied to hold the calls
        // of Begin alone; the same is done before End.
        scope.recorder->ClearCallLog();
        const bool drawn = pass.Begin(*model, &state);
        EXPECT_EQ(!c.begin.empty(), drawn) << c.blendmode << " " << c.opacity;
        EXPECT_EQ(c.begin, scope.recorder->CallsStartingWith("SetRenderState"))
            << c.blendmode << " " << c.opacity;
        scope.recorder->ClearCallLog();
        // End belongs only to a Begin that returned true. A skipped pass has set no render states,
        // so there are none to put back and its end list is empty.
        if (drawn)
            pass.End(*model, &state);
        EXPECT_EQ(c.end, scope.recorder->CallsStartingWith("SetRenderState")) << c.blendmode;

        // The effect path skips the same passes.
        CEffectFile effect(AssetKey("none"));
        EXPECT_EQ(drawn, pass.BeginEffect(*model, &state, effect)) << c.blendmode;
    }
}

TEST_F(DrawFixture, EmptyReplaceableSlotFallsBackToTheOwnTexture)
{
    VornXModelBuilder b(0x5);
    b.AddBone(-1, Vector3(0, 0, 0));
    // The second argument ties the texture to replaceable slot 2, the slot filled further down.
    b.AddTexture("body.png", 2);
    b.AddGeoset(0, BoxVertices(), kBoxIndices, 0);
    auto model = b.Build();
    ModelRenderPass& pass = model->m_passes[0];
    TextureEntity own(AssetKey("own"));
    TextureEntity skin(AssetKey("skin"));
    model->m_textures[0].entity = &own;
    EXPECT_EQ(&own, model->GetPassTexture(pass));
    model->m_replaceTextures[2] = &skin;
    // A filled slot wins over the texture's own entity, which serves only while the slot is empty.
    EXPECT_EQ(&skin, model->GetPassTexture(pass));
    model->m_textures[0].entity = nullptr;
    model->m_replaceTextures[2] = nullptr;
    // With both sources gone the result is null, and callers have to cope with it: Begin still
    // accepts the pass.
    EXPECT_EQ(nullptr, model->GetPassTexture(pass));
    // A pass drawn without any texture binds none.
    EXPECT_TRUE(pass.Begin(*model, &state));
    EXPECT_EQ(nullptr, scope.device->GetTexture(0));
}

TEST_F(DrawFixture, TextureAnimationShiftsTheTextureMatrix)
{
    VornXModelBuilder b(0x7);
    b.AddBone(-1, Vector3(0, 0, 0));
    b.AddTexture("box.png");
    b.AddGeoset(0, BoxVertices(), kBoxIndices, 0);
    auto model = b.Build();
    model->m_texAnims.emplace_back();
    model->m_texAnims[0].tval = Vector3(0.5f, 0.25f, 0);
    ModelRenderPass& pass = model->m_passes[0];
    pass.texanim = 0;
    ASSERT_TRUE(pass.Begin(*model, &state));
    EXPECT_EQ(uint32_t(TTFF_COUNT2),
              scope.device->GetTextureStageState(0, TextureStageState::TextureTransformFlags));
    const RenderMatrix m = scope.device->GetTransform(TextureTransform(0));
    // Two-component coordinates are multiplied as the row (u, v, 1), so the shift sits in the
    // third row and not in the fourth as for positions. A u of 0.25 becomes 0.25 * 1 + 0.5 = 0.75.
    EXPECT_EQ(0.5f, m.m[2][0]);
    EXPECT_EQ(0.25f, m.m[2][1]);
    EXPECT_EQ(1.0f, m.m[0][0]);
    pass.End(*model, &state);
    // The transform has to be switched off at the end, or the next pass on stage 0 would be
    // shifted as well.
    EXPECT_EQ(uint32_t(TTFF_DISABLE),
              scope.device->GetTextureStageState(0, TextureStageState::TextureTransformFlags));
}

TEST_F(DrawFixture, HiddenGeosetAndInvalidModelDrawNothing)
{
    auto model = MakeSkinnedBox();
    model->m_showGeosets.assign(1, false);
    model->Draw(&state);
    // The geoset is shown again so that the invalid flag alone can stop the second draw. The log
    // is not cleared in between, so the one check at the end covers both draws.
    model->m_showGeosets.assign(1, true);
    model->SetValid(false);
    model->Draw(&state);
    EXPECT_TRUE(scope.recorder->CallsStartingWith("Draw").empty());
}
