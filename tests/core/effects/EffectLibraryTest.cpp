// Technique handles and effect levels on the recording device: what BeginEffect sets for each
// handle with and without an effect, what EndEffect puts back, the levels' bindings and the
// fallbacks of effects that cannot be used.
#include "core/effects/EffectLibrary.h"
#include "platform/log/OutputLog.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace VornEngine;

namespace
{
// The cull mode given here is what shows as C2 in the tables. shadowSwitch stays at -1 until
// SetShadow is called, so a test can tell no call from a call with false.
struct StubScene : IEffectSceneSource
{
    bool IsLightingEnabled() const override { return true; }
    uint32_t GetCullMode() const override { return CULL_CW; }
    void SetShadow(bool enable) override { shadowSwitch = enable ? 1 : 0; }
    int shadowSwitch = -1;
};

struct StubTerrain : ITerrainLightingTarget
{
    void EnableLighting(bool enable) override { calls.push_back(enable); }
    bool IsLightingEnabled() const override { return false; }
    std::vector<bool> calls;
};

// A marker no table entry expects. Writing it first makes a state show up even when the library
// sets it to a value it might already have had.
constexpr uint32_t kUntouched = 77;

// The states a case looks at, by letter: A alpha blend, T alpha test, Z depth writes, E depth
// test, S source blend, D destination blend, C cull mode, F depth function, L lighting, U
// sampler 0 address U.
const struct
{
    char letter;
    RenderState state;
} kStates[] = {
    {'A', RenderState::AlphaBlendEnable}, {'T', RenderState::AlphaTestEnable},
    {'Z', RenderState::ZWriteEnable},     {'E', RenderState::ZEnable},
    {'S', RenderState::SrcBlend},         {'D', RenderState::DestBlend},
    {'C', RenderState::CullMode},         {'F', RenderState::ZFunc},
    {'L', RenderState::Lighting},
};

class EffectLibraryTest : public ::testing::Test
{
protected:
    // The library reads the scene and switches the terrain through these pointers, so they are set
    // before a test makes its first call.
    void SetUp() override
    {
        library.SetSceneSource(&scene);
        library.SetTerrainLightingTarget(&terrain);
    }
    IRenderDevice* Device() const { return scope.device.Get(); }

    void Untouch()
    {
        for (const auto& s : kStates)
            Device()->SetRenderState(s.state, kUntouched);
        Device()->SetSamplerState(0, SamplerState::AddressU, kUntouched);
    }
    // The looked-at states that differ from kUntouched, as "A1 Z0 U3".
    std::string Changed() const
    {
        std::ostringstream out;
        for (const auto& s : kStates)
            if (Device()->GetRenderState(s.state) != kUntouched)
                out << (out.tellp() ? " " : "") << s.letter << Device()->GetRenderState(s.state);
        const uint32_t u = Device()->GetSamplerState(0, SamplerState::AddressU);
        if (u != kUntouched)
            out << (out.tellp() ? " " : "") << 'U' << u;
        return out.str();
    }
    std::string FileOf(int handle) const
    {
        CEffectFile* e = library.GetEffectByHandle(handle);
        return e ? e->GetFileName() : "-";
    }

    VornTest::RecordingDeviceScope scope;
    EffectLibrary library;
    StubScene scene;
    StubTerrain terrain;
};

// begin and end use the notation of Changed(). The markers are written again between the two
// calls, so end lists what EndEffect itself sets and not what is left over from begin. An empty
// string means no looked-at state was written.
struct HandleCase
{
    int handle;
    bool effect;       // an effect serves it
    bool result;       // of BeginEffect
    const char* begin; // states BeginEffect changes
    const char* end;   // states EndEffect changes after that
};
} // namespace

