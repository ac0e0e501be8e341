/*
 * Keeps one process-wide map from backend names to creator functions and builds render systems
 * from it. Two memory backends are present from the start, and entries can be added, replaced or
 * removed at run time. Creation looks the name up under the registry's lock, then calls the
 * creator after releasing it.
 */
#include "platform/log/OutputLog.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render/memory/TableRenderSystem.h"

#include <map>
#include <mutex>

namespace VornEngine
{

namespace
{
std::unique_ptr<IRenderSystem> MakeNone()
{
    return std::make_unique<CTableRenderSystem>(DefaultRenderSystemTable(), MemoryDeviceKind::None);
}

std::unique_ptr<IRenderSystem> MakeRecording()
{
    return std::make_unique<CTableRenderSystem>(DefaultRenderSystemTable(),
                                                MemoryDeviceKind::Recording);
}

struct Registry
{
    std::mutex lock;
    std::map<std::string, RenderSystemCreator> creators{{"none", &MakeNone},
                                                        {"recording", &MakeRecording}};
};

Registry& GetRegistry()
{
    // Built on first use, so registering from a static initialiser works whatever the
    // initialisation order.
    static Registry registry;
    return registry;
}
} // namespace

void RegisterRenderSystem(const std::string& name, RenderSystemCreator creator)
{
    Registry& r = GetRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    // A null creator removes the name, built-in ones included; a repeated name replaces the
    // earlier creator.
    if (creator)
        r.creators[name] = creator;
    else
        r.creators.erase(name);
}

bool HasRenderSystem(const std::string& name)
{
    Registry& r = GetRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.creators.count(name) != 0;
}

std::unique_ptr<IRenderSystem> CreateRenderSystem(const std::string& name)
{
    RenderSystemCreator creator = nullptr;
    {
        Registry& r = GetRegistry();
        std::lock_guard<std::mutex> guard(r.lock);
        auto it = r.creators.find(name);
        if (it != r.creators.end())
            creator = it->second;
    }
    if (!creator)
    {
        OutputLog("error: no render backend named \"%s\"\n", name.c_str());
        return nullptr;
    }
    // Runs outside the lock: the mutex is not recursive, so a creator that used the registry would
    // otherwise deadlock.
    return creator();
}

} // namespace VornEngine
