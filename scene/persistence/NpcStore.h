#pragma once

// Characters do not go into a tile's on-load script: they are kept as rows of the NPC
// database. A tile that loads brings in the characters of its square; saving the world writes
// the modified ones back.

#include "platform/math/Vector.h"

#include <cstdint>

namespace VornInfoCenter
{
struct NPCDBItem;
class NpcDbProvider;
} // namespace VornInfoCenter

namespace VornEngine
{

class CBaseObject;
class CSceneObject;

// What a persistent RPG character (class code 8) offers the NPC store; the character classes
// implement it beside CBaseObject.
class INpcRecordObject
{
public:
    virtual ~INpcRecordObject() = default;
    // fieldMask -1: every field.
    virtual bool LoadFromDbRecord(const VornInfoCenter::NPCDBItem& record, int fieldMask) = 0;
    virtual bool SaveToDbRecord(VornInfoCenter::NPCDBItem& record) = 0;
    // The row the character was loaded from or saved to; 0 or less for none yet.
    virtual int GetRecordID() const = 0;
    virtual void SetRecordID(int id) = 0;
    virtual bool IsPersistent() const = 0;
    virtual void SetPersistent(bool persistent) = 0;
};

namespace NpcStore
{
// The results of the save and remove steps (those of COM: S_OK and E_FAIL).
constexpr int32_t kOk = 0;
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);

// Makes the new RPG characters LoadCharacter builds; the character layer registers it.
using RpgCharacterFactory = CBaseObject* (*)();
void SetRpgCharacterFactory(RpgCharacterFactory factory);
// The NPC database (null: the data provider manager's).
void SetProvider(VornInfoCenter::NpcDbProvider* provider);

// The record's character: built and attached when the scene has none of that name; refilled
// from the record when reload is set and it is an RPG character; otherwise false.
bool LoadCharacter(CSceneObject& scene, const VornInfoCenter::NPCDBItem& record, bool reload);
// Every record in the rectangle from min to max (x and z); the number loaded.
int LoadCharactersInRegion(CSceneObject& scene, const Vector3& min, const Vector3& max,
                           bool reload);
// A persistent RPG character into its row (inserted when it has none). kFail when the
// object is none of those or the database refuses; the character then stays modified.
int32_t SaveCharacter(CBaseObject* object);
// The global persistent RPG characters; the number passed to SaveCharacter.
int SaveAllCharacters(CSceneObject& scene);
// The modified ones of those while the scene is modified; the number saved.
int SaveModifiedCharacters(CSceneObject& scene);
// Deletes the row of a character that is no longer persistent; kFail while it still is.
int32_t RemoveCharacterFromDB(CBaseObject* object);
} // namespace NpcStore

} // namespace VornEngine
