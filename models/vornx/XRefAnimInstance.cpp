/*
 * Places an animated model on an owning object and draws it there. Drawing and texture replacement
 * both go through GetAnimInstance, which loads the model and builds the instance on first need,
 * then hands out the same one. Cleanup ends this: it drops the instance and the model reference,
 * after which the getters return null and Draw shows nothing. The owner is a plain pointer without
 * a reference, so it must outlive its use here.
 */
#include "models/vornx/XRefAnimInstance.h"

#include "core/assets/StoreEntities.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "models/vornx/VornXAnimInstance.h"
#include "models/vornx/VornXLoader.h"
#include "platform/log/OutputLog.h"
#include "scene/SceneState.h"
#include "scene/objects/BaseObject.h"

namespace VornEngine
{

XRefAnimInstance::XRefAnimInstance(CBaseObject* owner, VornXEntity* model, const Vector3& origin,
                                   const Matrix4& localTransform)
    : m_model(model), m_origin(origin), m_localTransform(localTransform), m_owner(owner)
{
    if (m_model)
        m_model->AddRef();
}

XRefAnimInstance::~XRefAnimInstance()
{
    Cleanup();
}

CVornXAnimInstance* XRefAnimInstance::GetAnimInstance()
{
    // The static_cast holds because m_animInstance is only filled after the dynamic_cast below has
    // succeeded.
    if (m_animInstance)
        return static_cast<CVornXAnimInstance*>(m_animInstance.get());
    if (!m_model)
        return nullptr;
    // A failure is not remembered, so each later call tries and traces again.
    if (!GetVornXModel(*m_model))
    {
        DebugTrace("error: loading XRefAnimInstance");
        return nullptr;
    }
    std::unique_ptr<IAnimInstance> created = m_model->CreateCharModelInstance();
    auto* instance = dynamic_cast<CVornXAnimInstance*>(created.get());
    if (!instance)
        return nullptr;
    m_animInstance = std::move(created);
    instance->LoadDefaultStandAnim(nullptr);
    return instance;
}

CharModelInstance* XRefAnimInstance::GetCharModel()
{
    CVornXAnimInstance* instance = GetAnimInstance();
    return instance ? &instance->GetCharModel() : nullptr;
}

// The owner's offset is taken out before the transforms and added back last. With an owner matrix
// that only moves by (5,0,0), an equal offset, origin (1,0,0) and an identity local transform, v
// is (1,0,0) and the result sits at (6,0,0).
Matrix4 XRefAnimInstance::GetWorldMatrix() const
{
    Matrix4 m;
    m_owner->GetRenderMatrix(m);
    const Vector3 offset = m_owner->GetRenderOffset();
    m.SetTranslation(m.GetTranslation() - offset);
    const Vector3 v = Vector3::TransformCoord(m_origin, m);
    Matrix4 world = m_localTransform * m;
    world.SetTranslation(world.GetTranslation() + v + offset);
    return world;
}

int XRefAnimInstance::Draw(SceneState* state)
{
    if (state)
        state->currentObject = m_owner;
    CVornXAnimInstance* instance = GetAnimInstance();
    if (instance)
        instance->AdvanceTime(state ? state->elapsedTime : 0.0);
    // Set again so that drawing sees this owner whatever the calls above left there.
    if (state)
        state->currentObject = m_owner;
    if (!instance || !m_owner)
        return 0;
    if (EffectLibrary* library = EngineGlobals::GetEffectManager())
    {
        // Lights are gathered around the owner's middle: an offset y of 10 and a height of 4 give
        // 12.
        Vector3 centre = m_owner->GetRenderOffset();
        centre.y += m_owner->GetHeight() / 2;
        library->ApplyLocalLighting(centre, m_owner->GetPhysicsRadius());
    }
    instance->Draw(state, GetWorldMatrix());
    return 0;
}

bool XRefAnimInstance::SetReplaceableTexture(int slot, TextureEntity* texture)
{
    CharModelInstance* model = GetCharModel();
    return model && model->SetReplaceableTexture(slot, texture);
}

void XRefAnimInstance::Cleanup()
{
    // The instance goes before the reference on the model that created it. Clearing m_model makes
    // a second call, such as the destructor's, release nothing.
    m_animInstance.reset();
    if (m_model)
        m_model->Release();
    m_model = nullptr;
}

} // namespace VornEngine
