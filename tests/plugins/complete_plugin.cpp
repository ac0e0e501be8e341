// A plug-in with every export: three class slots of which the middle one is empty, and an
// activation that echoes its arguments into the engine log.
#include <cstdio>
#include <cstring>

#include "core/plugins/PluginInterface.h"

using VornEngine::ClassDescriptor;

namespace
{
// Keeps the name pointer without copying the text, so the string must outlive the descriptor, as a
// literal does. Create yields no instance: the class is there to be listed.
class TestClass final : public ClassDescriptor
{
public:
    TestClass(const char* name, uint32_t id) : m_name(name), m_id(id) {}
    const char* ClassName() override { return m_name; }
    const char* Category() override { return "test"; }
    uint32_t ClassID() override { return m_id; }
    void* Create() override { return nullptr; }

private:
    const char* m_name;
    uint32_t m_id;
};

// Static objects, so the pointers handed out by LibClassDesc stay valid as long as the plug-in is
// loaded.
TestClass g_first("FirstTestClass", 0x100A20);
TestClass g_third("ThirdTestClass", 3);

void Log(const char* text)
{
    VornEngine::GetCOREInterface()->WriteLog(text);
}
} // namespace

extern "C"
{
    __attribute__((visibility("default"))) void DllEnsureInit()
    {
        Log("complete: ensure init\r\n");
    }
    __attribute__((visibility("default"))) const char* LibDescription()
    {
        return "complete test plug-in";
    }
    __attribute__((visibility("default"))) uint32_t LibVersion()
    {
        return 0x01000100u;
    }
    __attribute__((visibility("default"))) int LibNumberClasses()
    {
        // Counts slots, not descriptors: indices 0 to 2 are announced although index 1 has none.
        return 3;
    }
    __attribute__((visibility("default"))) ClassDescriptor* LibClassDesc(int index)
    {
        // Index 1 gives null just like an index out of range.
        return index == 0 ? &g_first : index == 2 ? &g_third : nullptr;
    }
    __attribute__((visibility("default"))) void LibInit()
    {
        Log("complete: init\r\n");
    }
    __attribute__((visibility("default"))) int LibActivate(int type, void* parameters)
    {
        char text[256];
        // The parameters are read as a zero-terminated string, so type 5 with "abc" logs
        // "complete: activate 5 abc". Longer text is cut to fit the buffer.
        std::snprintf(text, sizeof text, "complete: activate %d %s\r\n", type,
                      parameters != nullptr ? static_cast<const char*>(parameters) : "(none)");
        Log(text);
        return 7;
    }
    __attribute__((visibility("default"))) void DllForceTerm()
    {
        Log("complete: term\r\n");
    }
}
