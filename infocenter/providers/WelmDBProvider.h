#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "infocenter/providers/ProviderSql.h"
#include "infocenter/providers/WelmTableStore.h"

namespace VornInfoCenter
{

class DBEntity;

// The game content records of a world (characters, chests, fruits, items, pets, pet
// behaviours, puzzles, quests, titles) in the database registered as "Welm", with every
// player-visible text kept once in StringTable_DB in two languages. Records travel as
// '#'-separated record text (see WelmRecord). The tables come with the content.
class CWelmDBProvider
{
public:
    static constexpr int ResultCapacity = 65536;

    CWelmDBProvider();
    ~CWelmDBProvider();
    CWelmDBProvider(const CWelmDBProvider&) = delete;
    CWelmDBProvider& operator=(const CWelmDBProvider&) = delete;

    // Opens the database at the path; the same path changes nothing.
    void SetDBPath(const char* path);
    DBEntity* GetDB() { return DB(); }
    bool HasDB() { return DB() != nullptr; }

    WelmTableStore& GetTable(WelmTable table)
    {
        DB();
        return *m_tables[static_cast<int>(table)];
    }
    WelmTableStore& GetCharacterTable() { return GetTable(WelmTable::Character); }
    WelmTableStore& GetChestTable() { return GetTable(WelmTable::Chest); }
    WelmTableStore& GetFruitTable() { return GetTable(WelmTable::Fruit); }
    WelmTableStore& GetItemTable() { return GetTable(WelmTable::Item); }
    WelmTableStore& GetPetAITable() { return GetTable(WelmTable::PetAI); }
    WelmTableStore& GetPetTable() { return GetTable(WelmTable::Pet); }
    WelmTableStore& GetPuzzleTable() { return GetTable(WelmTable::Puzzle); }
    WelmTableStore& GetQuestTable() { return GetTable(WelmTable::Quest); }
    WelmTableStore& GetStringTable() { return GetTable(WelmTable::String); }
    WelmTableStore& GetTitleTable() { return GetTable(WelmTable::Title); }

    // The record as text, kept until the next call; "" when there is no such record (or it
    // holds a text that record text cannot carry).
    const char* SelectRecordToString(WelmTable table, std::int64_t id);
    const char* SelectItemRecordToString(std::int64_t id)
    {
        return SelectRecordToString(WelmTable::Item, id);
    }

    // Parses the record text and inserts it under a new ID (the text's ID is not used).
    bool InsertRecordFromString(WelmTable table, const char* text);
    bool InsertCharacterRecordFromString(const char* t)
    {
        return InsertRecordFromString(WelmTable::Character, t);
    }
    bool InsertChestRecordFromString(const char* t)
    {
        return InsertRecordFromString(WelmTable::Chest, t);
    }
    bool InsertFruitRecordFromString(const char* t)
    {
        return InsertRecordFromString(WelmTable::Fruit, t);
    }
    bool InsertItemRecordFromString(const char* t)
    {
        return InsertRecordFromString(WelmTable::Item, t);
    }
    bool InsertPetAIRecordFromString(const char* t)
    {
        return InsertRecordFromString(WelmTable::PetAI, t);
    }
    bool InsertPetRecordFromString(const char* t)
    {
        return InsertRecordFromString(WelmTable::Pet, t);
    }
    bool InsertPuzzleRecordFromString(const char* t)
    {
        return InsertRecordFromString(WelmTable::Puzzle, t);
    }
    bool InsertQuestRecordFromString(const char* t)
    {
        return InsertRecordFromString(WelmTable::Quest, t);
    }
    bool InsertTitleRecordFromString(const char* t)
    {
        return InsertRecordFromString(WelmTable::Title, t);
    }

    // Replaces the record of the text's ID.
    bool UpdateRecordFromString(WelmTable table, const char* text);
    bool UpdateItemRecordFromString(const char* t)
    {
        return UpdateRecordFromString(WelmTable::Item, t);
    }

    // The string in the engine's language, kept until the next call; "" when not found.
    const char* GetStringByID(std::int64_t id);

    void Cleanup();

private:
    // The database, forgotten (by every table) once the registry closed it.
    DBEntity* DB();

    CProviderDB m_db;
    std::unique_ptr<WelmTableStore> m_tables[static_cast<int>(WelmTable::Count)];
    std::string m_result;
    std::string m_string;
};

} // namespace VornInfoCenter
