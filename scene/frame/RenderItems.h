#pragma once

#include <vector>

namespace VornEngine
{

class CBaseObject;

// One culled object of a render list: its distance from the eye and whether an occlusion
// query found it hidden.
struct SortedRenderItem
{
    float distance = 0;
    CBaseObject* object = nullptr;
    bool occluded = false;

    SortedRenderItem() = default;
    SortedRenderItem(CBaseObject* o, float d) : distance(d), object(o) {}
};

// A culled object drawn blended with its alpha.
struct AlphaRenderItem : SortedRenderItem
{
    float alpha = 1.0f;
    int blending = 2;

    AlphaRenderItem() = default;
    AlphaRenderItem(CBaseObject* o, float d, float a) : SortedRenderItem(o, d), alpha(a) {}
};

// The lists the scene frame culls into and draws from.
struct SceneRenderLists
{
    std::vector<CBaseObject*> bipeds;
    std::vector<SortedRenderItem> solid;
    std::vector<SortedRenderItem> shadowCasters;
    std::vector<SortedRenderItem> shadowReceivers;
    std::vector<AlphaRenderItem> far;
    std::vector<AlphaRenderItem> transparent;
    std::vector<AlphaRenderItem> missiles;
    // Objects drawn in the batch pass (floors), in the order they joined.
    std::vector<CBaseObject*> batch;

    void Clear()
    {
        bipeds.clear();
        solid.clear();
        shadowCasters.clear();
        shadowReceivers.clear();
        far.clear();
        transparent.clear();
        missiles.clear();
        batch.clear();
    }
};

} // namespace VornEngine
