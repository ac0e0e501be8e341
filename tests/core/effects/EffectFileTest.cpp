// One effect on the recording device: loading and its failures, techniques, passes and the
// setters that reach the program's constants.
#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "platform/log/OutputLog.h"
#include "resources/EmbeddedResource.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace VornEngine;

namespace
{
const char* const kProgramPair = "vertex\n"
                                 "in vec3 POSITION0;\n"
                                 "void main() { gl_Position = vec4(POSITION0, 1.0); }\n"
                                 "end\n"
                                 "fragment\n"
                                 "void main() { oColor = vec4(1.0); }\n"
                                 "end\n";

// The states go in front of the code blocks; the last two ends close the pass and the technique.
std::string Technique(const std::string& name, const std::string& states = "")
{
    return "technique " + name + "\npass P0\n" + states + kProgramPair + "end\nend\n";
}

// The order of the techniques fixes the indices the tests use: 0 GenShadowMap, 1 Main, 2
// Vegetation. The string is not const because the resource table takes a plain unsigned char
// pointer into it.
std::string g_plain = "parameter float4 lightPositions[4] : LightPositions\n"
                      "parameter float4 lightColors[4] : LightColors\n"
                      "parameter float4 lightParams[4] : LightParams\n"
                      "parameter int lightCount : locallightnum\n"
                      "parameter float4 diffuse : materialdiffuse = 0.5 0.5 0.5 1\n"
                      "parameter bool fog : fogenable = true\n"
                      "parameter float sun : sunlightenable\n"
                      "parameter texture tex3\n" +
                      Technique("GenShadowMap") +
                      Technique("Main", "ZWriteEnable = FALSE\nSampler3.AddressU = CLAMP\n") +
                      Technique("Vegetation");
// There is no plain technique here, which is enough for the whole effect to be refused.
std::string g_noPlain = Technique("GenShadowMap") + Technique("Character");
std::string g_named = "parameter float4x4 mViewProj\nparameter float4 lhtDir\n" + Technique("Main");
std::string g_broken = "parameter float4 a\n\ntechnique Main\npass P0\nBlendFactorial = 3\n";

// These entries point straight into the strings above, so those must be defined first, as globals
// in one source file are initialised in order, and must not be changed afterwards. The sizes leave
// out the terminating null.
EmbeddedResource g_entries[] = {
    {"effect", "IDR_FX_TEST_PLAIN", reinterpret_cast<unsigned char*>(&g_plain[0]), g_plain.size()},
    {"effect", "IDR_FX_TEST_NOPLAIN", reinterpret_cast<unsigned char*>(&g_noPlain[0]),
     g_noPlain.size()},
    {"effect", "IDR_FX_TEST_BROKEN", reinterpret_cast<unsigned char*>(&g_broken[0]),
     g_broken.size()},
    {"effect", "IDR_FX_TEST_NAMED", reinterpret_cast<unsigned char*>(&g_named[0]), g_named.size()},
};
EmbeddedResourceTable g_table{g_entries, 4};

class EffectFileTest : public ::testing::Test
{
protected:
    void SetUp() override { AddEmbeddedResourceTable(&g_table); }
    void TearDown() override { RemoveEmbeddedResourceTable(&g_table); }

    // Loading takes two steps: LoadEffect hands out the entity, InitDeviceObjects builds it on the
    // device. The result of the second is dropped, since tests of failing effects come through
    // here too and look at IsValid().
    CEffectFile* Load(const char* file)
    {
        CEffectFile* e = library.LoadEffect(file, file);
        e->InitDeviceObjects();
        return e;
    }
    // Reads from the program now set on the device; the effect passed in is not used. It therefore
    // needs an open pass, and without a program it returns {-1}, which no expected value equals.
    std::vector<float> Constant(CEffectFile*, const char* name)
    {
        auto* program = dynamic_cast<CMemoryShaderProgram*>(scope.device->GetShaderProgram());
        return program ? program->GetConstant(name) : std::vector<float>{-1};
    }

    // The device must outlive the library's effects, so the scope is declared first: members are
    // destroyed in reverse order.
    VornTest::RecordingDeviceScope scope;
    EffectLibrary library;
};
} // namespace

