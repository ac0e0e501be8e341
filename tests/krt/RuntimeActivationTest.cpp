#include <gtest/gtest.h>
#include <lua5.2/lua.hpp>

#include "krt/messages/ActivationBody.h"
#include "krt/runtime/CKRTFileName.h"
#include "tests/krt/KrtTestSupport.h"

using namespace VornEngine;
using KrtTest::Log;

namespace
{
const char* kCounterScript = "print('top level')\n"
                             "KRT.this(function() print('activate', msg, KRT.GetFileName()) end)\n";
}

TEST(KrtRuntime, TwoActivationsInOnePumpLoadOnceAndCallTwiceInOrder)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("script_a.lua", kCounterScript);
    runtime.Activate("script_a.lua", "msg='first'");
    runtime.Activate("(gl)script_a.lua", "msg='second'");
    EXPECT_EQ(Log(), "") << "activations never run at the call site";
    runtime.FrameMove();
    EXPECT_EQ(Log(), "top level\r\n"
                     "activate\tfirst\tscript_a.lua\r\n"
                     "activate\tsecond\tscript_a.lua\r\n");
    EXPECT_TRUE(runtime.IsFileLoaded("script_a.lua"));
    EXPECT_EQ(runtime.GetFileName(), "");
    EXPECT_EQ(lua_gettop(runtime.GetMainState()), 0);
}

TEST(KrtRuntime, ScriptActivationsRunLaterInTheSamePump)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("first.lua", "KRT.this(function() print('first') "
                                     "KRT.activate('second.lua', {a=1}) print('first done') end)");
    VornTest::WriteFile("second.lua", "KRT.this(function() print('second', msg.a) end)");
    runtime.Activate("first.lua", "");
    runtime.FrameMove();
    EXPECT_EQ(Log(), "first\r\nfirst done\r\nsecond\t1\r\n");
}

TEST(KrtRuntime, ErrorsAreReportedAndThePumpGoesOn)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("bad_syntax.lua", "this is not lua");
    VornTest::WriteFile("bad_run.lua", "KRT.this(function() error('boom') end)");
    VornTest::WriteFile("fine.lua", "KRT.this(function() print('fine') end)");
    runtime.Activate("missing.lua", "");
    runtime.Activate("bad_syntax.lua", "");
    runtime.Activate("bad_run.lua", "x = = 1");
    runtime.Activate("fine.lua", "");
    runtime.FrameMove();
    std::string log = Log();
    EXPECT_NE(log.find("bad_syntax.lua:1:"), std::string::npos) << log;
    EXPECT_NE(log.find(" <Syntax error>\r\n"), std::string::npos);
    EXPECT_NE(log.find("bad_run.lua:1: boom"), std::string::npos) << "error names file and line";
    EXPECT_NE(log.find("stack traceback:"), std::string::npos);
    EXPECT_NE(log.find(" <Runtime error>\r\n"), std::string::npos);
    EXPECT_NE(log.find("Error in sCode:x = = 1\r\n"), std::string::npos);
    EXPECT_NE(log.find("fine\r\n"), std::string::npos);
    EXPECT_FALSE(runtime.IsFileLoaded("missing.lua")) << "a missing file is tried again later";
    EXPECT_EQ(lua_gettop(runtime.GetMainState()), 0);
}

TEST(KrtRuntime, SCodeLengthLimits)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("len.lua",
                        "KRT.this(function() print(type(s) == 'string' and #s or 0) end)");
    auto code = [](size_t total)
    {
        std::string prefix = "s='";
        return prefix + std::string(total - prefix.size() - 1, 'x') + "'";
    };
    runtime.Activate("len.lua", code(4095));
    runtime.FrameMove();
    EXPECT_NE(Log().find("4091\r\n"), std::string::npos);
    KrtTest::FreshRuntime();
    runtime.Activate("len.lua", code(4096));
    runtime.FrameMove();
    EXPECT_NE(Log().find("warning: scode length is longer than 4096"), std::string::npos);
    EXPECT_NE(Log().find("0\r\n"), std::string::npos);
}

