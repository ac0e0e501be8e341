#pragma once

#include <string>

#include "core/attributes/ResultCodes.h"

namespace VornEngine
{

class IAttributeFields;
struct Vector2;
struct Vector3;
struct Vector4;

// Type codes of attribute fields. The numbers are part of the script API and the manual.
enum AttributeFieldType : int
{
    FieldType_Deprecated = -1,
    FieldType_void = 0,
    FieldType_Int = 1,
    FieldType_Bool = 2,
    FieldType_Float = 3,
    FieldType_Float_Float = 4,
    FieldType_Float_Float_Float = 5,
    FieldType_Enum = 6,
    FieldType_Double = 7,
    FieldType_Vector2 = 8,
    FieldType_Vector3 = 9,
    FieldType_Vector4 = 10,
    FieldType_String = 11,
};

// Accessor signatures, one pair per value type. Getters write through their out pointers;
// actions (void fields) take the object alone.
using AttrAction = HRESULT (*)(IAttributeFields* obj);
using AttrSetInt = HRESULT (*)(IAttributeFields* obj, int value);
using AttrGetInt = HRESULT (*)(IAttributeFields* obj, int* value);
using AttrSetBool = HRESULT (*)(IAttributeFields* obj, bool value);
using AttrGetBool = HRESULT (*)(IAttributeFields* obj, bool* value);
using AttrSetFloat = HRESULT (*)(IAttributeFields* obj, float value);
using AttrGetFloat = HRESULT (*)(IAttributeFields* obj, float* value);
using AttrSetFloat2 = HRESULT (*)(IAttributeFields* obj, float a, float b);
using AttrGetFloat2 = HRESULT (*)(IAttributeFields* obj, float* a, float* b);
using AttrSetFloat3 = HRESULT (*)(IAttributeFields* obj, float a, float b, float c);
using AttrGetFloat3 = HRESULT (*)(IAttributeFields* obj, float* a, float* b, float* c);
using AttrSetDouble = HRESULT (*)(IAttributeFields* obj, double value);
using AttrGetDouble = HRESULT (*)(IAttributeFields* obj, double* value);
using AttrSetVector2 = HRESULT (*)(IAttributeFields* obj, const Vector2& value);
using AttrGetVector2 = HRESULT (*)(IAttributeFields* obj, Vector2* value);
using AttrSetVector3 = HRESULT (*)(IAttributeFields* obj, const Vector3& value);
using AttrGetVector3 = HRESULT (*)(IAttributeFields* obj, Vector3* value);
using AttrSetVector4 = HRESULT (*)(IAttributeFields* obj, const Vector4& value);
using AttrGetVector4 = HRESULT (*)(IAttributeFields* obj, Vector4* value);
using AttrSetString = HRESULT (*)(IAttributeFields* obj, const char* value);
using AttrGetString = HRESULT (*)(IAttributeFields* obj, const char** value);

// One accessor of a field: any of the signatures above, remembered with its kind so that a
// field can only be registered, read or written with the signature its type code calls for.
class CAttributeAccessor
{
public:
    enum Kind
    {
        None,
        Action,
        SetInt,
        GetInt,
        SetBool,
        GetBool,
        SetFloat,
        GetFloat,
        SetFloat2,
        GetFloat2,
        SetFloat3,
        GetFloat3,
        SetDouble,
        GetDouble,
        SetVector2,
        GetVector2,
        SetVector3,
        GetVector3,
        SetVector4,
        GetVector4,
        SetString,
        GetString,
    };

    CAttributeAccessor() = default;
    CAttributeAccessor(std::nullptr_t) {}
    CAttributeAccessor(AttrAction f) : CAttributeAccessor(Action, f) {}
    CAttributeAccessor(AttrSetInt f) : CAttributeAccessor(SetInt, f) {}
    CAttributeAccessor(AttrGetInt f) : CAttributeAccessor(GetInt, f) {}
    CAttributeAccessor(AttrSetBool f) : CAttributeAccessor(SetBool, f) {}
    CAttributeAccessor(AttrGetBool f) : CAttributeAccessor(GetBool, f) {}
    CAttributeAccessor(AttrSetFloat f) : CAttributeAccessor(SetFloat, f) {}
    CAttributeAccessor(AttrGetFloat f) : CAttributeAccessor(GetFloat, f) {}
    CAttributeAccessor(AttrSetFloat2 f) : CAttributeAccessor(SetFloat2, f) {}
    CAttributeAccessor(AttrGetFloat2 f) : CAttributeAccessor(GetFloat2, f) {}
    CAttributeAccessor(AttrSetFloat3 f) : CAttributeAccessor(SetFloat3, f) {}
    CAttributeAccessor(AttrGetFloat3 f) : CAttributeAccessor(GetFloat3, f) {}
    CAttributeAccessor(AttrSetDouble f) : CAttributeAccessor(SetDouble, f) {}
    CAttributeAccessor(AttrGetDouble f) : CAttributeAccessor(GetDouble, f) {}
    CAttributeAccessor(AttrSetVector2 f) : CAttributeAccessor(SetVector2, f) {}
    CAttributeAccessor(AttrGetVector2 f) : CAttributeAccessor(GetVector2, f) {}
    CAttributeAccessor(AttrSetVector3 f) : CAttributeAccessor(SetVector3, f) {}
    CAttributeAccessor(AttrGetVector3 f) : CAttributeAccessor(GetVector3, f) {}
    CAttributeAccessor(AttrSetVector4 f) : CAttributeAccessor(SetVector4, f) {}
    CAttributeAccessor(AttrGetVector4 f) : CAttributeAccessor(GetVector4, f) {}
    CAttributeAccessor(AttrSetString f) : CAttributeAccessor(SetString, f) {}
    CAttributeAccessor(AttrGetString f) : CAttributeAccessor(GetString, f) {}

