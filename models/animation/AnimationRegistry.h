#pragma once

#include <map>
#include <string>

namespace VornEngine
{

// Animation names to ids and the fallback chain, read by the animation instances, bipeds and
// scripts. Built on first use, constant afterwards; main thread only.
class AnimationRegistry
{
public:
    static AnimationRegistry& GetInstance();

    // Never fails: an empty name, an unknown short code or an unknown name gives 0 ("Stand").
    // Names of one or two characters are short codes ("f" runs, "sf" swims, "j" jumps...);
    // longer names starting "e_" are emotes; the rest are looked up exactly (case matters).
    int GetAnimationIDByName(const std::string& name) const;

    // The id to try when a model has no animation id: 0 for ids without a fallback, -1 for
    // "Stand", which ends every chain.
    int GetFallbackAnimationID(int id) const;

private:
    AnimationRegistry();

    std::map<int, int> m_fallbacks;
    std::map<std::string, int> m_ids;
};

} // namespace VornEngine
