#pragma once

// A VornX model an XRef record of a static mesh file places on its mesh object: created with
// the record's origin and local transform, it makes its animation instance on first use, plays
// the default stand animation and draws at the owner's matrix with the owner's local lights.

#include "core/assets/XRefInstance.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector.h"

#include <memory>

namespace VornEngine
{

class CBaseObject;
class CVornXAnimInstance;
class CharModelInstance;
class VornXEntity;

class XRefAnimInstance : public IXRefInstance
{
public:
    // Holds one reference on the model (may be null).
    XRefAnimInstance(CBaseObject* owner, VornXEntity* model, const Vector3& origin,
                     const Matrix4& localTransform);
    ~XRefAnimInstance() override;
    XRefAnimInstance(const XRefAnimInstance&) = delete;
    XRefAnimInstance& operator=(const XRefAnimInstance&) = delete;

    // Made on first call; null without a model, or (traced) for a file that gives no VornX
    // model.
    CVornXAnimInstance* GetAnimInstance();
    CharModelInstance* GetCharModel();
    // The owner's render matrix with the record's transform and origin.
    Matrix4 GetWorldMatrix() const;
    int Draw(SceneState* state) override;
    bool SetReplaceableTexture(int slot, TextureEntity* texture) override;
    void Cleanup() override;

    VornXEntity* GetModel() const { return m_model; }

private:
    VornXEntity* m_model = nullptr;
    std::unique_ptr<IAnimInstance> m_animInstance;
    Vector3 m_origin;
    Matrix4 m_localTransform;
    CBaseObject* m_owner;
};

} // namespace VornEngine
