#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/attributes/AttributeFields.h"

namespace VornEngine
{

// The one registry of attribute classes, keyed by class id, and the writer of the attribute
// documentation. It is an attribute object itself: its "Print Manual" action writes
// "attr_manual.txt".
class CAttributesManager : public IAttributeFields
{
public:
    static CAttributesManager& GetInstance();

    int GetAttributeClassID() override { return 7; }
    const char* GetAttributeClassName() override { return "Attributes Manager"; }
    const char* GetAttributeClassDescription() override { return ""; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;

    CAttributeClass* GetAttributeClassByID(int classID) const;
    // Enters a new, empty class under the id (the existing one when the id is taken).
    CAttributeClass* AddAttributeClass(int classID, const char* className,
                                       const char* classDescription);

    // Writes the documentation of the manager's own class with its values.
    bool PrintManual(const char* fileName);
    // Writes the documentation of the object's class with its current values; a null object
    // writes nothing.
    bool PrintObject(const char* fileName, IAttributeFields* obj);
    using IAttributeFields::PrintObject;

    // The documentation text of one class; with an object, each readable field's current value.
    static std::string PrintClass(CAttributeClass* attributeClass, IAttributeFields* obj);

    enum class DocumentLog
    {
        ObjectLine,
        Object,
        Manual,
    };
    // Creates the file with its folders, logs its name and writes the object's documentation.
    bool PrintObjectDocument(const char* fileName, IAttributeFields* obj, DocumentLog log);

private:
    CAttributesManager() = default;
    static HRESULT PrintManualField(IAttributeFields* obj);

    std::map<int, std::unique_ptr<CAttributeClass>> m_classes;
};

} // namespace VornEngine
