#pragma once

// The vertex layouts the technique handles bind, made on first use and released when the
// device objects are deleted. Internal to the effect library.

#include "core/effects/EffectLibrary.h"

namespace VornEngine
{

enum EffectLayoutKind
{
    LAYOUT_POSITION,            // occlusion boxes (handle 1)
    LAYOUT_POSITION_TEXTURE,    // 2, 21, 22
    LAYOUT_POSITION_NORMAL_TEX, // 3, 4, 6-10, 12, 16
    LAYOUT_INSTANCED,           // 5
    LAYOUT_TWO_TEXTURES,        // 11, 17
    LAYOUT_COLOURED,            // 13, 14
    LAYOUT_OCEAN,               // 18
    LAYOUT_OCEAN_FOUR_STREAMS,  // 18 with the ocean's fourth stream
    LAYOUT_COUNT
};

struct EffectLibrary::Layouts
{
    RefPtr<IRenderVertexLayout> layouts[LAYOUT_COUNT];

    // The layout of a kind, made on the device the first time; null when it cannot be.
    IRenderVertexLayout* Get(IRenderDevice* device, int kind);
    void Release()
    {
        for (auto& l : layouts)
            l = nullptr;
    }
};

} // namespace VornEngine
