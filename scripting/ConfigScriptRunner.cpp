/*
 * Runs the configuration store's scripts in the KRT main state, or through the built-in runner
 * while that state does not exist.
 */
#include "scripting/ConfigScriptRunner.h"

#include <memory>
#include <string>

#include "infocenter/config/ICConfigManager.h"
#include "infocenter/config/IConfigScriptRunner.h"
#include "krt/runtime/CKRTRuntime.h"

namespace VornScripting
{
namespace
{
class KRTConfigScriptRunner : public VornInfoCenter::IConfigScriptRunner
{
public:
    bool RunConfigScript(const char* path) override
    {
        VornEngine::CKRTRuntime& runtime = VornEngine::CKRTRuntime::GetInstance();
        // Without a main state the store's own runner still restores the values.
        if (runtime.GetMainState() == nullptr)
            return m_fallback->RunConfigScript(path);
        runtime.Load(std::string("(gl)") + path, true);
        // True only says that the script was passed to the runtime, not how it fared.
        return true;
    }

private:
    std::unique_ptr<VornInfoCenter::IConfigScriptRunner> m_fallback =
        VornInfoCenter::CreateBuiltInConfigRunner();
};
} // namespace

void InstallConfigScriptRunner()
{
    // Static, so the address given to the store stays valid after this function returns.
    static KRTConfigScriptRunner runner;
    VornInfoCenter::CICConfigManager::GetInstance()->SetScriptRunner(&runner);
}

} // namespace VornScripting
