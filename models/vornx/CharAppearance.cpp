// The customisable character's looks: base-model kind, equipment slots, item sets and the
// appearance record.

#include "models/vornx/CharModelInstance.h"

#include "core/assets/StoreEntities.h"
#include "infocenter/providers/CharacterDB.h"
#include "platform/log/OutputLog.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace VornEngine
{
namespace
{

using VornInfoCenter::CharacterDB;

// 90 degrees in radians, the furthest the head turns to either side.
constexpr float kQuarterTurn = 1.5707964f;
// Item IDs in one set as the database hands them out, 4 bytes each, so the buffer in WearItemSet
// is 32 bytes.
constexpr int kItemSetSize = 8;

// Item types each equipment slot takes (type 0 fits any slot).
const std::vector<int32_t> kSlotItemTypes[CharModelInstance::EquipmentSlots] = {
    {1},
    {2},
    {3},
    {8},
    {6},
    {4},
    {7},
    {5, 20},
    {9},
    {10},
    {13, 17, 21, 22, 24, 25},
    {13, 14, 15, 17, 21, 22},
    {16},
    {19},
};

// Built byte by byte, low byte first, so the buffer needs no alignment and the host's byte order
// doesn't matter. The bytes are widened to unsigned before shifting because a high byte of 0x80 or
// more would overflow a signed int. FF FF FF FF reads as -1, which is the "no item set" value.
int32_t ReadInt(const uint8_t* p)
{
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
}

// The inverse of ReadInt: 0x01020304 is stored as 04 03 02 01.
void WriteInt(uint8_t* p, int32_t value)
{
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

// Whether the model is customisable is read from its path, which must end in
// race/gender/racegender plus an extension. For "character/Human/Female/HumanFemale.x" the parts
// are "Human", "Female" and "HumanFemale"; the first two joined equal the third, and the race must
// also be known to the database.
bool CharModelInstance::InitBaseModel(VornXEntity* entity)
{
    if (!m_tree.SetBaseModel(entity))
        return false;
    m_customisable = false;
    const std::string& path = entity->GetFileName();
    size_t dot = path.rfind('.');
    // The tests for 0 here and below keep the "- 1" from wrapping around to the largest size_t,
    // which would make rfind search the whole path again.
    size_t last =
        dot == std::string::npos || dot == 0 ? std::string::npos : path.rfind('/', dot - 1);
    size_t second =
        last == std::string::npos || last == 0 ? std::string::npos : path.rfind('/', last - 1);
    size_t third = second == std::string::npos || second == 0 ? std::string::npos
                                                              : path.rfind('/', second - 1);
    // Three slashes before the extension are needed: "Human/Female/HumanFemale.x" has two and
    // stays a plain model.
    if (third != std::string::npos)
    {
        std::string race = path.substr(third + 1, second - third - 1);
        std::string gender = path.substr(second + 1, last - second - 1);
        std::string base = path.substr(last + 1, dot - last - 1);
        int raceID = 0;
        if (race + gender == base)
        {
            // The comparison is case-sensitive, and every other folder name gives 0. The gender is
            // set before the race lookup, so it stays set even when the race is unknown.
            m_gender = gender == "Female" ? 1 : 0;
            if (CharacterDB::GetInstance().GetRaceIDByName(race.c_str(), raceID))
            {
                m_race = raceID;
                m_customisable = true;
            }
        }
    }
    // SetSkin ignores customisable models, so this has to come after the decision above.
    if (!m_customisable)
        SetSkin(0);
    return true;
}

void CharModelInstance::ResetAppearance()
{
    m_option1 = m_option2 = m_hairShown = true;
    // SetSkin clamps its index to 0 or more, so -1 never equals a request and the next call isn't
    // skipped as unchanged.
    m_skinIndex = -1;
    m_headTurningAngle = 0;
    m_skinColor = m_faceType = m_hairColor = m_hairStyle = m_facialHairStyle = 0;
    std::fill(std::begin(m_equipment), std::end(m_equipment), 0);
    m_itemSet = -1;
    m_race = 1;
    m_gender = 1;
    m_cartoonFace.reset();
    std::fill(std::begin(m_geosetChoice), std::end(m_geosetChoice), 0);
    m_texturesModified = m_equipmentModified = true;
}

void CharModelInstance::SetHeadTurningAngle(float angle)
{
    m_headTurningAngle = std::max(-kQuarterTurn, std::min(kQuarterTurn, angle));
    // UpdateModel hands this pointer to Animate. It points into the instance itself, so the
    // instance has to stay at its address while the pointer is in use.
    m_turningAngle = &m_headTurningAngle;
}

bool CharModelInstance::CanSlotHoldItemType(int32_t itemType, int slot)
{
    // The slot is checked before the type, so item type 0 is refused too for a slot out of range.
    if (slot < 0 || slot >= EquipmentSlots)
        return false;
    const std::vector<int32_t>& types = kSlotItemTypes[slot];
    return itemType == 0 || std::find(types.begin(), types.end(), itemType) != types.end();
}

int32_t CharModelInstance::GetEquipment(int slot) const
{
    return slot >= 0 && slot < EquipmentSlots ? m_equipment[slot] : 0;
}

// Stores the ID without checking its type and without setting a modified mark, so nothing is
// rebuilt on account of this call alone. Slots out of range are ignored.
void CharModelInstance::SetEquipment(int slot, int32_t itemID)
{
    if (slot >= 0 && slot < EquipmentSlots)
        m_equipment[slot] = itemID;
}

int32_t CharModelInstance::GetBodyParam(int index) const
{
    // The order of these values is the meaning of the index; SetBodyParam must list them in the
    // same order. It is also their order in the appearance record.
    const int32_t values[] = {m_skinColor, m_faceType, m_hairColor, m_hairStyle, m_facialHairStyle};
    return index >= 0 && index < 5 ? values[index] : 0;
}

void CharModelInstance::SetBodyParam(int index, int32_t value)
{
    int32_t* values[] = {&m_skinColor, &m_faceType, &m_hairColor, &m_hairStyle, &m_facialHairStyle};
    if (index >= 0 && index < 5)
        *values[index] = value;
}

bool CharModelInstance::GetDisplayOption(int index) const
{
    const bool values[] = {m_option1, m_option2, m_hairShown};
    // An index out of range reads as on, unlike the other getters here, which give 0.
    return index >= 0 && index < 3 ? values[index] : true;
}

void CharModelInstance::SetDisplayOption(int index, bool on)
{
    bool* values[] = {&m_option1, &m_option2, &m_hairShown};
    if (index >= 0 && index < 3)
        *values[index] = on;
}

// Takes off everything worn, then puts each item of the set into the first slot that accepts its
// type. Type 13 fits slots 10 and 11 and so goes to 10, while type 14 fits only 11. When two items
// land in the same slot, the later one stays.
void CharModelInstance::WearItemSet(int32_t setID, bool markModified)
{
    if (!m_customisable)
        return;
    m_itemSet = setID;
    std::fill(std::begin(m_equipment), std::end(m_equipment), 0);
    CharacterDB& db = CharacterDB::GetInstance();
    // Zeroed beforehand because the result of the query isn't looked at: IDs that it doesn't fill
    // in read as 0 and are skipped, leaving the character without those items.
    uint8_t blob[kItemSetSize * 4] = {};
    db.GetItemSetItemIDs(setID, blob, sizeof(blob));
    for (int i = 0; i < kItemSetSize; ++i)
    {
        int32_t itemID = ReadInt(blob + 4 * i);
        int itemType = 0;
        if (itemID == 0 || !db.GetItemType(itemID, itemType))
            continue;
        for (int slot = 0; slot < EquipmentSlots; ++slot)
        {
            if (CanSlotHoldItemType(itemType, slot))
            {
                m_equipment[slot] = itemID;
                break;
            }
        }
    }
    if (markModified)
        m_texturesModified = m_equipmentModified = true;
}

// The instance owns the face, and without create the result may be null. A new face starts out
// modified, so UpdateModel composes it the next time it runs.
CartoonFace* CharModelInstance::GetCartoonFace(bool create)
{
    if (!m_cartoonFace && create)
        m_cartoonFace = std::make_unique<CartoonFace>();
    return m_cartoonFace.get();
}

// Writes one of three records: the skin index alone for a plain model, the character record, or
// the character record followed by the face. The result is the number of bytes written, or 0 with
// the buffer untouched when capacity is too small.
size_t CharModelInstance::SaveAppearance(uint8_t* buffer, size_t capacity) const
{
    if (!m_customisable)
    {
        if (capacity < PlainRecordSize)
            return 0;
        WriteInt(buffer, GetSkin());
        return PlainRecordSize;
    }
    size_t size = m_cartoonFace ? FaceRecordSize : CharacterRecordSize;
    if (capacity < size)
        return 0;
    // This order fixes the offsets that LoadAppearance reads: item set at 0, race at 4, gender at
    // 8 and so on up to facial hair style at 28. Equipment starts at 36, so slot 13 lies at 88.
    const int32_t fields[] = {m_itemSet,  m_race,      m_gender,    m_skinColor,
                              m_faceType, m_hairColor, m_hairStyle, m_facialHairStyle};
    for (size_t i = 0; i < 8; ++i)
        WriteInt(buffer + 4 * i, fields[i]);
    buffer[32] = m_option1 ? 1 : 0;
    buffer[33] = m_option2 ? 1 : 0;
    buffer[34] = buffer[35] = 0;
    for (int slot = 0; slot < EquipmentSlots; ++slot)
        WriteInt(buffer + 36 + 4 * slot, m_equipment[slot]);
    if (m_cartoonFace)
        std::memcpy(buffer + CharacterRecordSize, m_cartoonFace->GetBytes(),
                    CartoonFace::RecordSize);
    return size;
}

// The length alone tells which record this is, and any other length is rejected before a field
// changes.
bool CharModelInstance::LoadAppearance(const uint8_t* buffer, size_t length)
{
    if (buffer && length == PlainRecordSize)
    {
        // SetSkin does nothing on a customisable model, yet the call still reports success.
        SetSkin(ReadInt(buffer));
        return true;
    }
    if (!buffer || (length != CharacterRecordSize && length != FaceRecordSize))
        return false;
    m_option1 = buffer[32] != 0;
    // Only the lowest bit counts here, whereas any non-zero value turns the first option on: a
    // byte of 2 reads as off.
    m_option2 = (buffer[33] & 1) != 0;
    // A mismatch is only traced. The rest of the record is still applied, and the instance keeps
    // its own race and gender.
    if (ReadInt(buffer + 4) != m_race || ReadInt(buffer + 8) != m_gender)
        DebugTrace("incompatible character appearance found\r\n");
    m_skinColor = ReadInt(buffer + 12);
    m_faceType = ReadInt(buffer + 16);
    m_hairColor = ReadInt(buffer + 20);
    m_hairStyle = ReadInt(buffer + 24);
    m_facialHairStyle = ReadInt(buffer + 28);
    m_itemSet = ReadInt(buffer);
    // With an item set, the equipment comes from the database and the record's slots are ignored.
    // Passing false leaves the rebuild marks as they are; copying the slots sets none either.
    if (m_itemSet != -1)
        WearItemSet(m_itemSet, false);
    else
        for (int slot = 0; slot < EquipmentSlots; ++slot)
            m_equipment[slot] = ReadInt(buffer + 36 + 4 * slot);
    // A record without a face leaves a face the instance already has in place.
    if (length == FaceRecordSize)
    {
        CartoonFace* face = GetCartoonFace(true);
        face->SetBytes(buffer + CharacterRecordSize);
        face->SetModified(true);
    }
    return true;
}

} // namespace VornEngine