// Handle 8 at level 30 shows how to read a row: BeginEffect turns culling off (C1), and EndEffect
// writes T0 and goes back to the scene's mode (C2). Handle 7 starts with the same states but
// writes nothing at the end, as it keeps the culling lock.
TEST_F(EffectLibraryTest, EveryHandleSetsItsStatesAndEndEffectPutsThemBack)
{
    // Level 30 with the effects of this engine; the glow effect is not built yet, so its
    // handle takes the fixed-function path.
    const HandleCase withEffects[] = {
        {0, false, true, "", ""},
        {1, true, true, "", ""},
        {2, true, true, "A1 T0 Z1 S5 D6 C2 U1", ""},
        {3, true, true, "A1 T0 Z1 S5 D6 C2 U1", ""},
        {4, true, true, "A1 T0 Z1 S5 D6 C2 U1", ""},
        {5, true, true, "A1 T0 Z1 S5 D6 C2 U1", ""},
        {6, true, true, "A1 T0 Z1 S5 D6 C2 U1", ""},
        {7, true, true, "A1 T0 Z1 S5 D6 C1 U1", ""},
        {8, true, true, "A1 T0 Z1 S5 D6 C1 U1", "T0 C2"},
        {9, true, true, "A1 T0 Z1 S5 D6 C2 U1", ""},
        {10, true, true, "A1 T0 Z1 S5 D6 C2 U1", ""},
        {11, true, true, "A1 T0 Z1 S5 D6 C2 U1", ""},
        {12, true, true, "A1 T0 Z1 S5 D6 C2 U1", ""},
        {13, true, true, "A1 T0 Z0 S5 D6 C1", "Z1 C2"},
        {14, true, true, "A1 T0 Z0 S5 D6 C1", "Z1 C2"},
        {15, false, true, "", ""},
        {16, true, true, "A1 T0 Z1 S5 D6 C2 U3", ""},
        {17, true, true, "A0 T0 S2 D2 C2 F4", "S5 D6 U1"},
        {18, true, true, "", ""},
        {19, false, true, "", ""},
        {20, false, true, "A1 T0 Z0 E0 S5 D6 L0", "Z1 E1"},
        {21, true, true, "", ""},
        {22, true, true, "", ""},
        {23, false, true, "A1 T0 Z0 E0 S5 D6 L0", "Z1 E1"},
    };
    // Level 9: the fixed function everywhere.
    const HandleCase fixedFunction[] = {
        {1, false, true, "A1 Z0 S1 D2", "A0 Z1 S5 D6"},
        {2, false, true, "A0 T0 Z1 S5 D6", ""},
        {3, false, true, "A0 T0 Z1 S5 D6 L1", "L0"},
        {5, false, false, "", ""},
        {8, false, true, "A0 T0 Z1 S5 D6 L1", "L0"},
        {9, false, true, "A0 T0 Z1 S5 D6", ""},
        {12, false, true, "Z1 S5 D6 C2 L1", "L0"},
        {13, false, true, "Z0 C1 L0", "Z1 C2"},
        {16, false, true, "U3", "U1"},
        {21, false, false, "", ""},
    };
    for (int level : {30, 9})
    {
        library.MapHandlesToEffects(level);
        for (const HandleCase& c :
             level == 30
                 ? std::vector<HandleCase>(std::begin(withEffects), std::end(withEffects))
                 : std::vector<HandleCase>(std::begin(fixedFunction), std::end(fixedFunction)))
        {
            Untouch();
            library.SetCullingLocked(false); // handle 7 leaves it set
            // A bogus non-null pointer: for a handle without an effect BeginEffect has to write
            // null, and merely leaving the variable alone would fail the check on it.
            CEffectFile* used = reinterpret_cast<CEffectFile*>(1);
            EXPECT_EQ(c.result, library.BeginEffect(c.handle, &used)) << "handle " << c.handle;
            EXPECT_EQ(c.effect, used != nullptr) << "handle " << c.handle;
            EXPECT_EQ(c.begin, Changed()) << "BeginEffect(" << c.handle << ") at " << level;
            // The caller of handle 1 finds the pass already begun, so with an effect a program is
            // set by now; on the fixed function there must be none.
            if (c.handle == 1)
            {
                EXPECT_EQ(c.effect, Device()->GetShaderProgram() != nullptr) << "its pass begun";
            }
            Untouch();
            // Called after a refused BeginEffect too, as for handles 5 and 21 at level 9; it then
            // has nothing to put back.
            library.EndEffect();
            EXPECT_EQ(c.end, Changed()) << "EndEffect after " << c.handle << " at " << level;
            EXPECT_FALSE(library.IsShaderInUse());
        }
    }
    EXPECT_EQ(-1, scene.shadowSwitch) << "the terrain effect builds: the shadows stay";
}

TEST_F(EffectLibraryTest, TheOcclusionProxiesDrawFromPositionsOnBothPaths)
{
    for (int level : {30, 9})
    {
        library.MapHandlesToEffects(level);
        ASSERT_TRUE(library.BeginEffect(1));
        const std::vector<VertexElement> positionOnly = {
            {0, 0, VertexElementType::Float3, VertexElementUsage::Position, 0}};
        // With an effect the device holds a vertex layout, on the fixed function a vertex format;
        // the check after this pins which level takes which path.
        if (IRenderVertexLayout* layout = Device()->GetVertexLayout())
            EXPECT_EQ(positionOnly, layout->GetElements()) << level;
        else
            EXPECT_EQ(uint32_t(VF_XYZ), Device()->GetVertexFormat()) << level;
        EXPECT_EQ(level == 30, Device()->GetVertexLayout() != nullptr);
        library.EndEffect();
    }
}

