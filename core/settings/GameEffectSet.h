#pragma once

#include <array>
#include <optional>

namespace VornEngine
{

// What one game effect set changes; an empty entry leaves that setting as it is.
struct GameEffectSetPlan
{
    int effectLevel = 30;
    std::optional<bool> lighting;
    std::optional<bool> shadows;
    std::optional<int> shadowMapResolution;
    std::optional<bool> fullScreenGlow;
    // The ocean reflection items, applied in this order.
    static constexpr std::array<int, 5> ReflectionItems = {5, 2, 6, 4, 3};
    std::optional<std::array<bool, 5>> reflection;
};

// The plan of a set: 0 (recommended), 1, 2 (richer), 1024 (fixed function), -1 (plainest);
// any other value only selects effect level 30.
GameEffectSetPlan GetGameEffectSetPlan(int set);

} // namespace VornEngine