TEST_F(EffectFileTest, LoadsTheValidTechniquesAndStartsOnTheFirst)
{
    CEffectFile* e = Load(":IDR_FX_TEST_PLAIN");
    ASSERT_TRUE(e->IsValid());
    ASSERT_EQ(3, e->GetTechniqueCount());
    EXPECT_EQ(0, e->GetCurrentTechniqueIndex()); // the first record, whatever its category
    EXPECT_EQ(CEffectFile::CATEGORY_GEN_SHADOW_MAP, e->GetCurrentTechniqueDesc().category);
    EXPECT_TRUE(e->SelectTechniqueByCategory(CEffectFile::CATEGORY_PLAIN));
    EXPECT_EQ(1, e->GetCurrentTechniqueIndex());
    EXPECT_EQ("Main", e->GetCurrentTechniqueDesc().name);
    EXPECT_TRUE(e->SelectTechniqueByCategory(CEffectFile::CATEGORY_VEGETATION));
    // A selection that fails keeps the current technique, so the index below is still 2 from the
    // vegetation call.
    EXPECT_FALSE(e->SelectTechniqueByCategory(CEffectFile::CATEGORY_CHARACTER));
    EXPECT_EQ(2, e->GetCurrentTechniqueIndex());
    EXPECT_FALSE(e->SetTechniqueByIndex(3));
    EXPECT_TRUE(e->SetTechniqueByIndex(1));
    EXPECT_EQ(1, e->GetNumPasses());
    // The number at the end of tex3 is the texture stage.
    EXPECT_TRUE(e->HasTextureParameter(3));
    EXPECT_FALSE(e->HasTextureParameter(0));
}

TEST_F(EffectFileTest, RefusedEffectsLogWhyAndStayInvalid)
{
    // The second case is an effect that loads in the test before; here the device turns down its
    // programs. The messages are searched for as parts of the log, so the third may stop in the
    // middle of its line.
    const struct
    {
        const char* file;
        bool refuse;
        const char* message;
    } cases[] = {
        {":IDR_FX_TEST_NOPLAIN", false,
         "ERROR: effect file: :IDR_FX_TEST_NOPLAIN not supported by your GPU.\n"},
        {":IDR_FX_TEST_PLAIN", true,
         "ERROR: effect file: :IDR_FX_TEST_PLAIN not supported by your GPU.\n"},
        {":IDR_FX_TEST_BROKEN", false,
         "ERROR: effect file :IDR_FX_TEST_BROKEN: line 5: unknown state \"BlendFactorial\""},
        {":IDR_FX_TEST_MISSING", false, "ERROR: shader file :IDR_FX_TEST_MISSING not found\n"},
    };
    for (const auto& c : cases)
    {
        // The switch stays on the recorder until it is set again, so every case sets it.
        scope.recorder->SetRefuseShaderPrograms(c.refuse);
        CEffectFile* e = Load(c.file);
        EXPECT_FALSE(e->IsValid()) << c.file;
        EXPECT_TRUE(e->IsLoaded()) << "not tried again at every use";
        EXPECT_FALSE(e->HasEffect());
        EXPECT_FALSE(e->Begin()) << "every call is inert";
        e->SetBoolean(5, true);
        EXPECT_NE(std::string::npos, VornTest::ReadFile(GetLogFileName()).find(c.message))
            << c.message;
        if (c.refuse)
        {
            EXPECT_NE(std::string::npos,
                      VornTest::ReadFile(GetLogFileName()).find("technique Main, pass P0 (line "));
        }
    }
}

TEST_F(EffectFileTest, APassSetsItsStatesAndPutsThemBack)
{
    CEffectFile* e = Load(":IDR_FX_TEST_PLAIN");
    ASSERT_TRUE(e->SetTechniqueByIndex(1));
    IRenderDevice* d = scope.device.Get();
    // Starts at 1, so that the FALSE in Main shows as a change to 0 and the value put back can be
    // told from it.
    d->SetRenderState(RenderState::ZWriteEnable, 1);
    d->SetRenderState(RenderState::AlphaBlendEnable, 1); // not named by the pass: stays
    ASSERT_TRUE(e->Begin(false));
    ASSERT_TRUE(e->BeginPass(0));
    EXPECT_NE(nullptr, d->GetShaderProgram());
    EXPECT_EQ(0u, d->GetRenderState(RenderState::ZWriteEnable));
    EXPECT_EQ(uint32_t(ADDRESS_CLAMP), d->GetSamplerState(3, SamplerState::AddressU));
    EXPECT_EQ(1u, d->GetRenderState(RenderState::AlphaBlendEnable));
    e->EndPass();
    EXPECT_EQ(1u, d->GetRenderState(RenderState::ZWriteEnable));
    // The test never set this mode: WRAP is what the device held before the pass.
    EXPECT_EQ(uint32_t(ADDRESS_WRAP), d->GetSamplerState(3, SamplerState::AddressU));
    e->End();
    EXPECT_EQ(nullptr, d->GetShaderProgram());

    // Shared mode: the calls do nothing unless forced.
    e->SetSharedMode(true);
    EXPECT_TRUE(e->Begin(false));
    EXPECT_TRUE(e->BeginPass(0));
    EXPECT_EQ(nullptr, d->GetShaderProgram());
    // Force has to be given on both sides: the plain EndPass below does nothing, depth writes stay
    // at 0, and the forced one brings back 1.
    EXPECT_TRUE(e->BeginPass(0, true));
    EXPECT_EQ(0u, d->GetRenderState(RenderState::ZWriteEnable));
    e->EndPass();
    EXPECT_EQ(0u, d->GetRenderState(RenderState::ZWriteEnable));
    e->EndPass(true);
    EXPECT_EQ(1u, d->GetRenderState(RenderState::ZWriteEnable));
}

