#include <gtest/gtest.h>

#include "tests/krt/KrtTestSupport.h"

using namespace VornEngine;
using KrtTest::Log;

TEST(KrtTimers, PeriodsFromSeconds)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    EXPECT_FALSE(runtime.SetTimer(0, 1.0f, "t.lua"));
    EXPECT_FALSE(runtime.SetTimer(1, 1.0f, nullptr));
    EXPECT_TRUE(runtime.GetTimers().empty());
    EXPECT_TRUE(runtime.SetTimer(1, 1.0f, "t.lua;x=1"));
    EXPECT_TRUE(runtime.SetTimer(2, 0.5f, "t.lua"));
    EXPECT_EQ(runtime.GetTimers().at(1).periodMs, 999);
    EXPECT_EQ(runtime.GetTimers().at(1).file, "t.lua");
    EXPECT_EQ(runtime.GetTimers().at(1).code, "x=1");
    EXPECT_EQ(runtime.GetTimers().at(2).periodMs, 499);
    EXPECT_EQ(runtime.GetTimers().at(2).code, "");
    EXPECT_FALSE(runtime.KillTimer(0));
    EXPECT_TRUE(runtime.KillTimer(7));
    EXPECT_TRUE(runtime.KillTimer(2));
    EXPECT_EQ(runtime.GetTimers().size(), 1u);
}

TEST(KrtTimers, FireInIdOrderOnTheClockAndAfterWrap)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("t.lua", "KRT.this(function() print(tick) end)");
    runtime.SetTimer(5, 1.0f, "t.lua;tick='five'");
    runtime.SetTimer(2, 1.0f, "t.lua;tick='two'");
    struct Step
    {
        uint32_t now;
        const char* fired;
    };
    const Step steps[] = {
        {10, "two\r\nfive\r\n"}, // first pump after SetTimer
        {1008, ""},              // 998 ms later
        {1009, "two\r\nfive\r\n"},
        {4294967000u, "two\r\nfive\r\n"},
        {4294967200u, ""},
        {5, "two\r\nfive\r\n"}, // the clock wrapped: fires at once
        {900, ""},
    };
    for (const Step& step : steps)
    {
        KrtTest::ClearLog();
        KrtTest::g_now = step.now;
        runtime.FrameMove();
        EXPECT_EQ(Log(), step.fired) << "at " << step.now;
    }
}

namespace
{
// A network layer whose send kills and sets timers at once, as a plug-in's activate entry may;
// it then delivers the message here, as if its host had sent it back.
class TimerChangingLayer : public CKRTLocalNetworkLayer
{
public:
    int SendMessage(KRTNetMessagePtr message, int channel, int priority, int reliability) override
    {
        CKRTRuntime& runtime = CKRTRuntime::GetInstance();
        runtime.KillTimer(1);
        runtime.KillTimer(2);
        runtime.SetTimer(9, 1.0f, "host:t.lua;tick='nine'");
        message->SetDestination("", false, nullptr);
        return CKRTLocalNetworkLayer::SendMessage(std::move(message), channel, priority,
                                                  reliability);
    }
};
} // namespace

TEST(KrtTimers, ActivationsThatChangeTimersWhileTheyFire)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("t.lua", "KRT.this(function() print(tick) end)");
    TimerChangingLayer layer;
    runtime.SetNetworkLayer(&layer);
    // Timers of another host go out through the layer while the timers fire.
    runtime.SetTimer(1, 1.0f, "host:t.lua;tick='one'");
    runtime.SetTimer(2, 1.0f, "host:t.lua;tick='two'");
    runtime.FrameMove();
    runtime.SetNetworkLayer(nullptr);
    EXPECT_EQ(Log(), "one\r\nnine\r\n") << "timer 2 was killed by the first, 9 is new";
    EXPECT_EQ(runtime.GetTimers().size(), 1u);
}