TEST_F(EffectLibraryTest, LevelsBindTheHandleTable)
{
    library.MapHandlesToEffects(30);
    EXPECT_EQ(":IDR_FX_SIMPLE_MESH_NORMAL", FileOf(3));
    // Compares pointers: both handles share one entity, so loading it for one serves the other.
    EXPECT_EQ(library.GetEffectByHandle(3), library.GetEffectByHandle(12));
    EXPECT_EQ(":IDR_FX_SIMPLE_MESH_SHADOW", FileOf(6));
    EXPECT_EQ(":IDR_FX_SMESH_CTOR", FileOf(8));
    EXPECT_EQ(":IDR_FX_SIMPLE_MESH_VEGETATION", FileOf(4));
    EXPECT_EQ(":IDR_FX_OCEANWATER_HIGH", FileOf(18));
    EXPECT_EQ(":IDR_FX_FULLSCREEN_GLOW", FileOf(21));
    EXPECT_EQ("-", FileOf(15));
    EXPECT_EQ("-", FileOf(20));
    EXPECT_FALSE(library.GetEffectByHandle(3)->IsLoaded()) << "binding only creates entities";

    // At this level handle 6 falls together with 3 and 12 on the low effect, and handles 21 and 22
    // have none, so BeginEffect refuses them.
    library.MapHandlesToEffects(20);
    EXPECT_EQ(":IDR_FX_SIMPLE_MESH_NORMAL_LOW", FileOf(3));
    EXPECT_EQ(library.GetEffectByHandle(3), library.GetEffectByHandle(12));
    EXPECT_EQ(library.GetEffectByHandle(3), library.GetEffectByHandle(6));
    EXPECT_EQ("-", FileOf(21));
    EXPECT_EQ("-", FileOf(22));
    EXPECT_FALSE(library.BeginEffect(21));
    EXPECT_FALSE(library.BeginEffect(22));
    // Stays begun, so the mapping that follows has to let go of it: the current effect is null
    // afterwards even though level 31 is refused and the map kept.
    EXPECT_TRUE(library.BeginEffect(3));
    EXPECT_EQ(":IDR_FX_SIMPLE_MESH_NORMAL_LOW", library.GetCurrentEffectFile()->GetFileName());

    library.MapHandlesToEffects(31);
    EXPECT_NE(std::string::npos,
              VornTest::ReadFile(GetLogFileName()).find("shader model 4 not supported so far\r\n"));
    EXPECT_EQ(":IDR_FX_SIMPLE_MESH_NORMAL_LOW", FileOf(3)) << "the map is kept";
    EXPECT_EQ(nullptr, library.GetCurrentEffectFile());

    library.MapHandlesToEffects(9);
    for (int h = 0; h <= 23; ++h)
        EXPECT_EQ("-", FileOf(h));
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), terrain.calls);

    EXPECT_EQ(nullptr, library.GetEffectFile("no_such_effect"));
    EXPECT_EQ(library.GetEffectFile("sky"), library.GetEffectByName("sky"));
}

TEST_F(EffectLibraryTest, AFailingMeshEffectFallsBackToTheLowOne)
{
    library.MapHandlesToEffects(30);
    CEffectFile* high = library.GetEffectByHandle(3);
    // Refusal is on just for the high effect. That one then stays loaded but invalid, while the
    // low one can build when BeginEffect turns to it.
    scope.recorder->SetRefuseShaderPrograms(true);
    high->InitDeviceObjects(); // fails on this device
    scope.recorder->SetRefuseShaderPrograms(false);
    CEffectFile* used = nullptr;
    EXPECT_TRUE(library.BeginEffect(3, &used));
    ASSERT_NE(nullptr, used);
    EXPECT_EQ(":IDR_FX_SIMPLE_MESH_NORMAL_LOW", used->GetFileName());
    EXPECT_EQ(used, library.GetEffectByHandle(3));
    EXPECT_EQ(high, library.GetEffectByHandle(12)) << "rebound when it is used";

    // When nothing links, the handle goes to the fixed function.
    library.EndEffect();
    // This time the refusal stays on, so the low effect has nothing to fall back to: BeginEffect
    // still succeeds, hands out null, and the binding of handle 2 is dropped.
    scope.recorder->SetRefuseShaderPrograms(true);
    library.MapHandlesToEffects(20);
    library.GetEffectByHandle(2)->InitDeviceObjects();
    EXPECT_TRUE(library.BeginEffect(2, &used));
    EXPECT_EQ(nullptr, used);
    EXPECT_EQ(nullptr, library.GetEffectByHandle(2));
}