    Kind GetKind() const { return m_kind; }
    bool IsNull() const { return m_function == nullptr; }

    // The function when it has the asked signature, else null.
    template <typename F> F As(Kind kind) const
    {
        return m_kind == kind ? reinterpret_cast<F>(m_function) : nullptr;
    }

private:
    using Generic = void (*)();
    template <typename F>
    CAttributeAccessor(Kind kind, F f)
        : m_kind(f != nullptr ? kind : None), m_function(reinterpret_cast<Generic>(f))
    {
    }

    Kind m_kind = None;
    Generic m_function = nullptr;
};

// One named, typed field of an attribute class. A field without a setter is read-only, one
// without a getter cannot be read. Get and Set answer E_FAIL when the accessor is missing or the
// value type does not fit the field's type (int and enum share the int accessors).
class CAttributeField
{
public:
    CAttributeField() = default;
    CAttributeField(const char* name, int type, CAttributeAccessor setter,
                    CAttributeAccessor getter, const char* schematics, const char* help);

    const std::string& GetName() const { return m_name; }
    int GetType() const { return m_type; }
    const std::string& GetSchematics() const { return m_schematics; }
    const std::string& GetHelpText() const { return m_help; }
    const CAttributeAccessor& GetSetter() const { return m_setter; }
    const CAttributeAccessor& GetGetter() const { return m_getter; }
    bool HasSetter() const { return !m_setter.IsNull(); }
    bool HasGetter() const { return !m_getter.IsNull(); }
    bool IsReadOnly() const { return m_setter.IsNull(); }

    // "void", "int", ... "string", "deprecated"; "" for an unknown code.
    const char* GetTypeAsString() const { return GetTypeAsString(m_type); }
    static const char* GetTypeAsString(int type);

    HRESULT Get(IAttributeFields* obj, int* value) const;
    HRESULT Get(IAttributeFields* obj, bool* value) const;
    HRESULT Get(IAttributeFields* obj, float* value) const;
    HRESULT Get(IAttributeFields* obj, double* value) const;
    HRESULT Get(IAttributeFields* obj, Vector2* value) const;
    HRESULT Get(IAttributeFields* obj, Vector3* value) const;
    HRESULT Get(IAttributeFields* obj, Vector4* value) const;
    HRESULT Get(IAttributeFields* obj, const char** value) const;
    HRESULT Get2(IAttributeFields* obj, float* a, float* b) const;
    HRESULT Get3(IAttributeFields* obj, float* a, float* b, float* c) const;

    HRESULT Set(IAttributeFields* obj, int value) const;
    HRESULT Set(IAttributeFields* obj, bool value) const;
    HRESULT Set(IAttributeFields* obj, float value) const;
    HRESULT Set(IAttributeFields* obj, double value) const;
    HRESULT Set(IAttributeFields* obj, const Vector2& value) const;
    HRESULT Set(IAttributeFields* obj, const Vector3& value) const;
    HRESULT Set(IAttributeFields* obj, const Vector4& value) const;
    HRESULT Set(IAttributeFields* obj, const char* value) const;
    HRESULT Set2(IAttributeFields* obj, float a, float b) const;
    HRESULT Set3(IAttributeFields* obj, float a, float b, float c) const;

    // Runs the action of a void field: its setter, else its getter; E_FAIL for other types or
    // when it has neither.
    HRESULT Call(IAttributeFields* obj) const;

    // The simple schema that the schematics text names (":rgb", ":file", ":script", ":int",
    // ":float"), or "".
    const char* GetSchematicsType() const;
    // The range of a ":int{min,max}" or ":float{min,max}" text; false (and -1e8, 1e8) without
    // one.
    bool GetSchematicsMinMax(float& min, float& max) const;

    static constexpr int SimpleSchemaCount = 5;
    // Entry i of the simple schema table, "" out of range.
    static const char* GetSimpleSchema(int index);
    static std::string GetSimpleSchemaOfInt(int min, int max);
    static std::string GetSimpleSchemaOfFloat(float min, float max);

private:
    std::string m_name;
    int m_type = FieldType_void;
    CAttributeAccessor m_setter;
    CAttributeAccessor m_getter;
    std::string m_schematics;
    std::string m_help;
};

} // namespace VornEngine
