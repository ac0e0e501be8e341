/*
 * Checks the two highlight effects, moving arrows and a staged animation, and the manager that
 * finds them by number or name and draws queued requests. The tests call Draw with fixed time
 * steps and read back the offset or stage, so no picture is examined. Manager and configuration
 * are single instances shared by the tests: the fixture cleans up the manager before and after,
 * and the configuration test puts its values back itself.
 */
#include <gtest/gtest.h>

#include "gui/controls/GUIButton.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/highlight/GUIHighlight.h"
#include "infocenter/config/ICConfigManager.h"

#include <string>

using namespace VornEngine;

namespace
{

class GUIHighlightTest : public ::testing::Test
{
protected:
    // Cleaning up first makes the effects start over, so the expected offsets do not depend on
    // which tests ran before.
    void SetUp() override { manager.Cleanup(); }
    void TearDown() override
    {
        manager.Cleanup();
        DefaultObjectRegistry::GetInstance().ReleaseAll();
    }
    // The cast is unchecked and relies on number 1 being the arrow effect; the first test ties
    // both numbers to their names.
    GUI4OutsideArrowHighlight& Arrows()
    {
        return *static_cast<GUI4OutsideArrowHighlight*>(manager.GetHighlight(1));
    }
    GUINStageAnimationHighlight& Stages()
    {
        return *static_cast<GUINStageAnimationHighlight*>(manager.GetHighlight(2));
    }

