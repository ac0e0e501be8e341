#pragma once

namespace VornEngine
{

// Every animation of every model is named by an id; model files and character data store the
// ids, scripts and character code use the names.
struct AnimationNameEntry
{
    const char* name;
    int id;
};

// The id to try when a model lacks an animation; -1 ends the chain.
struct AnimationFallbackEntry
{
    int id;
    int fallback;
};

const int kAnimationNameCount = 208;
const int kAnimationFallbackCount = 18;

// "Stand" = 0 to "GuideArrowBirth" = 207; each entry's id equals its position.
extern const AnimationNameEntry AnimationNameTable[kAnimationNameCount];
extern const AnimationFallbackEntry AnimationFallbackTable[kAnimationFallbackCount];

} // namespace VornEngine
