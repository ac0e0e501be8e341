/*
 * Registers two fields whose getters call the object's virtual class methods at each read, so the
 * one helper reports the right class for whatever kind of object is asked.
 */
#include "scene/objects/ClassFields.h"

#include "core/attributes/AttributeClass.h"
#include "core/attributes/AttributeFields.h"

namespace VornEngine
{

void AddClassFields(CAttributeClass* c, bool override)
{
    c->AddField(
        "ClassID", FieldType_Int, nullptr,
        +[](IAttributeFields* o, int* v) { return *v = o->GetAttributeClassID(), S_OK; }, nullptr,
        nullptr, override);
    c->AddField(
        "ClassName", FieldType_String, nullptr,
        +[](IAttributeFields* o, const char** v) { return *v = o->GetAttributeClassName(), S_OK; },
        nullptr, nullptr, override);
}

} // namespace VornEngine
