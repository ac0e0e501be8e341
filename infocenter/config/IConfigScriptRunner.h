#pragma once

#include <memory>

namespace VornInfoCenter
{

// Runs a saved configuration script at once, on the calling thread, so that its Config calls
// reach the store before RunConfigScript returns. The script runtime installs one that runs
// "(gl)" + path in its main state; without one the store runs the file in a small Lua state
// of its own that only knows the Config setters.
class IConfigScriptRunner
{
public:
    virtual ~IConfigScriptRunner() = default;
    // path is the file as given to LoadFromFile, without "(gl)". True when it ran.
    virtual bool RunConfigScript(const char* path) = 0;
};

// The store's own runner: a bare Lua state whose only global is Config with the setters.
std::unique_ptr<IConfigScriptRunner> CreateBuiltInConfigRunner();

} // namespace VornInfoCenter
