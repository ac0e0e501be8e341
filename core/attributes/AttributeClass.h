#pragma once

#include <string>
#include <vector>

#include "core/attributes/AttributeField.h"

namespace VornEngine
{

// The field table of one attribute class, shared by every object that reports its class id.
// A field's index is its position in registration order: "ClassID" 0, "ClassName" 1,
// "PrintMe" 2, then each class's own fields after its bases'.
class CAttributeClass
{
public:
    CAttributeClass(int classID, const char* className, const char* classDescription);

    int GetClassID() const { return m_classID; }
    const char* GetClassName() const { return m_className.c_str(); }
    const char* GetClassDescription() const { return m_description.c_str(); }

    int GetOrder() const { return m_order; }
    void SetOrder(int order);

    // Appends a field, or replaces the field of the same name in place when override is set
    // (else the first registration stays). An accessor whose signature does not fit the type
    // is refused with a logged error; the answer is whether the table now holds the new field.
    bool AddField(const char* name, int type, CAttributeAccessor setter, CAttributeAccessor getter,
                  const char* schematics, const char* help, bool override);

    const CAttributeField* GetField(const char* name) const;
    int GetFieldIndex(const char* name) const;
    const CAttributeField* GetFieldByIndex(int index) const;
    int GetFieldNum() const { return static_cast<int>(m_fields.size()); }

private:
    int m_classID;
    std::string m_className;
    std::string m_description;
    int m_order = 0;
    std::vector<CAttributeField> m_fields;
};

} // namespace VornEngine
