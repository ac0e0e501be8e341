#pragma once

// The script handle of one character: movement and actions through its state manager, its
// animation, and the appearance of its character model. A weak handle: it keeps the object
// only when that is a character (category 40 or above), and once the scene deletes the object
// every method gives its neutral result.

#include "core/handles/WeakTarget.h"
#include "scene/objects/BaseObject.h"
#include "scripting/asset/VornAssetObject.h"

#include <string>

#include <luabind/object.hpp>
#include <luabind/scope.hpp>

namespace VornEngine
{
class CBipedObject;
class CBipedStateManager;
class CharModelInstance;
} // namespace VornEngine

namespace VornScripting
{

class VornMovieCtrler;
class VornSeqCtrler;

class VornCharacter
{
public:
    VornCharacter() = default;
    explicit VornCharacter(VornEngine::CBaseObject* object);

    bool IsValid() const { return Biped() != nullptr; }
    void FallDown();
    void SetSpeedScale(float scale);
    float GetSpeedScale() const;
    void SetSizeScale(float scale);
    float GetSizeScale() const;
    void SetFocus();
    void ResetBaseModel(const VornAssetObject& asset);
    void LoadStoredModel(int id);
    void SetSkin(int skin);
    // A VornX model or a static mesh hung on the attachment point; other assets do nothing.
    void AddAttachment(const VornAssetObject& asset, int attachmentId);
    void RemoveAttachment(int attachmentId);
    int GetSkin() const;
    void PlayAnimationId(int id);
    void PlayAnimation(const char* name);
    // Drops the current movement order, then action 0.
    void Stop();
    void MoveTo(float dx, float dy, float dz);
    void SetBodyParams(int p0, int p1, int p2, int p3, int p4);
    int GetBodyParams(int index) const;
    void SetDisplayOptions(int o0, int o1, int o2);
    bool GetDisplayOptions(int index) const;
    void SetCharacterSlot(int slot, int itemID);
    int GetCharacterSlotItemID(int slot) const;
    void RefreshModel();
    // The appearance file of a customisable character.
    void LoadFromFile(const char* fileName);
    void SaveToFile(const char* fileName);
    void MountOn(const char* target, float x, float y, float z, float facing);
    void MountOnTarget(const char* target) { MountOn(target, 0, 0, 0, 0); }
    bool HasMountPoint(int point) const;
    bool IsMounted() const;
    void AddAction(int action);
    void AddActionWith(int action, const luabind::object& value);
    // The walk-mode flag; true on an invalid handle.
    bool WalkingOrRunning() const;
    double GetCartoonFaceComponent(int component, int subValue) const;
    void SetCartoonFaceComponent(int component, int subValue, double value);
    bool IsSupportCartoonFace() const;
    bool IsCustomModel() const;
    int GetGender() const;
    int GetRaceID() const;

    // The AI module and its controllers (VornCharacterAI.cpp).
    void UseAIModule(const char* name);
    // "face", "follow", "movie" or "sequence" with its value; a nil value is an empty text.
    void AssignAIController(const luabind::object& controller, const luabind::object& value);
    bool IsAIControllerEnabled(const luabind::object& controller) const;
    VornMovieCtrler GetMovieController();
    VornSeqCtrler GetSeqController();
    void CastEffect(int effectId) { CastEffectAt(effectId, ""); }
    void CastEffectAt(int effectId, const char* target);

    VornEngine::CBipedObject* Biped(const char* method = nullptr) const;

private:
    VornEngine::CharModelInstance* Model(const char* method) const;
    VornEngine::CBipedStateManager* States(const char* method) const;

    CScriptHandle<VornEngine::CBaseObject> m_object;
};

// The class VornCharacter and the CreateCharacter rows, registered inside the VornScene table.
luabind::scope VornCharacterClass();

} // namespace VornScripting
