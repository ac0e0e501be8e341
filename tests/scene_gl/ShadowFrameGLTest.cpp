// The sun's shadow on the GL backend (offscreen): a box above a receiving plane darkens the
// plane under it with each kind of map (hardware depth, R32F, depth packed into A8R8G8B8),
// and not with shadows off.

#include "platform/render_gl/GLRenderBackend.h"
#include "scene/shadow/SceneShadows.h"
#include "tests/scene_gl/SunlitBoxScene.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace VornEngine;

namespace
{
constexpr uint32_t kSize = 128;

enum class MapKind
{
    HardwareDepth,
    R32F,
    PackedA8R8G8B8,
};

class ShadowFrameGLTest : public ::testing::TestWithParam<MapKind>
{
protected:
    void SetUp() override
    {
        // Without depth textures the map is R32F; without R32F too, A8R8G8B8.
        std::vector<PixelFormat> refused;
        if (GetParam() != MapKind::HardwareDepth)
            refused.push_back(PixelFormat::D24S8);
        if (GetParam() == MapKind::PackedA8R8G8B8)
            refused.push_back(PixelFormat::R32F);
        SetGLRefusedTextureFormats(refused);
        if (!world.Create(kSize, 12))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
    }
    void TearDown() override { SetGLRefusedTextureFormats({}); }
    std::vector<uint8_t> Frame()
    {
        EXPECT_EQ(0, world.Draw());
        return world.gl.Read();
    }
    int Brightness(const std::vector<uint8_t>& image, const Vector3& point) const
    {
        return world.Brightness(image, kSize, point);
    }

    VornTest::CSunlitBoxScene world;
};

} // namespace

TEST_P(ShadowFrameGLTest, TheBoxDarkensThePlaneUnderIt)
{
    const Vector3 centre(VornTest::CSunlitBoxScene::kCentreX, 2.5f,
                         VornTest::CSunlitBoxScene::kCentreZ);
    world.Box(centre);
    world.scene->SetShadow(true);
    // Effects load at their first use: the second frame has every shadow technique.
    Frame();
    std::vector<uint8_t> image = Frame();
    CShadowMap* map = world.scene->GetShadows().GetExistingShadowMap();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->UsesHardwareShadows(), GetParam() == MapKind::HardwareDepth);
    SurfaceDesc desc;
    map->GetMapTexture()->GetLevelDesc(0, desc);
    ASSERT_EQ(desc.format, GetParam() == MapKind::R32F ? PixelFormat::R32F : PixelFormat::A8R8G8B8);

    // Where the sun's ray through the box's centre meets the plane, and a point well aside.
    const Vector3 sun = world.scene->GetSunLight().GetDirection();
    ASSERT_LT(sun.y, -0.5f) << "the sun stands high";
    const Vector3 under = centre + sun * (centre.y / -sun.y);
    const Vector3 aside = under + Vector3::Cross(sun, Vector3(0, 1, 0)).Normalized() * 6;
    const int shaded = Brightness(image, under), open = Brightness(image, aside);
    EXPECT_LT(shaded + 30, open) << "under " << shaded << ", open " << open;

    // Shadows off: the same point is as bright as the open one.
    world.scene->SetShadow(false);
    image = Frame();
    EXPECT_NEAR(Brightness(image, under), Brightness(image, aside), 12);
}

INSTANTIATE_TEST_SUITE_P(MapKinds, ShadowFrameGLTest,
                         ::testing::Values(MapKind::HardwareDepth, MapKind::R32F,
                                           MapKind::PackedA8R8G8B8),
                         [](const ::testing::TestParamInfo<MapKind>& info)
                         {
                             return info.param == MapKind::HardwareDepth ? "HardwareDepth"
                                    : info.param == MapKind::R32F        ? "R32F"
                                                                         : "PackedA8R8G8B8";
                         });
