/*
 * Keeps one list of the particle systems that have simulated and runs their per-frame step, adding
 * up the lists they draw.
 */
#include "models/vornx/ModelParticleStep.h"

#include "models/vornx/ModelEmitters.h"
#include "scene/SceneServices.h"

#include <algorithm>

namespace VornEngine
{

ModelParticleStep& ModelParticleStep::Get()
{
    static ModelParticleStep step;
    return step;
}

void ModelParticleStep::Join(ParticleSystem* system)
{
    std::vector<ParticleSystem*>& systems = Get().m_systems;
    if (std::find(systems.begin(), systems.end(), system) == systems.end())
        systems.push_back(system);
}

// Called from each system's destructor, so a system that never joined is simply not found.
void ModelParticleStep::Leave(ParticleSystem* system)
{
    std::vector<ParticleSystem*>& systems = Get().m_systems;
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

int ModelParticleStep::RunParticleStep(SceneState* state)
{
    // Read once, so that all systems shift to the same origin.
    const Vector3 origin = ISceneServices::Get().GetRenderOrigin();
    // A copy: drawing never destroys a system, but the list must not move under the loop.
    const std::vector<ParticleSystem*> systems = m_systems;
    int drawn = 0;
    for (ParticleSystem* system : systems)
        drawn += system->StepLists(state, origin);
    return drawn;
}

} // namespace VornEngine
