#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VornInfoCenter
{

// One row of the [NPC] table: a non-player character with its placement, abilities,
// perception, load script and custom appearance.
struct NPCDBItem
{
    std::string Name;
    std::string AssetName;
    bool IsGlobal = true;
    bool SnapToTerrain = true;
    float Radius = 0.35f;
    float Facing = 0;
    float Scaling = 1;
    float posX = 0, posY = 0, posZ = 0;
    int ID = 0;
    int CharacterType = 0;
    int MentalState0 = 0, MentalState1 = 0, MentalState2 = 0, MentalState3 = 0;
    float LifePoint = 100;
    float Age = 1;
    float Height = 1.78f;
    float Weight = 55;
    int Occupation = 0;
    int RaceSex = 0;
    float Strength = 0, Dexterity = 0, Intelligence = 0, BaseDefense = 0, Defense = 0,
          Defenseflat = 0, DefenseMental = 0, BaseAttack = 0, AttackMelee = 0, AttackRanged = 0,
          AttackMental = 0;
    float MaxLifeLoad = 10;
    int HeroPoints = 0;
    float PerceptiveRadius = 7;
    float SentientRadius = 50;
    int GroupID = 0;
    int SentientField = 0;
    std::string OnLoadScript;
    std::vector<std::uint8_t> CustomAppearance;

    // Every field back to its default.
    void Reset() { *this = NPCDBItem(); }
    bool operator==(const NPCDBItem& other) const;
    bool operator!=(const NPCDBItem& other) const { return !(*this == other); }
};

} // namespace VornInfoCenter
