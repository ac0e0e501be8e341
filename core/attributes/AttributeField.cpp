#include "core/attributes/AttributeField.h"

#include <cstring>

#include "platform/text/NumberText.h"

namespace VornEngine
{
namespace
{
using K = CAttributeAccessor;

// The simple schema table, each entry a 20-character slot.
constexpr char kSimpleSchemas[CAttributeField::SimpleSchemaCount][20] = {":rgb", ":file", ":script",
                                                                         ":int", ":float"};

bool IsIntType(int type)
{
    return type == FieldType_Int || type == FieldType_Enum;
}

template <typename F, typename... A>
HRESULT Invoke(const CAttributeAccessor& accessor, K::Kind kind, bool typeFits,
               IAttributeFields* obj, A... args)
{
    if (!typeFits)
        return E_FAIL;
    F f = accessor.As<F>(kind);
    if (f == nullptr)
        return E_FAIL;
    return f(obj, args...);
}

} // namespace

CAttributeField::CAttributeField(const char* name, int type, CAttributeAccessor setter,
                                 CAttributeAccessor getter, const char* schematics,
                                 const char* help)
    : m_name(name != nullptr ? name : ""), m_type(type), m_setter(setter), m_getter(getter),
      m_schematics(schematics != nullptr ? schematics : ""), m_help(help != nullptr ? help : "")
{
}

const char* CAttributeField::GetTypeAsString(int type)
{
    switch (type)
    {
    case FieldType_void:
        return "void";
    case FieldType_Int:
        return "int";
    case FieldType_Bool:
        return "bool";
    case FieldType_Float:
        return "float";
    case FieldType_Float_Float:
        return "float_float";
    case FieldType_Float_Float_Float:
        return "float_float_float";
    case FieldType_Enum:
        return "enum";
    case FieldType_Double:
        return "double";
    case FieldType_Vector2:
        return "vector2";
    case FieldType_Vector3:
        return "vector3";
    case FieldType_Vector4:
        return "vector4";
    case FieldType_String:
        return "string";
    case FieldType_Deprecated:
        return "deprecated";
    default:
        return "";
    }
}

HRESULT CAttributeField::Get(IAttributeFields* obj, int* value) const
{
    return Invoke<AttrGetInt>(m_getter, K::GetInt, IsIntType(m_type), obj, value);
}
HRESULT CAttributeField::Get(IAttributeFields* obj, bool* value) const
{
    return Invoke<AttrGetBool>(m_getter, K::GetBool, m_type == FieldType_Bool, obj, value);
}
HRESULT CAttributeField::Get(IAttributeFields* obj, float* value) const
{
    return Invoke<AttrGetFloat>(m_getter, K::GetFloat, m_type == FieldType_Float, obj, value);
}
HRESULT CAttributeField::Get(IAttributeFields* obj, double* value) const
{
    return Invoke<AttrGetDouble>(m_getter, K::GetDouble, m_type == FieldType_Double, obj, value);
}
HRESULT CAttributeField::Get(IAttributeFields* obj, Vector2* value) const
{
    return Invoke<AttrGetVector2>(m_getter, K::GetVector2, m_type == FieldType_Vector2, obj, value);
}
HRESULT CAttributeField::Get(IAttributeFields* obj, Vector3* value) const
{
    return Invoke<AttrGetVector3>(m_getter, K::GetVector3, m_type == FieldType_Vector3, obj, value);
}
HRESULT CAttributeField::Get(IAttributeFields* obj, Vector4* value) const
{
    return Invoke<AttrGetVector4>(m_getter, K::GetVector4, m_type == FieldType_Vector4, obj, value);
}
HRESULT CAttributeField::Get(IAttributeFields* obj, const char** value) const
{
    return Invoke<AttrGetString>(m_getter, K::GetString, m_type == FieldType_String, obj, value);
}
HRESULT CAttributeField::Get2(IAttributeFields* obj, float* a, float* b) const
{
    return Invoke<AttrGetFloat2>(m_getter, K::GetFloat2, m_type == FieldType_Float_Float, obj, a,
                                 b);
}
HRESULT CAttributeField::Get3(IAttributeFields* obj, float* a, float* b, float* c) const
{
    return Invoke<AttrGetFloat3>(m_getter, K::GetFloat3, m_type == FieldType_Float_Float_Float, obj,
                                 a, b, c);
}

HRESULT CAttributeField::Set(IAttributeFields* obj, int value) const
{
    return Invoke<AttrSetInt>(m_setter, K::SetInt, IsIntType(m_type), obj, value);
}
HRESULT CAttributeField::Set(IAttributeFields* obj, bool value) const
{
    return Invoke<AttrSetBool>(m_setter, K::SetBool, m_type == FieldType_Bool, obj, value);
}
HRESULT CAttributeField::Set(IAttributeFields* obj, float value) const
{
    return Invoke<AttrSetFloat>(m_setter, K::SetFloat, m_type == FieldType_Float, obj, value);
}
HRESULT CAttributeField::Set(IAttributeFields* obj, double value) const
{
    return Invoke<AttrSetDouble>(m_setter, K::SetDouble, m_type == FieldType_Double, obj, value);
}
HRESULT CAttributeField::Set(IAttributeFields* obj, const Vector2& value) const
{
    return Invoke<AttrSetVector2, const Vector2&>(m_setter, K::SetVector2,
                                                  m_type == FieldType_Vector2, obj, value);
}
HRESULT CAttributeField::Set(IAttributeFields* obj, const Vector3& value) const
{
    return Invoke<AttrSetVector3, const Vector3&>(m_setter, K::SetVector3,
                                                  m_type == FieldType_Vector3, obj, value);
}
HRESULT CAttributeField::Set(IAttributeFields* obj, const Vector4& value) const
{
    return Invoke<AttrSetVector4, const Vector4&>(m_setter, K::SetVector4,
                                                  m_type == FieldType_Vector4, obj, value);
}
HRESULT CAttributeField::Set(IAttributeFields* obj, const char* value) const
{
    return Invoke<AttrSetString>(m_setter, K::SetString, m_type == FieldType_String, obj, value);
}
HRESULT CAttributeField::Set2(IAttributeFields* obj, float a, float b) const
{
    return Invoke<AttrSetFloat2>(m_setter, K::SetFloat2, m_type == FieldType_Float_Float, obj, a,
                                 b);
}
HRESULT CAttributeField::Set3(IAttributeFields* obj, float a, float b, float c) const
{
    return Invoke<AttrSetFloat3>(m_setter, K::SetFloat3, m_type == FieldType_Float_Float_Float, obj,
                                 a, b, c);
}

HRESULT CAttributeField::Call(IAttributeFields* obj) const
{
    if (m_type != FieldType_void)
        return E_FAIL;
    if (AttrAction action = m_setter.As<AttrAction>(K::Action))
        return action(obj);
    if (AttrAction action = m_getter.As<AttrAction>(K::Action))
        return action(obj);
    return E_FAIL;
}

const char* CAttributeField::GetSchematicsType() const
{
    const std::string& text = m_schematics;
    if (text.empty() || text[0] != ':')
        return "";
    for (const char* schema : kSimpleSchemas)
    {
        // A match as soon as either text ends; compared from the second character on.
        for (size_t i = 1;; ++i)
        {
            if (schema[i] == '\0' || i >= text.size())
                return schema;
            if (schema[i] != text[i])
                break;
        }
    }
    return "";
}

bool CAttributeField::GetSchematicsMinMax(float& min, float& max) const
{
    min = -1e8f;
    max = 1e8f;
    const std::string& text = m_schematics;
    const size_t open = text.find('{');
    const size_t close = text.rfind('}');
    if (open == std::string::npos || close == std::string::npos || open > close)
        return false;
    const std::string range = text.substr(open, close - open + 1);
    return ScanText(range.c_str(), "{%f,%f}", &min, &max) == 2;
}

const char* CAttributeField::GetSimpleSchema(int index)
{
    if (index < 0 || index >= SimpleSchemaCount)
        return "";
    return kSimpleSchemas[index];
}

std::string CAttributeField::GetSimpleSchemaOfInt(int min, int max)
{
    return ":int{" + std::to_string(min) + "," + std::to_string(max) + "}";
}

std::string CAttributeField::GetSimpleSchemaOfFloat(float min, float max)
{
    return ":float{" + FormatFixed(min) + "," + FormatFixed(max) + "}";
}

} // namespace VornEngine
