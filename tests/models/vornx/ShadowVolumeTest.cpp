#include "models/vornx/VornXModel.h"
#include "models/vornx/VornXShadowVolume.h"
#include "platform/math/FrustumCuller.h"
#include "tools/modelgen/VornXModelBuilder.h"

#include <gtest/gtest.h>

using namespace VornEngine;
using namespace VornFixtures;

namespace
{

// A closed unit cube with outward faces, on one bone that stays at the identity.
std::vector<ModelVertex> CubeVertices()
{
    std::vector<ModelVertex> v(8);
    for (int i = 0; i < 8; ++i)
    {
        v[i].pos = Vector3(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1));
        v[i].weights[0] = 255;
    }
    return v;
}

const std::vector<uint16_t> kCubeIndices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                            2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};

std::unique_ptr<CVornXModel> MakeCubes(const std::vector<int16_t>& blendModes)
{
    VornXModelBuilder b(0x5);
    b.Extent(Vector3(0, 0, 0), Vector3(1, 1, 1));
    b.AddBone(-1, Vector3(0, 0, 0));
    b.AddTexture("cube.png");
    for (int16_t blend : blendModes)
        b.AddGeoset(0, CubeVertices(), kCubeIndices, 0, blend);
    return b.Build();
}

// A culler whose planes hold everything, over a 640 x 480 viewport with identity matrices.
struct Volume : CFrustumCuller
{
    Volume() : CFrustumCuller(64)
    {
        viewport.width = 640;
        viewport.height = 480;
        for (CShapePlane& plane : planes)
            plane = CShapePlane(0, 0, 0, -1);
    }
};

} // namespace

TEST(ShadowVolumeTest, CubeLitAlongXGivesItsOutline)
{
    auto model = MakeCubes({0});
    Volume volume;
    ShadowLightParams light;
    light.direction = Vector3(1, 0, 0);
    light.extrusion = 10;
    const Matrix4 world = Matrix4::Translation(5, 0, 0);
    model->BuildShadowVolume(volume, light, world);
    EXPECT_EQ(2, volume.mode);
    // The -x face and the four faces edge-on to the light face it: 10 cap triangles, and their
    // outline is the four edges of the +x face.
    ASSERT_EQ(30 + 4 * 3, volume.GetUsedCount());
    const Vector3* v = volume.GetVertices();
    for (int i = 0; i < 30; ++i)
        EXPECT_GE(v[i].x, 5.0f);
    for (int e = 0; e < 4; ++e)
    {
        const Vector3* side = v + 30 + e * 3;
        EXPECT_EQ(6.0f, side[0].x) << "silhouette on the far face";
        EXPECT_EQ(6.0f, side[1].x);
        EXPECT_EQ(Vector3(15, 0, 0), side[2]) << "extruded to one far point";
    }
}

TEST(ShadowVolumeTest, ModesFollowScreenSizeAndPlanes)
{
    auto model = MakeCubes({0});
    ShadowLightParams light;
    light.direction = Vector3(1, 0, 0);
    {
        // 1/100 of the viewport: too small to cast.
        Volume volume;
        volume.mode = 2;
        model->BuildShadowVolume(volume, light, Matrix4::Scaling(0.01f, 0.01f, 0.01f));
        EXPECT_EQ(0, volume.mode);
        EXPECT_EQ(0, volume.GetUsedCount());
    }
    {
        // Outside a plane: sides only.
        Volume volume;
        volume.planes[0] = CShapePlane(0, 1, 0, 100);
        light.extrude = false;
        model->BuildShadowVolume(volume, light, Matrix4::Identity());
        EXPECT_EQ(1, volume.mode);
        EXPECT_EQ(0, volume.GetUsedCount()) << "no cap and no sides asked for";
    }
    {
        // A static model builds nothing.
        VornXModelBuilder b(0);
        b.AddGeoset(0, CubeVertices(), kCubeIndices, -1);
        auto prop = b.Build();
        Volume volume;
        volume.mode = 1;
        prop->BuildShadowVolume(volume, light, Matrix4::Identity());
        EXPECT_EQ(1, volume.mode);
    }
}

TEST(ShadowVolumeTest, OnlyOpaquePassesAndTheFirstOfGeosetZeroCast)
{
    // Passes: blended on geoset 3, blended on geoset 0, blended on geoset 0 again, opaque.
    auto model = MakeCubes({2, 2, 2, 0});
    const int32_t blendedGeosets[3] = {3, 0, 0};
    int blended = 0;
    for (ModelRenderPass& pass : model->m_passes)
        pass.geoset = pass.blendmode == 0 ? 1 : blendedGeosets[blended++];
    Volume volume;
    ShadowLightParams light;
    light.direction = Vector3(1, 0, 0);
    model->BuildShadowVolume(volume, light, Matrix4::Identity());
    EXPECT_EQ(2 * (30 + 12), volume.GetUsedCount());

    // A hidden geoset casts nothing.
    model->m_showGeosets[1] = false;
    volume.ResetVertices();
    model->BuildShadowVolume(volume, light, Matrix4::Identity());
    EXPECT_EQ(30 + 12, volume.GetUsedCount());
}
