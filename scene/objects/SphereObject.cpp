/*
 * Stores the centre but takes and returns the bottom point, so SetPosition and GetPosition agree
 * while the height stays the same.
 */
#include "scene/objects/SphereObject.h"

#include "core/attributes/AttributeClass.h"

namespace VornEngine
{

void CSphereObject::RegisterFields(CAttributeClass* c, bool override)
{
    CBaseObject::RegisterFields(c, override);
    // Goes through the centre, not through the bottom point that GetPosition returns.
    c->AddField(
        "position", FieldType_Vector3,
        +[](IAttributeFields* o, const Vector3& v)
        { return static_cast<CSphereObject*>(o)->SetObjectCenter(v), S_OK; },
        +[](IAttributeFields* o, Vector3* v)
        { return static_cast<CSphereObject*>(o)->GetObjectCenter(*v), S_OK; },
        nullptr, "global position of the character", override);
}

void CSphereObject::GetPosition(Vector3& out)
{
    out = Vector3(m_center.x, m_center.y - GetHeight() / 2, m_center.z);
}

void CSphereObject::SetPosition(const Vector3& position)
{
    // With height 2, a position at y 5 stores a centre at y 6.
    m_center = Vector3(position.x, position.y + GetHeight() / 2, position.z);
}

} // namespace VornEngine
