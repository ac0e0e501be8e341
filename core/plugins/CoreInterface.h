#pragma once

#include "core/plugins/PluginInterface.h"

namespace VornEngine
{

// The engine's side of IVornEngineCore, handed to plug-ins by GetCOREInterface.
class CVornEngineCore final : public IVornEngineCore
{
public:
    static CVornEngineCore* GetInstance();

    uint32_t GetVersion() override;
    const char* GetVersionText() override;
    int WriteLog(const char* text) override;
    bool ForceRender() override;
    bool Sleep(double seconds) override;

private:
    CVornEngineCore() = default;
};

} // namespace VornEngine
