#include "app/engine/EngineOcean.h"

#include "app/engine/EngineSubsystems.h"
#include "core/globals/EngineGlobals.h"
#include "core/settings/VornEngineSettings.h"
#include "terrain/ocean/COceanManager.h"

namespace VornEngine
{
namespace
{

class EngineOcean final : public IEngineOcean
{
public:
    void Init() override { EngineGlobals::GetOceanManager()->InitOcean(); }
    void Cleanup() override { EngineGlobals::GetOceanManager()->Cleanup(); }
};

} // namespace

void RegisterEngineOcean()
{
    static EngineOcean slot;
    EngineSubsystems::Get().ocean = &slot;
    EngineGlobals::GetSettings()->SetOceanTarget(EngineGlobals::GetOceanManager());
}

} // namespace VornEngine
