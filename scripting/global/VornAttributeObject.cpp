/*
 * Lets scripts inspect, read and write the attribute fields of an engine object by name or index.
 * A handle pairs the object with the attribute class describing it, and Target checks both before
 * use, warning and giving null if either is missing. Field and FieldAt build on Target to find one
 * field, so a dead handle ends in a neutral result. GetField and SetField carry Lua values, while
 * the string and value accessors carry plain text and doubles. RegisterAttributeObjectClass must
 * run before a script is handed such an object.
 */
#include "scripting/global/VornAttributeObject.h"

#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <stdexcept>

#include "core/attributes/AttributeClass.h"
#include "core/attributes/AttributesManager.h"
#include "platform/math/Vector.h"
#include "scripting/handles/InvalidHandle.h"
#include "scripting/io/ScriptPaths.h"

using namespace VornEngine;

namespace VornScripting
{
namespace
{
const char* kClass = "VornAttributeObject";
}

// A class passed in wins over the object's own. With a null object the class stays as given, and
// the handle is invalid either way.
VornAttributeObject::VornAttributeObject(IAttributeFields* object, CAttributeClass* attributeClass)
    : m_object(object), m_class(attributeClass)
{
    if (object != nullptr && m_class == nullptr)
        m_class = object->GetAttributeClass();
}

// The gate for calls that need the object. The method name serves only for the warning, so callers
// pass their own script name.
IAttributeFields* VornAttributeObject::Target(const char* method) const
{
    IAttributeFields* object = m_object.Get();
    if (object == nullptr || m_class == nullptr)
    {
        WarnInvalidHandle(kClass, method);
        return nullptr;
    }
    return object;
}

// Gives null for a dead handle, which is warned about, and for a null name, which is not. Callers
// treat a null field as nothing to do.
const CAttributeField* VornAttributeObject::Field(const char* method, const char* name) const
{
    if (Target(method) == nullptr || name == nullptr)
        return nullptr;
    return m_class->GetField(name);
}

const CAttributeField* VornAttributeObject::FieldAt(const char* method, int index) const
{
    // The index is passed on unchecked here; callers test the result for null before they use it.
    return Target(method) != nullptr ? m_class->GetFieldByIndex(index) : nullptr;
}

// Makes the same test as Target but without the warning, so scripts can probe a handle quietly.
bool VornAttributeObject::IsValid() const
{
    return m_object.IsValid() && m_class != nullptr;
}

bool VornAttributeObject::equals(const VornAttributeObject& other) const
{
    // Compares object identity only. Two handles on the same object are equal even if they were
    // given different attribute classes.
    return m_object.Get() == other.m_object.Get();
}

int VornAttributeObject::GetClassID() const
{
    // -1 stands for no class, as it does for no field in GetFieldIndex.
    return Target("GetClassID") ? m_class->GetClassID() : -1;
}

std::string VornAttributeObject::GetClassName() const
{
    return Target("GetClassName") ? m_class->GetClassName() : "";
}

std::string VornAttributeObject::GetClassDescription() const
{
    return Target("GetClassDescription") ? m_class->GetClassDescription() : "";
}

// The order belongs to the attribute class, not to the object, so a change shows through other
// handles that share the class.
void VornAttributeObject::SetOrder(int order)
{
    if (Target("SetOrder"))
        m_class->SetOrder(order);
}

int VornAttributeObject::GetOrder() const
{
    return Target("GetOrder") ? m_class->GetOrder() : 0;
}

int VornAttributeObject::GetFieldNum() const
{
    return Target("GetFieldNum") ? m_class->GetFieldNum() : 0;
}

std::string VornAttributeObject::GetFieldName(int index) const
{
    const CAttributeField* field = FieldAt("GetFieldName", index);
    return field != nullptr ? field->GetName() : "";
}

int VornAttributeObject::GetFieldIndex(const char* name) const
{
    return Target("GetFieldIndex") && name != nullptr ? m_class->GetFieldIndex(name) : -1;
}

std::string VornAttributeObject::GetFieldType(int index) const
{
    const CAttributeField* field = FieldAt("GetFieldType", index);
    return field != nullptr ? field->GetTypeAsString() : "";
}

std::string VornAttributeObject::GetFieldSchematics(int index) const
{
    const CAttributeField* field = FieldAt("GetFieldSchematics", index);
    return field != nullptr ? field->GetSchematics() : "";
}

std::string VornAttributeObject::GetSchematicsType(int index) const
{
    const CAttributeField* field = FieldAt("GetSchematicsType", index);
    return field != nullptr ? field->GetSchematicsType() : "";
}

bool VornAttributeObject::IsFieldReadOnly(int index) const
{
    const CAttributeField* field = FieldAt("IsFieldReadOnly", index);
    // A missing field counts as read-only, so a caller that asks first will not try to write to
    // it.
    return field == nullptr || field->IsReadOnly();
}

// Returns the field's value, or defaultValue when the handle is dead, the name is missing, the
// read fails or the type has no case here.
luabind::object VornAttributeObject::GetField(const char* name,
                                              const luabind::object& defaultValue) const
{
    const CAttributeField* field = Field("GetField", name);
    if (field == nullptr)
        return defaultValue;
    IAttributeFields* object = m_object.Get();
    // The Lua state is taken from the default value, since the handle keeps none. New results are
    // created in that state.
    lua_State* L = defaultValue.interpreter();
    switch (field->GetType())
    {
    case FieldType_Int:
    case FieldType_Enum:
    {
        int v = 0;
        // An HRESULT of zero or more means success. A negative one leaves the switch and returns
        // the default.
        if (field->Get(object, &v) >= 0)
            return luabind::object(L, v);
        break;
    }
    case FieldType_Bool:
    {
        bool v = false;
        if (field->Get(object, &v) >= 0)
            return luabind::object(L, v);
        break;
    }
    case FieldType_Float:
    {
        float v = 0;
        if (field->Get(object, &v) >= 0)
            return luabind::object(L, v);
        break;
    }
    case FieldType_Double:
    {
        double v = 0;
        if (field->Get(object, &v) >= 0)
            return luabind::object(L, v);
        break;
    }
    case FieldType_String:
    {
        const char* v = nullptr;
        // A successful read of a null string gives an empty object, not the default, so a null
        // string can be told from a failed read.
        if (field->Get(object, &v) >= 0)
            return v != nullptr ? luabind::object(L, std::string(v)) : luabind::object();
        break;
    }
    case FieldType_Vector2:
    case FieldType_Vector3:
    case FieldType_Vector4:
    {
        // Vectors are returned in a table supplied by the caller. With any other default there is
        // nowhere to put the components, and the default comes back unchanged.
        if (luabind::type(defaultValue) != LUA_TTABLE)
            break;
        Vector4 v;
        HRESULT hr = -1;
        // Relies on the three vector types being consecutive enumerators: FieldType_Vector3 gives
        // 1 + 2 = 3 components.
        int n = field->GetType() - FieldType_Vector2 + 2;
        if (n == 2)
        {
            Vector2 v2;
            hr = field->Get(object, &v2);
            v = Vector4(v2.x, v2.y, 0, 0);
        }
        else if (n == 3)
        {
            Vector3 v3;
            hr = field->Get(object, &v3);
            v = Vector4(v3.x, v3.y, v3.z, 0);
        }
        else
            hr = field->Get(object, &v);
        if (hr < 0)
            break;
        const float components[4] = {v.x, v.y, v.z, v.w};
        // Refers to the caller's own table rather than a copy, so that table is filled in place.
        // Lua counts from 1, so x goes to entry 1; entries beyond n keep what they held.
        luabind::object table = defaultValue;
        for (int i = 0; i < n; ++i)
            table[i + 1] = components[i];
        return table;
    }
    default:
        break;
    }
    return defaultValue;
}

// The Lua type of the value picks the branch, and the field's type then decides the conversion.
// Mixing up numbers and booleans throws, which luabind reports as a Lua error; other mismatches
// are ignored silently.
void VornAttributeObject::SetField(const char* name, const luabind::object& value)
{
    const CAttributeField* field = Field("SetField", name);
    if (field == nullptr)
        return;
    IAttributeFields* object = m_object.Get();
    int type = field->GetType();
    switch (luabind::type(value))
    {
    case LUA_TNUMBER:
    {
        double number = luabind::object_cast<double>(value);
        // The cast drops the fraction, so 2.9 stores 2 and -2.9 stores -2.
        if (type == FieldType_Int || type == FieldType_Enum)
            field->Set(object, static_cast<int>(number));
        else if (type == FieldType_Float)
            field->Set(object, static_cast<float>(number));
        else if (type == FieldType_Double)
            field->Set(object, number);
        else if (type == FieldType_Bool)
            throw std::runtime_error(std::string("SetField: the field ") + name +
                                     " takes a boolean, not a number");
        break;
    }
    case LUA_TBOOLEAN:
        // Booleans are not turned into 0 or 1 for numeric fields. Those throw instead, so the
        // mistake shows up in the script.
        if (type == FieldType_Bool)
            field->Set(object, luabind::object_cast<bool>(value));
        else if (type == FieldType_Int || type == FieldType_Enum || type == FieldType_Float ||
                 type == FieldType_Double)
            throw std::runtime_error(std::string("SetField: the field ") + name +
                                     " takes a number, not a boolean");
        break;
    case LUA_TSTRING:
        if (type == FieldType_String)
            field->Set(object, luabind::object_cast<std::string>(value).c_str());
        break;
    case LUA_TTABLE:
    {
        float numbers[4];
        int count = 0;
        // Collects the numeric entries and skips the others. A fifth number raises count to 5 and
        // stops before writing past the array, so a table with too many numbers matches no vector
        // type below.
        for (luabind::iterator it(value), end; it != end && count <= 4; ++it)
            if (luabind::type(*it) == LUA_TNUMBER)
            {
                if (count == 4)
                {
                    ++count;
                    break;
                }
                numbers[count++] = luabind::object_cast<float>(*it);
            }
        // The count must match exactly: three numbers set a Vector3 but leave a Vector2 or Vector4
        // field untouched.
        if (type == FieldType_Vector2 && count == 2)
            field->Set(object, Vector2(numbers[0], numbers[1]));
        else if (type == FieldType_Vector3 && count == 3)
            field->Set(object, Vector3(numbers[0], numbers[1], numbers[2]));
        else if (type == FieldType_Vector4 && count == 4)
            field->Set(object, Vector4(numbers[0], numbers[1], numbers[2], numbers[3]));
        break;
    }
    default:
        break;
    }
}

void VornAttributeObject::CallField(const char* name)
{
    const CAttributeField* field = Field("CallField", name);
    // Only a field of type void acts as a command, and without a setter there is nothing to run.
    // Other fields are left alone without an error.
    if (field != nullptr && field->GetType() == FieldType_void && field->HasSetter())
        field->Call(m_object.Get());
}

bool VornAttributeObject::ResetField(int index)
{
    IAttributeFields* object = Target("ResetField");
    return object != nullptr && object->ResetField(index);
}

bool VornAttributeObject::InvokeEditor(int index, const char* parameters)
{
    IAttributeFields* object = Target("InvokeEditor");
    // Null parameters are passed on as an empty string.
    return object != nullptr && object->InvokeEditor(index, parameters ? parameters : "");
}

void VornAttributeObject::PrintObject(const char* file)
{
    IAttributeFields* object = Target("PrintObject");
    std::string path;
    // The object is tested first, so a dead handle never gets as far as the path check. The
    // printing uses the path filled in by CheckWritePath.
    if (object != nullptr && CheckWritePath(file, "print an object to", path))
        CAttributesManager::GetInstance().PrintObject(path.c_str(), object);
}

VornAttributeObject VornAttributeObject::GetAttributeObject() const
{
    IAttributeFields* object = Target("GetAttributeObject");
    // The new handle is built from the object alone and so takes the object's own class, even if
    // this handle was given another one.
    return object != nullptr ? VornAttributeObject(object) : VornAttributeObject();
}

// Null means no such field, a field that is not a string, or a null string; the three cannot be
// told apart. The pointer is the one the field hands out, not a copy.
const char* VornAttributeObject::GetStringField(const char* name) const
{
    const CAttributeField* field = Field("GetStringField", name);
    const char* value = nullptr;
    if (field != nullptr && field->GetType() == FieldType_String)
        field->Get(m_object.Get(), &value);
    return value;
}

// Fields of other types are left alone. The text is passed on as it is, null included.
void VornAttributeObject::SetStringField(const char* name, const char* text)
{
    const CAttributeField* field = Field("SetStringField", name);
    if (field != nullptr && field->GetType() == FieldType_String)
        field->Set(m_object.Get(), text);
}

// Gives a numeric field as a double, and a boolean as 1 or 0. The component matters only for
// vectors; strings and other types give 0.
double VornAttributeObject::GetValueField(const char* name, int component) const
{
    const CAttributeField* field = Field("GetValueField", name);
    if (field == nullptr)
        return 0;
    IAttributeFields* object = m_object.Get();
    // The sign is dropped so that the remainders below cannot be a negative index.
    component = component < 0 ? -component : component;
    switch (field->GetType())
    {
    case FieldType_Int:
    case FieldType_Enum:
    {
        int v = 0;
        field->Get(object, &v);
        return v;
    }
    case FieldType_Bool:
    {
        bool v = false;
        field->Get(object, &v);
        return v ? 1 : 0;
    }
    case FieldType_Float:
    {
        float v = 0;
        field->Get(object, &v);
        return v;
    }
    case FieldType_Double:
    {
        double v = 0;
        field->Get(object, &v);
        return v;
    }
    case FieldType_Vector2:
    {
        Vector2 v;
        field->Get(object, &v);
        return component % 2 == 0 ? v.x : v.y;
    }
    case FieldType_Vector3:
    {
        Vector3 v;
        field->Get(object, &v);
        const float c[3] = {v.x, v.y, v.z};
        // Components wrap around: 5 % 3 = 2 reads z, and -1 becomes 1 and reads y.
        return c[component % 3];
    }
    case FieldType_Vector4:
    {
        Vector4 v;
        field->Get(object, &v);
        const float c[4] = {v.x, v.y, v.z, v.w};
        return c[component % 4];
    }
    default:
        return 0;
    }
}

// The counterpart of GetValueField, with the same component rule. Here too, types without a case
// are ignored.
void VornAttributeObject::SetValueField(const char* name, int component, double value)
{
    const CAttributeField* field = Field("SetValueField", name);
    if (field == nullptr)
        return;
    IAttributeFields* object = m_object.Get();
    component = component < 0 ? -component : component;
    switch (field->GetType())
    {
    case FieldType_Int:
    case FieldType_Enum:
        field->Set(object, static_cast<int>(value));
        break;
    case FieldType_Bool:
        // Only positive numbers mean true, so both 0 and -1 store false.
        field->Set(object, value > 0);
        break;
    case FieldType_Float:
        field->Set(object, static_cast<float>(value));
        break;
    case FieldType_Double:
        field->Set(object, value);
        break;
    case FieldType_Vector2:
    {
        Vector2 v;
        // The vector is read first because the field is set as a whole; without this the other
        // component would be overwritten with something else.
        field->Get(object, &v);
        (component % 2 == 0 ? v.x : v.y) = static_cast<float>(value);
        field->Set(object, v);
        break;
    }
    case FieldType_Vector3:
    {
        Vector3 v;
        field->Get(object, &v);
        // Pointers into v let the wrapped index choose the component to replace. For component 4,
        // 4 % 3 = 1 changes y, while x and z go back as they were read.
        float* c[3] = {&v.x, &v.y, &v.z};
        *c[component % 3] = static_cast<float>(value);
        field->Set(object, v);
        break;
    }
    case FieldType_Vector4:
    {
        Vector4 v;
        field->Get(object, &v);
        float* c[4] = {&v.x, &v.y, &v.z, &v.w};
        *c[component % 4] = static_cast<float>(value);
        field->Set(object, v);
        break;
    }
    default:
        break;
    }
}

// Writes min and max only if the field exists and declares a range. Otherwise the caller's values
// stay, and so act as defaults.
void VornAttributeObject::GetSchematicsMinMax(int index, double& min, double& max) const
{
    const CAttributeField* field = FieldAt("GetSchematicsMinMax", index);
    float low = 0, high = 0;
    if (field != nullptr && field->GetSchematicsMinMax(low, high))
    {
        min = low;
        max = high;
    }
}

double VornAttributeObject::GetSchematicsMin(int index, double min) const
{
    double max = 0;
    // Here max is only a placeholder for the second result. A field without a range returns the
    // min passed in, so a default of 10 comes back as 10.
    GetSchematicsMinMax(index, min, max);
    return min;
}

double VornAttributeObject::GetSchematicsMax(int index, double max) const
{
    double min = 0;
    GetSchematicsMinMax(index, min, max);
    return max;
}

// The class must be registered before the Lua text at the end runs, since that text adds a method
// to the global it creates. The added method returns two values by calling GetSchematicsMin and
// GetSchematicsMax, so both of those must stay registered under these names.
void RegisterAttributeObjectClass(lua_State* L)
{
    using O = VornAttributeObject;
    // The default constructor lets a script create an empty handle, which is invalid until
    // replaced. Handles on real objects come from C++ code.
    luabind::module(L)[luabind::class_<O>("VornAttributeObject")
                           .def(luabind::constructor<>())
                           .def("IsValid", &O::IsValid)
                           .def("equals", &O::equals)
                           .def("GetClassID", &O::GetClassID)
                           .def("GetClassName", &O::GetClassName)
                           .def("GetClassDescription", &O::GetClassDescription)
                           .def("SetOrder", &O::SetOrder)
                           .def("GetOrder", &O::GetOrder)
                           .def("GetFieldNum", &O::GetFieldNum)
                           .def("GetFieldName", &O::GetFieldName)
                           .def("GetFieldIndex", &O::GetFieldIndex)
                           .def("GetFieldType", &O::GetFieldType)
                           .def("GetFieldSchematics", &O::GetFieldSchematics)
                           .def("GetSchematicsType", &O::GetSchematicsType)
                           .def("IsFieldReadOnly", &O::IsFieldReadOnly)
                           .def("GetSchematicsMin", &O::GetSchematicsMin)
                           .def("GetSchematicsMax", &O::GetSchematicsMax)
                           .def("GetField", &O::GetField)
                           .def("SetField", &O::SetField)
                           .def("CallField", &O::CallField)
                           .def("ResetField", &O::ResetField)
                           .def("InvokeEditor", &O::InvokeEditor)
                           .def("PrintObject", &O::PrintObject)
                           .def("GetAttributeObject", &O::GetAttributeObject)];
    // (index, min, max) -> min, max
    luaL_dostring(L, "function VornAttributeObject:GetSchematicsMinMax(i, a, b) "
                     "return self:GetSchematicsMin(i, a), self:GetSchematicsMax(i, b) end");
}

} // namespace VornScripting
