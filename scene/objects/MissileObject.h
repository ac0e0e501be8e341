#pragma once

#include "scene/objects/BaseObject.h"

namespace VornEngine
{

class IVornXModel;
class VornXEntity;

// A short-lived object that flies a model in a straight line to a point or to a named object
// and then ends. The scene keeps a pool of missiles and reuses ended ones. The model is drawn
// through the VornX model interface: a missile without a valid model draws nothing.
class CMissileObject : public CBaseObject
{
public:
    enum MissileFlags : int32_t
    {
        MISSILE_STARTED = 0x1,
        MISSILE_ENDED = 0x2,
    };
    static constexpr float kDefaultSpeed = 10.0f;
    static constexpr float kLifetime = 5.0f;
    static constexpr int32_t kTechnique = 12;

    CMissileObject();
    ~CMissileObject() override;

    int GetType() override { return TYPE_MISSILE; }
    void Animate(double elapsedSeconds) override;
    int Draw(SceneState* state) override;
    void GetPosition(Vector3& out) override { out = m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    AssetEntity* GetPrimaryAsset() override;

    // Flies the model to a point.
    void Fire(VornXEntity* model, const Vector3& target, float speed, float scale);
    // Flies the model to the named global object or network player character (CastEffect).
    void InitObject(VornXEntity* model, const std::string& targetName, float speed, float scale);
    // Ends the flight: the missile is free for reuse.
    void End();

    bool IsEnded() const { return (m_missileFlags & MISSILE_ENDED) != 0; }
    bool IsStarted() const { return (m_missileFlags & MISSILE_STARTED) != 0; }
    int32_t GetMissileFlags() const { return m_missileFlags; }
    float GetSpeed() const { return m_speed; }
    float GetElapsed() const { return m_elapsed; }
    float GetScale() const { return m_scale; }
    const std::string& GetTargetName() const { return m_targetName; }
    int32_t GetAnimationTime() const { return m_animationTime; }
    void SetAnimationIndex(int32_t index) { m_animation = index; }

private:
    void Setup(VornXEntity* model, float speed, float scale);
    void SetModel(VornXEntity* model);
    // The model's content when it is valid (loaded on demand), else null.
    IVornXModel* ValidModel();
    bool FindTarget(Vector3& target);

    Vector3 m_position;
    float m_speed = kDefaultSpeed;
    std::string m_targetName;
    Vector3 m_targetPoint;
    int32_t m_missileFlags = 0;
    VornXEntity* m_model = nullptr;
    float m_elapsed = 0;
    float m_lifetime = kLifetime;
    float m_scale = 1.0f;
    int32_t m_animation = 0;
    int32_t m_animationTime = 0;
};

} // namespace VornEngine
