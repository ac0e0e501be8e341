#include "app/engine/EngineOcean.h"

#include "app/engine/EngineSubsystems.h"
#include "core/globals/EngineGlobals.h"
#include "core/settings/VornEngineSettings.h"
#include "media/audio/AudioWorld.h"
#include "media/audio/CAudioEngine.h"
#include "scene/SceneServices.h"
#include "scene/objects/BaseObject.h"
#include "scene/root/SceneObject.h"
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

// The ambient water sound: whether the water is drawn and the player's height above it.
class OceanAudioWater final : public IAudioWaterSource
{
public:
    bool IsOceanDrawn() override { return EngineGlobals::GetOceanManager()->IsDrawOcean(); }
    bool GetPlayerHeightAboveWater(float& height) override
    {
        CSceneObject* scene = ISceneServices::Get().GetSceneRoot();
        CBaseObject* player = scene != nullptr ? scene->GetCurrentPlayer() : nullptr;
        if (player == nullptr)
            return false;
        Vector3 position;
        player->GetPosition(position);
        height = position.y - EngineGlobals::GetOceanManager()->GetWaterLevel();
        return true;
    }
};

} // namespace

void RegisterEngineOcean()
{
    static EngineOcean slot;
    static OceanAudioWater water;
    EngineSubsystems::Get().ocean = &slot;
    EngineGlobals::GetSettings()->SetOceanTarget(EngineGlobals::GetOceanManager());
    CAudioEngine::SetWaterSource(&water);
}

} // namespace VornEngine
