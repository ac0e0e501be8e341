/*
 * Holds the layout of the ten game-record tables as data: a table name and an ordered list of
 * column names with their kinds. GetWelmTableInfo turns a WelmTable value into a reference to its
 * entry, and WithReserved gives each entry the same five closing columns while the array is built.
 * The array is made on the first call and is read-only from then on, so callers share one copy and
 * need no setup. The entries must stand in the order of the enum, since its value is the index.
 */
#include "infocenter/providers/WelmTables.h"

namespace VornInfoCenter
{
namespace
{
using K = WelmColumnKind;

// Takes the list by value, so the braced columns of an entry become a vector that this function
// may extend and hand back. An entry therefore lists just its own columns: PetAI_DB names 2 and
// ends with 7, Character_DB names 23 and ends with 28. An entry built without this call would lack
// the reserved columns that WelmTableInfo promises.
std::vector<WelmColumn> WithReserved(std::vector<WelmColumn> columns)
{
    // Appending leaves the entry's own columns at their positions: in Title_DB these have the
    // indexes 0 to 2, and the reserved ones follow at 3 to 7. WelmColumn stores just the pointer,
    // which stays good because string literals live as long as the program.
    for (const char* name : {"Reserved1", "Reserved2", "Reserved3", "Reserved4", "Reserved5"})
        columns.push_back({name, K::Text});
    // Returning a by-value parameter moves it, so the extended list is not copied here.
    return columns;
}
} // namespace

// The reference points into a static array, so callers may keep it, and two calls with the same
// table give the same object. The argument is used as an index without a range check: it must be
// one of the real tables, 0 to 9. WelmTable::Count is 10, one past the last entry.
const WelmTableInfo& GetWelmTableInfo(WelmTable table)
{
    // Built once, on the first call; the language makes other threads wait until that is done. The
    // compiler does not check the order against the enum, so a new table goes into both lists at
    // the same place. The kind decides how a value is treated: DescStringIndex in Item_DB is a
    // StringRef and stands for a string record, while MainPetIndex in Character_DB is an Int64 and
    // stays a plain number. PetAI_DB and StringTable_DB have no StringRef column, so their texts
    // sit in the row itself.
    static const WelmTableInfo tables[] = {
        {"Character_DB", WithReserved({
                             {"CharacterNameStringIndex", K::StringRef},
                             {"NumberOfPets", K::Int},
                             {"MainPetIndex", K::Int64},
                             {"SecondaryPetIndex", K::Int64},
                             {"ThirdPetIndex", K::Int64},
                             {"AssetName", K::Text},
                             {"IsGlobal", K::Bool},
                             {"IsSnapToTerrain", K::Bool},
                             {"CharacterModeFilePath", K::Text},
                             {"CharacterModelScale", K::Real},
                             {"CharacterRadius", K::Real},
                             {"CharacterFacing", K::Real},
                             {"posX", K::Real},
                             {"posY", K::Real},
                             {"posZ", K::Real},
                             {"PerceptiveRadius", K::Real},
                             {"SentientRadius", K::Real},
                             {"OnLoadScript", K::Text},
                             {"CharacterTitleIndex", K::Int64},
                             {"ExperiencePt", K::Int},
                             {"Orange", K::Int},
                             {"Apple", K::Int},
                             {"Peach", K::Int},
                         })},
        {"Chest_DB", WithReserved({
                         {"ChestNameStringIndex", K::StringRef},
                         {"AssetName", K::Text},
                         {"IsSnapToTerrain", K::Bool},
                         {"ChestModeFilePath", K::Text},
                         {"ChestModelScale", K::Real},
                         {"ChestRadius", K::Real},
                         {"ChestFacing", K::Real},
                         {"posX", K::Real},
                         {"posY", K::Real},
                         {"posZ", K::Real},
                         {"DifficultyRate", K::Int},
                         {"NumberOfAllPuzzles", K::Int},
                         {"NumberOfPassPuzzles", K::Int},
                         {"Reward", K::Text},
                     })},
        {"Fruit_DB", WithReserved({
                         {"FruitNameStringIndex", K::StringRef},
                         {"AssetName", K::Text},
                         {"IsSnapToTerrain", K::Bool},
                         {"FruitModeFilePath", K::Text},
                         {"FruitModelScale", K::Real},
                         {"FruitRadius", K::Real},
                         {"FruitFacing", K::Real},
                         {"posX", K::Real},
                         {"posY", K::Real},
                         {"posZ", K::Real},
                         {"Reward", K::Text},
                     })},
        {"Item_DB", WithReserved({
                        {"ItemNameStringIndex", K::StringRef},
                        {"IconAssetName", K::Text},
                        {"DescTextAssetName", K::Text},
                        {"IsGlobal", K::Bool},
                        {"IconFilePath", K::Text},
                        {"DescStringIndex", K::StringRef},
                        {"ModelFilePath", K::Text},
                        {"ItemType", K::Int},
                        {"IsObtained", K::Bool},
                        {"IsUnique", K::Bool},
                        {"CostExperiencePt", K::Int},
                        {"CostOrange", K::Int},
                        {"CostApple", K::Int},
                        {"CostPeach", K::Int},
                    })},
        {"PetAI_DB", WithReserved({
                         {"PetAIName", K::Text},
                         {"PetAIDesc", K::Text},
                     })},
        {"Pet_DB", WithReserved({
                       {"PetNameStringIndex", K::StringRef},
                       {"AssetName", K::Text},
                       {"IsGlobal", K::Bool},
                       {"IsSnapToTerrain", K::Bool},
                       {"PetModeFilePath", K::Text},
                       {"PetModelScale", K::Real},
                       {"PetRadius", K::Real},
                       {"PetFacing", K::Real},
                       {"posX", K::Real},
                       {"posY", K::Real},
                       {"posZ", K::Real},
                       {"PetAIEntryIndexArray", K::IdList},
                       {"PerceptiveRadius", K::Real},
                       {"SentientRadius", K::Real},
                       {"OnLoadScript", K::Text},
                       {"IsKeptinCage", K::Bool},
                   })},
        {"Puzzle_DB", WithReserved({
                          {"PuzzleNameStringIndex", K::StringRef},
                          {"DifficultyRate", K::Int},
                          {"PuzzleDescStringIndex", K::StringRef},
                          {"NumberOfChoices", K::Int},
                          {"PuzzleAnswerAStringIndex", K::StringRef},
                          {"PuzzleAnswerBStringIndex", K::StringRef},
                          {"PuzzleAnswerCStringIndex", K::StringRef},
                          {"PuzzleAnswerDStringIndex", K::StringRef},
                          {"PuzzleDescPicFilePath", K::Text},
                          {"CorrectChoice", K::Int},
                          {"ExplanationStringIndex", K::StringRef},
                          {"ExplanationPicFilePath", K::Text},
                      })},
        {"Quest_DB", WithReserved({
                         {"QuestNameStringIndex", K::StringRef},
                         {"TopSnapShotAssetName", K::Text},
                         {"IntroVideoAssetName", K::Text},
                         {"IsGlobal", K::Bool},
                         {"TopSnapShotFilePath", K::Text},
                         {"IntroVideoFilePath", K::Text},
                         {"IsComplete", K::Bool},
                         {"QuestDescStringIndex", K::StringRef},
                         {"AcquireQuestRequirement", K::Text},
                         {"CompleteQuestRequirement", K::Text},
                         {"Reward", K::Text},
                     })},
        {"StringTable_DB", WithReserved({
                               {"StringEnglish", K::Text},
                               {"StringSimplifiedChinese", K::Text},
                           })},
        {"Title_DB", WithReserved({
                         {"TitleLevel", K::Int},
                         {"IsBoy", K::Bool},
                         {"TitleStringIndex", K::StringRef},
                     })},
    };
    // The enum starts at 0 and has no gaps: WelmTable::Pet is 5 and gives Pet_DB,
    // WelmTable::String is 8 and gives StringTable_DB. A scoped enum does not convert to an
    // integer by itself, hence the cast.
    return tables[static_cast<int>(table)];
}

} // namespace VornInfoCenter
