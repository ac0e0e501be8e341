#pragma once

// The standalone environment simulator: once per simulation step it advances the game clock,
// builds the physics shapes near the player and the camera, finds which game objects are
// sentient from the scene tiles around each sentient object, and steps them (time step, AI,
// perception and frame-move events). Only objects near something sentient are woken.

#include "scene/root/SceneWorld.h"

namespace VornEngine
{

class CGameObject;
class CSceneObject;
class CSceneTile;

class CEnvSim : public IEnvSim
{
public:
    explicit CEnvSim(CSceneObject& scene);

    int GetType() override { return 0; }
    // A step above 1 s (a stall) is taken as 0.04 s.
    void Animate(double elapsedSeconds) override;
    void CheckLoadPhysics(const Vector3& center, float radius) override;

    // One step of dt seconds: nothing while the scene is paused or disabled.
    void Simulate(double elapsedSeconds);
    // The sentience pass over the scene's sentient list.
    void UpdateSentience(double elapsedSeconds);

protected:
    CSceneObject& m_scene;

private:
    // The count and perception test of S against O at squared distance d2.
    static void Perceive(CGameObject* s, CGameObject* o, float d2);
    void StepReferences(CGameObject* s, double elapsedSeconds);
};

} // namespace VornEngine
