#pragma once

#include "scene/camera/AutoCamera.h"
#include "scene/objects/GameObject.h"
#include "scene/objects/MissileObject.h"
#include "scene/root/SceneObject.h"
#include "scene/root/SceneWorld.h"
#include "tests/scene/SceneTestSupport.h"

#include <memory>

namespace VornTest
{

// An object that counts its draws and animations; category and class code as given.
class CCountedObject : public CPlacedObject
{
public:
    explicit CCountedObject(const std::string& name = "", int category = 0, int type = TYPE_BASE)
        : CPlacedObject(name), m_type(type)
    {
        SetMyType(category);
    }
    int GetType() override { return m_type; }
    int Draw(SceneState* state) override
    {
        ++draws;
        alphas.push_back(state->alpha);
        return 1;
    }
    void Animate(double) override { ++animations; }

    int draws = 0, animations = 0;
    std::vector<float> alphas;

private:
    int m_type;
};

// A global character that is also a game object (so its leaf lists it too).
class CGlobalCharacter : public CCountedObject, public IGameObject
{
public:
    explicit CGlobalCharacter(const std::string& name)
        : CCountedObject(name, CATEGORY_FIRST_GLOBAL, TYPE_RPG_CHARACTER)
    {
    }
    IGameObject* QueryIGameObject() override { return this; }
    void UpdateTileContainer() override
    {
        // The leaf tile's game-object list, as the simulator keeps it.
        // Called while the root holds the object.
        if (auto* root = static_cast<CSceneTileRoot*>(GetTileContainer()))
            if (CSceneTile* leaf = root->GetLeafAtDepth(position.x, position.z))
                leaf->AddObject(this, true);
    }
    void On_LoadIfGlobal() override {}
    void MakeSentient(bool) override {}
};

// An off-screen view double: it only keeps its flag and slot.
struct FakeView : ISceneOffscreenView
{
    explicit FakeView(int i) : index(i) {}
    void SetEnabled(bool e) override { enabled = e; }
    bool IsEnabled() const override { return enabled; }
    int index;
    bool enabled = false;
};

struct FakeOffscreen : ISceneOffscreenFactory
{
    ISceneOffscreenView* Create3DCanvas(int index) override { return new FakeView(index); }
    ISceneOffscreenView* CreateReflectionRenderer() override { return new FakeView(-1); }
};

// A terrain double: a fixed ray distance and a flat height.
struct FakeTerrain : ISceneTerrain
{
    bool IsLoaded() const override { return true; }
    float IntersectRay(const Vector3& origin, const Vector3& direction, Vector3* point) override
    {
        if (point && rayDistance > 0)
            *point = origin + direction * rayDistance;
        return rayDistance;
    }
    bool GetElevation(float, float, float& h) override
    {
        h = height;
        return true;
    }
    float rayDistance = -1;
    float height = -100;
};

// A physics double: one shape hit at a distance.
struct FakePhysics : IScenePhysics
{
    bool RaycastClosest(const Vector3& origin, const Vector3& direction, float maxDistance,
                        RayHit& hit) override
    {
        if (distance < 0 || distance > maxDistance)
            return false;
        hit.distance = distance;
        hit.point = origin + direction * distance;
        hit.object = object;
        return true;
    }
    float distance = -1;
    CBaseObject* object = nullptr;
};

} // namespace VornTest
