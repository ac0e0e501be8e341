/*
 * Drives the simulator's frame loop and the scene event registry with tiny Lua scripts written to
 * disk, and reads what the scripts print back from the log. Events fired or posted reach their
 * handlers as activations, which run when the runtime's FrameMove is called. The registry is a
 * singleton that outlives each test, so tests that depend on its contents empty the queue or the
 * handler list first.
 */
#include <gtest/gtest.h>

#include "krt/ai/CAISimulator.h"
#include "krt/ai/CSceneEventRegistry.h"
#include "tests/krt/KrtTestSupport.h"

using namespace VornEngine;
using KrtTest::Log;

TEST(AISimulator, GameLoopRunsEveryHalfSecondOfSimulatedTime)
{
    // With 0.2 s frames the sum passes 0.5 on the third frame (0.6), so nine frames give 3 runs.
    // Five frames of 0.1 s only reach 0.5 and give none. At 1/30 s a run takes sixteen frames, so
    // 61 frames give runs at 16, 32 and 48.
    struct Case
    {
        float frame;
        int frames;
        int runs;
    };
    // The accumulator must pass 0.5 s; it restarts from 0 when the loop runs.
    const Case cases[] = {
        {0.2f, 3, 1}, {0.2f, 9, 3}, {0.1f, 5, 0}, {0.1f, 12, 2}, {0.6f, 4, 4}, {1.0f / 30, 61, 3},
    };
    for (const Case& c : cases)
    {
        // Each case needs an empty log, because the count below covers the whole of it.
        CKRTRuntime& runtime = KrtTest::FreshRuntime();
        VornTest::WriteFile("loop.lua", "KRT.this(function() print('loop') end)");
        CAISimulator simulator;
        simulator.SetGameLoopFile("(gl)loop.lua");
        for (int i = 0; i < c.frames; ++i)
            simulator.FrameMove(c.frame);
        EXPECT_EQ(KrtTest::Count(Log(), "loop\r\n"), c.runs) << c.frame << " x " << c.frames;
        (void)runtime;
    }
}

TEST(AISimulator, QueuedScriptsRunWithTheirSensorName)
{
    KrtTest::FreshRuntime();
    VornTest::WriteFile("gui.lua", "KRT.this(function() print(sensor_name, clicked) end)");
    CAISimulator simulator;
    simulator.SetGameLoopFile("(gl)none.lua");
    bool given = false;
    simulator.SetGuiScriptSource(
        [&](std::vector<CQueuedScript>& out)
        {
            // The quote in the sensor name shows that the name is escaped on its way into Lua; it
            // has to print unchanged.
            if (!given)
                out.push_back({"ok\"button", "gui.lua", "clicked=true"});
            given = true;
        });
    // Frames of zero length keep the game loop from running, so only the queued script can print.
    // The second frame shows that it runs just once.
    simulator.FrameMove(0.0f);
    simulator.FrameMove(0.0f);
    EXPECT_EQ(Log(), "ok\"button\ttrue\r\n");
}

TEST(SceneEvents, PendingLimitAndUniqueIds)
{
    CSceneEventRegistry& registry = CSceneEventRegistry::GetInstance();
    KrtTest::FreshRuntime();
    // Drains events left by earlier tests, so that the counting to 50 starts from zero.
    registry.ProcessPendingEvents();
    CSceneEvent event;
    event.id = 7;
    EXPECT_TRUE(registry.PostEvent(event, true));
    EXPECT_FALSE(registry.PostEvent(event, true)) << "id 7 is pending";
    EXPECT_TRUE(registry.PostEvent(event, false));
    // Events with id -1 are exempt from the uniqueness check, so 48 of them can join the two
    // already pending.
    event.id = -1;
    while (registry.PendingCount() < 50)
        EXPECT_TRUE(registry.PostEvent(event, true));
    EXPECT_FALSE(registry.PostEvent(event, false)) << "the 51st is refused";
    registry.ProcessPendingEvents();
    EXPECT_EQ(registry.PendingCount(), 0u);
}

