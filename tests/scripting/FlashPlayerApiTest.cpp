// VornFlashPlayer over the asset manager's Flash texture manager with the test host: the
// handle finds its player by slot on every call, and SendMessage 0 double-clicks the movie.
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include <gtest/gtest.h>

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "media/flash/CFlashTextureManager.h"
#include "scripting/media/VornFlashPlayer.h"
#include "tests/media/TableDevice.h"
#include "tests/media/TestFlashHost.h"
#include "tests/support/TestPaths.h"

using namespace VornEngine;

namespace
{

// Puts a Flash texture manager with a test host into a real asset manager and drives it from Lua.
// The host reports what happens to its windows through the deque the fixture owns.
class FlashPlayerApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A 64 x 32 stage: "FWS", version 10, 23 bytes, a 15-bit rectangle.
        VornTest::WriteFile("a.swf", std::string("FWS\x0a\x17\x00\x00\x00"
                                                 "\x78\x00\x00\xa0\x00\x00\x01\x40\x00"
                                                 "\x00\x18\x01\x00\x00\x00",
                                                 23));
        // The clock handed in stands still at 0.
        auto manager = std::make_unique<CFlashTextureManager>(
            std::make_unique<VornTest::TestFlashHost>(&windows), [] { return 0.0; });
        // Taken before the move below, which leaves the unique_ptr empty. The asset manager owns
        // the manager from then on, and flash only borrows it.
        flash = manager.get();
        flash->SetDevice(device.device.Get());
        assets.AdoptFlashTextureProvider(std::move(manager));
        EngineGlobals::SetAssetManager(&assets);
        L = luaL_newstate();
        luaL_openlibs(L);
        luabind::open(L);
        VornScripting::RegisterFlashPlayerApi(L);
    }
    void TearDown() override
    {
        // Closes Lua while the asset manager is still registered, so handles collected here can
        // still reach it.
        lua_close(L);
        EngineGlobals::SetAssetManager(nullptr);
    }
    void Run(const char* code) { ASSERT_EQ(0, luaL_dostring(L, code)) << lua_tostring(L, -1); }
    // Evaluates a Lua expression as text, so numbers, booleans and nil compare alike: nil gives
    // "nil". The string is copied before the pop, because Lua may free its own copy after that. If
    // the expression fails, Run records it and the text is that of the previous call.
    std::string Text(const char* expression)
    {
        Run((std::string("_G.result = tostring(") + expression + ")").c_str());
        lua_getglobal(L, "result");
        std::string text = lua_tostring(L, -1);
        lua_pop(L, 1);
        return text;
    }

    VornTest::TableDevice device;
    // Declared before assets and so destroyed after it: the host inside the manager keeps a
    // pointer to this deque.
    std::deque<VornTest::TestFlashWindowState> windows;
    WorldAssetManager assets;
    CFlashTextureManager* flash = nullptr;
    lua_State* L = nullptr;
};

} // namespace

TEST_F(FlashPlayerApiTest, AHandleDrivesThePlayerOfItsSlot)
{
    ASSERT_NE(nullptr, flash->LoadFlashPlayer("a.swf"));
    ASSERT_EQ(1u, windows.size());
    Run("p = VornUI.GetFlashPlayer('a.swf')");
    EXPECT_EQ("0", Text("p:GetIndex()"));
    EXPECT_EQ("true", Text("p:IsValid()"));
    EXPECT_EQ("a.swf", Text("p:GetFileName()"));
    EXPECT_EQ("false", Text("p:IsFree()"));
    // select(n, ...) returns everything from the nth value on, and the concatenation keeps only
    // the first of these: the width, then the height.
    EXPECT_EQ("64 32",
              Text("select(1, p:GetTextureInfo()) .. ' ' .. select(2, p:GetTextureInfo())"));

    // The return value is 0 for a message that is ignored as well as for one that is handled, so
    // only the window's record tells them apart.
    EXPECT_EQ("0", Text("p:SendMessage(1, 10, 20)"));
    EXPECT_TRUE(windows[0].messages.empty()) << "only message 0 is handled";
    EXPECT_FALSE(windows[0].focused);
    EXPECT_EQ("0", Text("p:SendMessage(0, 10, 20)"));
    EXPECT_TRUE(windows[0].focused);
    // Mouse position in one value, y in the upper bits and x in the low 16: 20 * 65536 + 10 =
    // 1310730.
    const intptr_t at = intptr_t(20) << 16 | 10;
    const std::vector<std::pair<uint32_t, intptr_t>> clicks = {{kFlashMessageLButtonDown, at},
                                                               {kFlashMessageLButtonUp, at},
                                                               {kFlashMessageLButtonDown, at},
                                                               {kFlashMessageLButtonUp, at}};
    EXPECT_EQ(clicks, windows[0].messages);

    // Unloading the movie stops it but leaves the handle usable: the same p loads a movie again
    // below.
    Run("p:UnloadMovie()");
    EXPECT_EQ("true", Text("p:IsFree()"));
    EXPECT_EQ(1, windows[0].stops);
    Run("p:LoadMovie('a.swf')");
    EXPECT_EQ("false", Text("p:IsFree()"));
    EXPECT_TRUE(windows[0].playing);
    flash->RenderFlashWindows();
    ASSERT_NE(nullptr, flash->GetTexture("a.swf"));
    Run("p:InvalidateDeviceObjects()");
    EXPECT_EQ(1u, windows.size()) << "the player keeps its window";

    // A slot beyond the count is a handle on no player that keeps its index.
    Run("q = VornUI.GetFlashPlayer(7)");
    EXPECT_EQ("7", Text("q:GetIndex()"));
    EXPECT_EQ("false", Text("q:IsValid()"));
    // A handle on no player answers nil or 0 rather than raising an error.
    EXPECT_EQ("nil", Text("q:GetFileName()"));
    EXPECT_EQ("0", Text("q:SendMessage(0, 1, 2)"));
    // Empties the slot behind the handle's back. As p looks up slot 0 anew on each call, it turns
    // invalid by itself.
    flash->UnloadTexture("a.swf");
    EXPECT_EQ("false", Text("p:IsValid()")) << "the slot was emptied";
}