TEST_F(EffectFileTest, SettersReachTheProgramsConstants)
{
    CEffectFile* e = Load(":IDR_FX_TEST_PLAIN");
    ASSERT_TRUE(e->SetTechniqueByIndex(1));
    ASSERT_TRUE(e->Begin(false));
    ASSERT_TRUE(e->BeginPass(0));
    // Defaults arrive at load.
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f, 0.5f, 1}), Constant(e, "diffuse"));
    EXPECT_EQ((std::vector<float>{1}), Constant(e, "fog"));

    // Six lights: four reach the arrays, the count says 4.
    LightDesc lights[6];
    for (int i = 0; i < 6; ++i)
    {
        // x is the light's index, so the array shows which light landed where.
        lights[i].position = {float(i), 0, 0};
        lights[i].range = 10;
        lights[i].diffuse = {1, 0, 0, 1};
        lights[i].attenuation1 = 0.5f;
    }
    e->SetLocalLights(lights, 6);
    EXPECT_EQ((std::vector<float>{4}), Constant(e, "lightCount"));
    e->EnableSunLight(true); // a switch declared as a float
    EXPECT_EQ((std::vector<float>{1}), Constant(e, "sun"));
    const std::vector<float> positions = Constant(e, "lightPositions");
    ASSERT_EQ(16u, positions.size());
    // Four floats per light: element 12 is x of the fourth light, 3, and element 15 is its w,
    // which carries the range of 10.
    EXPECT_EQ(3.0f, positions[12]);
    EXPECT_EQ(10.0f, positions[15]);
    const std::vector<float> params = Constant(e, "lightParams");
    ASSERT_EQ(16u, params.size());
    EXPECT_EQ((std::vector<float>{0, 0.5f, 0, 1}),
              std::vector<float>(params.begin(), params.begin() + 4));

    // The material: ambient from the scene state when the material's is black.
    MaterialDesc m;
    m.diffuse = {0.25f, 0.5f, 0.75f, 1};
    e->ApplyMaterial(m, true);
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.75f, 1}), Constant(e, "diffuse"));

    // Textures bind only the stages the effect samples.
    RefPtr<IRenderTexture> texture;
    scope.device->CreateTexture(4, 4, 1, 0, PixelFormat::A8R8G8B8, ResourcePool::Managed, texture);
    e->SetD3DTexture(3, texture.Get());
    e->SetD3DTexture(0, texture.Get());
    EXPECT_EQ(texture.Get(), scope.device->GetTexture(3));
    EXPECT_EQ(nullptr, scope.device->GetTexture(0));
    e->EndPass();
    e->End();
}

TEST_F(EffectFileTest, TheSecondStoreTakesItsViewProjectionAndLightByName)
{
    WorldAssetManager assets;
    auto [entity, created] =
        assets.GetSecondEffectManager().GetOrCreate(AssetKey(":IDR_FX_TEST_NAMED"), "named");
    ASSERT_TRUE(created);
    // A new entity needs its file name before InitDeviceObjects, which loads from it.
    entity->SetFileName(":IDR_FX_TEST_NAMED");
    ASSERT_EQ(RENDER_OK, entity->InitDeviceObjects());
    RenderMatrix viewProjection;
    // Row 3, column 0 lies at 3 * 4 + 0 = 12 in the flat constant, where it is read back.
    viewProjection.m[3][0] = 5;
    const float light[4] = {0, -1, 0, 0};
    EXPECT_EQ(RENDER_OK, assets.SetEffectParameters(viewProjection, light));
    ASSERT_TRUE(entity->Begin(false));
    ASSERT_TRUE(entity->BeginPass(0));
    EXPECT_EQ(5.0f, Constant(entity, "mViewProj").at(12));
    EXPECT_EQ((std::vector<float>{0, -1, 0, 0}), Constant(entity, "lhtDir"));
    entity->End();
}
