#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "infocenter/providers/WelmTables.h"

namespace VornInfoCenter
{

// One row of StringTable_DB: a player-visible text in both languages.
struct WelmString
{
    std::int64_t id = 0;
    std::string english;
    std::string chinese;
    std::string reserved[5];
};

// One column value; the member that the column's kind uses is set.
struct WelmValue
{
    std::int64_t integer = 0; // Int, Int64, Bool
    double real = 0;
    std::string text;
    WelmString string;             // StringRef
    std::vector<std::int64_t> ids; // IdList
};

// One game record: the row's ID and a value per column of its table.
struct WelmRecord
{
    explicit WelmRecord(WelmTable table);

    WelmTable table;
    std::int64_t id = 0;
    std::vector<WelmValue> values;

    const WelmTableInfo& Info() const { return GetWelmTableInfo(table); }
    // The value of a column by name; null when the table has no such column.
    WelmValue* Find(const char* column);

    // The record text: ID, then the columns in order, joined by '#'; a string reference is
    // written as its string record (ID, English, Chinese and five empty reserved texts).
    // False, with the text empty, when a text holds '#' and could not be read back.
    bool ToText(std::string& text) const;
    // Reads a record text; the record's ID and string IDs are taken but not used by inserts.
    // A text of fewer fields leaves the rest at their defaults; one of more fields (a '#'
    // inside a text) is refused with a logged error.
    bool FromText(const std::string& text);
};

// "3,15" and back.
std::string JoinIDs(const std::vector<std::int64_t>& ids);
std::vector<std::int64_t> SplitIDs(const std::string& text);

} // namespace VornInfoCenter
