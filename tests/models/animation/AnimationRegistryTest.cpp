/*
 * Checks the animation name table and the registry that turns names into ids and ids into fallback
 * ids. The table test ties a row's position to its id, so the ids expected elsewhere can be read
 * as table positions. The registry tests use the shared instance and look at results alone: an
 * unknown name gives 0, the id of "Stand", and a fallback chain ends at -1.
 */
#include "models/animation/AnimationRegistry.h"
#include "models/animation/AnimationNameTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using VornEngine::AnimationNameTable;
using VornEngine::AnimationRegistry;

TEST(AnimationNameTable, IdsArePositionsAndNamesAreUnique)
{
    std::set<std::string> names;
    for (int i = 0; i < VornEngine::kAnimationNameCount; ++i)
    {
        EXPECT_EQ(AnimationNameTable[i].id, i);
        // The insert reports false for a name already in the set, so a duplicate fails here and is
        // printed.
        EXPECT_TRUE(names.insert(AnimationNameTable[i].name).second) << AnimationNameTable[i].name;
    }
    EXPECT_STREQ(AnimationNameTable[0].name, "Stand");
    EXPECT_STREQ(AnimationNameTable[207].name, "GuideArrowBirth");
}

TEST(AnimationRegistry, NamesToIds)
{
    struct Case
    {
        const char* name;
        int id;
    };
    // The second character matters for some short codes: "sf" is 42 but "sx" is 0, while "fx"
    // still gives 5 like "f". Case matters too: "f" is 5, "F" is 4.
    const Case cases[] = {
        {"", 0},
        {"Stand", 0},
        {"stand", 0}, // no case folding
        {"Walk", 4},
        {"EmoteDance", 69},
        {"EmoteDanceOnce", 197},
        {"GuideArrowBirth", 207},
        {"SpellCastOmni", 54},
        {"NoSuchAnimation", 0},
        {"e_dance", 69},
        {"e_d", 69},
        {"e_x", 0},
        {"e_", 0}, // two characters: a short code, and 'e' is none
        {"f", 5},
        {"fx", 5},
        {"F", 4},
        {"l", 93},
        {"r", 92},
        {"b", 13},
        {"bz", 13},
        {"B", 13},
        {"m", 91},
        {"s", 41},
        {"sf", 42},
        {"sl", 44},
        {"sr", 43},
        {"sb", 45},
        {"sx", 0},
        {"j", 38},
        {"js", 37},
        {"je", 39},
        {"jx", 0},
        {"a", 16},
        {"a1", 17},
        {"a2", 19},
        {"a3", 0},
        {"x", 0},
        {"Sf", 0},
    };
    const AnimationRegistry& registry = AnimationRegistry::GetInstance();
    for (const Case& c : cases)
        EXPECT_EQ(registry.GetAnimationIDByName(c.name), c.id) << '"' << c.name << '"';
}

TEST(AnimationRegistry, FallbackChains)
{
    const AnimationRegistry& registry = AnimationRegistry::GetInstance();
    EXPECT_EQ(registry.GetFallbackAnimationID(5), 4);
    EXPECT_EQ(registry.GetFallbackAnimationID(4), 0);
    EXPECT_EQ(registry.GetFallbackAnimationID(0), -1);
    EXPECT_EQ(registry.GetFallbackAnimationID(100), 0);
    EXPECT_EQ(registry.GetFallbackAnimationID(-7), 0);

    // Every chain reaches "Stand" and ends.
    for (const auto& entry : VornEngine::AnimationFallbackTable)
    {
        int id = entry.id;
        int steps = 0;
        // Ten lookups at most, so a cycle in the table fails the check below instead of hanging.
        // From 5 the chain is 4, 0, -1.
        while (id != -1 && steps++ < 10)
            id = registry.GetFallbackAnimationID(id);
        EXPECT_EQ(id, -1) << entry.id;
    }
    EXPECT_EQ(registry.GetFallbackAnimationID(45), 42);
    EXPECT_EQ(registry.GetFallbackAnimationID(19), 16);
}