TEST(KrtRuntime, BinaryChunksAreRefused)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    lua_State* L = runtime.GetMainState();
    std::string code = "r = loadstring(string.dump(function() return 1 end)) == nil";
    runtime.DoString(nullptr, code.c_str());
    lua_getglobal(L, "r");
    EXPECT_TRUE(lua_toboolean(L, -1));
    lua_pop(L, 1);
    std::string binary = "\x1bLua";
    runtime.DoString(nullptr, binary.c_str());
    EXPECT_NE(Log().find("attempt to load a binary chunk"), std::string::npos) << Log();
}

TEST(KrtRuntime, StateHasTheEngineLibrariesOnly)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    runtime.DoString(
        nullptr, "print(io, os, package, require, type(string.format), type(debug.traceback))\n"
                 "print(table.getn({1,2,3}), math.mod(7, 3), string.gfind == string.gmatch)\n"
                 "local t = {} table.setn(t, 5) print(table.getn(t), type(gcinfo()))\n"
                 "local n = 0 table.foreach({a=1, b=2}, function(k, v) n = n + v end) print(n)\n"
                 "local env = {print = print, x = 'in env'}\n"
                 "local f = function() print(x) end setfenv(f, env) f() print(getfenv(f) == env)\n"
                 "print(1, nil, true) print('100%')\n"
                 "print()\n");
    EXPECT_EQ(Log(), "nil\tnil\tnil\tnil\tfunction\tfunction\r\n"
                     "3\t1\ttrue\r\n"
                     "5\tnumber\r\n"
                     "3\r\n"
                     "in env\r\ntrue\r\n"
                     "1\tnil\ttrue\r\n100%\r\n"
                     "\r\n");
}

TEST(KrtRuntime, LocalLoadOnlyMessageRunsTopLevelWithoutActivating)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("lo.lua", "print('top') KRT.this(function() print('act') end)");
    ActivationBody body;
    body.id = KRT_MSG_LOCAL_ACTIVATE;
    body.file = "lo.lua";
    body.activate = false;
    auto message = std::make_unique<KRTNetMessage>();
    message->type = KRT_MSG_LOCAL_ACTIVATE;
    std::vector<unsigned char> bytes = WriteActivationBody(body);
    message->SetBody(bytes.data(), static_cast<uint32_t>(bytes.size()));
    runtime.GetNetworkLayer()->SendMessage(std::move(message), 0, 2, 3);
    runtime.FrameMove();
    EXPECT_EQ(Log(), "top\r\n");
    EXPECT_TRUE(runtime.IsFileLoaded("lo.lua"));
}

TEST(KrtRuntime, NeuronFilesHaveStatesOfTheirOwn)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("neuron.lua", "count = 0 function activate() count = count + 1 "
                                      "print('neuron', count, io, KRT ~= nil) end");
    ASSERT_NE(runtime.CreateNeuronFile("neuron.lua"), nullptr);
    EXPECT_EQ(runtime.CreateNeuronFile("neuron.lua"), runtime.CreateNeuronFile("neuron.lua"));
    EXPECT_TRUE(runtime.ActivateNeuronFile("neuron.lua", "ignored"));
    runtime.DoNeuronSCode("neuron.lua", "count = 10");
    EXPECT_TRUE(runtime.ActivateNeuronFile("neuron.lua", ""));
    runtime.DoString(nullptr, "print('main', count)");
    EXPECT_EQ(Log(), "neuron\t1\tnil\ttrue\r\nneuron\t11\tnil\ttrue\r\nmain\tnil\r\n");
    EXPECT_TRUE(runtime.DeleteNeuronFile("neuron.lua"));
    EXPECT_FALSE(runtime.DeleteNeuronFile("neuron.lua"));

    VornTest::WriteFile("failing.lua", "function activate() error('x') end");
    EXPECT_FALSE(runtime.ActivateNeuronFile("failing.lua", ""));
}