    CGUIHighlightManager& manager = CGUIHighlightManager::GetInstance();
    GUIRenderState state;
    const RenderRect rect{100, 100, 200, 150};
};

TEST_F(GUIHighlightTest, ArrowsStart19PixelsOutAt30FpsCloseInAndJumpBackToTheRange)
{
    EXPECT_EQ(&Arrows(), manager.GetHighlightByName("4outsideArrow"));
    EXPECT_EQ(&Stages(), manager.GetHighlightByName("NstageAnimation"));
    EXPECT_EQ(nullptr, manager.GetHighlightByName("4outsidearrow"));
    EXPECT_EQ(nullptr, manager.GetHighlightByName(nullptr));
    // The offset starts at 20, and one step of a thirtieth of a second brings it to 19.
    Arrows().Draw(state, rect, 1.0f / 30.0f);
    EXPECT_EQ(19, Arrows().GetOffset());
    int previous = Arrows().GetOffset();
    int frames = 0;
    // Each draw must take off at least one pixel, so 19 reaches 1 in at most 18 draws; the bound
    // of 100 keeps a stuck offset from looping forever.
    while (previous > 1 && frames < 100)
    {
        Arrows().Draw(state, rect, 1.0f / 30.0f);
        EXPECT_LE(Arrows().GetOffset(), previous - 1);
        previous = Arrows().GetOffset();
        ++frames;
    }
    // From 1 the next draw jumps out to the default range of 50. The step after that is 2 pixels,
    // as steps are larger further out.
    Arrows().Draw(state, rect, 1.0f / 30.0f);
    EXPECT_EQ(50, Arrows().GetOffset());
    Arrows().Draw(state, rect, 1.0f / 30.0f);
    EXPECT_EQ(48, Arrows().GetOffset());
}

TEST_F(GUIHighlightTest, ThreeStagesOfAThirdOfASecondCycleIn1Point2Seconds)
{
    ASSERT_TRUE(Stages().SetParameter("size", "3"));
    ASSERT_TRUE(Stages().SetParameter("speed", "0.3"));
    // With a size of 3 the stage runs through 0 to 3, so a cycle has four steps of 0.3 s, or 1.2
    // s.
    const int expected[] = {1, 2, 3, 0, 1, 2, 3, 0};
    for (int stage : expected)
    {
        Stages().Draw(state, rect, 0.3f);
        EXPECT_EQ(stage, Stages().GetStage());
    }
    // 0.1 s is less than one stage lasts, so the stage stays.
    Stages().Draw(state, rect, 0.1f);
    EXPECT_EQ(0, Stages().GetStage());
}

// The rows run in order on the same effects, so later ones build on earlier ones: size 2 must be
// set before the stage rows, as it makes stage1 valid and stage2 one too many. Keys are
// case-sensitive, and a number with trailing text such as "3x" is refused.
TEST_F(GUIHighlightTest, ParametersOutOfRangeAreRefusedAndChangeNothing)
{
    struct
    {
        const char* effect;
        const char* key;
        const char* value;
        bool accepted;
    } cases[] = {
        {"4outsideArrow", "speed", "-0.5", false},  {"4outsideArrow", "speed", "1.5", false},
        {"4outsideArrow", "speed", "nan", false},   {"4outsideArrow", "speed", "1", true},
        {"4outsideArrow", "range", "30", true},     {"4outsideArrow", "range", "3x", false},
        {"4outsideArrow", "Speed", "0.5", false},   {"4outsideArrow", "left", "none.png", true},
        {"NstageAnimation", "speed", "0", false},   {"NstageAnimation", "speed", "-1", false},
        {"NstageAnimation", "size", "-2", false},   {"NstageAnimation", "size", "2", true},
        {"NstageAnimation", "stage1", "x", true},   {"NstageAnimation", "stage2", "x", false},
        {"NstageAnimation", "stage-1", "x", false}, {"NstageAnimation", "bogus", "1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.accepted, manager.GetHighlightByName(c.effect)->SetParameter(c.key, c.value))
            << c.effect << " " << c.key << "=" << c.value;
    // These are the last accepted values, or the default of 0.3 where every speed was refused.
    EXPECT_EQ(1.0f, Arrows().GetSpeed());
    EXPECT_EQ(30, Arrows().GetRange());
    EXPECT_EQ(0.3f, Stages().GetSecondsPerStage());
    EXPECT_EQ(2, Stages().GetStageCount());
    // A speed of 1 keeps the arrows still.
    Arrows().Draw(state, rect, 0.5f);
    // Still the starting offset of 20; changing the range to 30 does not move it.
    EXPECT_EQ(20, Arrows().GetOffset());
}

TEST_F(GUIHighlightTest, ConfiguredSpeedsOutsideTheirRangeKeepTheDefaults)
{
    using VornInfoCenter::CICConfigManager;
    CICConfigManager* config = CICConfigManager::GetInstance();
    ASSERT_NE(nullptr, config);
    // Initialise reads the configuration, so the values have to be set before it is called. 2.0
    // and 0.0 are outside the allowed ranges.
    config->SetDoubleValue("GUI_highlight_4outsideArrow_speed", 2.0);
    config->SetDoubleValue("GUI_highlight_NstageAnimation_speed", 0.0);
    Arrows().Initialise();
    Stages().Initialise();
    EXPECT_EQ(0.9f, Arrows().GetSpeed());
    EXPECT_EQ(0.3f, Stages().GetSecondsPerStage());
    config->SetDoubleValue("GUI_highlight_4outsideArrow_speed", 0.5);
    config->SetDoubleValue("GUI_highlight_NstageAnimation_speed", 0.6);
    Arrows().Initialise();
    Stages().Initialise();
    EXPECT_EQ(0.5f, Arrows().GetSpeed());
    // The value passes from double to float, hence the tolerance.
    EXPECT_NEAR(0.6f, Stages().GetSecondsPerStage(), 1e-6);
    // The configuration outlives the test, so the defaults go back in for whatever initialises the
    // effects next.
    config->SetDoubleValue("GUI_highlight_4outsideArrow_speed", 0.9);
    config->SetDoubleValue("GUI_highlight_NstageAnimation_speed", 0.3);
}

TEST_F(GUIHighlightTest, AControlsRequestIsDrawnOnceAndUnknownStylesAreSkipped)
{
    CGUIButton button;
    button.InitObject("lit", "_lt", 10, 10, 50, 20);
    button.UpdateRects();
    button.SetHighlightStyle(1);
    // EndRender only queues a request with the button's rectangle; nothing is drawn until
    // RenderHighlights.
    button.EndRender(state, 1.0f / 30.0f);
    // Style 7 has no effect behind it. It is queued all the same and dropped when drawing.
    manager.AddHighlight(rect, 0.1f, 7);
    ASSERT_EQ(2u, manager.GetRequests().size());
    EXPECT_EQ(10, manager.GetRequests()[0].rect.left);
    manager.RenderHighlights(state, true);
    EXPECT_TRUE(manager.GetRequests().empty());
    EXPECT_EQ(19, Arrows().GetOffset());
    manager.RenderHighlights(state, true);
    // The queue was emptied by the first pass. Had the request stayed, another draw would have
    // lowered the offset below 19.
    EXPECT_EQ(19, Arrows().GetOffset());
}

} // namespace
