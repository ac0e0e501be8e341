/*
 * Ties the NPC table's column names to the fields of NPCDBItem, so that building SQL, binding,
 * reading and comparing records all follow one list.
 */
#include "infocenter/providers/NpcColumns.h"

namespace VornInfoCenter
{

// A field without an entry here is neither stored, loaded nor compared, and an entry must name a
// real column of the table. The list is built once and never changes, so pointers to its elements
// stay valid and can be compared for identity.
const std::vector<NpcColumn>& GetNpcColumns()
{
    using I = NPCDBItem;
    static const std::vector<NpcColumn> columns = {
        {"Name", &I::Name},
        {"AssetName", &I::AssetName},
        {"IsGlobal", &I::IsGlobal},
        {"SnapToTerrain", &I::SnapToTerrain},
        {"Radius", &I::Radius},
        {"Facing", &I::Facing},
        {"Scaling", &I::Scaling},
        {"posX", &I::posX},
        {"posY", &I::posY},
        {"posZ", &I::posZ},
        {"CharacterType", &I::CharacterType},
        {"MentalState0", &I::MentalState0},
        {"MentalState1", &I::MentalState1},
        {"MentalState2", &I::MentalState2},
        {"MentalState3", &I::MentalState3},
        {"LifePoint", &I::LifePoint},
        {"Age", &I::Age},
        {"Height", &I::Height},
        {"Weight", &I::Weight},
        {"Occupation", &I::Occupation},
        {"RaceSex", &I::RaceSex},
        {"Strength", &I::Strength},
        {"Dexterity", &I::Dexterity},
        {"Intelligence", &I::Intelligence},
        {"BaseDefense", &I::BaseDefense},
        {"Defense", &I::Defense},
        {"Defenseflat", &I::Defenseflat},
        {"DefenseMental", &I::DefenseMental},
        {"BaseAttack", &I::BaseAttack},
        {"AttackMelee", &I::AttackMelee},
        {"AttackRanged", &I::AttackRanged},
        {"AttackMental", &I::AttackMental},
        {"MaxLifeLoad", &I::MaxLifeLoad},
        {"HeroPoints", &I::HeroPoints},
        {"PerceptiveRadius", &I::PerceptiveRadius},
        {"SentientRadius", &I::SentientRadius},
        {"GroupID", &I::GroupID, true},
        {"SentientField", &I::SentientField},
        {"OnLoadScript", &I::OnLoadScript},
        {"CustomAppearance", &I::CustomAppearance},
    };
    return columns;
}

// The match is exact, including case: "posX" is found, "PosX" gives null.
const NpcColumn* FindNpcColumn(const std::string& name)
{
    for (const NpcColumn& column : GetNpcColumns())
    {
        if (name == column.name)
            return &column;
    }
    return nullptr;
}

bool NPCDBItem::operator==(const NPCDBItem& other) const
{
    // ID is not in the column list, so it has to be compared separately.
    if (ID != other.ID)
        return false;
    for (const NpcColumn& column : GetNpcColumns())
    {
        // The visitor is instantiated for each member type and uses that type's own ==. Floats
        // must therefore match exactly, and a record holding a NaN is not equal even to itself.
        const bool same =
            std::visit([&](auto member) { return this->*member == other.*member; }, column.member);
        if (!same)
            return false;
    }
    return true;
}

} // namespace VornInfoCenter
