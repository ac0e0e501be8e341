#pragma once

#include <luabind/object.hpp>
#include <string>

#include "core/attributes/AttributeFields.h"
#include "core/handles/WeakTarget.h"

namespace VornScripting
{

// The script view of any engine object that publishes fields. A weak handle: once the object
// is gone every method gives its neutral result and logs a warning.
class VornAttributeObject
{
public:
    VornAttributeObject() = default;
    explicit VornAttributeObject(VornEngine::IAttributeFields* object,
                                 VornEngine::CAttributeClass* attributeClass = nullptr);

    bool IsValid() const;
    bool equals(const VornAttributeObject& other) const;
    int GetClassID() const;
    std::string GetClassName() const;
    std::string GetClassDescription() const;
    void SetOrder(int order);
    int GetOrder() const;
    int GetFieldNum() const;
    std::string GetFieldName(int index) const;
    int GetFieldIndex(const char* name) const;
    std::string GetFieldType(int index) const;
    std::string GetFieldSchematics(int index) const;
    std::string GetSchematicsType(int index) const;
    bool IsFieldReadOnly(int index) const;
    // The range of the field's schematics, or min and max unchanged.
    void GetSchematicsMinMax(int index, double& min, double& max) const;
    double GetSchematicsMin(int index, double min) const;
    double GetSchematicsMax(int index, double max) const;
    luabind::object GetField(const char* name, const luabind::object& defaultValue) const;
    void SetField(const char* name, const luabind::object& value);
    void CallField(const char* name);
    bool ResetField(int index);
    bool InvokeEditor(int index, const char* parameters);
    void PrintObject(const char* file);
    VornAttributeObject GetAttributeObject() const;

    // Host code.
    const char* GetStringField(const char* name) const;
    void SetStringField(const char* name, const char* text);
    double GetValueField(const char* name, int component) const;
    void SetValueField(const char* name, int component, double value);

    VornEngine::IAttributeFields* GetObject() const { return m_object.Get(); }

private:
    // The object and its class, or null (with a warning naming the method) when invalid.
    VornEngine::IAttributeFields* Target(const char* method) const;
    const VornEngine::CAttributeField* Field(const char* method, const char* name) const;
    const VornEngine::CAttributeField* FieldAt(const char* method, int index) const;

    CScriptHandle<VornEngine::IAttributeFields> m_object;
    VornEngine::CAttributeClass* m_class = nullptr;
};

void RegisterAttributeObjectClass(lua_State* L);

} // namespace VornScripting