TEST_F(EffectLibraryTest, TheSameHandleTwiceMakesNoDeviceCall)
{
    library.MapHandlesToEffects(30);
    ASSERT_TRUE(library.BeginEffect(3));
    // Clears what the first call sent, so the empty log speaks for the second alone.
    scope.recorder->ClearCallLog();
    EXPECT_TRUE(library.BeginEffect(3));
    EXPECT_EQ(std::vector<std::string>(), scope.recorder->GetCallLog());
    // After EndEffect the handle sets its states again.
    library.EndEffect();
    scope.recorder->ClearCallLog();
    EXPECT_TRUE(library.BeginEffect(3));
    EXPECT_FALSE(scope.recorder->GetCallLog().empty());
}

TEST_F(EffectLibraryTest, SpecialEffectsKeepTheCullingLockAndConstructionReleasesIt)
{
    library.MapHandlesToEffects(30);
    ASSERT_TRUE(library.BeginEffect(7));
    // Handle 7 takes the lock and EndEffect leaves it, so SetCullingMode(true) cannot move the
    // device off CULL_NONE. Handle 8, begun after the lock is released by hand, gives it back
    // itself in EndEffect.
    EXPECT_TRUE(library.IsCullingLocked());
    library.EndEffect();
    EXPECT_TRUE(library.IsCullingLocked());
    library.SetCullingMode(true);
    EXPECT_EQ(uint32_t(CULL_NONE), Device()->GetRenderState(RenderState::CullMode));

    library.SetCullingLocked(false);
    ASSERT_TRUE(library.BeginEffect(8));
    EXPECT_TRUE(library.IsCullingLocked());
    EXPECT_EQ(uint32_t(CULL_NONE), Device()->GetRenderState(RenderState::CullMode));
    library.EndEffect();
    EXPECT_FALSE(library.IsCullingLocked());
    EXPECT_EQ(uint32_t(CULL_CW), Device()->GetRenderState(RenderState::CullMode));

    // A lock taken before (the shadow pass) keeps the cull mode as it is.
    library.SetCullingLocked(true);
    // BeginEffect(3) would otherwise set CULL_CW, as the C2 of its table row shows; CCW differs
    // from that, so a write would be seen.
    Device()->SetRenderState(RenderState::CullMode, CULL_CCW);
    ASSERT_TRUE(library.BeginEffect(3));
    EXPECT_EQ(uint32_t(CULL_CCW), Device()->GetRenderState(RenderState::CullMode));
}

TEST_F(EffectLibraryTest, LocalLightLimitFogAndClipPlanes)
{
    // Seven is cut to 4, the upper limit; a smaller number is taken as it is.
    library.SetMaxLocalLightsNum(7);
    EXPECT_EQ(4, library.GetMaxLocalLightsNum());
    library.SetMaxLocalLightsNum(2);
    EXPECT_EQ(2, library.GetMaxLocalLightsNum());

    // Clip plane 0: render space under an effect, world space on the fixed function.
    const float world[4] = {0, 1, 0, -2}, render[4] = {1, 0, 0, 0};
    // The last argument picks the space. The two planes differ, so reading the device back tells
    // which one was applied.
    library.SetClipPlane(0, world, false);
    library.SetClipPlane(0, render, true);
    library.SetClipPlane(3, world, false); // ignored
    library.EnableClipPlane(true);
    // The mask holds plane 0 alone: setting plane 3 left no trace.
    EXPECT_EQ(uint32_t(CLIPPLANE0), Device()->GetRenderState(RenderState::ClipPlaneEnable));
    library.MapHandlesToEffects(30);
    float plane[4];
    ASSERT_TRUE(library.BeginEffect(3));
    Device()->GetClipPlane(0, plane);
    EXPECT_EQ(std::vector<float>(render, render + 4), std::vector<float>(plane, plane + 4));
    // Handle 23 has no effect at level 30, so the switch from handle 3 must bring the world-space
    // plane back, without an EndEffect in between.
    ASSERT_TRUE(library.BeginEffect(23));
    Device()->GetClipPlane(0, plane);
    EXPECT_EQ(std::vector<float>(world, world + 4), std::vector<float>(plane, plane + 4));
    library.EnableClipPlane(false);
    EXPECT_EQ(0u, Device()->GetRenderState(RenderState::ClipPlaneEnable));
}
