// The VornScene water rows reach the process-wide ocean.
#include "tests/scripting/SceneScriptTest.h"

#include "core/globals/EngineGlobals.h"
#include "terrain/ocean/COceanManager.h"

using VornTest::SceneScriptTest;

TEST_F(SceneScriptTest, WaterRowsDriveTheOcean)
{
    VornEngine::COceanManager* ocean = VornEngine::EngineGlobals::GetOceanManager();
    // The ocean outlives a single test, so it is put into a known state before the script's first
    // assert reads it.
    ocean->SetGlobalWater(false, 0);
    Run("assert(VornScene.IsGlobalWaterEnabled() == false)\n"
        "VornScene.SetGlobalWater(true, 3.5)\n"
        "assert(VornScene.IsGlobalWaterEnabled() == true)\n"
        "assert(VornScene.GetGlobalWaterLevel() == 3.5)\n"
        "VornScene.AddWaterRipple(1, 3.5, 2)\n"
        "local att = VornScene.GetAttributeObjectOcean()\n"
        "assert(att:GetField('ClassName', '') == 'COceanManager')\n"
        "assert(att:GetField('WaterLevel', -1) == 3.5)\n"
        "att:SetField('WaterLevel', 1.25)\n"
        "assert(att:GetField('UnderWater', true) == false)\n");
    // 3.5 and 1.25 have exact float values, so both the Lua asserts and this line can compare
    // without a tolerance.
    EXPECT_EQ(ocean->GetWaterLevel(), 1.25f);
    ASSERT_EQ(ocean->GetRipples().size(), 1u);
    // The third argument of AddWaterRipple arrives as z.
    EXPECT_EQ(ocean->GetRipples().front().position.z, 2.0f);
    // The ripple from the first script is still in the list here, so the empty list below comes
    // from this switch.
    Run("VornScene.GetAttributeObjectOcean():SetField('DrawOcean', false)");
    EXPECT_FALSE(ocean->IsDrawOcean());
    EXPECT_TRUE(ocean->GetRipples().empty()) << "switching the water off drops the ripples";
}
