/*
 * Publishes a character's settings as named attribute fields and exports its animations in BVH
 * form. RegisterFields adds the inherited fields first and then its own, each bound to a setter
 * and a getter. Most go straight to methods of the object, while the animation and export fields
 * pass through small lambdas that return a result code.
 */
#include "characters/biped/BipedObject.h"

#include "core/assets/StoreEntities.h"
#include "core/attributes/AttributeAccessors.h"
#include "models/animation/AnimInstanceBase.h"
#include "models/bvh/BvhExporter.h"
#include "models/vornx/VornXAnimInstance.h"
#include "models/vornx/VornXModel.h"
#include "platform/log/OutputLog.h"
#include "scene/objects/ClassFields.h"

namespace VornEngine
{

namespace
{
// The cast is unchecked, so the handlers that use it may be registered just for classes whose
// objects are CBipedObject.
CBipedObject* Self(IAttributeFields* o)
{
    return static_cast<CBipedObject*>(o);
}
} // namespace

bool CBipedObject::DumpBVHAnimations()
{
    CVornXAnimInstance* instance = GetCharacterAnimInstance();
    CVornXModel* model = instance ? instance->GetCharModel().GetBaseModel() : nullptr;
    if (!model)
        return false;
    const std::string file = static_cast<VornXEntity*>(m_baseModel)->GetFileName();
    OutputLog("\r\n processing %s for BVH exportations\r\n", file.c_str());
    const size_t dot = file.find_last_of('.');
    const size_t slash = file.find_last_of("/\\");
    // A dot counts as an extension when it comes after the last slash: "a/hero.x" gives "a/hero",
    // while "a.b/hero" is kept whole.
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? file.substr(0, dot)
                                 : file;
    BvhExporter exporter;
    if (!exporter.Init(model))
        return false;
    exporter.ExportBVH(stem + ".bvh", "");
    return true;
}

void CBipedObject::RegisterFields(CAttributeClass* c, bool override)
{
    CGameObject::RegisterFields(c, override);
    AddClassFields(c, override);
    c->AddField("Physics Radius", FieldType_Float, &SetByMethod<&CBipedObject::SetPhysicsRadius>,
                &GetByMethod<&CBipedObject::GetPhysicsRadius>, nullptr, "", override);
    c->AddField("Size Scale", FieldType_Float, &SetByMethod<&CBipedObject::SetSizeScale>,
                &GetByMethod<&CBipedObject::GetSizeScale>, nullptr, "", override);
    c->AddField("Density", FieldType_Float, &SetByMethod<&CBipedObject::SetDensity>,
                &GetByMethod<&CBipedObject::GetDensity>, nullptr, "", override);
    c->AddField("Speed Scale", FieldType_Float, &SetByMethod<&CBipedObject::SetSpeedScale>,
                &GetByMethod<&CBipedObject::GetSpeedScale>, nullptr, "", override);
    // Writing starts the animation through PlayAnimation; reading gives the animation now playing,
    // or 0 when the object has no animation instance.
    c->AddField(
        "Animation ID", FieldType_Int,
        +[](IAttributeFields* o, int id)
        {
            Self(o)->PlayAnimation(id, true);
            return S_OK;
        },
        +[](IAttributeFields* o, int* id)
        {
            CAnimInstanceBase* instance = Self(o)->GetAnimInstance();
            *id = instance ? instance->GetCurrentAnimation() : 0;
            return S_OK;
        },
        nullptr, "current animation ID", override);
    // Setter and getter both run the export, so merely reading this field writes the file. Code
    // that walks through all the fields and reads their values sets it off too. Failure is
    // reported when there is no model or the exporter refuses it.
    c->AddField(
        "Dump BVH anims", FieldType_void,
        +[](IAttributeFields* o) { return Self(o)->DumpBVHAnimations() ? S_OK : E_FAIL; },
        +[](IAttributeFields* o) { return Self(o)->DumpBVHAnimations() ? S_OK : E_FAIL; }, nullptr,
        "dump all animations to BVH files", override);
}

} // namespace VornEngine
