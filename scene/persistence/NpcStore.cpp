/*
 * Moves RPG characters between the scene and their database rows. Loading selects the records of a
 * region and hands each to LoadCharacter, which builds a new object or refills the one found.
 * Saving asks the character for a record, whose ID decides between insert and update. A load or a
 * successful write clears the object's modified flag, which is how SaveModifiedCharacters knows
 * what to skip. A factory has to be registered before a record can create a character.
 */
#include "scene/persistence/NpcStore.h"

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "infocenter/providers/DataProviderManager.h"
#include "infocenter/providers/NPCDBItem.h"
#include "infocenter/providers/NpcDbProvider.h"
#include "platform/log/OutputLog.h"
#include "scene/objects/BaseObject.h"
#include "scene/root/SceneObject.h"

#include <vector>

using VornInfoCenter::NPCDBItem;
using VornInfoCenter::NpcDbProvider;

namespace VornEngine
{
namespace NpcStore
{
namespace
{
RpgCharacterFactory g_factory = nullptr;
// Borrowed: nothing here deletes it, so it has to stay valid until it is replaced or set to null.
NpcDbProvider* g_provider = nullptr;

NpcDbProvider* Provider()
{
    // The manager's provider is looked up at each call and not stored, so one that appears later
    // is still found.
    if (g_provider != nullptr)
        return g_provider;
    VornInfoCenter::DataProviderManager* providers = EngineGlobals::GetDataProviderManager();
    return providers != nullptr ? providers->GetNpcDbProvider() : nullptr;
}

// The record part of an RPG character, or null for any other object.
INpcRecordObject* RecordOf(CBaseObject* object)
{
    // The type code decides first: an object with another code gives null even if it implements
    // the interface.
    if (object == nullptr || object->GetType() != CBaseObject::TYPE_RPG_CHARACTER)
        return nullptr;
    return dynamic_cast<INpcRecordObject*>(object);
}

INpcRecordObject* PersistentRecordOf(CBaseObject* object)
{
    INpcRecordObject* record = RecordOf(object);
    return record != nullptr && record->IsPersistent() ? record : nullptr;
}

// Inserts (no row yet, the new ID then kept) or updates the character's row.
bool WriteRecord(INpcRecordObject& character, NpcDbProvider& provider)
{
    NPCDBItem record;
    if (!character.SaveToDbRecord(record))
        return false;
    // An ID of 12 updates that row; 0 or -1 leads to an insert.
    if (record.ID > 0)
        return provider.UpdateNPC(record, -1);
    if (!provider.InsertNPC(record))
        return false;
    // Without the new ID on the character, a later save would take it for one with no row and
    // insert it again.
    character.SetRecordID(record.ID);
    return true;
}

// Refills the character from the record, not modified and persistent.
void Fill(CBaseObject* object, INpcRecordObject& character, const NPCDBItem& record)
{
    character.LoadFromDbRecord(record, -1);
    // Cleared after the load, so that changes made by the load itself do not count as unsaved.
    object->SetModified(false);
    character.SetPersistent(true);
}

bool HasModel(const NPCDBItem& record)
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    if (record.AssetName.empty() || assets == nullptr)
        return false;
    AssetEntity* model = assets->LoadVornXModel("", record.AssetName);
    return model != nullptr && model->IsValid();
}
} // namespace

void SetRpgCharacterFactory(RpgCharacterFactory factory)
{
    g_factory = factory;
}

void SetProvider(NpcDbProvider* provider)
{
    g_provider = provider;
}

bool LoadCharacter(CSceneObject& scene, const NPCDBItem& record, bool reload)
{
    // A global character is looked up by name alone, a local one by name and the record's
    // position.
    CBaseObject* found =
        record.IsGlobal
            ? scene.GetGlobalObject(record.Name)
            : scene.GetLocalObject(record.Name, Vector3(record.posX, record.posY, record.posZ));
    if (found == nullptr)
    {
        // The model is checked only when a report will be generated; otherwise a character is
        // created without this test.
        if (EngineGlobals::WillGenerateReport() && !HasModel(record))
        {
            OutputLog("error: model asset not found for %s. character not created.\r\n",
                      record.Name.c_str());
            return false;
        }
        CBaseObject* object = g_factory != nullptr ? g_factory() : nullptr;
        INpcRecordObject* character = RecordOf(object);
        if (character == nullptr)
        {
            // An object of the wrong type was never attached to the scene, so it is released here.
            if (object != nullptr)
                object->Release();
            return false;
        }
        Fill(object, *character, record);
        scene.AttachObject(object);
        return true;
    }
    // A character already in the scene does not count as loaded without reload, which also keeps
    // it out of the region's total.
    if (!reload)
        return false;
    INpcRecordObject* character = RecordOf(found);
    if (character == nullptr)
    {
        DebugTrace("warning: biped type does not match, NPC %s can not be reloaded. \r\n",
                   record.Name.c_str());
        return false;
    }
    // The object is out of the scene while it is refilled, because the record may change the name
    // and position by which the scene finds it.
    scene.DetachObject(found);
    Fill(found, *character, record);
    scene.AttachObject(found);
    return true;
}

int LoadCharactersInRegion(CSceneObject& scene, const Vector3& min, const Vector3& max, bool reload)
{
    NpcDbProvider* provider = Provider();
    std::vector<NPCDBItem> records;
    // No provider and a failed query both give 0, the same as a region where nothing was loaded.
    if (provider == nullptr ||
        !provider->SelectNPCListByRegion(records, min.x, min.z, max.x, max.z))
        return 0;
    int loaded = 0;
    for (const NPCDBItem& record : records)
        loaded += LoadCharacter(scene, record, reload) ? 1 : 0;
    return loaded;
}

// Writes the row whether the character is modified or not.
int32_t SaveCharacter(CBaseObject* object)
{
    INpcRecordObject* character = PersistentRecordOf(object);
    NpcDbProvider* provider = Provider();
    if (character == nullptr || provider == nullptr)
        return kFail;
    if (!WriteRecord(*character, *provider))
    {
        // Kept modified, so that the next save tries again.
        OutputLog("error saving character\r\n");
        return kFail;
    }
    object->SetModified(false);
    return kOk;
}

int SaveAllCharacters(CSceneObject& scene)
{
    int passed = 0;
    // The loop runs over a copy of the list, so a change to the tile's list during a save cannot
    // invalidate it.
    for (CBaseObject* object : std::vector<CBaseObject*>(scene.GetRootTile().GetObjects()))
        if (PersistentRecordOf(object) != nullptr)
        {
            SaveCharacter(object);
            // Attempts are counted, not successes: three persistent characters with one failed
            // write still give 3.
            ++passed;
        }
    return passed;
}

int SaveModifiedCharacters(CSceneObject& scene)
{
    NpcDbProvider* provider = Provider();
    // An unmodified scene ends the pass at once, even if single characters in it are modified.
    if (!scene.IsModified() || provider == nullptr)
        return 0;
    int saved = 0;
    for (CBaseObject* object : std::vector<CBaseObject*>(scene.GetRootTile().GetObjects()))
    {
        INpcRecordObject* character = PersistentRecordOf(object);
        // The write comes last in the condition, so it happens only for modified persistent
        // characters. One that fails stays modified and is not counted.
        if (character == nullptr || !object->IsModified() || !WriteRecord(*character, *provider))
            continue;
        object->SetModified(false);
        ++saved;
    }
    return saved;
}

int32_t RemoveCharacterFromDB(CBaseObject* object)
{
    INpcRecordObject* character = RecordOf(object);
    NpcDbProvider* provider = Provider();
    if (character == nullptr || character->IsPersistent() || character->GetRecordID() <= 0 ||
        provider == nullptr)
        return kFail;
    if (!provider->DeleteNPCByID(character->GetRecordID()))
    {
        OutputLog("error removing character from db\r\n");
        return kFail;
    }
    return kOk;
}

} // namespace NpcStore
} // namespace VornEngine
