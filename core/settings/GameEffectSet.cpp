/*
 * Maps a set number to a plan of values without touching any subsystem; SetGameEffectSet applies
 * it.
 */
#include "core/settings/GameEffectSet.h"

namespace VornEngine
{

GameEffectSetPlan GetGameEffectSetPlan(int set)
{
    GameEffectSetPlan plan;
    switch (set)
    {
    case 0:
        plan.effectLevel = 20;
        plan.lighting = true;
        plan.shadows = false;
        plan.fullScreenGlow = false;
        // Matched by position with ReflectionItems {5, 2, 6, 4, 3}: here items 2 and 6 are on.
        plan.reflection = {false, true, true, false, false};
        break;
    case 1:
    case 2:
        plan.effectLevel = 30;
        plan.lighting = true;
        plan.shadows = true;
        // Set 2 differs from set 1 in three things: the larger shadow map, the glow and reflection
        // item 5.
        plan.shadowMapResolution = set == 1 ? 0 : 1;
        plan.fullScreenGlow = set == 2;
        plan.reflection = {set == 2, true, true, false, false};
        break;
    case 1024:
        // Shadows and reflection stay empty here, so both keep their current state.
        plan.effectLevel = 0;
        plan.lighting = false;
        plan.fullScreenGlow = false;
        break;
    case -1:
        plan.effectLevel = 20;
        plan.lighting = false;
        plan.shadows = false;
        plan.fullScreenGlow = false;
        plan.reflection = {false, false, false, false, false};
        break;
    default:
        plan.effectLevel = 30;
        break;
    }
    return plan;
}

} // namespace VornEngine
