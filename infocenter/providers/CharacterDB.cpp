/*
 * Answers character, item and creature lookups by running one of twelve fixed SQL statements and
 * copying the columns of the resulting row into the caller's variables. A getter names its query
 * to GetStatement, which opens the database on first need and hands back the prepared statement.
 * QueryRow then binds the parameters, takes one step and reads the row; GetCreatureSkins does its
 * own stepping because it may need a later row. All getters share the one instance, its database
 * and its statements, so SetDBPath and Close affect every caller.
 */
#include "infocenter/providers/CharacterDB.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "infocenter/db/DBEntity.h"
#include "infocenter/recordset/ICRecordSet.h"

namespace VornInfoCenter
{
namespace
{
// Every value is a bound parameter.
enum Query
{
    // These values index kQueries and also name the statement slot in CProviderDB. A new query
    // needs its enumerator before QueryCount and its text at the same position in kQueries;
    // otherwise a getter binds its parameters to another query's SQL.
    FacialHair,
    HairGeoset,
    ItemTypeAndModel,
    ItemType,
    ItemSet,
    RaceByName,
    CreatureModel,
    CreatureSkins,
    CharSection,
    DisplaySkins,
    DisplayModels,
    CartoonFace,
    QueryCount
};
constexpr const char* kFacialHair =
    "SELECT CharFacialHairDB.Geoset100, CharFacialHairDB.Geoset200, CharFacialHairDB.Geoset300 "
    "FROM CharFacialHairDB WHERE CharFacialHairDB.Race=@Race And CharFacialHairDB.Gender=@Gender "
    "And CharFacialHairDB.Style=@Style";
constexpr const char* kHairGeoset =
    "SELECT CharHairGeosetsDB.Geoset FROM CharHairGeosetsDB WHERE CharHairGeosetsDB.Race=@Race "
    "And CharHairGeosetsDB.Gender=@Gender And CharHairGeosetsDB.Section=@Section";
constexpr const char* kItemTypeAndModel =
    "SELECT ItemDatabase.type, ItemDatabase.model FROM ItemDatabase WHERE ItemDatabase.id=@ID";
constexpr const char* kItemType =
    "SELECT ItemDatabase.type FROM ItemDatabase WHERE ItemDatabase.id=@ID";
constexpr const char* kItemSet =
    "SELECT ItemSetDB.ItemIDBase FROM ItemSetDB WHERE ItemSetDB.SetID=@ID";
constexpr const char* kRaceByName =
    "SELECT CharRacesDB.RaceID FROM CharRacesDB WHERE CharRacesDB.Name=@Name";
constexpr const char* kCreatureModel = "SELECT CreatureModelDB.ModelID, CreatureModelDB.Type "
                                       "FROM CreatureModelDB WHERE CreatureModelDB.Filename=@Name";
// DISTINCT works on the three skin names together, so the index in GetCreatureSkins counts
// different combinations and not table rows. With skins a, a, b in SkinID order, index 1 gives b.
constexpr const char* kCreatureSkins =
    "SELECT DISTINCT CreatureSkinDB.Skin, CreatureSkinDB.Skin2, CreatureSkinDB.Skin3 FROM "
    "CreatureSkinDB WHERE CreatureSkinDB.ModelID=@ID ORDER BY CreatureSkinDB.SkinID";
constexpr const char* kCharSection =
    "SELECT CharSectionsDB.Tex1, CharSectionsDB.Tex2, CharSectionsDB.Tex3 FROM CharSectionsDB "
    "WHERE CharSectionsDB.Race=@Race And CharSectionsDB.Gender=@Gender And "
    "CharSectionsDB.Type=@Type And CharSectionsDB.Section=@Section And "
    "CharSectionsDB.Color=@Color";
// GetItemDisplaySkins reads these columns by position: 0 is the skin, 1 to 3 are geosets it passes
// over, and 4 to 11 are the eight body textures. Inserting or moving a column here shifts what it
// returns.
constexpr const char* kDisplaySkins =
    "SELECT ItemDisplayDB.Skin, ItemDisplayDB.GeosetA, ItemDisplayDB.GeosetB, "
    "ItemDisplayDB.GeosetC, ItemDisplayDB.TexArmUpper, ItemDisplayDB.TexArmLower, "
    "ItemDisplayDB.TexHands, ItemDisplayDB.TexChestUpper, ItemDisplayDB.TexChestLower, "
    "ItemDisplayDB.TexLegUpper, ItemDisplayDB.TexLegLower, ItemDisplayDB.TexFeet FROM "
    "ItemDisplayDB WHERE ItemDisplayDB.ItemDisplayID=@ID";
constexpr const char* kDisplayModels =
    "SELECT ItemDisplayDB.Model, ItemDisplayDB.Model2, ItemDisplayDB.Skin, ItemDisplayDB.Skin2, "
    "ItemDisplayDB.Visuals, ItemDisplayDB.GeosetVisID1, ItemDisplayDB.GeosetVisID2 FROM "
    "ItemDisplayDB WHERE ItemDisplayDB.ItemDisplayID=@ID";
constexpr const char* kCartoonFace =
    "SELECT CartoonFaceDB.Tex1, CartoonFaceDB.Tex2, CartoonFaceDB.Icon FROM CartoonFaceDB WHERE "
    "CartoonFaceDB.Type=@Type AND CartoonFaceDB.Style=@Style";

// Must list the texts in the order of Query: ItemType is 3, and kQueries[3] is kItemType.
constexpr const char* kQueries[QueryCount] = {
    kFacialHair,    kHairGeoset,    kItemTypeAndModel, kItemType,     kItemSet,       kRaceByName,
    kCreatureModel, kCreatureSkins, kCharSection,      kDisplaySkins, kDisplayModels, kCartoonFace};

// Integers read from text columns follow decimal text rules: non-numeric text gives 0.
int ToInt(CICRecordSetItem& item)
{
    // Leading digits count even when other text follows, so "12b" gives 12.
    return std::atoi(item.GetText());
}

// Binds, steps once and reads the row when there is one.
template <typename Bind, typename Read> bool QueryRow(CICRecordSet* rs, Bind bind, Read read)
{
    // bind and read get the same record set, first to set its parameters and then as the current
    // row. Any step result but 0 means there is no row, and read is then not called, which is how
    // the getters leave their outputs untouched on failure.
    return RunStatement(rs, false,
                        [&](CICRecordSet& row)
                        {
                            bind(&row);
                            if (row.NextRow() != 0)
                                return false;
                            read(row);
                            return true;
                        });
}
} // namespace

CharacterDB& CharacterDB::GetInstance()
{
    // Constructed on the first call. No file is opened yet; that waits for the first query.
    static CharacterDB instance;
    return instance;
}

CharacterDB::CharacterDB() : m_db(std::make_unique<CProviderDB>(DefaultPath, QueryCount)) {}

// Only remembers the path; a wrong one shows up as failed queries later, not here. A null path
// selects DefaultPath again.
void CharacterDB::SetDBPath(const char* path)
{
    Close();
    m_path = path != nullptr ? path : DefaultPath;
    // Gives the new path its own attempt to open, even when the previous path had failed.
    m_openFailed = false;
    // The new CProviderDB starts without statements, so nothing prepared on the former database is
    // used with this one. It is built from m_path, which therefore has to be assigned first.
    m_db = std::make_unique<CProviderDB>(m_path.c_str(), QueryCount);
}

// Leaves m_path and m_openFailed alone: the next query reopens the same file, unless an earlier
// open had already failed.
void CharacterDB::Close()
{
    m_db->Close();
}

CICRecordSet* CharacterDB::GetStatement(int query)
{
    // Without the flag, every query against a missing database would try to open it again.
    if (m_db->Get() == nullptr && !m_openFailed)
        m_openFailed = !m_db->Open(m_path);
    // query is used unchecked as an array index, so it must be a Query value below QueryCount.
    return m_db->Statement(query, kQueries[query]);
}

bool CharacterDB::GetFacialHairGeosets(int race, int gender, int style, int& geoset100,
                                       int& geoset200, int& geoset300)
{
    return QueryRow(
        GetStatement(FacialHair),
        [&](CICRecordSet* rs)
        {
            rs->DataBinding("@Race", race);
            rs->DataBinding("@Gender", gender);
            rs->DataBinding("@Style", style);
        },
        [&](CICRecordSet& row)
        {
            geoset100 = ToInt(row[0]);
            geoset200 = ToInt(row[1]);
            geoset300 = ToInt(row[2]);
        });
}

bool CharacterDB::GetHairGeoset(int race, int gender, int section, int& geoset)
{
    return QueryRow(
        GetStatement(HairGeoset),
        [&](CICRecordSet* rs)
        {
            rs->DataBinding("@Race", race);
            rs->DataBinding("@Gender", gender);
            rs->DataBinding("@Section", section);
        },
        [&](CICRecordSet& row) { geoset = ToInt(row[0]); });
}

bool CharacterDB::GetItemTypeAndModel(int itemID, int& type, int& model)
{
    return QueryRow(
        GetStatement(ItemTypeAndModel), [&](CICRecordSet* rs) { rs->DataBinding("@ID", itemID); },
        [&](CICRecordSet& row)
        {
            type = ToInt(row[0]);
            model = ToInt(row[1]);
        });
}

bool CharacterDB::GetItemType(int itemID, int& type)
{
    return QueryRow(
        GetStatement(ItemType), [&](CICRecordSet* rs) { rs->DataBinding("@ID", itemID); },
        [&](CICRecordSet& row) { type = row[0].GetInt(); });
}

// True means that the set exists, even if nothing was copied. The number of bytes written is not
// reported, so the caller should clear the destination beforehand if it must tell copied IDs from
// old contents.
bool CharacterDB::GetItemSetItemIDs(int setID, void* destination, int byteCount)
{
    return QueryRow(
        GetStatement(ItemSet), [&](CICRecordSet* rs) { rs->DataBinding("@ID", setID); },
        [&](CICRecordSet& row)
        {
            const void* blob = row[0].GetBlob();
            // The smaller size wins: with a 20-byte blob and room for 32, 20 bytes are copied and
            // the last 12 stay as they were. A zero or negative byteCount copies nothing.
            const int length = std::min(byteCount, row[0].GetDataLength());
            if (blob != nullptr && destination != nullptr && length > 0)
                std::memcpy(destination, blob, static_cast<size_t>(length));
        });
}

bool CharacterDB::GetRaceIDByName(const char* raceName, int& raceID)
{
    // Refused before GetStatement, so a null name does not open the database.
    if (raceName == nullptr)
        return false;
    return QueryRow(
        GetStatement(RaceByName), [&](CICRecordSet* rs) { rs->DataBinding("@Name", raceName); },
        [&](CICRecordSet& row) { raceID = ToInt(row[0]); });
}

bool CharacterDB::GetCreatureModel(const char* modelFileName, int& modelID, int& type)
{
    if (modelFileName == nullptr)
        return false;
    return QueryRow(
        GetStatement(CreatureModel),
        [&](CICRecordSet* rs) { rs->DataBinding("@Name", modelFileName); },
        [&](CICRecordSet& row)
        {
            modelID = ToInt(row[0]);
            type = ToInt(row[1]);
        });
}

// For index 2 the first row is read, two more steps are taken and the third row overwrites the
// outputs. If the model has only two rows, the second step fails, found becomes false and the
// first row's skins remain, still with a true result. A model without rows gives false and leaves
// found alone too.
bool CharacterDB::GetCreatureSkins(int modelID, int index, std::string& skin, std::string& skin2,
                                   std::string& skin3, bool& found)
{
    return RunStatement(GetStatement(CreatureSkins), false,
                        [&](CICRecordSet& rs)
                        {
                            rs.DataBinding("@ID", modelID);
                            if (rs.NextRow() != 0)
                                return false;
                            auto read = [&]()
                            {
                                skin = rs[0].GetText();
                                skin2 = rs[1].GetText();
                                skin3 = rs[2].GetText();
                            };
                            // Must happen before stepping on, because the fallback to the first
                            // row relies on its texts already being copied into the outputs.
                            read();
                            if (index <= 0)
                                return true;
                            // Assumed until a step fails; found is written only from here on, when
                            // a later row was asked for.
                            found = true;
                            for (int row = 1; row <= index; ++row)
                            {
                                if (rs.NextRow() != 0)
                                {
                                    found = false;
                                    return true;
                                }
                            }
                            read();
                            return true;
                        });
}

bool CharacterDB::GetCharSectionTextures(int race, int gender, int type, int section, int color,
                                         std::string& tex1, std::string& tex2, std::string& tex3)
{
    return QueryRow(
        GetStatement(CharSection),
        [&](CICRecordSet* rs)
        {
            rs->DataBinding("@Race", race);
            rs->DataBinding("@Gender", gender);
            rs->DataBinding("@Type", type);
            rs->DataBinding("@Section", section);
            rs->DataBinding("@Color", color);
        },
        [&](CICRecordSet& row)
        {
            tex1 = row[0].GetText();
            tex2 = row[1].GetText();
            tex3 = row[2].GetText();
        });
}

// textures is a plain pointer despite the 8 in its type, so the caller must provide room for eight
// strings.
bool CharacterDB::GetItemDisplaySkins(int displayID, std::string& skin, std::string textures[8])
{
    return QueryRow(
        GetStatement(DisplaySkins), [&](CICRecordSet* rs) { rs->DataBinding("@ID", displayID); },
        [&](CICRecordSet& row)
        {
            skin = row[0].GetText();
            // Texture i sits in column 4 + i: textures[0] is TexArmUpper from column 4 and
            // textures[7] is TexFeet from column 11.
            for (int i = 0; i < 8; ++i)
                textures[i] = row[4 + i].GetText();
        });
}

bool CharacterDB::GetItemDisplayModels(int displayID, std::string& model, std::string& model2,
                                       std::string& skin, std::string& skin2, int& visuals,
                                       int& geosetVis1, int& geosetVis2)
{
    return QueryRow(
        GetStatement(DisplayModels), [&](CICRecordSet* rs) { rs->DataBinding("@ID", displayID); },
        [&](CICRecordSet& row)
        {
            model = row[0].GetText();
            model2 = row[1].GetText();
            skin = row[2].GetText();
            skin2 = row[3].GetText();
            visuals = ToInt(row[4]);
            geosetVis1 = ToInt(row[5]);
            geosetVis2 = ToInt(row[6]);
        });
}

bool CharacterDB::GetCartoonFaceTextures(int type, int style, std::string* tex1, std::string* tex2,
                                         std::string* icon)
{
    return QueryRow(
        GetStatement(CartoonFace),
        [&](CICRecordSet* rs)
        {
            rs->DataBinding("@Type", type);
            rs->DataBinding("@Style", style);
        },
        [&](CICRecordSet& row)
        {
            // Each output is tested separately, so a caller can ask for the icon alone. The result
            // still tells only whether the row exists.
            if (tex1 != nullptr)
                *tex1 = row[0].GetText();
            if (tex2 != nullptr)
                *tex2 = row[1].GetText();
            if (icon != nullptr)
                *icon = row[2].GetText();
        });
}

} // namespace VornInfoCenter
