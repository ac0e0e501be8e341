// The customisable character's composite textures: geoset choices and body sections from the
// character database and the equipped items, painted into the skin's temporary file.

#include "models/vornx/CharModelInstance.h"

#include "core/assets/WorldAssetManager.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "infocenter/providers/CharacterDB.h"
#include "models/vornx/CharTextureSections.h"

#include <mutex>
#include <set>

namespace VornEngine
{
namespace
{

using VornInfoCenter::CharacterDB;

// Section types of the database.
enum SectionType
{
    SECTION_SKIN = 0,
    SECTION_FACE = 1,
    SECTION_FACIAL_HAIR = 2,
    SECTION_HAIR = 3,
    SECTION_BASE_GARMENTS = 4,
};

// Items go on layer 10 + slot, that is 10 to 23, clear of the body's own layers 0 to 3.
constexpr int kItemLayer = 10;
constexpr int kCapeItemType = 16;
// The regions of an item's eight body textures, in the database's order.
constexpr int kItemTextureRegions[8] = {REGION_ARM_UPPER,   REGION_ARM_LOWER,   REGION_HAND,
                                        REGION_TORSO_UPPER, REGION_TORSO_LOWER, REGION_LEG_UPPER,
                                        REGION_LEG_LOWER,   REGION_FOOT};
// The order the body textures are painted in: arm upper, arm lower, torso upper, torso
// lower, leg upper, leg lower, hand, foot.
constexpr int kItemTexturePaintOrder[8] = {0, 1, 3, 4, 5, 6, 2, 7};

// Guards the set of numbers in use, which all instances share; the numbers keep their temporary
// file names apart.
std::mutex g_tempMutex;
std::set<int> g_tempNumbers;

} // namespace

// Takes the lowest free number on first use and keeps it until ReleaseTempNumber. With 0, 1 and 3
// in use the result is 2. Finding and inserting happen under one lock, so two instances can't pick
// the same number.
int CharModelInstance::TempNumber()
{
    if (m_tempNumber < 0)
    {
        std::lock_guard<std::mutex> lock(g_tempMutex);
        int n = 0;
        while (g_tempNumbers.count(n))
            ++n;
        g_tempNumbers.insert(n);
        m_tempNumber = n;
    }
    return m_tempNumber;
}

// Frees the number for another instance, which will then use the same file names. This instance's
// files must be gone by then, and that is why the destructor calls it last.
void CharModelInstance::ReleaseTempNumber()
{
    if (m_tempNumber < 0)
        return;
    std::lock_guard<std::mutex> lock(g_tempMutex);
    g_tempNumbers.erase(m_tempNumber);
    m_tempNumber = -1;
}

// The name is made on first use; an empty m_skinFile tells the destructor that there is no
// composite or file to remove. Skin and face share one number, for example temp/skin2.dds and
// temp/face2.dds.
const std::string& CharModelInstance::GetSkinTextureFile()
{
    if (m_skinFile.empty())
        m_skinFile = "temp/skin" + std::to_string(TempNumber()) + ".dds";
    return m_skinFile;
}

const std::string& CharModelInstance::GetFaceTextureFile()
{
    if (m_faceFile.empty())
        m_faceFile = "temp/face" + std::to_string(TempNumber()) + ".dds";
    return m_faceFile;
}

// Gives up the instance's composite before its file is written again. The file must be the one the
// texture was loaded from, because the store is searched by its canonical path.
void CharModelInstance::DropComposite(int index, const std::string& file)
{
    TextureEntity* held = m_textures[index];
    if (!held)
        return;
    m_textures[index] = nullptr;
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    AssetManager<TextureEntity>* store = assets ? &assets->GetTextureManager() : nullptr;
    // The store's delete takes the instance's reference, so the entity leaves the store once
    // and the rewritten file is read again.
    if (store && store->Lookup(CVornFile::ToCanonicalFilePath(file)) == held)
        store->DeleteEntity(held);
    else
        held->Release();
}

void CharModelInstance::UpdateTexturesAndGeosets()
{
    if (!m_customisable || !m_texturesModified)
        return;
    // Cleared up front, so a lookup or load that fails below isn't tried again on every draw.
    m_texturesModified = false;
    SetGeosetDefaults();
    CharacterDB& db = CharacterDB::GetInstance();
    CharTextureSectionList sections;
    std::string tex[3];
    // Clears all three names before each query, so a section can't pick up a texture name left
    // over from the one before.
    auto query = [&](int type, int section, int colour)
    {
        tex[0].clear(), tex[1].clear(), tex[2].clear();
        return db.GetCharSectionTextures(m_race, m_gender, type, section, colour, tex[0], tex[1],
                                         tex[2]);
    };

    TextureEntity* extra = nullptr;
    if (query(SECTION_SKIN, 0, m_skinColor))
    {
        sections.Add(tex[0], REGION_BASE, 0);
        // The second skin name isn't painted into the composite but held as a texture of its own.
        if (!tex[1].empty())
            extra = LoadCharTexture(tex[1]);
    }
    // HoldTexture takes its own reference, so the one from loading is given back afterwards. A
    // null clears the slot, which drops the extra skin of an earlier skin colour.
    HoldTexture(TEX_EXTRA_SKIN, extra);
    if (extra)
        extra->Release();
    if (m_option1 && query(SECTION_BASE_GARMENTS, 0, m_skinColor))
    {
        // Base garments show only where nothing is worn over them: the legs need slot 6 empty, the
        // torso both slots 5 and 7.
        if (m_equipment[6] == 0)
            sections.Add(tex[0], REGION_LEG_UPPER, 1);
        if (m_equipment[7] == 0 && m_equipment[5] == 0)
            sections.Add(tex[1], REGION_TORSO_UPPER, 1);
    }
    // Face, facial hair and hair all go to the same two face regions, on layers 1, 2 and 3.
    if (query(SECTION_FACE, m_faceType, m_skinColor))
    {
        sections.Add(tex[0], REGION_FACE_LOWER, 1);
        sections.Add(tex[1], REGION_FACE_UPPER, 1);
    }
    if (query(SECTION_FACIAL_HAIR, m_facialHairStyle, m_skinColor))
    {
        sections.Add(tex[0], REGION_FACE_LOWER, 2);
        sections.Add(tex[1], REGION_FACE_UPPER, 2);
    }
    TextureEntity* hair = nullptr;
    if (query(SECTION_HAIR, m_hairStyle, m_hairColor))
    {
        if (!tex[0].empty())
            hair = LoadCharTexture(tex[0]);
        sections.Add(tex[1], REGION_FACE_LOWER, 3);
        sections.Add(tex[2], REGION_FACE_UPPER, 3);
    }
    HoldTexture(TEX_HAIR, hair);
    if (hair)
        hair->Release();

    int g1 = 0, g2 = 0, g3 = 0;
    if (db.GetFacialHairGeosets(m_race, m_gender, m_facialHairStyle, g1, g2, g3))
    {
        m_geosetChoice[1] = g1;
        m_geosetChoice[2] = g2;
        // Shifted by one: a database value of 0 gives 1, the default, and 2 gives 3, which shows
        // geoset 303. Any result above 1 also makes the cartoon face at the end of this method.
        m_geosetChoice[3] = g3 + 1;
    }
    else
        m_geosetChoice[1] = m_geosetChoice[2] = 0;
    int hairGeoset = 0;
    if (db.GetHairGeoset(m_race, m_gender, m_hairStyle, hairGeoset))
    {
        m_geosetChoice[0] = hairGeoset;
        // Geoset 0 means no hair at all, whereas a failed lookup falls back to geoset 2 with the
        // hair shown.
        m_hairShown = hairGeoset != 0;
    }
    else
    {
        m_geosetChoice[0] = 2;
        m_hairShown = true;
    }
    // A head item that hides the hair keeps hiding it.
    if (m_headHidesHair)
        m_hairShown = false;

    for (int slot = 0; slot < EquipmentSlots; ++slot)
    {
        if (m_equipment[slot] == 0)
            continue;
        int type = 0, display = -1;
        if (!db.GetItemTypeAndModel(m_equipment[slot], type, display))
            continue;
        switch (type)
        {
        case 4:
        case 5:
        case 20:
            m_geosetChoice[8] = 1;
            break;
        case 7:
            m_geosetChoice[9] = 1;
            break;
        case 8:
            m_geosetChoice[5] = 1;
            break;
        case 10:
            m_geosetChoice[4] = 1;
            break;
        case kCapeItemType:
            // SetGeosetDefaults leaves group 15 at 0, so it takes a worn cape to show geoset 1501.
            m_geosetChoice[15] = 1;
            break;
        default:
            break;
        }
        std::string skin, textures[8];
        // Only the textures are skipped for an item without a display; the geoset chosen above
        // stays.
        if (display < 0 || !db.GetItemDisplaySkins(display, skin, textures))
            continue;
        // The layer depends on the slot and not on the item's type, so where two items cover the
        // same region, the slot number tells their layers apart.
        for (int i : kItemTexturePaintOrder)
            sections.Add(MakeItemTexturePath(kItemTextureRegions[i], textures[i]),
                         kItemTextureRegions[i], kItemLayer + slot);
        if (type == kCapeItemType && !skin.empty())
            if (TextureEntity* cape = LoadCharTexture(MakeItemTexturePath(REGION_CAPE, skin)))
            {
                HoldTexture(TEX_CAPE, cape);
                cape->Release();
            }
    }

    const std::string& file = GetSkinTextureFile();
    // Must come before Compose rewrites the file; otherwise the store could hand back the old
    // entity for the same path.
    DropComposite(TEX_SKIN, file);
    // Stored directly, without HoldTexture: the slot takes over the reference that Compose
    // returns, and DropComposite gives it back later.
    m_textures[TEX_SKIN] = sections.Compose(file);

    // UpdateModel looks for a modified face right after this method, so a face made here is
    // composed in the same draw.
    if (m_geosetChoice[3] > 1 && !m_cartoonFace)
        GetCartoonFace(true);
}

} // namespace VornEngine
