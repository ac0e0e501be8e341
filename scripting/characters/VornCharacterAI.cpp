// VornCharacter's rows for the AI module, its controllers and effects.
#include "characters/ai/AIModule.h"
#include "characters/ai/CharacterEffect.h"
#include "characters/biped/BipedObject.h"
#include "scripting/characters/VornCharacter.h"
#include "scripting/characters/VornControllers.h"

#include <luabind/luabind.hpp>

using VornEngine::CAIModule;
using VornEngine::CBipedObject;

namespace VornScripting
{

namespace
{
// Gives text only for a real Lua string. Numbers, booleans and nil come back as empty text, so
// callers can compare the result without testing the type again.
std::string TextOf(const luabind::object& value)
{
    return luabind::type(value) == LUA_TSTRING ? luabind::object_cast<std::string>(value)
                                               : std::string();
}

// The character's module of the characters' kind, made when it has none.
CAIModule* ModuleOf(CBipedObject* biped)
{
    // Null is passed through, so callers can hand over the result of Biped directly and test just
    // the returned module.
    if (biped == nullptr)
        return nullptr;
    // Makes a module only when none is attached. An existing one is kept, even if From then gives
    // null for it, so callers must still check the result.
    if (biped->GetAIModule() == nullptr)
        biped->UseAIModule("");
    return CAIModule::From(biped->GetAIModule());
}
} // namespace

void VornCharacter::UseAIModule(const char* name)
{
    if (CBipedObject* b = Biped("UseAIModule"))
        b->UseAIModule(name != nullptr ? name : "");
}

void VornCharacter::AssignAIController(const luabind::object& controller,
                                       const luabind::object& value)
{
    if (luabind::type(controller) != LUA_TSTRING)
        return;
    CAIModule* ai = ModuleOf(Biped("AssignAIController"));
    if (ai == nullptr)
        return;
    const std::string kind = TextOf(controller), text = TextOf(value);
    // The defaults differ by kind: face tracking needs exactly "true", while movie and sequence
    // mode turn on for anything except "false". An empty value therefore turns face tracking off
    // but movie mode on. For "follow", "false" and empty text both set an empty target. Unknown
    // kinds fall through without effect.
    if (kind == "face")
        ai->SetFaceTracking(text == "true");
    else if (kind == "follow")
        ai->SetFollowTarget(text == "false" ? std::string() : text);
    else if (kind == "movie")
        ai->SetMovieMode(text != "false");
    else if (kind == "sequence")
        ai->SetSequenceMode(text != "false");
}

bool VornCharacter::IsAIControllerEnabled(const luabind::object& controller) const
{
    // Reads the module directly instead of through ModuleOf, so asking about a controller never
    // creates a module as a side effect.
    CBipedObject* b = Biped("IsAIControllerEnabled");
    CAIModule* ai = b != nullptr ? CAIModule::From(b->GetAIModule()) : nullptr;
    if (ai == nullptr || luabind::type(controller) != LUA_TSTRING)
        return false;
    const std::string kind = TextOf(controller);
    if (kind == "face")
        return ai->IsFaceTrackingActive();
    if (kind == "follow")
        return ai->IsFollowActive();
    if (kind == "movie")
        return ai->IsMovieActive();
    if (kind == "sequence")
        return ai->IsSequenceActive();
    return false;
}

VornMovieCtrler VornCharacter::GetMovieController()
{
    CAIModule* ai = ModuleOf(Biped("GetMovieController"));
    if (ai == nullptr)
        return VornMovieCtrler();
    // Fetching the handle can change the character: without a controller, movie mode is switched
    // on first, and the controller is then read again for the returned handle.
    if (ai->GetMovieController() == nullptr)
        ai->SetMovieMode(true);
    return VornMovieCtrler(ai->GetMovieController());
}

VornSeqCtrler VornCharacter::GetSeqController()
{
    CAIModule* ai = ModuleOf(Biped("GetSeqController"));
    if (ai == nullptr)
        return VornSeqCtrler();
    // Same pattern as for the movie controller: sequence mode is switched on only when no
    // controller exists, so one already in use is not disturbed.
    if (ai->GetSequenceController() == nullptr)
        ai->SetSequenceMode(true);
    return VornSeqCtrler(ai->GetSequenceController());
}

void VornCharacter::CastEffectAt(int effectId, const char* target)
{
    // A null target becomes empty text, the same value that CastEffect passes when the script
    // names no target.
    if (CBipedObject* b = Biped("CastEffect"))
        VornEngine::CastCharacterEffect(b, effectId, target != nullptr ? target : "");
}

} // namespace VornScripting
