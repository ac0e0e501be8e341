#pragma once

#include <string>

#include "core/attributes/AttributeClass.h"
#include "core/handles/WeakTarget.h"

namespace VornEngine
{

// Every configurable object exposes its settings as named, typed fields through this
// interface. A class describes its fields once in RegisterFields; the table is built the first
// time any object of its class id asks for it and is shared by all objects with that id, so two
// classes may share an id only when they share their fields.
// Script handles on an attribute object turn invalid when it is destroyed (CWeakTarget).
class IAttributeFields : public VornScripting::CWeakTarget
{
public:
    virtual ~IAttributeFields() = default;

    virtual int GetAttributeClassID() { return 0; }
    virtual const char* GetAttributeClassName() { return "Unknown"; }
    virtual const char* GetAttributeClassDescription() { return ""; }
    // Adds this class's fields. Every override calls its base class's RegisterFields with the
    // same arguments first, then adds its own fields with the given override flag.
    virtual void RegisterFields(CAttributeClass* attributeClass, bool override);
    virtual bool IsModified() { return false; }
    virtual void SetModified(bool /*modified*/) {}
    // Whether the object's fields may be used at all (a handle on a dying object says no).
    virtual bool IsAttributeObjectValid() { return true; }
    // A name that identifies this object among those of its class ("" when it has none).
    virtual std::string GetAttributeObjectName() { return std::string(); }
    // Resets a field to its default; false when the field cannot be reset.
    virtual bool ResetField(int /*fieldIndex*/) { return false; }
    // Opens a field's value in an editor; false when there is none.
    virtual bool InvokeEditor(int /*fieldIndex*/, const std::string& /*parameters*/)
    {
        return false;
    }

    // The field table of this object's class id, built on first use; null only when it could
    // not be built.
    CAttributeClass* GetAttributeClass();
    // Builds and registers the table when the class id has none yet.
    void CreateAttributeClass();
    // Writes "temp/doc/<class name>.txt" with this object's fields and current values.
    void PrintObject();

protected:
    static HRESULT GetClassIDField(IAttributeFields* obj, int* value);
    static HRESULT GetClassNameField(IAttributeFields* obj, const char** value);
    static HRESULT PrintMeField(IAttributeFields* obj);
};

} // namespace VornEngine
