#pragma once

// Which declared parameter feeds each slot an effect offers to the engine, found by class,
// semantic and name; -1 where the effect has none.

#include "core/effects/EffectFile.h"
#include "core/effects/EffectSource.h"

namespace VornEngine
{

struct EffectParameterTable
{
    int named[CEffectFile::NAMED_SLOT_COUNT];
    int booleans[CEffectFile::kBooleanSlots];
    int matrices[CEffectFile::MATRIX_SLOT_COUNT];
    int textures[CEffectFile::kTextureSlots];
    int textureMatrices[CEffectFile::kTextureSlots];

    EffectParameterTable() { Clear(); }
    void Clear();
    // Clears, then fills from the declarations (indices into them).
    void Fill(const std::vector<EffectParameterDecl>& parameters);
};

} // namespace VornEngine
