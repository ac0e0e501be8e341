// Lights, sun, sky, floor and mesh objects without a device.

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "scene/SceneState.h"
#include "scene/lights/LightManager.h"
#include "scene/lights/LightObject.h"
#include "scene/lights/SunLight.h"
#include "scene/objects/FloorObject.h"
#include "scene/objects/MeshObject.h"
#include "scene/objects/SkyMesh.h"
#include "tests/scene/SceneTestSupport.h"
#include "tools/modelgen/StaticMeshFixtures.h"

#include <gtest/gtest.h>

using namespace VornEngine;

// The angles checked here fit a straight swing of 3 over 18000 time units: -1.5 at 0, 1.5 at
// 18000, then back down. The fresh sun's 0.75 is the angle at 13500, since -1.5 + 3 * 13500 /
// 18000 = 0.75.
TEST(SunLight, AnglesFollowTheTimeOfDay)
{
    CSunLight sun;
    EXPECT_NEAR(sun.GetSunAngle(), 0.75f, 1e-5);
    sun.SetTimeOfDay(0);
    EXPECT_NEAR(sun.GetSunAngle(), -1.5f, 1e-5);
    sun.SetTimeOfDay(18000);
    EXPECT_NEAR(sun.GetSunAngle(), 1.5f, 1e-5);
    // 18000 + 4500 lies a quarter of the way into the returning swing, so 1.5 - 3 * 4500 / 18000 =
    // 0.75.
    sun.AdvanceTimeOfDay(4500); // the next day swings back
    EXPECT_NEAR(sun.GetSunAngle(), 0.75f, 1e-5);
    // The getter does not return the argument: 0.5 reads back as 30, a factor of 60, and 0 reads
    // back as 1, so the length cannot become zero.
    sun.SetDayLength(0.5f);
    EXPECT_EQ(sun.GetDayLength(), 30.0f);
    sun.SetDayLength(0);
    EXPECT_EQ(sun.GetDayLength(), 1.0f);
    // With the same factor of 60, a length of 300 gives the 18000 units on which the angles above
    // are based, so the 9000 expected below is half a day.
    sun.SetDayLength(300);
    sun.SetTimeOfDay(0);
    // This setter moves the time from 0 to 9000 but leaves the angle and the colours as
    // SetTimeOfDay(0) computed them. That is why the two colour checks below still use the cosine
    // of -1.5.
    sun.SetTimeOfDaySTD(0);
    EXPECT_EQ(sun.GetTimeOfDay(), 9000.0f);
    EXPECT_NEAR(sun.GetSunAngle(), -1.5f, 1e-5); // unchanged until the next recompute
    const float c = std::cos(-1.5f);
    // cos(-1.5) is about 0.0707, so ambient red is about 0.185 and diffuse green about 0.271. The
    // constants 0.15 and 0.2 keep some light when the cosine is near zero.
    EXPECT_NEAR(sun.GetAmbient().r, 0.5f * c + 0.15f, 1e-5);
    EXPECT_NEAR(sun.GetDiffuse().g, c + 0.2f, 1e-5);
}

TEST(LightParam, RangeSetsAttenuationsAndTextRoundTrips)
{
    CLightParam p;
    // The results fit 1/r, 0.5/r and 5/r² with r held to at least 1. The range 0.5 therefore gives
    // the values for r = 1, namely 1, 0.5 and 5, while 10 gives 0.1, 0.05 and 0.05.
    p.SetRange(0.5f);
    EXPECT_EQ(p.light.attenuation0, 1.0f);
    EXPECT_EQ(p.light.attenuation1, 0.5f);
    EXPECT_EQ(p.light.attenuation2, 5.0f);
    p.SetRange(10);
    EXPECT_FLOAT_EQ(p.light.attenuation0, 0.1f);
    EXPECT_FLOAT_EQ(p.light.attenuation1, 0.05f);
    EXPECT_FLOAT_EQ(p.light.attenuation2, 0.05f);
    // The text holds the type, the range, the diffuse colour in brackets and the three
    // attenuations. The default attenuations 0.3, 0.1 and 1 are not those SetRange would derive
    // from the default range 7.
    EXPECT_EQ(CLightParam().ToString(),
              "1 7.000000 (1.000000 1.000000 0.000000 1.000000) 0.300000 0.100000 1.000000");
    CLightParam read;
    EXPECT_TRUE(read.FromString("3 12.5 (0.5 0.25 1 1) 1 2 3"));
    EXPECT_EQ(read.light.type, LightType::Directional);
    EXPECT_EQ(read.light.range, 12.5f);
    EXPECT_EQ(read.light.attenuation2, 3.0f);
    // Text that stops after the range is refused with false; the fields after it are needed too.
    EXPECT_FALSE(read.FromString("1 2"));
}

