/*
 * Checks the configuration store on its own: how values convert between item types, how indices
 * are treated, how the store is written as a Lua script and read back, and how its lock acts
 * between threads. The tests share one singleton, so the fixture empties it on both sides of each
 * test. Several calls report success even when a script fails to load, and those tests read the
 * engine log to see the failure.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "infocenter/config/ICConfigManager.h"
#include "tests/infocenter/LogCapture.h"

using namespace VornInfoCenter;

namespace
{
class ConfigManagerTest : public testing::Test
{
protected:
    void SetUp() override { store->Clear(); }
    void TearDown() override { store->Clear(); }

    CICConfigManager* store = CICConfigManager::GetInstance();
};
} // namespace

TEST_F(ConfigManagerTest, SetRuleAndConversions)
{
    int i = 0;
    double d = 0;
    std::string text;
    // A missing name is created whatever the index; later indices must exist.
    EXPECT_EQ(store->SetIntValue("x", 5, 3), S_OK);
    // The 5 set with index 3 landed at index 0, as the name was new and its list empty.
    EXPECT_EQ(store->GetIntValue("x", &i, 0), S_OK);
    EXPECT_EQ(i, 5);
    // "x" has one item, so index 1 is just past the end: setting there is refused and does not
    // append.
    EXPECT_EQ(store->SetIntValue("x", 6, 1), E_INVALIDARG);
    EXPECT_EQ(store->GetIntValue("x", &i, 1), E_INVALIDARG);
    EXPECT_EQ(store->GetIntValue("x", &i, -1), E_INVALIDARG);
    EXPECT_EQ(store->GetIntValue("missing", &i, 0), E_INVALIDARG);
    EXPECT_EQ(store->GetIntValue("x", nullptr, 0), E_INVALIDARG);
    EXPECT_EQ(store->GetIntValue(nullptr, &i, 0), E_INVALIDARG);

    // An item keeps its first type.
    store->SetTextValue("t", "a");
    // The number is stored as the text "12" because the item is a text item. Reading it back as a
    // number then fails, even though the text looks numeric.
    EXPECT_EQ(store->SetIntValue("t", 12), S_OK);
    EXPECT_EQ(store->GetTextValue("t", text), S_OK);
    EXPECT_EQ(text, "12");
    EXPECT_EQ(store->GetIntValue("t", &i), E_FAIL);
    EXPECT_EQ(store->GetDoubleValue("t", &d), E_FAIL);
    EXPECT_EQ(store->SetTextValue("x", "no"), E_FAIL);
    store->SetDoubleValue("t", 0.5);
    store->GetTextValue("t", text);
    EXPECT_EQ(text, "0.5");

    // Conversion to int cuts towards zero (2.9 to 2, -2.9 to -2) and holds too large a value at
    // the int maximum, so 1e12 gives 2147483647.
    for (const auto& [value, truncated] : {std::pair{2.9, 2}, {-2.9, -2}, {1e12, 2147483647}})
    {
        store->SetDoubleValue("r", value);
        EXPECT_EQ(store->GetIntValue("r", &i), S_OK);
        EXPECT_EQ(i, truncated) << value;
    }
    // "x" is an int item, so the fraction is lost when the value is set, not when it is read.
    store->SetDoubleValue("x", 7.9);
    store->GetIntValue("x", &i);
    EXPECT_EQ(i, 7);
    // "r" was created as a real and stays one: the 3 is kept as 3.0, whose text form ends in a
    // bare point.
    store->SetIntValue("r", 3);
    store->GetTextValue("r", text);
    EXPECT_EQ(text, "3.");

    int count = -1;
    store->AppendIntValue("x", 8);
    EXPECT_EQ(store->GetSize("x", &count), S_OK);
    EXPECT_EQ(count, 2);
    // Asking the size of an unknown name succeeds with 0, whereas reading a value from it is an
    // error.
    EXPECT_EQ(store->GetSize("none", &count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(store->AppendTextValue("x", nullptr), E_INVALIDARG);
}

TEST_F(ConfigManagerTest, SaveLoadSaveIsByteIdentical)
{
    // Quotes, line ends, a tab and a backslash all have to be escaped for the value to survive
    // inside a Lua string.
    store->SetTextValue("quote", "say \"hi\"\r\nnext\tline \\ end");
    // Puts UTF-8 bytes in the name as well as the value, and adds a control byte that has no short
    // escape in Lua.
    store->SetTextValue("\xe4\xb8\xad\xe6\x96\x87", "\xe4\xb8\xad\xe6\x96\x87\x01");
    // One list mixes an int, a negative int, a real and an empty text, so each item must be
    // written with the call for its own type.
    store->SetIntValue("list", 1);
    store->AppendIntValue("list", -2);
    store->AppendDoubleValue("list", 0.1);
    store->AppendTextValue("list", "");
    store->SetDoubleValue("reals", 1e-5);
    store->AppendDoubleValue("reals", 6.02e23);
    // Dividing by zero gives negative infinity, which must also come through the text form.
    store->AppendDoubleValue("reals", -1.0 / 0.0);
    ASSERT_EQ(store->SaveToFile("first.lua", true), S_OK);
    const std::string first = VornTest::ReadFile("first.lua");
    // The first item of a name is written with Set and later ones with Append; running the lines
    // in order therefore rebuilds the list.
    EXPECT_NE(first.find("Config.SetIntValue(\"list\",1);\nConfig.AppendIntValue(\"list\",-2);\n"
                         "Config.AppendDoubleValue(\"list\",0.10000000000000000555);\n"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("\"say \\\"hi\\\"\\r\\nnext\\tline \\\\ end\""), std::string::npos);

    // Without the clear, the old values would let the reads below pass even if the load did
    // nothing.
    store->Clear();
    ASSERT_EQ(store->LoadFromFile("first.lua", true), S_OK);
    std::string text;
    EXPECT_EQ(store->GetTextValue("quote", text), S_OK);
    EXPECT_EQ(text, "say \"hi\"\r\nnext\tline \\ end");
    ASSERT_EQ(store->SaveToFile("second.lua", true), S_OK);
    // Equal bytes mean that values, item types and the order of names all survived the round trip.
    EXPECT_EQ(VornTest::ReadFile("second.lua"), first);
    EXPECT_FALSE(std::filesystem::exists("second.lua.tmp"));
}

TEST_F(ConfigManagerTest, OverwriteFlags)
{
    store->SetIntValue("a", 1);
    ASSERT_EQ(store->SaveToFile("saved.lua", true), S_OK);
    store->SetIntValue("a", 2);
    // The file exists, so saving without overwrite fails and must leave the saved 1 in place
    // although the store now holds 2.
    EXPECT_EQ(store->SaveToFile("saved.lua", false), E_FAIL);
    EXPECT_EQ(VornTest::ReadFile("saved.lua"), "Config.SetIntValue(\"a\",1);\n");
    EXPECT_EQ(store->SaveToFile("no/such/dir/x.lua", true), E_FAIL);

    // Loading without overwrite keeps existing values, adds new names and every Append.
    VornTest::WriteFile("more.lua",
                        "Config.SetIntValue(\"a\",5);\nConfig.AppendIntValue(\"a\",6);\n"
                        "Config.SetIntValue(\"b\",7);\n");
    // "a" starts as 2: the Set to 5 is ignored and the Append of 6 still runs, giving 2, 6. "b" is
    // new and takes 7.
    ASSERT_EQ(store->LoadFromFile("more.lua", false), S_OK);
    int value = 0, count = 0;
    store->GetIntValue("a", &value, 0);
    EXPECT_EQ(value, 2);
    store->GetSize("a", &count);
    EXPECT_EQ(count, 2);
    store->GetIntValue("b", &value, 0);
    EXPECT_EQ(value, 7);
    // The flag comes back on after the load.
    EXPECT_EQ(store->SetIntValue("a", 9), S_OK);

    VornTest::LogCapture log;
    // A missing file still returns S_OK, so a caller learns of it only from the log.
    EXPECT_EQ(store->LoadFromFile("absent.lua", true), S_OK);
    EXPECT_NE(log.Take().find("CICConfigManager failed loading absent.lua\r\n"), std::string::npos);
}

TEST_F(ConfigManagerTest, BuiltInRunnerRefusesAnythingButConfig)
{
    // If os.exit ran, the test process would end at once and neither check below would be reached.
    VornTest::WriteFile("evil.lua", "os.exit(3)\n");
    VornTest::LogCapture log;
    EXPECT_EQ(store->LoadFromFile("evil.lua", true), S_OK);
    EXPECT_NE(log.Take().find("error: configuration script evil.lua failed"), std::string::npos);
}

TEST_F(ConfigManagerTest, UserLockDeniesOtherThreads)
{
    store->SetIntValue("n", 1);
    store->Lock();
    store->Lock(); // not counted
    // The holder may take the lock again without blocking itself.
    EXPECT_TRUE(store->TryLock());
    std::atomic<bool> otherReleased{false};
    std::thread other(
        [&]
        {
            int value = 0;
            // Another thread is turned away at once with an error instead of waiting, for reads as
            // well as writes.
            EXPECT_EQ(store->GetIntValue("n", &value), E_ACCESSDENIED);
            EXPECT_EQ(store->SetIntValue("n", 2), E_ACCESSDENIED);
            EXPECT_FALSE(store->TryLock());
            store->UnLock(); // not the holder: nothing
            otherReleased = true;
        });
    other.join();
    ASSERT_TRUE(otherReleased);
    int value = 0;
    EXPECT_EQ(store->GetIntValue("n", &value), S_OK);
    EXPECT_EQ(value, 1);
    // This one call undoes both Locks and the TryLock. Were they counted, the waiter below would
    // never get the store and its join would hang.
    store->UnLock();

    // A Lock that waits gets the store once the holder lets go.
    store->Lock();
    std::atomic<bool> waiterHasLock{false};
    std::thread waiter(
        [&]
        {
            store->Lock();
            waiterHasLock = true;
            store->SetIntValue("n", 3);
            store->UnLock();
        });
    // Gives the waiter time to block inside Lock. A slow start cannot fail the test, since the
    // flag is false in that case too.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(waiterHasLock);
    // The holder writes 4 before letting go and the waiter writes 3 afterwards, so the final 3
    // shows that the waiter ran second.
    EXPECT_EQ(store->SetIntValue("n", 4), S_OK);
    store->UnLock();
    waiter.join();
    store->GetIntValue("n", &value);
    EXPECT_EQ(value, 3);
}
