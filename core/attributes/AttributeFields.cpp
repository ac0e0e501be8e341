#include "core/attributes/AttributeFields.h"

#include "core/attributes/AttributesManager.h"

namespace VornEngine
{

void IAttributeFields::RegisterFields(CAttributeClass* attributeClass, bool override)
{
    attributeClass->AddField("ClassID", FieldType_Int, nullptr, &GetClassIDField, nullptr, nullptr,
                             override);
    attributeClass->AddField("ClassName", FieldType_String, nullptr, &GetClassNameField, nullptr,
                             nullptr, override);
    attributeClass->AddField("PrintMe", FieldType_void, &PrintMeField, nullptr, nullptr, nullptr,
                             override);
}

CAttributeClass* IAttributeFields::GetAttributeClass()
{
    CAttributesManager& manager = CAttributesManager::GetInstance();
    if (CAttributeClass* found = manager.GetAttributeClassByID(GetAttributeClassID()))
        return found;
    CreateAttributeClass();
    return manager.GetAttributeClassByID(GetAttributeClassID());
}

void IAttributeFields::CreateAttributeClass()
{
    CAttributesManager& manager = CAttributesManager::GetInstance();
    const int id = GetAttributeClassID();
    if (manager.GetAttributeClassByID(id) != nullptr)
        return;
    CAttributeClass* created =
        manager.AddAttributeClass(id, GetAttributeClassName(), GetAttributeClassDescription());
    if (created != nullptr)
        RegisterFields(created, true);
}

void IAttributeFields::PrintObject()
{
    std::string fileName = "temp/doc/";
    fileName += GetAttributeClassName();
    fileName += ".txt";
    CAttributesManager::GetInstance().PrintObjectDocument(
        fileName.c_str(), this, CAttributesManager::DocumentLog::ObjectLine);
}

HRESULT IAttributeFields::GetClassIDField(IAttributeFields* obj, int* value)
{
    *value = obj->GetAttributeClassID();
    return S_OK;
}

HRESULT IAttributeFields::GetClassNameField(IAttributeFields* obj, const char** value)
{
    *value = obj->GetAttributeClassName();
    return S_OK;
}

HRESULT IAttributeFields::PrintMeField(IAttributeFields* obj)
{
    obj->PrintObject();
    return S_OK;
}

} // namespace VornEngine
