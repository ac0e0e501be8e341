/*
 * Runs one simulation step over the scene. The clock and the nearby physics shapes come first,
 * then the sentience pass decides who is awake and marks those objects and their references as
 * pending. The step loop uses up these marks, so an object gets at most one time step even if it
 * is also referenced by others. Missiles move last. The scene's sentient list is shared by both
 * passes and can change while they walk it.
 */
#include "characters/simulator/EnvSim.h"

#include "characters/ai/AIModule.h"
#include "characters/gameobject/GameObject.h"
#include "characters/physics/MeshPhysicsObject.h"
#include "core/globals/EngineGlobals.h"
#include "core/profiler/Profiler.h"
#include "core/report/Report.h"
#include "core/timing/FrameTimer.h"
#include "scene/camera/AutoCamera.h"
#include "scene/objects/MissileObject.h"
#include "scene/root/SceneObject.h"

#include <vector>

namespace VornEngine
{

// Only a reference is kept, so the scene must outlive the simulator.
CEnvSim::CEnvSim(CSceneObject& scene) : m_scene(scene) {}

void CEnvSim::Animate(double elapsedSeconds)
{
    // Exactly 1 s still passes unchanged; 1.5 s becomes 0.04 s, so a stall does not turn into one
    // huge step.
    Simulate(elapsedSeconds > 1.0 ? 0.04 : elapsedSeconds);
}

void CEnvSim::Simulate(double dt)
{
    // Returns before the clock moves, so the time of day stands still during a pause.
    if (m_scene.IsScenePaused() || !m_scene.IsSceneEnabled())
        return;
    EngineGlobals::GetFrameTimer(FrameTimer::kIO)->FrameMoveDelta(static_cast<float>(dt));
    m_scene.GetSunLight().AdvanceTimeOfDay(static_cast<float>(dt));
    // The sphere reaches twice the player's radius, so shapes exist shortly before contact: a
    // radius of 0.5 loads within 1.0.
    if (CBaseObject* player = m_scene.GetCurrentPlayer())
        CheckLoadPhysics(player->GetObjectPosition(), 2 * player->GetPhysicsRadius());
    if (CAutoCamera* camera = m_scene.GetCamera())
        CheckLoadPhysics(camera->GetEyePt(), 2 * camera->GetNearPlane());
    // Must precede the loop below, which skips objects still marked done from the previous step.
    UpdateSentience(dt);

    std::list<CBaseObject*>& sentients = m_scene.GetSentientList();
    for (auto it = sentients.begin(); it != sentients.end();)
    {
        // The iterator moves on before the object's code runs, so removing this object's own node
        // during its step does not invalidate it.
        CGameObject* s = CGameObject::From(*it++);
        if (!s || s->GetStepMark() == CGameObject::STEP_DONE)
            continue;
        m_scene.SetCurrentActor(s);
        // An object already stepped through a reference skips the time step but still gets its AI
        // and events.
        if (s->GetStepMark() == CGameObject::STEP_PENDING)
        {
            s->PrepareStep(dt);
            s->TimeStep(dt, 0);
        }
        if (IAIObject* ai = s->GetAIModule())
            ai->FrameMove(static_cast<float>(dt));
        if (s->GetNumOfPerceivedObject() > 0)
            s->On_Perception();
        s->On_FrameMove();
        s->SetStepMark(CGameObject::STEP_DONE);
        StepReferences(s, dt);
    }
    if (EngineGlobals::WillGenerateReport())
        if (CReport* report = EngineGlobals::GetReport())
            report->SetValue("sentient objects", static_cast<double>(sentients.size()));
    for (CMissileObject* missile : m_scene.GetMissiles())
        if (!missile->IsEnded())
            missile->Animate(dt);
}

void CEnvSim::StepReferences(CGameObject* s, double dt)
{
    // Referenced objects get only the time step, without AI or events. Sentient ones are left to
    // the main loop, and the pending mark ensures that an object referenced by two others moves
    // once.
    for (int i = 0; i < s->GetRefCount(); ++i)
    {
        const ObjectRefList::RefEntry* entry = s->GetRefObject(i);
        CGameObject* r =
            CGameObject::From(entry ? dynamic_cast<CBaseObject*>(entry->object) : nullptr);
        if (!r || r->IsSentient() || !r->IsGlobal() ||
            r->GetStepMark() != CGameObject::STEP_PENDING)
            continue;
        // The sentience pass refreshes the tile only of objects on its list, so it is done here
        // for the others.
        r->UpdateTileContainer();
        m_scene.SetCurrentActor(r);
        r->PrepareStep(dt);
        r->TimeStep(dt, 0);
        r->SetStepMark(CGameObject::STEP_REFERENCED);
    }
}

void CEnvSim::Perceive(CGameObject* s, CGameObject* o, float d2)
{
    if (!s->IsSentientWith(o))
        return;
    const float sentient = s->GetSentientRadius(), perceptive = s->GetPerceptiveRadius();
    // Squares are compared to avoid a root, and the limit itself counts. At a distance of 10 (d2 =
    // 100), a sentient radius of 10 counts O, but a perceptive radius of 5 (25) does not record
    // its name.
    if (sentient * sentient < d2)
        return;
    s->SetSentientCount(s->GetSentientCount() + 1);
    if (perceptive * perceptive >= d2)
        s->GetPerceivedNames().push_back(o->GetIdentifier());
}

void CEnvSim::UpdateSentience(double /*elapsedSeconds*/)
{
    ScopedProfile section("Environment Sim");
    CSceneTileRoot& root = m_scene.GetRootTile();
    std::list<CBaseObject*>& sentients = m_scene.GetSentientList();
    // The list grows at its end while walked (those objects are visited in this pass too) and
    // loses the nodes of objects that stop being sentient.
    for (auto it = sentients.begin(); it != sentients.end();)
    {
        CGameObject* s = CGameObject::From(*it);
        if (!s)
        {
            ++it;
            continue;
        }
        // Counted afresh in each pass; this also replaces the provisional 1 given to an object
        // when it was woken.
        s->SetSentientCount(0);
        s->GetPerceivedNames().clear();
        const Vector3 p = s->GetObjectPosition();
        CSceneTile* own = root.GetLeafTile(p.x, p.z);
        // With no leaf tile at its position, the object finds no neighbours and its count stays 0.
        if (own)
        {
            s->UpdateTileContainer();
            CSceneTile* visited[9] = {};
            for (int i = 0; i < 9; ++i)
            {
                CSceneTile* n = root.GetAdjacentTile(p, i, 0);
                if (!n)
                    continue;
                // A tile of another size can be returned for several of the nine positions.
                // Walking it twice would count its objects and record their names twice, so it is
                // looked up among the visited ones.
                if (n == own || n->GetHalfSize() != own->GetHalfSize())
                {
                    bool seen = false;
                    for (CSceneTile* v : visited)
                    {
                        // Slots fill from the front, so the first empty one ends the search.
                        if (!v)
                            break;
                        if (v == n)
                            seen = true;
                    }
                    if (seen)
                        continue;
                }
                for (CBaseObject* item : n->GetGameObjects())
                {
                    CGameObject* o = CGameObject::From(item);
                    if (!o || o == s)
                        continue;
                    const float d2 = s->GetDistanceSq2D(o);
                    // Waking uses O's radius, while Perceive uses S's. At distance 15 (225), an O
                    // with radius 20 (400) wakes, yet an S with radius 10 (100) does not count it.
                    if (!o->IsSentient() && o->IsSentientWith(s) &&
                        o->GetSentientRadius() * o->GetSentientRadius() >= d2)
                    {
                        o->On_EnterSentientArea();
                        // Sentient until its own node recomputes it: a second neighbour does
                        // not wake it (and queue its event) again.
                        o->SetSentientCount(1);
                        m_scene.AddSentientObject(o, false);
                    }
                    Perceive(s, o, d2);
                }
                // Plain objects of a tile can be perceived but are not woken here, and those held
                // by the root tile are left out.
                if (n != &root)
                    for (CBaseObject* item : n->GetObjects())
                    {
                        CGameObject* v = CGameObject::From(item);
                        if (v && v != s)
                            Perceive(s, v, s->GetDistanceSq2D(v));
                    }
                for (CSceneTile*& slot : visited)
                    if (!slot)
                    {
                        slot = n;
                        break;
                    }
            }
        }
        if (s->IsSentient())
        {
            // Clears the done or referenced mark of the last step, for the object and for
            // everything it references.
            s->SetStepMark(CGameObject::STEP_PENDING);
            for (int i = 0; i < s->GetRefCount(); ++i)
                if (const ObjectRefList::RefEntry* entry = s->GetRefObject(i))
                    if (CGameObject* r =
                            CGameObject::From(dynamic_cast<CBaseObject*>(entry->object)))
                        r->SetStepMark(CGameObject::STEP_PENDING);
            ++it;
        }
        else
        {
            // The event fires while the object is still listed; erase then returns the next node
            // to visit.
            s->On_LeaveSentientArea();
            it = sentients.erase(it);
        }
    }
}

void CEnvSim::CheckLoadPhysics(const Vector3& center, float radius)
{
    // The solid objects below the root whose clipping object meets the sphere.
    std::vector<CBaseObject*> found;
    // The type filter is what makes the unchecked cast below valid. Shapes are loaded only after
    // the search has finished.
    m_scene.GetObjectsBySphere(found, center, radius,
                               [](CBaseObject* object)
                               { return object->GetType() == CBaseObject::TYPE_MESH_PHYSICS; });
    for (CBaseObject* object : found)
        static_cast<CMeshPhysicsObject*>(object)->LoadPhysics();
}

} // namespace VornEngine
