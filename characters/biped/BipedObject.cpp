/*
 * Holds one character's model reference, placement, speed and waypoint list, and answers drawing,
 * collision and movement calls from them. The animation instance is made from the base model on
 * first use, and sizing, drawing, playing animations and head turning go through it, so without a
 * model they fall back to defaults or do nothing. ForceStop clears the orders unless the character
 * rides, and SetWalkSpeed makes sure of an order when starting from rest. TimeStep runs text
 * events, then the state manager, then the waypoints.
 */
#include "characters/biped/BipedObject.h"

#include "characters/biped/BipedStateManager.h"
#include "core/assets/StoreEntities.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "models/mdx/MDXAnimInstance.h"
#include "models/mdx/MDXModel.h"
#include "models/vornx/VornXAnimInstance.h"
#include "models/vornx/VornXModel.h"
#include "scene/SceneServices.h"
#include "scene/SceneState.h"
#include "scene/objects/BoxClippingObject.h"

#include <cmath>
#include <cstdlib>
#include <typeinfo>

namespace VornEngine
{

namespace
{
// Rides nest at most this deep in the render matrix.
constexpr int kMaxRideDepth = 8;

struct Placement
{
    float speed = 0, facing = 0, facingTarget = 0;
    Vector3 position;
};
// One slot shared by the whole process: a save by a second character replaces the first one's
// values, and RestorePlacement reads whatever was saved last.
Placement g_placement;
} // namespace

CBipedObject::CBipedObject()
{
    SetMyType(CATEGORY_BIPED);
    SetPrimaryTechniqueHandle(12);
}

CBipedObject::~CBipedObject()
{
    Cleanup();
}

void CBipedObject::Cleanup()
{
    ReleaseAnimInstance();
    m_aiModule.reset();
    m_stateManager.reset();
    if (m_baseModel)
    {
        AssetEntity* model = m_baseModel;
        m_baseModel = nullptr;
        model->Release();
    }
}

void CBipedObject::SetAIModule(std::unique_ptr<IAIObject> module)
{
    m_aiModule = std::move(module);
}

IAIObject* CBipedObject::UseAIModule(const std::string& name)
{
    if (name == "NULL")
        m_aiModule.reset();
    else if ((name.empty() || name == "NPC") && !CAIModule::From(m_aiModule.get()))
        m_aiModule = std::make_unique<CAIModule>(this);
    return m_aiModule.get();
}

void CBipedObject::ReleaseAnimInstance()
{
    m_animInstance.reset();
}

bool CBipedObject::HasVornXModel() const
{
    return m_baseModel && m_baseModel->GetType() == AssetType::VornX;
}

CAnimInstanceBase* CBipedObject::GetAnimInstance()
{
    if (m_animInstance || !m_baseModel)
        return m_animInstance.get();
    std::unique_ptr<IAnimInstance> made;
    if (m_baseModel->GetType() == AssetType::VornX)
        made = static_cast<VornXEntity*>(m_baseModel)->CreateAnimInstance();
    else if (m_baseModel->GetType() == AssetType::MultiAnimation)
        made = static_cast<MultiAnimationEntity*>(m_baseModel)->CreateAnimInstance();
    if (auto* instance = dynamic_cast<CAnimInstanceBase*>(made.get()))
    {
        made.release();
        m_animInstance.reset(instance);
        m_animInstance->LoadDefaultStandAnim(&m_speed);
        // The stand animation was given the address of m_speed, so the speed is zeroed afterwards.
        // This also clears the waypoints unless a ride is current, so the first call of this
        // getter can drop orders.
        ForceStop();
    }
    return m_animInstance.get();
}

CVornXAnimInstance* CBipedObject::GetCharacterAnimInstance()
{
    if (!HasVornXModel())
        return nullptr;
    CAnimInstanceBase* instance = GetAnimInstance();
    // The exact class first: a dynamic_cast is slow and this is asked for every frame.
    if (instance != nullptr && typeid(*instance) == typeid(CVornXAnimInstance))
        return static_cast<CVornXAnimInstance*>(instance);
    return dynamic_cast<CVornXAnimInstance*>(instance);
}

CharModelInstance* CBipedObject::GetCharModelInstance()
{
    CVornXAnimInstance* instance = GetCharacterAnimInstance();
    return instance ? &instance->GetCharModel() : nullptr;
}

int CBipedObject::InitObject(AssetEntity* model)
{
    ResetBaseModel(model);
    return 0;
}

void CBipedObject::ResetBaseModel(AssetEntity* model)
{
    if (model == m_baseModel)
        return;
    CVornXAnimInstance* instance = GetCharacterAnimInstance();
    if (instance && instance->GetCharModel().IsCustomisable() && model &&
        model->GetType() == AssetType::VornX)
    {
        // A customisable character keeps its looks on the new model.
        uint8_t appearance[CharModelInstance::FaceRecordSize];
        // The looks go through a local buffer because they must be read before SetModel changes
        // the model under the instance; a length of 0 means there is nothing to put back.
        const size_t length =
            instance->GetCharModel().SaveAppearance(appearance, sizeof appearance);
        instance->ResetAnimation();
        model->AddRef();
        m_baseModel->Release();
        m_baseModel = model;
        instance->SetModel(static_cast<VornXEntity*>(model));
        if (length > 0)
            instance->GetCharModel().LoadAppearance(appearance, length);
        SetSizeScale(1.0f);
        return;
    }
    ReleaseAnimInstance();
    if (model)
        model->AddRef();
    if (m_baseModel)
        m_baseModel->Release();
    m_baseModel = model;
    SetSizeScale(1.0f);
}

// Updates two sizes: the object's radius is recomputed from the model's bounds, while the physics
// radius is multiplied by the ratio of new to old scale. Going from 1 to 2 turns a physics radius
// of 0.4 into 0.8, and the height from 1.6 into 3.2. Without an instance the scale is not
// remembered.
void CBipedObject::SetSizeScale(float scale)
{
    CAnimInstanceBase* instance = m_baseModel ? GetAnimInstance() : nullptr;
    if (!instance)
    {
        SetRadius(0.2f);
        return;
    }
    const float old = instance->GetSizeScale();
    instance->SetSizeScale(scale);
    if (HasVornXModel())
    {
        auto* entity = static_cast<VornXEntity*>(m_baseModel);
        if (!entity->IsLoaded())
            entity->LoadAsset();
        if (auto* model = dynamic_cast<CVornXModel*>(entity->GetModel()))
            SetRadius(scale * model->GetBoundingRadius());
    }
    else if (auto* mdx = dynamic_cast<CMDXAnimInstance*>(instance))
    {
        Vector3 lo, hi;
        if (CMDXModel* model = mdx->GetModel())
            SetRadius(scale * model->GetBoundingBox(lo, hi) * mdx->GetLocalTransform()(0, 0));
    }
    // A scale of 0 leaves nothing to rescale from.
    if (old > 0)
        m_physicsRadius *= scale / old;
}

float CBipedObject::GetSizeScale()
{
    CAnimInstanceBase* instance = GetAnimInstance();
    return instance ? instance->GetSizeScale() : 1.0f;
}

void CBipedObject::SetSpeedScale(float scale)
{
    if (CAnimInstanceBase* instance = GetAnimInstance())
        instance->SetSpeedScale(scale);
}

float CBipedObject::GetSpeedScale()
{
    CAnimInstanceBase* instance = GetAnimInstance();
    return instance ? instance->GetSpeedScale() : 1.0f;
}

void CBipedObject::Reset()
{
    SetSizeScale(1.0f);
    SetSpeedScale(1.0f);
}

void CBipedObject::SetCastShadow(bool on)
{
    m_flags8 = on ? (m_flags8 | kCastShadow) : (m_flags8 & ~kCastShadow);
}

void CBipedObject::BuildShadowVolume(CFrustumCuller& volume, const ShadowLightParams& light)
{
    if (!CastsShadow())
        return;
    if (CAnimInstanceBase* instance = GetAnimInstance())
    {
        Matrix4 world;
        GetRenderMatrix(world);
        instance->BuildShadowVolume(volume, light, world);
    }
}

void CBipedObject::Animate(double elapsedSeconds)
{
    if (SceneState* state = ISceneServices::Get().GetSceneState())
        state->currentObject = this;
    if (CAnimInstanceBase* instance = GetAnimInstance())
        instance->AdvanceTime(elapsedSeconds);
}

int CBipedObject::Draw(SceneState* state)
{
    if (state)
        state->currentObject = this;
    CAnimInstanceBase* instance = GetAnimInstance();
    if (!instance)
        return 0;
    if (EffectLibrary* library = EngineGlobals::GetEffectManager())
    {
        Vector3 centre = GetRenderOffset();
        centre.y += GetPhysicsHeight() / 2;
        library->ApplyLocalLighting(centre, m_physicsRadius);
    }
    Matrix4 world;
    GetRenderMatrix(world);
    return instance->Draw(state, world);
}

CBipedObject* CBipedObject::GetMount()
{
    const BipedWayPoint& current = GetCurrentWaypoint();
    if (current.type != BipedWayPoint::RIDE)
        return nullptr;
    return dynamic_cast<CBipedObject*>(GetRefObjectByName(current.name.c_str()));
}

void CBipedObject::GetRenderMatrix(Matrix4& out)
{
    ComputeRenderMatrix(out, kMaxRideDepth);
}

// A rider whose mount offers attachment 0 is placed by that matrix and the mount's own, found by
// recursion; its m_position and m_facing play no part. Otherwise the matrix is built from facing,
// tilt and position. At depth 0 the mount is ignored, which ends the recursion even if two
// characters ride each other.
void CBipedObject::ComputeRenderMatrix(Matrix4& out, int depth)
{
    CBipedObject* mount = depth > 0 ? GetMount() : nullptr;
    CVornXAnimInstance* mountInstance = mount ? mount->GetCharacterAnimInstance() : nullptr;
    Matrix4 attachment;
    if (mountInstance && mountInstance->GetAttachmentMatrix(&attachment, 0))
    {
        Matrix4 mountMatrix;
        mount->ComputeRenderMatrix(mountMatrix, depth - 1);
        out = attachment * mountMatrix;
        const float size = mount->GetSizeScale();
        // Takes the mount's size out again so that it does not stretch the rider: on a mount of
        // scale 2, a scaling of 0.5 is applied before the attachment. Sizes very close to 1 are
        // left alone, and 0 is kept out of the division.
        if (size != 0 && std::fabs(1.0f / size - 1.0f) > 0.001f)
            out = Matrix4::Scaling(1 / size, 1 / size, 1 / size) * out;
        return;
    }
    out = Matrix4::RotationY(m_facing);
    // This is the Y axis crossed with the up vector, so turning about it by acos(up.y) tips Y onto
    // up. For up (0.6, 0.8, 0) the axis is (0, 0, -0.6) and the angle about 0.64 radians. An
    // upright character gives a zero axis, which has no direction, and skips the tilt.
    const Vector3 axis(m_up.z, 0, -m_up.x);
    if (axis.LengthSq() > 0)
    {
        const float y = std::fmax(-1.0f, std::fmin(1.0f, m_up.y));
        out *= Matrix4::RotationAxis(Vector3::Normalize(axis), std::acos(y));
    }
    out *= Matrix4::Translation(m_position - ISceneServices::Get().GetRenderOrigin());
}

void CBipedObject::Rotate(float /*x*/, float y, float /*z*/)
{
    m_facing += y;
}

void CBipedObject::SetFacing(float facing)
{
    m_facing = facing;
    m_facingTarget = facing;
}

void CBipedObject::SavePlacement()
{
    g_placement = {m_speed, m_facing, m_facingTarget, m_position};
}

void CBipedObject::RestorePlacement()
{
    m_speed = g_placement.speed;
    m_facing = g_placement.facing;
    m_facingTarget = g_placement.facingTarget;
    m_position = g_placement.position;
}

// The position is at the feet: with r 0.4 the centre lies 0.8 above it and the half extents are
// 0.4, 0.8 and 0.4, giving a box 1.6 tall that matches GetPhysicsHeight.
void CBipedObject::GetOBB(CShapeOBB& out)
{
    const float r = m_physicsRadius;
    out.center = Vector3(m_position.x, m_position.y + 2 * r, m_position.z);
    out.extents = Vector3(r, 2 * r, r);
    out.rotation = Matrix3x3::FromMatrix4(Matrix4::RotationY(m_facing));
}

void CBipedObject::GetAABB(CShapeAABB& out)
{
    const float r = m_physicsRadius;
    out.center = Vector3(m_position.x, m_position.y + 2 * r, m_position.z);
    out.extents = Vector3(r, 2 * r, r);
}

CBaseObject* CBipedObject::GetCollisionBox()
{
    // The caller gets a pointer to shared storage, so a later call for another character
    // overwrites the earlier result.
    static CBoxClippingObject box;
    const float r = GetPhysicsRadius();
    box.SetBoundingBox(2 * r, 4 * m_physicsRadius, 2 * r, m_facing);
    box.SetBox(m_position - Vector3(r, 0, r), m_position + Vector3(r, 4 * m_physicsRadius, r));
    return &box;
}

CBipedStateManager* CBipedObject::GetBipedStateManager(bool create)
{
    if (!m_stateManager && create)
        m_stateManager = std::make_unique<CBipedStateManager>(this);
    return m_stateManager.get();
}

static_assert(int(IFollowedBiped::ACTION_STOP) == int(CBipedStateManager::ACTION_STOP) &&
                  int(IFollowedBiped::ACTION_FORWARD) == int(CBipedStateManager::ACTION_FORWARD) &&
                  int(IFollowedBiped::ACTION_LEFT) == int(CBipedStateManager::ACTION_LEFT) &&
                  int(IFollowedBiped::ACTION_RIGHT) == int(CBipedStateManager::ACTION_RIGHT) &&
                  int(IFollowedBiped::ACTION_TURN) == int(CBipedStateManager::ACTION_TURN) &&
                  int(IFollowedBiped::ACTION_BACKWARD) == int(CBipedStateManager::ACTION_BACKWARD),
              "the camera's orders are state-manager actions");

void CBipedObject::AddStateAction(int action)
{
    GetBipedStateManager(true)->AddAction(action);
}

void CBipedObject::SetStateTargetFacing(float facing)
{
    GetBipedStateManager(true)->SetTargetFacing(facing);
}

float CBipedObject::GetAbsSpeed() const
{
    return std::fabs(m_speed);
}

// SetMinVerticalSpeed treats a vertical speed of zero as still, so a tiny non-zero value is enough
// to end that state; a rise or fall already in progress keeps its speed.
void CBipedObject::FallDown()
{
    if (m_verticalSpeed == 0)
        m_verticalSpeed = 0.001f;
}

void CBipedObject::SetMinVerticalSpeed(float v, bool onlyWhenStill)
{
    if (onlyWhenStill && m_verticalSpeed != 0)
        return;
    m_verticalSpeed = std::fmax(v, std::fabs(m_speed) + 0.001f);
}

bool CBipedObject::SmoothFacing(float dt, float target)
{
    return SmoothMoveAngle(m_facing, target, 2.7f * dt);
}

Vector3 CBipedObject::GetFacingVector() const
{
    const float angle = m_speed < 0 ? -m_moveAngle : m_moveAngle;
    return Vector3(std::cos(angle), 0, -std::sin(angle));
}

void CBipedObject::SetBodyRotation(float angle)
{
    if (CharModelInstance* model = GetCharModelInstance())
        model->SetHeadTurningAngle(NormalizeAngle(angle));
}

float CBipedObject::GetBodyRotation()
{
    CharModelInstance* model = GetCharModelInstance();
    return model ? model->GetHeadTurningAngle() : 0.0f;
}

// Acts at once, unlike Stop. A current ride order survives, so a rider stays on its mount;
// otherwise the whole list is cleared.
void CBipedObject::ForceStop()
{
    if (GetCurrentWaypoint().type != BipedWayPoint::RIDE)
        m_waypoints.clear();
    m_speed = 0;
}

void CBipedObject::Stop()
{
    GetBipedStateManager(true)->AddAction(CBipedStateManager::ACTION_STOP);
}

void CBipedObject::PopWaypoint()
{
    if (!m_waypoints.empty())
        m_waypoints.pop_back();
}

// The last element is current. With an empty list a member is reset and returned, so there is
// something to read, but anything written to it is lost at the next such call. A reference into
// the list must not be kept across adding, clearing or popping waypoints.
BipedWayPoint& CBipedObject::GetCurrentWaypoint()
{
    if (m_waypoints.empty())
    {
        m_noWaypoint = BipedWayPoint();
        return m_noWaypoint;
    }
    return m_waypoints.back();
}

void CBipedObject::WalkTo(const Vector3& position, bool keepHeight)
{
    m_waypoints.clear();
    BipedWayPoint w;
    w.type = BipedWayPoint::GOTO;
    w.position = position;
    if (keepHeight)
        w.position.y = m_position.y;
    m_waypoints.push_back(w);
}

// A single order is kept unless its type is above 5: STAND (6) and NONE (10) become FORWARD, while
// GOTO, TURN or RIDE stay. An empty list, or one with several orders, is replaced by one FORWARD
// order.
void CBipedObject::EnsureForwardWaypoint()
{
    if (m_waypoints.size() == 1)
    {
        if (m_waypoints.front().type > BipedWayPoint::TURN_THEN_GOTO)
            m_waypoints.front().type = BipedWayPoint::FORWARD;
        return;
    }
    m_waypoints.clear();
    BipedWayPoint w;
    w.type = BipedWayPoint::FORWARD;
    m_waypoints.push_back(w);
}

void CBipedObject::MoveByOffset(const Vector3& offset, bool run, bool walk)
{
    CBipedStateManager* states = GetBipedStateManager(true);
    const Vector3 target = m_position + offset;
    // Position, facing and pace are set on the state manager before the action is added, so they
    // are in place when it is handled. With both flags set, walk wins.
    states->SetPos(target);
    float facing = m_facing;
    ComputeFacingTarget(target, m_position, facing);
    SetFacing(facing);
    states->SetTargetFacing(facing);
    if (walk)
        states->SetWalkMode(true);
    else if (run)
        states->SetWalkMode(false);
    states->AddAction(CBipedStateManager::ACTION_GOTO, "1");
}

// The sign is dropped. Starting from rest needs an order to move by, so one is ensured; between
// two non-zero speeds the orders stay as they are. Zero while moving goes through ForceStop, while
// zero at rest does nothing and keeps the waypoints.
void CBipedObject::SetWalkSpeed(float speed)
{
    const float s = std::fabs(speed);
    if (s != 0)
    {
        const bool wasStanding = m_speed == 0;
        m_speed = s;
        if (wasStanding)
            EnsureForwardWaypoint();
    }
    else if (m_speed != 0)
        ForceStop();
}

void CBipedObject::PlayAnimation(int id, bool updateSpeed)
{
    CAnimInstanceBase* instance = GetAnimInstance();
    if (!instance)
        return;
    // A local copy is passed because SetWalkSpeed compares the new speed with the old m_speed to
    // notice a start or stop. If m_speed were overwritten here, going from 0 to 3 would look like
    // already moving and no forward order would be ensured.
    float speed = m_speed;
    instance->LoadAnimation(id, &speed, false);
    if (updateSpeed)
        SetWalkSpeed(speed);
}

void CBipedObject::PlayAnimationByName(const char* name, bool updateSpeed)
{
    CAnimInstanceBase* instance = GetAnimInstance();
    if (!instance)
        return;
    float speed = m_speed;
    instance->LoadAnimationByName(name ? name : "", &speed, false);
    if (updateSpeed)
        SetWalkSpeed(speed);
}

void CBipedObject::SetSpeedFromAnimation(const char* name)
{
    CAnimInstanceBase* instance = GetAnimInstance();
    if (!instance)
        return;
    float speed = m_speed;
    instance->GetSpeedOf(name ? name : "", &speed);
    SetWalkSpeed(speed);
}

void CBipedObject::LoadStoredModel(int itemSet)
{
    if (CharModelInstance* model = GetCharModelInstance())
        model->WearItemSet(itemSet, true);
}

void CBipedObject::TimeStep(double elapsedSeconds, int /*flag*/)
{
    const float dt = static_cast<float>(elapsedSeconds);
    RunTextEvents();
    // The member is tested directly, since GetBipedStateManager would create a manager by default.
    // It runs before WaypointStep, so orders it changes now count in this same step.
    if (m_stateManager)
        m_stateManager->Update(dt);
    WaypointStep(dt);
}

} // namespace VornEngine
