/*
 * Keeps the list of named fields of an attribute class and finds them by name or by index.
 * AddField lets a field in only if its accessors suit the declared type, so later users can rely
 * on the two agreeing. Lookups walk the list in the order the fields were added.
 */
#include "core/attributes/AttributeClass.h"

#include <cstring>

#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
using K = CAttributeAccessor;

// The setter and getter kinds that belong to one field type.
struct AccessorKinds
{
    K::Kind setter;
    K::Kind getter;
};

// Returns false for a type with no accessor kinds and leaves kinds untouched. Enum fields share
// the int accessors, and a void field uses an action on both sides. A new field type needs a case
// here, or AddField refuses it.
bool KindsForType(int type, AccessorKinds& kinds)
{
    switch (type)
    {
    case FieldType_void:
        kinds = {K::Action, K::Action};
        return true;
    case FieldType_Int:
    case FieldType_Enum:
        kinds = {K::SetInt, K::GetInt};
        return true;
    case FieldType_Bool:
        kinds = {K::SetBool, K::GetBool};
        return true;
    case FieldType_Float:
        kinds = {K::SetFloat, K::GetFloat};
        return true;
    case FieldType_Float_Float:
        kinds = {K::SetFloat2, K::GetFloat2};
        return true;
    case FieldType_Float_Float_Float:
        kinds = {K::SetFloat3, K::GetFloat3};
        return true;
    case FieldType_Double:
        kinds = {K::SetDouble, K::GetDouble};
        return true;
    case FieldType_Vector2:
        kinds = {K::SetVector2, K::GetVector2};
        return true;
    case FieldType_Vector3:
        kinds = {K::SetVector3, K::GetVector3};
        return true;
    case FieldType_Vector4:
        kinds = {K::SetVector4, K::GetVector4};
        return true;
    case FieldType_String:
        kinds = {K::SetString, K::GetString};
        return true;
    default:
        return false;
    }
}

// A null accessor fits any known type, so a field may lack a setter or getter. A float field with
// SetFloat and no getter passes; one with SetInt is refused.
bool AccessorsFitType(int type, const CAttributeAccessor& setter, const CAttributeAccessor& getter)
{
    if (type == FieldType_Deprecated)
        return true; // kept for old files; never called
    AccessorKinds kinds;
    if (!KindsForType(type, kinds))
        return false;
    return (setter.IsNull() || setter.GetKind() == kinds.setter) &&
           (getter.IsNull() || getter.GetKind() == kinds.getter);
}
} // namespace

CAttributeClass::CAttributeClass(int classID, const char* className, const char* classDescription)
    : m_classID(classID), m_className(className != nullptr ? className : ""),
      m_description(classDescription != nullptr ? classDescription : "")
{
}

void CAttributeClass::SetOrder(int order)
{
    if (m_order != order)
        m_order = order;
}

// Returns false for a null name, accessors that do not fit, or a name already taken when override
// is not set.
bool CAttributeClass::AddField(const char* name, int type, CAttributeAccessor setter,
                               CAttributeAccessor getter, const char* schematics, const char* help,
                               bool override)
{
    if (name == nullptr)
        return false;
    // Checked before the search for a duplicate, so a refused override leaves the existing field
    // as it was.
    if (!AccessorsFitType(type, setter, getter))
    {
        OutputLog("error: field \"%.64s\" of attribute class %.64s does not fit type %d\r\n", name,
                  m_className.c_str(), type);
        return false;
    }
    CAttributeField field(name, type, setter, getter, schematics, help);
    for (CAttributeField& existing : m_fields)
    {
        if (existing.GetName() == name)
        {
            if (!override)
                return false;
            // Replaces the whole entry in place, including schematics and help, so the field keeps
            // its index and names stay unique.
            existing = std::move(field);
            return true;
        }
    }
    m_fields.push_back(std::move(field));
    return true;
}

const CAttributeField* CAttributeClass::GetField(const char* name) const
{
    int index = GetFieldIndex(name);
    return index >= 0 ? &m_fields[index] : nullptr;
}

// Returns -1 for a null or unknown name, which GetField turns into null. The comparison is
// case-sensitive.
int CAttributeClass::GetFieldIndex(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (size_t i = 0; i < m_fields.size(); ++i)
    {
        if (m_fields[i].GetName() == name)
            return static_cast<int>(i);
    }
    return -1;
}

const CAttributeField* CAttributeClass::GetFieldByIndex(int index) const
{
    // Valid indexes run from 0 to GetFieldNum() - 1; others give null, so the -1 from
    // GetFieldIndex can be passed straight in.
    if (index < 0 || index >= GetFieldNum())
        return nullptr;
    return &m_fields[index];
}

} // namespace VornEngine
