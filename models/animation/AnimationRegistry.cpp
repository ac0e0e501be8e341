/*
 * Turns animation names into numeric ids, and ids into the next id to try, from two maps that the
 * constructor fills once from the static tables. A name is tested by length, then by its "e_"
 * prefix, then against the map, so a name of one or two characters never reaches the map. Lookups
 * only read, and both fall back to 0 when nothing matches.
 */
#include "models/animation/AnimationRegistry.h"

#include "models/animation/AnimationNameTable.h"

namespace VornEngine
{

namespace
{

// Short codes of one or two characters, by their first character.
int ShortCodeId(const std::string& code)
{
    // Zero marks a one-character code. The cases for 's', 'j' and 'a' check this character, so
    // "sx" gives 0, while the others ignore it and "fx" gives 5 just as "f" does. The code must
    // not be empty.
    char second = code.size() > 1 ? code[1] : 0;
    switch (code[0])
    {
    case 'f':
        return 5; // Run
    case 'F':
        return 4; // Walk
    case 'l':
        return 93; // RunLeft
    case 'r':
        return 92; // RunRight
    case 'b':
    case 'B':
        return 13; // Walkbackwards
    case 'm':
        return 91; // Mount
    case 's':
        switch (second)
        {
        case 0:
            return 41; // SwimIdle
        case 'f':
            return 42; // Swim
        case 'l':
            return 44; // SwimRight: "sl" and "sr" are crossed
        case 'r':
            return 43; // SwimLeft
        case 'b':
            return 45; // SwimBackwards
        default:
            return 0;
        }
    case 'j':
        switch (second)
        {
        case 0:
            return 38; // Jump
        case 's':
            return 37; // JumpStart
        case 'e':
            return 39; // JumpEnd
        default:
            return 0;
        }
    case 'a':
        switch (second)
        {
        case 0:
            return 16; // AttackUnarmed
        case '1':
            return 17; // Attack1H
        case '2':
            return 19; // Attack2HL
        default:
            return 0;
        }
    default:
        return 0;
    }
}

} // namespace

AnimationRegistry& AnimationRegistry::GetInstance()
{
    static AnimationRegistry instance;
    return instance;
}

AnimationRegistry::AnimationRegistry()
{
    for (const AnimationFallbackEntry& entry : AnimationFallbackTable)
        m_fallbacks.emplace(entry.id, entry.fallback);
    for (const AnimationNameEntry& entry : AnimationNameTable)
        m_ids.emplace(entry.name, entry.id);
}

int AnimationRegistry::GetAnimationIDByName(const std::string& name) const
{
    if (name.empty())
        return 0;
    if (name.size() <= 2)
        return ShortCodeId(name);
    // Names here have at least three characters, so index 2 exists. The rest of the name is
    // ignored: "e_d" and "e_dance" both give 69.
    if (name[0] == 'e' && name[1] == '_')
        return name[2] == 'd' ? 69 : 0; // EmoteDance
    auto it = m_ids.find(name);
    return it != m_ids.end() ? it->second : 0;
}

int AnimationRegistry::GetFallbackAnimationID(int id) const
{
    auto it = m_fallbacks.find(id);
    return it != m_fallbacks.end() ? it->second : 0;
}

} // namespace VornEngine