// A neuron file that deletes itself while its own code runs: the state goes only once that code
// has returned.
TEST(KrtRuntime, NeuronFileDeletedFromItsOwnCodeIsHarmless)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("self.lua", "function activate() delete_me() print('after delete', "
                                    "string.rep('x', 3)) end");
    lua_State* L = runtime.CreateNeuronFile("self.lua");
    ASSERT_NE(L, nullptr);
    lua_register(L, "delete_me",
                 [](lua_State*)
                 {
                     CKRTRuntime::GetInstance().DeleteNeuronFile("self.lua");
                     return 0;
                 });
    EXPECT_TRUE(runtime.ActivateNeuronFile("self.lua", ""));
    EXPECT_FALSE(runtime.DeleteNeuronFile("self.lua")) << "already gone";
    runtime.FrameMove();
    EXPECT_EQ(Log(), "after delete\txxx\r\n");
    // The name is free again: a new state runs the file's top level afresh.
    ASSERT_NE(runtime.CreateNeuronFile("self.lua"), nullptr);
    runtime.DoNeuronSCode("self.lua", "print(delete_me == nil)", 0);
    EXPECT_NE(Log().find("true\r\n"), std::string::npos);
}

TEST(KrtRuntime, LoadInStateRunsOncePerStateUnlessForced)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("inc.lua", "n = (n or 0) + 1");
    VornTest::WriteFile("neuron2.lua", "-- no top level");
    lua_State* neuron = runtime.CreateNeuronFile("neuron2.lua");
    runtime.LoadInState(neuron, "inc.lua", false);
    runtime.LoadInState(neuron, "inc.lua", false);
    runtime.LoadInState(neuron, "inc.lua", true);
    runtime.LoadInState(nullptr, "(gl)inc.lua", false);
    runtime.LoadInState(nullptr, "inc.lua", false);
    runtime.DoString(neuron, "print('neuron', n)");
    runtime.DoString(nullptr, "print('main', n)");
    EXPECT_EQ(Log(), "neuron\t2\r\nmain\t1\r\n");
}

TEST(KrtFileName, ParsesFlagsDestinationsAndSuffixes)
{
    struct Case
    {
        const char* text;
        bool global, local;
        const char* destination;
        const char* path;
        const char* suffix;
    };
    const Case cases[] = {
        {"script/a.lua", true, true, "", "script/a.lua", ""},
        {"(gl)script\\a.lua", true, true, "", "script/a.lua", ""},
        {"(l)script/a.lua", false, true, "", "script/a.lua", ""},
        {"()script/a.lua", false, false, "", "script/a.lua", ""},
        {"bob@world:script/a.lua@x", false, false, "bob@world", "script/a.lua", "x"},
        {":script/a.lua", true, true, "", "script/a.lua", ""},
        {"", true, true, "", "script/empty.lua", ""},
    };
    for (const Case& c : cases)
    {
        CKRTFileName name = CKRTFileName::Parse(c.text);
        EXPECT_EQ(name.global, c.global) << c.text;
        EXPECT_EQ(name.local, c.local) << c.text;
        EXPECT_EQ(name.destination, c.destination) << c.text;
        EXPECT_EQ(name.relativePath, c.path) << c.text;
        EXPECT_EQ(name.suffix, c.suffix) << c.text;
    }
}

TEST(KrtRuntime, EmptyNameActivatesTheEmptyScript)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    VornTest::WriteFile("script/empty.lua", "print('empty ran')");
    runtime.Activate("", "");
    runtime.FrameMove();
    EXPECT_EQ(Log(), "empty ran\r\n");
}

TEST(KrtRuntime, DllNamesGoToThePluginManager)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    runtime.Load("x.dll", false); // five characters: a script load
    EXPECT_NE(Log().find("unable to open script file x.dll"), std::string::npos) << Log();
    KrtTest::ClearLog();
    runtime.Load("plugin/*.dll", false);
    runtime.Activate("plugin/missing.dll", "code");
    runtime.FrameMove();
    EXPECT_EQ(Log().find("unable to open script file"), std::string::npos) << Log();
}