TEST(LightManager, ScoresAndSelection)
{
    CLightManager manager;
    CLightParam a, b, sun;
    sun.light.type = LightType::Directional;
    a.light.position = {0, 0, 0};
    a.light.range = 4;
    // Exactly at r + range: 0, not selected.
    EXPECT_EQ(CLightManager::Score(a, Vector3(5, 0, 0), 1), 0);
    // The scores fit 100 * ((r + range)² - d²) / r². Here r is 1, range 4 and d 0, so 100 * 25 / 1
    // = 2500; at d = 5 the difference is 0.
    EXPECT_EQ(CLightManager::Score(a, Vector3(0, 0, 0), 1), 2500);
    // A query of radius 0 divides by range^2.
    EXPECT_EQ(CLightManager::Score(a, Vector3(2, 0, 0), 0), 75);
    // With radius and range both 0 there is nothing left to divide by, and the score is 0 rather
    // than an infinity or NaN.
    a.light.range = 0;
    EXPECT_EQ(CLightManager::Score(a, Vector3(0, 0, 0), 0), 0);
    // A directional light has no falloff, so it scores 100 even 99 units away.
    EXPECT_EQ(CLightManager::Score(sun, Vector3(99, 0, 0), 1), 100);
    a.light.range = 4;
    b.light.position = {100, 0, 0};
    EXPECT_TRUE(manager.AddLight(&a));
    // Adding the same light again reports success but stores no second entry, which is why the
    // list ends with three lights and not four.
    EXPECT_TRUE(manager.AddLight(&a));
    EXPECT_FALSE(manager.AddLight(nullptr));
    manager.AddLight(&b);
    manager.AddLight(&sun);
    EXPECT_EQ(manager.GetLights().size(), 3u);
    // The last argument limits how many lights are kept. Light a scores 100 * 36 / 4 = 900 and
    // comes before the sun with its 100; b, with its default range of 7, is 100 units away and out
    // of reach.
    manager.SelectLights(Vector3(0, 0, 0), 2, 2);
    ASSERT_EQ(manager.GetSelectedCount(), 2);
    EXPECT_EQ(manager.GetSelectedLights()[0], &a);
    EXPECT_EQ(manager.GetSelectedLights()[1], &sun);
    // A limit of 0 must also clear the earlier selection, not leave its two lights in place.
    manager.SelectLights(Vector3(0, 0, 0), 2, 0);
    EXPECT_EQ(manager.GetSelectedCount(), 0);
}

TEST(LightObject, ToStringWritesCentreRecordAndLocalMatrix)
{
    CLightObject light;
    CLightParam param;
    // The object keeps its own parameter record, so later changes through GetLightParam do not
    // reach param. Its radius is taken from the light's range, 7 by default.
    light.InitObject(&param, nullptr, Vector3(1, 2, 3), Matrix4::Translation(4, 5, 6), true);
    EXPECT_NE(light.GetLightParam(), &param);
    EXPECT_EQ(light.GetRadius(), 7.0f);
    std::string text;
    light.ToString(text, 0);
    EXPECT_EQ(text, "player = VornScene.CreateLightObject(\"\", 1.000000,2.000000,3.000000, "
                    "\"1 7.000000 (1.000000 1.000000 0.000000 1.000000) 0.300000 0.100000 "
                    "1.000000\",\"1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,"
                    "0.000000,0.000000,1.000000,4.000000,5.000000,6.000000\");\n"
                    "VornScene.Attach(player);\n");
    // A centre that does not fit the line gives the error and no text.
    VornTest::LogCapture log;
    // Printed with six decimals, 1e38 takes 46 characters, 39 digits before the point and 7 after.
    // Ten such values in centre, matrix and colour add 460 characters, which overflows the line.
    // The text from the first call must be cleared as well, not kept.
    light.SetObjectCenter(Vector3(1e38f, 1e38f, 1e38f));
    light.SetLocalTransform(Matrix4::Translation(1e38f, 1e38f, 1e38f));
    light.GetLightParam()->light.diffuse = {1e38f, 1e38f, 1e38f, 1e38f};
    light.ToString(text, 0);
    EXPECT_EQ(text, "");
    EXPECT_NE(log.Take().find("error writing light objects."), std::string::npos);
}