TEST(SceneEvents, HandlersByKindAndCachedCounts)
{
    CSceneEventRegistry& registry = CSceneEventRegistry::GetInstance();
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    registry.UnregisterAllEvents();
    VornTest::WriteFile("ev.lua", "-- no top level");
    EXPECT_EQ(registry.FireMouseEvent("mouse_x=1;"), 0);
    registry.RegisterEvent("_mclick", "ev.lua;print('mouse', mouse_x)");
    // Registering a known name replaces its handler. The "_m" prefix decides the kind, even over
    // the SCENE_EVENT_KEY passed here.
    registry.RegisterEventWithType(SCENE_EVENT_KEY, "_mclick",
                                   "ev.lua;print('mouse again', mouse_x)");
    registry.RegisterEvent("_x", "ev.lua;print('any', virtual_key)");
    ASSERT_EQ(registry.GetHandlers().size(), 2u);
    EXPECT_EQ(registry.GetHandlers().front().typeMask, SCENE_EVENT_MOUSE);
    EXPECT_EQ(registry.GetHandlers().front().code, "print('mouse again', mouse_x)");
    // "_x" has no prefix for a kind and so takes any event; it counts here beside "_mclick", and
    // alone for the key.
    EXPECT_EQ(registry.FireMouseEvent("mouse_x=3;"), 2);
    EXPECT_EQ(registry.FireKeyEvent(65), 1);
    CSceneEvent network;
    network.type = 110;
    registry.UnregisterEvent("_x");
    EXPECT_EQ(registry.FireNetworkEvent(network), 0);
    registry.RegisterEvent("_nnet", "ev.lua");
    EXPECT_EQ(registry.FireNetworkEvent(network), 1) << "registering forgets the cached 0";
    runtime.FrameMove();
    // The "_x" lines still print although it was unregistered before FrameMove, since its
    // activations were already queued. The mouse event sets no virtual_key, hence the nil.
    EXPECT_EQ(Log(), "mouse again\t3\r\nany\tnil\r\nany\t65\r\n");
    registry.UnregisterAllEvents();
}

namespace
{
// A network layer whose send removes every handler at once, as a plug-in's activate entry may.
class UnregisteringLayer : public CKRTLocalNetworkLayer
{
public:
    int SendMessage(KRTNetMessagePtr message, int channel, int priority, int reliability) override
    {
        // The handlers go before the message is passed on, so the registry is still walking its
        // handlers when the list empties.
        CSceneEventRegistry::GetInstance().UnregisterAllEvents();
        return CKRTLocalNetworkLayer::SendMessage(std::move(message), channel, priority,
                                                  reliability);
    }
};
} // namespace

TEST(SceneEvents, HandlersRemovedWhileTheyRun)
{
    CSceneEventRegistry& registry = CSceneEventRegistry::GetInstance();
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("ev.lua", "KRT.this(function() print(which) end)");
    UnregisteringLayer layer;
    runtime.SetNetworkLayer(&layer);
    registry.RegisterEvent("_m1", "(gl)ev.lua;which='first'");
    registry.RegisterEvent("_m2", "(gl)ev.lua;which='second'");
    EXPECT_EQ(registry.FireMouseEvent(""), 2) << "both ran, though the first removed them";
    // The first firing emptied the list, so the pending-event path needs handlers of its own.
    registry.RegisterEvent("_a", "(gl)ev.lua");
    registry.RegisterEvent("_b", "(gl)ev.lua");
    CSceneEvent event;
    event.type = 3;
    event.text = "which='pending'";
    ASSERT_TRUE(registry.PostEvent(event, false));
    registry.ProcessPendingEvents();
    runtime.FrameMove();
    // The layer is a local object, so the runtime must let go of it before the test returns.
    runtime.SetNetworkLayer(nullptr);
    EXPECT_EQ(Log(), "first\r\nsecond\r\npending\r\npending\r\n");
    EXPECT_TRUE(registry.GetHandlers().empty());
}
