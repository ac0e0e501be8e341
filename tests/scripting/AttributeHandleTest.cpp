/*
 * Checks that a script handle follows the lifetime of the native object behind it. The handle
 * outlives a Probe built in an inner block: inside the block it writes the probe's field, and
 * after the block each query gives a neutral answer instead of reaching the destroyed object.
 * Calls on the dead handle also leave a warning, which is read from the log at the end.
 */
#include <gtest/gtest.h>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

#include "core/attributes/AttributeAccessors.h"
#include "platform/log/OutputLog.h"
#include "scripting/global/VornAttributeObject.h"
#include "tests/support/TestPaths.h"

using namespace VornEngine;
using VornScripting::VornAttributeObject;

namespace
{
class Probe : public IAttributeFields
{
public:
    int GetAttributeClassID() override { return 90001; }
    const char* GetAttributeClassName() override { return "Probe"; }
    void RegisterFields(CAttributeClass* c, bool override) override
    {
        // The base class registers its own fields first, then Speed joins them, bound to the two
        // methods below.
        IAttributeFields::RegisterFields(c, override);
        c->AddField("Speed", FieldType_Float, &SetByMethod<&Probe::SetSpeed>,
                    &GetByMethod<&Probe::GetSpeed>, nullptr, nullptr, override);
    }
    void SetSpeed(float speed) { m_speed = speed; }
    float GetSpeed() const { return m_speed; }

private:
    float m_speed = 1.5f;
};
} // namespace

TEST(AttributeHandles, AnObjectThatIsGoneAnswersNeutrally)
{
    lua_State* L = luaL_newstate();
    luabind::open(L);
    CloseLogFile();
    VornAttributeObject handle;
    {
        Probe probe;
        handle = VornAttributeObject(&probe);
        ASSERT_TRUE(handle.IsValid());
        EXPECT_EQ(handle.GetClassName(), "Probe");
        handle.SetField("Speed", luabind::object(L, 4.0));
        EXPECT_FLOAT_EQ(probe.GetSpeed(), 4.0f);
    }
    // The probe was destroyed at the closing brace. Nobody told the handle, yet it notices.
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.GetClassID(), -1);
    EXPECT_EQ(handle.GetFieldNum(), 0);
    EXPECT_EQ(handle.GetFieldIndex("Speed"), -1);
    EXPECT_TRUE(handle.IsFieldReadOnly(0));
    luabind::object fallback(L, 7);
    EXPECT_EQ(luabind::object_cast<int>(handle.GetField("Speed", fallback)), 7);
    handle.SetField("Speed", luabind::object(L, 9.0)); // nothing to write to
    EXPECT_FALSE(handle.GetAttributeObject().IsValid());
    // Closes the log so that what was written is in the file before it is read.
    CloseLogFile();
    EXPECT_NE(VornTest::ReadFile("log.txt").find(
                  "warning: VornAttributeObject.GetClassID on an invalid handle"),
              std::string::npos);
    lua_close(L);
}
