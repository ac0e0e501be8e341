#pragma once

#include <cstdint>
#include <string>

#include <luabind/object.hpp>
#include <luabind/scope.hpp>

namespace VornInfoCenter
{
class AttributeProvider;
class NpcDbProvider;
class CWelmDBProvider;
} // namespace VornInfoCenter

namespace VornScripting
{

// A handle on the game-record database for native callers (not bound to Lua). Every method
// gives false, or "" for the text, on an invalid handle.
class VornWelmDataProvider
{
public:
    VornWelmDataProvider() = default;
    explicit VornWelmDataProvider(VornInfoCenter::CWelmDBProvider* provider) : m_welm(provider) {}

    bool IsValid() const { return m_welm != nullptr; }
    bool InsertPuzzleRecordFromString(const char* text);
    bool InsertItemRecordFromString(const char* text);
    bool InsertCharacterRecordFromString(const char* text);
    bool InsertChestRecordFromString(const char* text);
    bool InsertFruitRecordFromString(const char* text);
    bool InsertPetAIRecordFromString(const char* text);
    bool InsertPetRecordFromString(const char* text);
    bool InsertQuestRecordFromString(const char* text);
    bool InsertTitleRecordFromString(const char* text);
    bool UpdateItemRecordFromString(const char* text);
    bool DeletePuzzleRecordByID(int id);
    bool DeleteItemRecordByID(int id);
    bool DeleteCharacterRecordByID(int id);
    bool DeleteChestRecordByID(int id);
    bool DeleteFruitRecordByID(int id);
    bool DeletePetAIRecordByID(int id);
    bool DeletePetRecordByID(int id);
    bool DeleteQuestRecordByID(int id);
    bool DeleteTitleRecordByID(int id);
    std::string SelectItemRecordToString(std::int64_t id);

private:
    VornInfoCenter::CWelmDBProvider* m_welm = nullptr;
};

// The script handle of one world data provider: the attribute database or the NPC database.
// The providers live as long as the process, so the handle holds a plain pointer. Attribute
// methods act on an attribute provider, NPC methods on an NPC provider; on any other handle
// they give false, -1, "" or nothing (GetNPCCount: 0 for an NPC provider without database).
class VornDataProvider
{
public:
    VornDataProvider() = default;
    explicit VornDataProvider(VornInfoCenter::AttributeProvider* provider) : m_attributes(provider)
    {
    }
    explicit VornDataProvider(VornInfoCenter::NpcDbProvider* provider) : m_npcs(provider) {}

    bool IsValid() const { return m_attributes != nullptr || m_npcs != nullptr; }

    int GetNPCCount();
    int GetNPCIDByName(const char* name);

    bool DoesAttributeExists(const char* name);
    // The stored text converted by the Lua type of value (boolean, number or string); nil when
    // the name is absent, the text does not convert or value has another type.
    luabind::object GetAttribute(const char* name, const luabind::object& value);
    bool UpdateAttribute(const char* name, const luabind::object& value);
    bool InsertAttribute(const char* name, const luabind::object& value);
    bool DeleteAttribute(const char* name);
    void SetTableName(const char* name);
    std::string GetTableName() const;

    // Native callers: the game-record provider and two of its rows.
    void GetWelmDBProvider(VornWelmDataProvider& out) const;
    bool DeletePuzzleRecordByID(int id) const;
    bool InsertPuzzleRecordFromString(const char* text) const;

    VornInfoCenter::AttributeProvider* GetAttributeProvider() const { return m_attributes; }
    VornInfoCenter::NpcDbProvider* GetNpcProvider() const { return m_npcs; }

private:
    VornInfoCenter::AttributeProvider* m_attributes = nullptr;
    VornInfoCenter::NpcDbProvider* m_npcs = nullptr;
};

// The attribute provider (opening its default database when none is open) and, for native
// callers, the NPC provider.
VornDataProvider GetAttributeProvider();
VornDataProvider GetNpcDB();

// The class VornDataProvider and the row GetAttributeProvider, registered inside VornWorld.
luabind::scope VornDataProviderScope();

} // namespace VornScripting
