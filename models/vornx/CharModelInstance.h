#pragma once

// The appearance of one character drawn with a VornX model: here its model tree with the base
// model; each draw writes the character's animation state into the shared model and animates
// the tree.

#include "models/vornx/ModelAttachmentNode.h"

#include <cstdint>

namespace VornEngine
{

class CVornXModel;

class CharModelInstance
{
public:
    bool InitBaseModel(VornXEntity* entity) { return m_tree.SetBaseModel(entity); }
    // The base model, loaded on first use; null when absent or invalid.
    CVornXModel* GetBaseModel() const;
    CharModelTree& GetTree() { return m_tree; }
    ModelAttachmentNode& GetRoot() { return m_tree.GetRoot(); }
    // The angle the turning attachment's chain takes; null for none.
    void SetTurningAngle(const float* angle) { m_turningAngle = angle; }

    // Writes the animation state into the base model and animates the tree from the root.
    void UpdateModel(int32_t current, int32_t frame, int32_t next, int32_t blending,
                     int32_t blendingFrame, float blendingFactor);

private:
    CharModelTree m_tree;
    const float* m_turningAngle = nullptr;
};

} // namespace VornEngine
