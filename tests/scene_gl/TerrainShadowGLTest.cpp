// The sun's shadow on a terrain tile on the GL backend (offscreen): a box above a flat tile
// darkens the ground under it, through the map blurred for the terrain and through the depth
// comparison without the blur, and not with shadows off.

#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "scene/root/SceneWorld.h"
#include "scene/shadow/SceneShadows.h"
#include "terrain/TerrainSettings.h"
#include "terrain/TerrainView.h"
#include "terrain/tile/CTerrain.h"
#include "tests/scene_gl/SunlitBoxScene.h"

#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{
// Used for the device, for the terrain view's size and for finding pixels in the picture. If they
// differed, Brightness would look at the wrong places.
constexpr uint32_t kSize = 128;

// One flat white tile from (0, 0) to (256, 256) as the scene's ground.
class CFlatTileGround : public ISceneTerrain
{
public:
    explicit CFlatTileGround(CSceneObject& scene) : m_scene(scene)
    {
        // 33 samples along a side leave 32 gaps, so a side of 256 units has one sample every 8
        // units. All heights are 0.
        std::vector<float> samples(33 * 33, 0.0f);
        m_tile.SetElevationData(samples.data(), 33, 33, 256, 1);
        // Three bytes per texel, all 255: with a white ground, differences in brightness come from
        // light and shadow and not from the texture.
        const std::vector<uint8_t> white(512 * 512 * 3, 255);
        m_tile.SetMainTexture(white.data(), 512, 512);
        m_tile.SetCommonTexture(std::make_unique<TerrainTexture>(white.data(), 4, 4, 4, 3));
        m_tile.SetHighResRadius(0);
    }
    bool IsLoaded() const override { return true; }
    // Answers -1 for every ray and leaves the hit point unwritten.
    float IntersectRay(const Vector3&, const Vector3&, Vector3*) override { return -1; }
    // Height 0 at any position, also outside the tile, in step with the flat samples.
    bool GetElevation(float, float, float& height) override
    {
        height = 0;
        return true;
    }
    // Tessellate takes no camera, so the frame's matrices and render origin go into the shared
    // TerrainView just before it.
    void Update() override
    {
        const CAutoCamera* camera = m_scene.GetCamera();
        TerrainView::GetInstance().SetCamera(camera->GetViewMatrix(), camera->GetProjMatrix(),
                                             kSize, kSize, m_scene.GetRenderOrigin());
        m_tile.Tessellate();
    }
    void Render(SceneState*) override
    {
        // The tile is drawn with an identity world matrix. The Pop below balances this Push, so
        // later draws find the stack as it was.
        EngineGlobals::GetWorldMatrixStack()->Push(Matrix4::Identity());
        EngineGlobals::GetEffectManager()->UpdateD3DPipelineTransform(true, false, false);
        m_tile.Render();
        EngineGlobals::GetWorldMatrixStack()->Pop();
    }
    void GetShadowReceiverBoxes(std::vector<CShapeAABB>& out, const Matrix4& m,
                                const CShapeFrustum& frustum, int maximum, int stride) override
    {
        // maximum is cast to an unsigned size, so it must not be negative.
        m_tile.GetBoundingBoxes(out, &m, frustum, size_t(maximum), stride);
    }
    bool GetDrawnBox(CShapeAABB& box) override
    {
        const CShapeBox drawn = m_tile.GetBoundingBox();
        // Before the tile has a valid box the answer is false and the caller's box stays
        // untouched.
        if (!drawn.IsValid())
            return false;
        box.SetMinMax(drawn.min, drawn.max);
        return true;
    }

private:
    // Only a reference, so the ground must not outlive the scene.
    CSceneObject& m_scene;
    CTerrain m_tile{5000, 0.0f, 0.0f};
};

// The parameter: whether the map is blurred for the terrain.
class TerrainShadowGLTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // This setting belongs to a singleton and outlasts the test. It is set before the possible
        // skip, so TearDown resets it on both paths.
        TerrainSettings::GetInstance().lighting = true;
        // A half size of 0 leaves the receiving plane out: the tile is the only ground the shadow
        // can fall on.
        if (!world.Create(kSize, 0))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
        ground = std::make_unique<CFlatTileGround>(*world.scene);
        world.scene->SetTerrain(ground.get());
    }
    void TearDown() override
    {
        // The scene keeps a plain pointer to the ground, and ground, declared after world, is
        // destroyed first. Without this the scene's cleanup would run with a dangling pointer.
        // After a skip there is no scene.
        if (world.scene)
            world.scene->SetTerrain(nullptr);
        TerrainSettings::GetInstance().lighting = false;
    }
    std::vector<uint8_t> Frame()
    {
        EXPECT_EQ(0, world.Draw());
        return world.gl.Read();
    }

    VornTest::CSunlitBoxScene world;
    std::unique_ptr<CFlatTileGround> ground;
};

} // namespace

TEST_P(TerrainShadowGLTest, TheBoxDarkensTheTileUnderIt)
{
    const Vector3 centre(VornTest::CSunlitBoxScene::kCentreX, 2.5f,
                         VornTest::CSunlitBoxScene::kCentreZ);
    world.Box(centre);
    world.scene->SetShadow(true);
    // The map is fetched before any frame is drawn, so the parameter's blur setting holds from the
    // first frame on.
    CShadowMap* map = world.scene->GetShadows().GetShadowMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->IsBlurForTerrain()) << "blurred by default";
    map->SetBlurForTerrain(GetParam());
    // Effects load at their first use: the second frame has every shadow technique.
    Frame();
    std::vector<uint8_t> image = Frame();
    ASSERT_TRUE(map->UsesHardwareShadows());

    const Vector3 sun = world.scene->GetSunLight().GetDirection();
    ASSERT_LT(sun.y, -0.5f) << "the sun stands high";
    // Follows the ray from the box's centre down to height 0. With sun.y = -0.8 the factor is 2.5
    // / 0.8 = 3.125, and 2.5 - 0.8 * 3.125 = 0. The check above rules out a division by zero and
    // keeps the factor below 5.
    const Vector3 under = centre + sun * (centre.y / -sun.y);
    // The cross product with the up axis is horizontal and at right angles to the sun, so this
    // point stays on the ground, 6 units to the side of the shadow of a box with half size 1.
    const Vector3 aside = under + Vector3::Cross(sun, Vector3(0, 1, 0)).Normalized() * 6;
    const int shaded = world.Brightness(image, kSize, under);
    const int open = world.Brightness(image, kSize, aside);
    // Out of at most 765 (three channels of 255). Without it, a picture that is dark all over
    // would be harder to tell from a failing shadow.
    EXPECT_GT(open, 100) << "the open ground is lit";
    EXPECT_LT(shaded + 30, open) << "under " << shaded << ", open " << open;

    world.scene->SetShadow(false);
    image = Frame();
    // Looser than equality because the two points are lit and filtered separately, yet far below
    // the gap of 30 asked for with the shadow on.
    EXPECT_NEAR(world.Brightness(image, kSize, under), world.Brightness(image, kSize, aside), 12);
}

INSTANTIATE_TEST_SUITE_P(Blur, TerrainShadowGLTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Blurred" : "DepthCompared"; });
