/*
 * Implements the handles through which scripts and native callers reach the attribute, NPC and
 * game-record databases. A handle holds a plain provider pointer obtained from the
 * DataProviderManager; its methods test that pointer, replace null text with "" and forward the
 * call. Attribute values are stored as text: ValueText encodes them for update and insert, and
 * GetAttribute decodes them by the Lua type of the value the caller passes along. The insert and
 * delete methods for game records share two helpers and differ only in the table they name.
 */
#include "scripting/world/VornDataProvider.h"

#include "core/globals/EngineGlobals.h"
#include "infocenter/providers/DataProviderManager.h"
#include "platform/text/NumberText.h"

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>

using VornInfoCenter::CWelmDBProvider;
using VornInfoCenter::DataProviderManager;
using VornInfoCenter::WelmTable;

namespace VornScripting
{
namespace
{
// Returns the caller's own pointer or a literal and copies nothing, so the result is valid only as
// long as the argument is.
const char* Text(const char* text)
{
    return text != nullptr ? text : "";
}

// The text a value is stored as: a number with six decimals, a string as it is, a boolean as
// "true" or "false"; false for any other type.
bool ValueText(const luabind::object& value, std::string& text)
{
    // The Lua type decides, not the content: the number 5 is stored as "5.000000", but the string
    // "5" stays "5".
    switch (luabind::type(value))
    {
    case LUA_TNUMBER:
        text = VornEngine::FormatFixed(luabind::object_cast<double>(value), 6);
        // Fixed notation grows with the value, and 1e300 needs 301 digits before the point, so the
        // text is limited to its first 100 characters.
        if (text.size() > 100)
            text.resize(100);
        return true;
    case LUA_TSTRING:
        text = luabind::object_cast<std::string>(value);
        return true;
    case LUA_TBOOLEAN:
        text = luabind::object_cast<bool>(value) ? "true" : "false";
        return true;
    // Nil, tables, functions and the like have no stored form. The text stays empty, and the false
    // result keeps the callers from touching the database.
    default:
        return false;
    }
}

// False means either that there is no provider or that the table reported no deletion; the two
// cases look alike to the caller.
bool DeleteRecord(CWelmDBProvider* welm, WelmTable table, int id)
{
    return welm != nullptr && welm->GetTable(table).DeleteByID(id);
}

bool InsertRecord(CWelmDBProvider* welm, WelmTable table, const char* text)
{
    return welm != nullptr && welm->InsertRecordFromString(table, Text(text));
}
} // namespace

bool VornWelmDataProvider::InsertPuzzleRecordFromString(const char* t)
{
    return InsertRecord(m_welm, WelmTable::Puzzle, t);
}
bool VornWelmDataProvider::InsertItemRecordFromString(const char* t)
{
    return InsertRecord(m_welm, WelmTable::Item, t);
}
bool VornWelmDataProvider::InsertCharacterRecordFromString(const char* t)
{
    return InsertRecord(m_welm, WelmTable::Character, t);
}
bool VornWelmDataProvider::InsertChestRecordFromString(const char* t)
{
    return InsertRecord(m_welm, WelmTable::Chest, t);
}
bool VornWelmDataProvider::InsertFruitRecordFromString(const char* t)
{
    return InsertRecord(m_welm, WelmTable::Fruit, t);
}
bool VornWelmDataProvider::InsertPetAIRecordFromString(const char* t)
{
    return InsertRecord(m_welm, WelmTable::PetAI, t);
}
bool VornWelmDataProvider::InsertPetRecordFromString(const char* t)
{
    return InsertRecord(m_welm, WelmTable::Pet, t);
}
bool VornWelmDataProvider::InsertQuestRecordFromString(const char* t)
{
    return InsertRecord(m_welm, WelmTable::Quest, t);
}
bool VornWelmDataProvider::InsertTitleRecordFromString(const char* t)
{
    return InsertRecord(m_welm, WelmTable::Title, t);
}
// Does not go through a shared helper, because the provider's update call is specific to items and
// takes no table.
bool VornWelmDataProvider::UpdateItemRecordFromString(const char* t)
{
    return m_welm != nullptr && m_welm->UpdateItemRecordFromString(Text(t));
}
bool VornWelmDataProvider::DeletePuzzleRecordByID(int id)
{
    return DeleteRecord(m_welm, WelmTable::Puzzle, id);
}
bool VornWelmDataProvider::DeleteItemRecordByID(int id)
{
    return DeleteRecord(m_welm, WelmTable::Item, id);
}
bool VornWelmDataProvider::DeleteCharacterRecordByID(int id)
{
    return DeleteRecord(m_welm, WelmTable::Character, id);
}
bool VornWelmDataProvider::DeleteChestRecordByID(int id)
{
    return DeleteRecord(m_welm, WelmTable::Chest, id);
}
bool VornWelmDataProvider::DeleteFruitRecordByID(int id)
{
    return DeleteRecord(m_welm, WelmTable::Fruit, id);
}
bool VornWelmDataProvider::DeletePetAIRecordByID(int id)
{
    return DeleteRecord(m_welm, WelmTable::PetAI, id);
}
bool VornWelmDataProvider::DeletePetRecordByID(int id)
{
    return DeleteRecord(m_welm, WelmTable::Pet, id);
}
bool VornWelmDataProvider::DeleteQuestRecordByID(int id)
{
    return DeleteRecord(m_welm, WelmTable::Quest, id);
}
bool VornWelmDataProvider::DeleteTitleRecordByID(int id)
{
    return DeleteRecord(m_welm, WelmTable::Title, id);
}

std::string VornWelmDataProvider::SelectItemRecordToString(std::int64_t id)
{
    // Both branches have the type std::string, so the record's text is copied before the method
    // returns, and a null result becomes an empty string.
    return m_welm != nullptr ? Text(m_welm->SelectItemRecordToString(id)) : std::string();
}

// Separates two cases: -1 means this is no NPC handle, 0 means an NPC handle with no open database
// or no records.
int VornDataProvider::GetNPCCount()
{
    if (m_npcs == nullptr)
        return -1;
    if (!m_npcs->HasDB())
        return 0;
    const int count = m_npcs->GetNPCCount();
    // A negative count from the provider becomes 0, so that -1 keeps its single meaning.
    return count > 0 ? count : 0;
}

int VornDataProvider::GetNPCIDByName(const char* name)
{
    return m_npcs != nullptr ? m_npcs->GetNPCIDByName(Text(name)) : -1;
}

bool VornDataProvider::DoesAttributeExists(const char* name)
{
    return m_attributes != nullptr && m_attributes->DoesAttributeExist(Text(name));
}

luabind::object VornDataProvider::GetAttribute(const char* name, const luabind::object& value)
{
    std::string text;
    // A handle without attributes and a name that is not found both end here; the empty object
    // reaches the script as nil.
    if (m_attributes == nullptr || !m_attributes->GetAttribute(Text(name), text))
        return luabind::object();
    // The passed value supplies the Lua state in which the result is created, as well as the
    // wanted type.
    lua_State* L = value.interpreter();
    switch (luabind::type(value))
    {
    case LUA_TBOOLEAN:
        // Only the exact texts "false" and "nil" count as false. A number 0, stored as "0.000000",
        // therefore reads as true when asked for as a boolean.
        return luabind::object(L, text != "false" && text != "nil");
    case LUA_TNUMBER:
    {
        float number = 0;
        // Text that does not parse gives nil, not 0, so a script can tell a bad value from a
        // stored zero.
        if (!VornEngine::ParseFloat(text.c_str(), number))
            return luabind::object();
        // Numbers are written from a double but read through a float, which keeps about seven
        // significant digits: 16777217 comes back as 16777216.
        return luabind::object(L, number);
    }
    case LUA_TSTRING:
        // The stored text comes back unconverted, so a number 5 asked for as a string is
        // "5.000000".
        return luabind::object(L, text);
    default:
        return luabind::object();
    }
}

bool VornDataProvider::UpdateAttribute(const char* name, const luabind::object& value)
{
    std::string text;
    // The order matters: ValueText must fill the text before the provider sees it, and each failed
    // test stops the chain with false.
    return m_attributes != nullptr && ValueText(value, text) &&
           m_attributes->UpdateAttribute(Text(name), text.c_str());
}

bool VornDataProvider::InsertAttribute(const char* name, const luabind::object& value)
{
    std::string text;
    return m_attributes != nullptr && ValueText(value, text) &&
           m_attributes->InsertAttribute(Text(name), text.c_str());
}

bool VornDataProvider::DeleteAttribute(const char* name)
{
    return m_attributes != nullptr && m_attributes->DeleteAttribute(Text(name));
}

void VornDataProvider::SetTableName(const char* name)
{
    if (m_attributes != nullptr)
        m_attributes->SetTableName(Text(name));
}

std::string VornDataProvider::GetTableName() const
{
    return m_attributes != nullptr ? m_attributes->GetTableName() : std::string();
}

// Ignores this handle's own pointers and asks the manager, so it works from an invalid handle too.
// The argument is always overwritten, with an invalid handle when there is no manager.
void VornDataProvider::GetWelmDBProvider(VornWelmDataProvider& out) const
{
    DataProviderManager* providers = VornEngine::EngineGlobals::GetDataProviderManager();
    out = VornWelmDataProvider(providers != nullptr ? providers->GetWelmDBProvider() : nullptr);
}

// Fetches a fresh record handle for each call; with no provider that handle is invalid and the
// result is false.
bool VornDataProvider::DeletePuzzleRecordByID(int id) const
{
    VornWelmDataProvider welm;
    GetWelmDBProvider(welm);
    return welm.DeletePuzzleRecordByID(id);
}

bool VornDataProvider::InsertPuzzleRecordFromString(const char* text) const
{
    VornWelmDataProvider welm;
    GetWelmDBProvider(welm);
    return welm.InsertPuzzleRecordFromString(text);
}

VornDataProvider GetAttributeProvider()
{
    DataProviderManager* providers = VornEngine::EngineGlobals::GetDataProviderManager();
    // The conditional has the provider's pointer type even when it yields null, which selects the
    // attribute constructor; a bare nullptr would be ambiguous between the two.
    return VornDataProvider(providers != nullptr ? providers->GetAttributeProvider() : nullptr);
}

// Works like GetAttributeProvider but fills the NPC slot; the scope below does not register it for
// scripts.
VornDataProvider GetNpcDB()
{
    DataProviderManager* providers = VornEngine::EngineGlobals::GetDataProviderManager();
    return VornDataProvider(providers != nullptr ? providers->GetNpcDbProvider() : nullptr);
}

luabind::scope VornDataProviderScope()
{
    using P = VornDataProvider;
    // The registered default constructor lets a script create an empty handle, for which IsValid
    // gives false.
    return luabind::class_<P>("VornDataProvider")
               .def(luabind::constructor<>())
               .def("IsValid", &P::IsValid)
               .def("GetNPCCount", &P::GetNPCCount)
               .def("GetNPCIDByName", &P::GetNPCIDByName)
               .def("DoesAttributeExists", &P::DoesAttributeExists)
               .def("GetAttribute", &P::GetAttribute) // (name, value of the type) -> value|nil
               .def("UpdateAttribute", &P::UpdateAttribute)
               .def("InsertAttribute", &P::InsertAttribute)
               .def("DeleteAttribute", &P::DeleteAttribute)
               .def("SetTableName", &P::SetTableName)
               .def("GetTableName", &P::GetTableName),
           luabind::def("GetAttributeProvider", &GetAttributeProvider);
}

} // namespace VornScripting
