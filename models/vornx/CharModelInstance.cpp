#include "models/vornx/CharModelInstance.h"

#include "models/vornx/VornXLoader.h"
#include "models/vornx/VornXModel.h"

namespace VornEngine
{

CVornXModel* CharModelInstance::GetBaseModel() const
{
    VornXEntity* entity = m_tree.GetBaseModel();
    CVornXModel* model = entity ? GetVornXModel(*entity) : nullptr;
    return model && model->IsValid() ? model : nullptr;
}

void CharModelInstance::UpdateModel(int32_t current, int32_t frame, int32_t next, int32_t blending,
                                    int32_t blendingFrame, float blendingFactor)
{
    CVornXModel* model = GetBaseModel();
    if (!model)
        return;
    model->m_currentAnim = current;
    model->m_currentFrame = frame;
    model->m_nextAnim = next;
    model->m_blendingAnim = blending;
    model->m_blendingFrame = blendingFrame;
    model->m_blendingFactor = blendingFactor;
    m_tree.GetRoot().Animate(m_turningAngle, false);
}

} // namespace VornEngine
