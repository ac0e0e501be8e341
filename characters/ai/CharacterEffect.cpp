/*
 * Turns a cast into either an effect attached to the caster's own model or a missile sent to a
 * named object; the target text alone decides which. A recording movie is told first, so the cast
 * is kept even if it then shows nothing. Movie playback comes through here too, and the movie
 * controller refuses new effect keys in play mode, so a replayed cast is not recorded again.
 */
#include "characters/ai/CharacterEffect.h"

#include "characters/ai/AIModule.h"
#include "characters/ai/MovieCtrler.h"
#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "models/vornx/CharModelInstance.h"
#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"
#include "scene/objects/MissileObject.h"
#include "scene/root/SceneObject.h"

namespace VornEngine
{

namespace
{
constexpr int kDefaultEffectPoint = 2;
constexpr float kMissileSpeed = 10.0f;
} // namespace

void CastCharacterEffect(CBipedObject* biped, int effectId, const std::string& target)
{
    if (!biped)
        return;
    CBipedStateManager* states = biped->GetBipedStateManager(false);
    // The time -1 stores the effect at the movie's current time and drops the effect keys after
    // it.
    if (states && states->IsRecording())
        if (CAIModule* module = CAIModule::From(biped->GetAIModule()))
            if (CMovieCtrler* movie = module->GetMovieController())
                movie->RecordNewEffect(effectId, target, -1);

    if (target.empty() || target[0] == '<')
    {
        int point = kDefaultEffectPoint;
        if (!target.empty())
        {
            // Cuts off the first and last characters: "<12>" gives "12", and "<>" gives nothing,
            // which ends the cast.
            const std::string inner = target.size() > 2 ? target.substr(1, target.size() - 2) : "";
            if (inner.empty())
                return;
            // Starts from 0 so that the default point serves only an empty target.
            point = 0;
            ParseInt(inner.c_str(), point);
        }
        if (CharModelInstance* model = biped->GetCharModelInstance())
            model->AttachEffect(effectId, point, -1);
        return;
    }
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    // The model comes with a reference that this function must give back, so from here on both
    // outcomes have to reach the Release at the end.
    VornXEntity* model = assets ? assets->GetDefaultMissile(effectId) : nullptr;
    if (!model)
        return;
    CSceneObject* scene = CGameObject::GetScene();
    CMissileObject* missile = scene ? scene->NewMissile() : nullptr;
    if (missile)
    {
        missile->InitObject(model, target, kMissileSpeed, 1.0f);
        Vector3 centre;
        biped->GetObjectCenter(centre);
        missile->SetPosition(centre);
    }
    else
    {
        OutputLog("failed creating missile object.\n");
    }
    model->Release(); // the missile holds its own reference
}

} // namespace VornEngine
