#pragma once

#include <memory>
#include <string>

#include "infocenter/providers/ProviderSql.h"

namespace VornInfoCenter
{

// How characters are put together: geosets, body textures, item models and skins, creature
// skins and cartoon face textures, looked up in the read-only "database\characters.db".
// Each query answers true when it found a row and writes its outputs only then.
class CharacterDB
{
public:
    static constexpr const char* DefaultPath = "database\\characters.db";

    static CharacterDB& GetInstance();
    CharacterDB(const CharacterDB&) = delete;
    CharacterDB& operator=(const CharacterDB&) = delete;

    bool GetFacialHairGeosets(int race, int gender, int style, int& geoset100, int& geoset200,
                              int& geoset300);
    bool GetHairGeoset(int race, int gender, int section, int& geoset);
    bool GetItemTypeAndModel(int itemID, int& type, int& model);
    bool GetItemType(int itemID, int& type);
    // Copies up to byteCount bytes of the set's item-ID blob (no more than it holds).
    bool GetItemSetItemIDs(int setID, void* destination, int byteCount);
    bool GetRaceIDByName(const char* raceName, int& raceID);
    bool GetCreatureModel(const char* modelFileName, int& modelID, int& type);
    // The first distinct skin row of the model; with index > 0, row number index replaces it
    // when it exists, and found tells whether it did (left alone for index <= 0).
    bool GetCreatureSkins(int modelID, int index, std::string& skin, std::string& skin2,
                          std::string& skin3, bool& found);
    bool GetCharSectionTextures(int race, int gender, int type, int section, int color,
                                std::string& tex1, std::string& tex2, std::string& tex3);
    // Skin and the body textures: arm upper, arm lower, hands, chest upper, chest lower,
    // leg upper, leg lower, feet.
    bool GetItemDisplaySkins(int displayID, std::string& skin, std::string textures[8]);
    bool GetItemDisplayModels(int displayID, std::string& model, std::string& model2,
                              std::string& skin, std::string& skin2, int& visuals, int& geosetVis1,
                              int& geosetVis2);
    // Each output may be null.
    bool GetCartoonFaceTextures(int type, int style, std::string* tex1, std::string* tex2,
                                std::string* icon);

    // Opens the database at another path (the next query uses it).
    void SetDBPath(const char* path);
    void Close();

private:
    CharacterDB();
    // The statement of a query, prepared once and kept; null when it cannot be prepared (no
    // such table). The database opens on first use; a failed open is not tried again (nor
    // logged again) until the path is set anew.
    CICRecordSet* GetStatement(int query);

    std::string m_path = DefaultPath;
    bool m_openFailed = false;
    std::unique_ptr<CProviderDB> m_db;
};

} // namespace VornInfoCenter
