/*
 * Flies a model toward a point or a named object, one step per Animate, and draws it while the
 * flight lasts. Fire and InitObject both go through Setup, which clears the state flags; the first
 * Animate then marks the missile started, and Draw shows nothing before that. The flight finishes
 * through End on arrival, on timeout or when the named target cannot be found. An empty target
 * name is what selects the fixed point.
 */
#include "scene/objects/MissileObject.h"

#include "core/assets/StoreEntities.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "platform/log/OutputLog.h"
#include "scene/SceneServices.h"
#include "scene/SceneState.h"

namespace VornEngine
{

CMissileObject::CMissileObject()
{
    m_technique = kTechnique;
}

CMissileObject::~CMissileObject()
{
    SetModel(nullptr);
}

void CMissileObject::SetModel(VornXEntity* model)
{
    if (model == m_model)
        return;
    // The new reference is taken before the old one is given up, and the same model returns early,
    // so the counts stay balanced.
    if (model)
        model->AddRef();
    if (m_model)
        m_model->Release();
    m_model = model;
}

IVornXModel* CMissileObject::ValidModel()
{
    if (!m_model || !m_model->IsValid())
        return nullptr;
    IVornXModel* model = m_model->GetModel();
    return model && model->IsValid() && m_model->IsValid() ? model : nullptr;
}

AssetEntity* CMissileObject::GetPrimaryAsset()
{
    return m_model;
}

// Clearing both flags lets an ended missile fly again. The position is left alone, so the starting
// point has to come from SetPosition after any End.
void CMissileObject::Setup(VornXEntity* model, float speed, float scale)
{
    SetModel(model);
    m_speed = speed;
    m_scale = scale;
    m_missileFlags &= ~(MISSILE_STARTED | MISSILE_ENDED);
    m_elapsed = 0;
    if (ValidModel())
        SetRadius(0);
}

void CMissileObject::Fire(VornXEntity* model, const Vector3& target, float speed, float scale)
{
    m_targetName.clear();
    m_targetPoint = target;
    Setup(model, speed, scale);
}

void CMissileObject::InitObject(VornXEntity* model, const std::string& targetName, float speed,
                                float scale)
{
    m_targetName = targetName;
    Setup(model, speed, scale);
}

// Puts back the defaults but keeps the model reference, which is given up by the next Setup with
// another model or by the destructor.
void CMissileObject::End()
{
    m_position = Vector3();
    m_missileFlags = (m_missileFlags & ~MISSILE_STARTED) | MISSILE_ENDED;
    m_scale = 1.0f;
    m_elapsed = 0;
    m_lifetime = kLifetime;
    m_speed = kDefaultSpeed;
    m_targetName.clear();
    m_animation = 0;
    m_animationTime = 0;
}

// Looked up afresh on each Animate, so a named target that moves is followed. Global objects win
// over GetOPC when both know the name.
bool CMissileObject::FindTarget(Vector3& target)
{
    if (m_targetName.empty())
    {
        target = m_targetPoint;
        return true;
    }
    ISceneServices& scene = ISceneServices::Get();
    CBaseObject* object = scene.GetGlobalObject(m_targetName);
    if (!object)
        object = scene.GetOPC(m_targetName);
    if (!object)
        return false;
    object->GetObjectCenter(target);
    return true;
}

void CMissileObject::Animate(double elapsedSeconds)
{
    if (SceneState* state = ISceneServices::Get().GetSceneState())
        state->currentObject = this;
    if (IsEnded())
        return;
    if (!IsStarted())
    {
        m_missileFlags |= MISSILE_STARTED;
        m_elapsed = 0;
        // The index restarts at 0 here, so a choice made with SetAnimationIndex lasts only if it
        // comes after this first step.
        m_animation = 0;
        m_animationTime = 0;
    }
    const float e = static_cast<float>(elapsedSeconds);
    m_elapsed += e;
    // Tested before the move: at the defaults of speed 10 and 5 seconds, a missile covers less
    // than 50 units.
    if (m_elapsed >= m_lifetime)
    {
        End();
        return;
    }

    if (IVornXModel* model = ValidModel())
    {
        int start = 0, end = 0;
        if (m_animation >= 0 && m_animation < model->GetAnimationCount() &&
            model->GetAnimationRange(m_animation, start, end))
        {
            // The time is clamped into the range, advanced in milliseconds and wrapped once. In
            // the range 1000 to 3000, 2900 plus 0.25 s gives 3150, which wraps to 1150. A step
            // longer than the range can stay past the end until the next clamp.
            int32_t t = std::max(start, std::min(end, static_cast<int>(m_animationTime)));
            t += static_cast<int32_t>(e * 1000.0f);
            if (t > end)
                t -= end - start;
            m_animationTime = t;
        }
    }

    Vector3 target;
    if (!FindTarget(target))
    {
        OutputLog("missile target not found.\r\n");
        End();
        return;
    }
    float facing = 0;
    if (!ComputeFacingTarget(target, m_position, facing))
        facing = 0;
    m_facing = facing;
    const Vector3 d = target - m_position;
    const float step = e * m_speed;
    const float distanceSq = d.LengthSq();
    // Comparing squares also keeps a zero distance away from the division. With a step of 5, a
    // target 20 away moves the missile by a quarter of d; at 5 or less the flight ends.
    if (step * step < distanceSq)
        m_position += d * (step / std::sqrt(distanceSq));
    else
        End();
}

int CMissileObject::Draw(SceneState* state)
{
    if (!IsStarted() || IsEnded())
        return 0;
    IVornXModel* model = ValidModel();
    if (!model)
        return 0;
    const Vector3 offset = m_position - ISceneServices::Get().GetRenderOrigin();
    // Translation comes last so that the offset from the render origin is neither turned nor
    // scaled.
    const Matrix4 world = Matrix4::RotationY(m_facing) *
                          Matrix4::Scaling(m_scale, m_scale, m_scale) *
                          Matrix4::Translation(offset);
    MatrixStack* stack = EngineGlobals::GetWorldMatrixStack();
    stack->Push(world);
    model->SetAnimationState(m_animation, m_animationTime);
    model->Animate(state);
    model->Draw(state);
    stack->Pop();
    return 0;
}

} // namespace VornEngine
