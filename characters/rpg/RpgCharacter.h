#pragma once

// The character scripts create and the NPC database stores: a biped with a database id, a
// character type, four small state values and, for every type but 4, a block of role-playing
// attributes. It converts itself to and from one NPC row, its event scripts included.

#include "characters/biped/BipedObject.h"
#include "scene/persistence/NpcStore.h"

#include <memory>
#include <vector>

namespace VornEngine
{

// The role-playing attributes of a character.
class RpgAttributes : public IAttributeFields
{
public:
    int GetAttributeClassID() override { return 6; }
    const char* GetAttributeClassName() override { return "RpgAttributes"; }
    const char* GetAttributeClassDescription() override { return "Typical DnD Character"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;

    float lifePoint = 100;
    float age = 1;
    float height = 1.78f;
    float weight = 55;
    int occupation = 0;
    int raceSex = 0;
    float strength = 0, dexterity = 0, intelligence = 0;
    float baseDefense = 0, defense = 0, defenseFlat = 0, defenseMental = 0;
    float baseAttack = 0, attackMelee = 0, attackRanged = 0, attackMental = 0;
    float maxLifeLoad = 10;
    int heroPoints = 0;
    std::vector<int> firstList, secondList;
};

class CRpgCharacter : public CBipedObject, public INpcRecordObject
{
public:
    // The type of a plain character without attributes.
    static constexpr int kPlainType = 4;
    // The record parts of LoadFromDbRecord.
    enum Parts : int
    {
        PART_PLACEMENT = 1,
        PART_MODEL = 2,
        PART_STATES = 4 | 8 | 16 | 32,
        PART_GAME_OBJECT = 64,
        PART_ATTRIBUTES = 128,
    };

    CRpgCharacter();
    ~CRpgCharacter() override;

    int GetAttributeClassID() override { return 5; }
    const char* GetAttributeClassName() override { return "RPG Character"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;
    int GetType() override { return TYPE_RPG_CHARACTER; }
    // The attributes' height, 1.0 without attributes.
    float GetHeight() override;

    // For a type other than 4, the attributes when there are none; the type is kept.
    void CreateRpgAttributes(int type);
    RpgAttributes* GetRpgAttributes() { return m_attributes.get(); }
    int GetCharacterType() const { return m_characterType; }
    // 0 when the list is shorter.
    int GetState(int index) const;
    // The list grows to hold the index; the low 8 bits are kept.
    void SetState(int index, int value);

    // INpcRecordObject.
    bool LoadFromDbRecord(const VornInfoCenter::NPCDBItem& record, int parts) override;
    // False without a VornX character model.
    bool SaveToDbRecord(VornInfoCenter::NPCDBItem& record) override;
    int GetRecordID() const override { return m_databaseID; }
    void SetRecordID(int id) override { m_databaseID = id; }
    bool IsPersistent() const override { return CGameObject::IsPersistent(); }
    void SetPersistent(bool persistent) override { CGameObject::SetPersistent(persistent); }

    // The OnLoadScript column: an "OnLoad=" line, then one line per event script.
    std::string EventScriptText() const;
    void ReadEventScriptText(const std::string& text);

    // Makes the NPC store build characters of this class.
    static void RegisterWithNpcStore();

private:
    int m_databaseID = -1;
    int m_characterType = kPlainType;
    std::vector<int> m_states;
    std::unique_ptr<RpgAttributes> m_attributes;
};

} // namespace VornEngine
