#pragma once

// What the model fuzzers do with a model that reads: every animation evaluated (blended,
// turned) and every attachment asked for.

#include "core/globals/EngineGlobals.h"
#include "models/vornx/VornXModel.h"

inline void ExerciseFuzzedModel(VornEngine::CVornXModel& model, size_t size)
{
    using namespace VornEngine;
    const float turn = 0.5f;
    EngineGlobals::SetModelClock(int32_t(size) * 37);
    for (int32_t a = -1; a <= int32_t(model.m_anims.size()) && a < 64; ++a)
    {
        model.m_currentAnim = a;
        model.m_currentFrame = int32_t(a * 500 + 250);
        model.m_blendingAnim = a + 1;
        model.m_blendingFactor = 0.5f;
        model.Animate(&turn);
        Matrix4 m;
        for (int32_t id = 0; id < CVornXModel::kAttachmentIds; ++id)
            model.GetAttachmentMatrix(m, id, a, 100, 0, 0, 0.25f);
    }
}
