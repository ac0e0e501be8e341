#pragma once

// The particle systems that joined the scene's particle step: a system joins the first time it
// simulates and leaves when it is destroyed, so a model deleted by UnloadAll or a garbage
// collection never leaves a system behind. RegisterVornXLoader hands the step to the scene
// root through AssetLoaders::ParticleStep.

#include "core/assets/AssetLoaders.h"

#include <vector>

namespace VornEngine
{

class ParticleSystem;

class ModelParticleStep : public IModelParticleStep
{
public:
    static ModelParticleStep& Get();
    // Each system once; main thread only.
    static void Join(ParticleSystem* system);
    static void Leave(ParticleSystem* system);
    size_t GetSystemCount() const { return m_systems.size(); }

    // Draws the lists in render space that were drawn this frame, and ages and draws those
    // whose owner was not; lists of deleted owners are dropped.
    int RunParticleStep(SceneState* state) override;
    bool IsEmpty() const override { return m_systems.empty(); }

private:
    std::vector<ParticleSystem*> m_systems;
};

} // namespace VornEngine
