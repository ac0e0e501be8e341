#pragma once

// The animated character of the scene: a game object that shows a model asset through an
// animation instance, stands on the terrain, walks, runs, swims, jumps and falls, follows a
// short queue of movement orders (its waypoints, the last one current), and turns action codes
// into states and animations through its state manager. Main thread only.

#include "characters/ai/AIModule.h"
#include "characters/gameobject/GameObject.h"
#include "scene/camera/FollowedBiped.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class AssetEntity;
class CAnimInstanceBase;
class CBipedStateManager;
class CVornXAnimInstance;
class CharModelInstance;
class CFrustumCuller;
struct ShadowLightParams;

// One movement order.
struct BipedWayPoint
{
    enum Type : int
    {
        GOTO = 0,
        TURN = 1,
        FORWARD = 3,
        RIDE = 4,
        TURN_THEN_GOTO = 5,
        STAND = 6,
        NONE = 10,
    };
    int type = NONE;
    Vector3 position;
    float timer = -1;
    float facing = 0;
    bool useFacing = false;
    // The object ridden by a ride order.
    std::string name;
};

class CBipedObject : public CGameObject, public IFollowedBiped
{
public:
    CBipedObject();
    ~CBipedObject() override;

    int GetAttributeClassID() override { return 3; }
    const char* GetAttributeClassName() override { return "CBipedObject"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;
    int GetType() override { return TYPE_BIPED; }
    // The tile script that recreates the character.
    void ToString(std::string& out, int32_t flags) override;
    void Cleanup() override;
    void Animate(double elapsedSeconds) override;
    int Draw(SceneState* state) override;
    void GetRenderMatrix(Matrix4& out) override;
    float GetPhysicsRadius() override { return m_physicsRadius; }
    void GetPosition(Vector3& out) override { out = m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    void Rotate(float x, float y, float z) override;
    void SetScaling(float scaling) override { SetSizeScale(scaling); }
    float GetScaling() override { return GetSizeScale(); }
    void Reset() override;
    void SetFacing(float facing) override;
    void SetNormal(const Vector3& normal) override { m_up = normal; }
    void SavePlacement() override;
    void RestorePlacement() override;
    void GetOBB(CShapeOBB& out) override;
    void GetAABB(CShapeAABB& out) override;
    AssetEntity* GetPrimaryAsset() override { return m_baseModel; }
    bool IsStanding() override { return m_speed == 0; }
    void TimeStep(double elapsedSeconds, int flag) override;
    void SetSpeedScale(float scale) override;
    float GetSpeedScale() override;
    void SetSizeScale(float scale) override;
    float GetSizeScale() override;

    // Shadow casting (flag bit 1).
    bool CastsShadow() const { return (m_flags8 & kCastShadow) != 0; }
    void SetCastShadow(bool on);
    void BuildShadowVolume(CFrustumCuller& volume, const ShadowLightParams& light);

    // Model and animation.
    int InitObject(AssetEntity* model);
    void ResetBaseModel(AssetEntity* model);
    // Created on first use from the base model; null without one.
    CAnimInstanceBase* GetAnimInstance();
    // The instance when the base model is a VornX model, else null.
    CVornXAnimInstance* GetCharacterAnimInstance();
    CharModelInstance* GetCharModelInstance();
    bool HasVornXModel() const;
    void PlayAnimation(int id, bool updateSpeed);
    void PlayAnimationByName(const char* name, bool updateSpeed);
    void SetSpeedFromAnimation(const char* name);
    void LoadStoredModel(int itemSet);
    bool DumpBVHAnimations();

    // With create, a state manager is made when there is none.
    CBipedStateManager* GetBipedStateManager(bool create = true);
    // The camera's orders, through the state manager.
    void AddStateAction(int action) override;
    void SetStateTargetFacing(float facing) override;

    float GetPhysicsHeight() const override { return 4 * m_physicsRadius; }
    void SetPhysicsRadius(float radius) { m_physicsRadius = radius; }
    float GetDensity() const { return m_density; }
    void SetDensity(float density) { m_density = density; }
    float GetSpeed() const override { return m_speed; }
    float GetAbsSpeed() const;
    float GetMoveAngle() const { return m_moveAngle; }
    void SetMoveAngle(float angle) { m_moveAngle = angle; }
    float GetVerticalSpeed() const { return m_verticalSpeed; }
    void SetVerticalSpeed(float speed) { m_verticalSpeed = speed; }
    void FallDown();
    // The vertical speed becomes max(v, |speed| + 0.001) unless onlyWhenStill and it moves.
    void SetMinVerticalSpeed(float v, bool onlyWhenStill);
    float GetFacingTarget() const { return m_facingTarget; }
    void SetFacingTarget(float angle) { m_facingTarget = angle; }
    const Vector3& GetUpVector() const { return m_up; }
    bool SmoothFacing(float dt, float target);
    // (1, 0, 0) turned about Y by the move angle (by minus it while the speed is negative).
    Vector3 GetFacingVector() const;
    // Head turning of a VornX character; 0 and nothing set otherwise.
    void SetBodyRotation(float angle);
    float GetBodyRotation();
    float GetHeadFacing() override { return m_facing + GetBodyRotation(); }

    // Waypoints.
    void ForceStop();
    // The state manager's action 0 (stop moving).
    void Stop();
    void PopWaypoint();
    void AddWaypoint(const BipedWayPoint& waypoint) { m_waypoints.push_back(waypoint); }
    BipedWayPoint& GetCurrentWaypoint();
    const std::vector<BipedWayPoint>& GetWaypoints() const { return m_waypoints; }
    void ClearWaypoints() { m_waypoints.clear(); }
    void WalkTo(const Vector3& position, bool keepHeight);
    void EnsureForwardWaypoint();
    // Goes to the position plus offset (state manager action 9), facing along the offset on
    // the ground; walk forces walking, else run forces running, else the pace stays.
    void MoveByOffset(const Vector3& offset, bool run, bool walk);
    void SetWalkSpeed(float speed);
    // One process-wide box, resized and placed for this character on every call.
    CBaseObject* GetCollisionBox();

    // Movement (BipedMovement.cpp).
    void WaypointStep(float dt);
    bool MoveTowards(float dt, const Vector3& destination, float tolerance, bool* slid);
    // The number of sub-steps a step of dt takes at the current speed.
    int GetSubStepCount(float dt) const;

    IAIObject* GetAIModule() override { return m_aiModule.get(); }
    // The character owns the module; null deletes it.
    void SetAIModule(std::unique_ptr<IAIObject> module);
    // "" or "NPC" makes the default module (kept when it is one already), "NULL" deletes it,
    // any other name changes nothing; returns the module.
    IAIObject* UseAIModule(const std::string& name);

private:
    static constexpr uint8_t kCastShadow = 0x02;

    void RunTextEvents();
    void ReleaseAnimInstance();
    // Follows rides at most depth levels up.
    void ComputeRenderMatrix(Matrix4& out, int depth);
    // The ride target of the current ride order, or null.
    CBipedObject* GetMount();
    bool MoveOneStep(float dt, const Vector3& destination, float tolerance, bool* slid);
    void MoveHorizontally(float dt, Vector3& newPosition, bool& slid);
    void UpdateUpVector(float dt, bool tilt);

    AssetEntity* m_baseModel = nullptr;
    std::unique_ptr<CAnimInstanceBase> m_animInstance;
    float m_physicsRadius = 0.4f;
    std::unique_ptr<CBipedStateManager> m_stateManager;
    std::unique_ptr<IAIObject> m_aiModule;
    float m_speed = 0;
    float m_moveAngle = 0;
    float m_verticalSpeed = 0;
    Vector3 m_position;
    Vector3 m_up{0, 1, 0};
    std::vector<BipedWayPoint> m_waypoints;
    BipedWayPoint m_noWaypoint;
    float m_facingTarget = 0;
    float m_density = 1.2f;
    uint8_t m_flags8 = 0x03;
};

} // namespace VornEngine