TEST(MeshObject, NameSuffixesChooseTechniqueAndFlags)
{
    WorldAssetManager assets;
    EngineGlobals::SetAssetManager(&assets);
    RegisterStaticMeshLoader();
    VornTest::WriteFile("quad.x",
                        VornFixtures::XFileText({VornFixtures::XMeshText(VornFixtures::Quad())}));
    // Each row pairs a file name with the technique, flags and draw properties expected from its
    // suffixes. In the last row the early _r leaves neither its technique 6 nor its flag 0x200;
    // only the effect of _b shows.
    const struct
    {
        const char* name;
        int technique;
        int32_t flags;
        bool transparent, unlit;
    } cases[] = {
        {"tree_v.x", 4, 0x400, false, false},
        {"box_r.x", 6, 0x200, false, false},
        {"glass_p.x", 9, 0x100, true, true},
        {"sign_b.x", 3, 0x100, false, false},
        {"a.x", 3, 0, false, false},
        {"x_t_d.x", 9, 0, true, true},
        {"q_r_b_b_b_b_b.x", 3, 0x100, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All names get the same quad, so a difference between the cases can come only from the
        // name.
        VornTest::WriteFile(c.name, VornTest::ReadFile("quad.x"));
        MeshEntity* mesh = assets.LoadMesh(c.name, c.name);
        CMeshObject object;
        object.InitObject(mesh, nullptr, 1, 2, 3);
        // The object holds its own reference to the mesh, so the loader's can be dropped before
        // the queries.
        mesh->Release();
        EXPECT_EQ(object.GetPrimaryTechniqueHandle(), c.technique);
        EXPECT_EQ(object.GetFlags(), c.flags);
        EXPECT_EQ(object.IsTransparent(), c.transparent);
        EXPECT_EQ(object.IsUnlit(), c.unlit);
    }
    // The manager is a local of this test; the global pointer must not outlive it.
    EngineGlobals::SetAssetManager(nullptr);
}

TEST(MeshObject, ReplaceableTextureSlotsStopAt32)
{
    WorldAssetManager assets;
    EngineGlobals::SetAssetManager(&assets);
    RegisterStaticMeshLoader();
    VornTest::WriteFile("quad.x",
                        VornFixtures::XFileText({VornFixtures::XMeshText(VornFixtures::Quad())}));
    {
        MeshEntity* mesh = assets.LoadMesh("quad.x", "quad.x");
        TextureEntity* texture = assets.LoadTexture("t", "t.png");
        CMeshObject object;
        object.InitObject(mesh, nullptr, 0, 0, 0);
        mesh->Release();
        // Indices outside 0 to 32 are refused before the array grows, so its size is still 0
        // afterwards.
        EXPECT_FALSE(object.SetReplaceableTexture(33, texture));
        EXPECT_FALSE(object.SetReplaceableTexture(-1, texture));
        EXPECT_EQ(object.GetReplaceableArraySize(), 0u);
        // The highest index is 32, not 31: the array grows to index + 1, which is 33 slots.
        EXPECT_TRUE(object.SetReplaceableTexture(32, texture));
        EXPECT_EQ(object.GetReplaceableArraySize(), 33u);
        // The plain quad has no external references, so asking for a script matrix gives null
        // instead of text.
        EXPECT_EQ(object.GetXRefScriptLocalMatrix(0), nullptr);
        EXPECT_EQ(object.GetXRefScriptCount(), 0);
        texture->Release();
    }
    EngineGlobals::SetAssetManager(nullptr);
}

TEST(FloorObject, FramesCycleAndLoop)
{
    CFloorObject floor;
    // Each step of 0.11 moves one frame on. After frame 3, the last, the offset starts again at 0.
    floor.SetFrames(4, 0, 3);
    std::vector<int> offsets;
    for (int i = 0; i < 5; ++i)
    {
        floor.Animate(0.11);
        offsets.push_back(floor.GetFrameOffset());
    }
    EXPECT_EQ(offsets, (std::vector<int>{1, 2, 3, 0, 1}));
    // Outside the batch pass a floor only joins the batch list.
    SceneState state;
    state.flags = SceneState::FLAG_COLLECT_BATCH;
    EXPECT_EQ(floor.Draw(&state), 0);
    EXPECT_EQ(state.lists.batch, (std::vector<CBaseObject*>{&floor}));
}

TEST(SkyMesh, BoxAndFogAngles)
{
    CSkyMesh sky;
    // The first and third sizes come back doubled as width and depth, 2 * 5 = 10, while the height
    // of 50 is returned as given.
    sky.InitObject("sky", nullptr, 5, 50, 5, 0);
    float w, h, d, f;
    sky.GetBoundingBox(&w, &h, &d, &f);
    EXPECT_EQ(w, 10.0f);
    EXPECT_EQ(h, 50.0f);
    EXPECT_EQ(d, 10.0f);
    Vector4 p;
    // The result packs the fog as a start and a span: x is the tangent of the lower angle -0.2,
    // and y the distance from there to the tangent of the upper angle 0.6.
    EXPECT_TRUE(CSkyMesh::SkyFogParameters(-1, 1, true, p));
    EXPECT_NEAR(p.x, std::tan(-0.2f), 1e-6);
    EXPECT_NEAR(p.y, std::tan(0.6f) - std::tan(-0.2f), 1e-6);
    EXPECT_FALSE(CSkyMesh::SkyFogParameters(-1, 1, false, p));
    // Raising the lower angle to the upper one leaves a span of 0, for which no parameters are
    // given.
    CSkyMesh::FogAngleFrom() = 0.6f;
    EXPECT_FALSE(CSkyMesh::SkyFogParameters(-1, 1, true, p));
    // The accessor hands out a reference to shared state, so the value has to be put back; the
    // band below is expected to start at -0.2.
    CSkyMesh::FogAngleFrom() = -0.2f;
    CSkyMesh::BandVertex band[9];
    CSkyMesh::BuildFogBand(10, ColorValue{0.5f, 0.5f, 0.5f, 1}, band);
    // 0.5 * 255 = 127.5 rounds up to 0x80 in each colour channel. Vertex 8 is opaque, while vertex
    // 4 has alpha 0 so that the fog fades out there.
    EXPECT_EQ(band[8].colour, 0xFF808080u);
    EXPECT_EQ(band[4].colour >> 24, 0u);
    EXPECT_NEAR(band[0].y, 10 * std::sin(-0.2f), 1e-5);
}

TEST(MeshObject, XRefScriptsArePlacedByTheObject)
{
    WorldAssetManager assets;
    EngineGlobals::SetAssetManager(&assets);
    RegisterStaticMeshLoader();
    VornTest::WriteFile("tower.x", VornFixtures::XFileText(
                                       {VornFixtures::XMeshText(VornFixtures::Quad()),
                                        VornFixtures::XRefSectionText({{"model/flag.x", 0},
                                                                       {"script/door.lua", 2},
                                                                       {"script/bell.lua", 2}})}));
    {
        MeshEntity* mesh = assets.LoadMesh("tower", "tower.x");
        CMeshObject object;
        object.InitObject(mesh, nullptr, 10, 0, 20);
        mesh->Release();
        // Script indices count only the entries of kind 2. The model flag.x comes first in the
        // file but takes no index, so bell.lua is script 1.
        EXPECT_EQ(object.GetXRefScriptCount(), 2);
        EXPECT_STREQ(object.GetXRefScript(1), "script/bell.lua");
        EXPECT_EQ(object.GetXRefScript(2), nullptr);
        // The file places the script at (1, 2, 3) relative to the mesh, and the object's position
        // (10, 0, 20) is added.
        EXPECT_EQ(object.GetXRefScriptPosition(0), Vector3(11, 2, 23));
        // Indices past the end give neutral values, a zero position and a scaling of 1, so callers
        // that need to tell them apart must check the count.
        EXPECT_EQ(object.GetXRefScriptPosition(5), Vector3());
        EXPECT_EQ(object.GetXRefScriptScaling(7), Vector3(1, 1, 1));
        object.SetScaling(2);
        EXPECT_EQ(object.GetXRefScriptScaling(0), Vector3(2, 2, 2));
        // The text carries the object's scaling but writes 0,0,0 for the translation; the place
        // comes from GetXRefScriptPosition.
        const char* text = object.GetXRefScriptLocalMatrix(0);
        EXPECT_STREQ(text, "2.000000,0.000000,0.000000,0.000000,2.000000,0.000000,0.000000,"
                           "0.000000,2.000000,0,0,0");
        // Each call writes to the same buffer, so a caller that needs two matrices must copy the
        // first before asking for the second.
        EXPECT_EQ(object.GetXRefScriptLocalMatrix(1), text); // one shared buffer
        EXPECT_EQ(object.GetXRefModels().size(), 1u);
    }
    EngineGlobals::SetAssetManager(nullptr);
}
