#pragma once

#include <string>
#include <vector>

namespace VornInfoCenter
{

// How a game-record column is bound, stored and written as record text.
enum class WelmColumnKind
{
    Int,
    Int64,
    Real,
    Text,
    // An int column of 0 or 1; "True" or "False" in record text.
    Bool,
    // The ID of a StringTable_DB row; in memory and in record text the whole string record.
    StringRef,
    // A list of IDs kept as text "3,15".
    IdList,
};

struct WelmColumn
{
    const char* name;
    WelmColumnKind kind;
};

// One game-record table: its name and its columns after ID (Reserved1-5 last).
struct WelmTableInfo
{
    const char* name;
    std::vector<WelmColumn> columns;
};

enum class WelmTable
{
    Character,
    Chest,
    Fruit,
    Item,
    PetAI,
    Pet,
    Puzzle,
    Quest,
    String,
    Title,
    Count
};

const WelmTableInfo& GetWelmTableInfo(WelmTable table);

} // namespace VornInfoCenter
