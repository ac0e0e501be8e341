#pragma once

// A character's world for tests: an animation instance that records what it is asked to play,
// a VornX entity that makes it, a terrain height function and a water level behind the scene
// services, and a real physics world for walls.

#include "characters/biped/BipedObject.h"
#include "characters/physics/PhysicsWorld.h"
#include "core/assets/StoreEntities.h"
#include "models/animation/AnimInstanceBase.h"
#include "models/animation/AnimationRegistry.h"
#include "models/vornx/VornXAnimInstance.h"
#include "scene/SceneServices.h"
#include "tools/modelgen/VornXFixtures.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace VornTest
{
using namespace VornEngine;

class FakeAnimInstance : public CAnimInstanceBase
{
public:
    // Move speeds by animation code and by id; others leave the caller's speed as it was.
    std::map<std::string, float> speeds{{"", 0},   {"f", 4},  {"F", 1.5f}, {"b", 2}, {"B", 1},
                                        {"sf", 2}, {"js", 0}, {"je", 0},   {"j", 0}};
    std::map<int, float> idSpeeds{{0, 0}, {5, 4}};
    std::vector<std::string> played;
    int current = 0;

    void LoadAnimation(int animation, float* speed, bool) override
    {
        current = animation;
        played.push_back("#" + std::to_string(animation));
        auto it = idSpeeds.find(animation);
        if (speed && it != idSpeeds.end())
            *speed = it->second;
    }
    void LoadAnimationByName(const char* name, float* speed, bool) override
    {
        current = AnimationRegistry::GetInstance().GetAnimationIDByName(name);
        played.push_back(name);
        GetSpeedOf(name, speed);
    }
    void LoadDefaultStandAnim(float* speed) override { LoadAnimation(0, speed, false); }
    void LoadDefaultWalkAnim(float* speed) override { LoadAnimation(5, speed, false); }
    int GetCurrentAnimation() override { return current; }
    void ResetAnimation() override {}
    void SetGeosetMask(int) override {}
    void ShowGeoset(bool, int) override {}
    void AdvanceTime(double) override {}
    int Draw(SceneState*, const Matrix4&) override { return 1; }
    void BuildShadowVolume(CFrustumCuller&, const ShadowLightParams&, const Matrix4&) override {}
    void GetCurrentRadius(float* out) override { *out = 1; }
    void GetCurrentSize(float* x, float* y) override { *x = *y = 1; }
    void GetCurrentSpeed(float* out) override { *out = 0; }
    void GetSpeedOf(const char* name, float* out) override
    {
        auto it = speeds.find(name ? name : "");
        if (out && it != speeds.end())
            *out = it->second;
    }
    const std::string& Last() const { return played.back(); }
};

// Makes fake animation instances for VornX entities; the last one made is kept.
struct FakeModelLoader : IVornXLoader
{
    FakeModelLoader() : before(AssetLoaders::VornX()) { AssetLoaders::VornX() = this; }
    ~FakeModelLoader() override { AssetLoaders::VornX() = before; }
    std::unique_ptr<IVornXModel> LoadModel(const std::string&) override { return nullptr; }
    std::unique_ptr<IAnimInstance> CreateAnimInstance(VornXEntity&) override
    {
        auto made = std::make_unique<FakeAnimInstance>();
        last = made.get();
        return made;
    }
    IVornXLoader* before;
    FakeAnimInstance* last = nullptr;
};

// A character with a fake animation instance; the entity outlives it.
struct FakeCharacter
{
    FakeCharacter() : entity(AssetKey("fake.x"))
    {
        entity.SetHeldByStore(true);
        biped.InitObject(&entity);
        anim = loader.last;
    }
    FakeModelLoader loader;
    VornXEntity entity;
    CBipedObject biped;
    FakeAnimInstance* anim = nullptr;
};

// Every VornX file is the humanoid, shown by the engine's own animation instance.
struct HumanoidLoader : IVornXLoader
{
    HumanoidLoader() : before(AssetLoaders::VornX()) { AssetLoaders::VornX() = this; }
    ~HumanoidLoader() override { AssetLoaders::VornX() = before; }
    std::unique_ptr<IVornXModel> LoadModel(const std::string&) override
    {
        return VornFixtures::MakeHumanoid();
    }
    std::unique_ptr<IAnimInstance> CreateAnimInstance(VornXEntity& entity) override
    {
        auto instance = std::make_unique<CVornXAnimInstance>();
        instance->SetModel(&entity);
        return instance;
    }
    IVornXLoader* before;
};

// Terrain heights and normals from a function, the ocean from a level.
struct FakeWorld : ISceneServices
{
    FakeWorld() { ISceneServices::Set(this); }
    ~FakeWorld() override { ISceneServices::Set(nullptr); }
    bool GetTerrainHeight(float x, float z, float& out) override
    {
        out = height(x, z);
        return true;
    }
    bool GetTerrainNormal(float x, float z, Vector3& out) override
    {
        const float e = 0.01f;
        out = Vector3::Normalize(Vector3(height(x - e, z) - height(x + e, z), 2 * e,
                                         height(x, z - e) - height(x, z + e)));
        return true;
    }
    bool IsPointUnderWater(const Vector3& p) override { return p.y < waterLevel; }
    float GetWaterLevel() override { return waterLevel; }

    std::function<float(float, float)> height = [](float, float) { return 0.0f; };
    float waterLevel = -1e9f;
};

} // namespace VornTest
