#include "core/attributes/AttributesManager.h"

#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "platform/log/OutputLog.h"
#include "platform/math/VornMath.h"
#include "platform/text/NumberText.h"

namespace VornEngine
{
namespace
{
void AppendFloat(std::string& out, double value)
{
    out += FormatFixed(value);
}

void AppendFloats(std::string& out, char open, const float* values, int count, char close)
{
    out += open;
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            out += ',';
        AppendFloat(out, values[i]);
    }
    out += close;
}

void AppendPadded(std::string& out, const char* text, size_t width)
{
    out += text;
    for (size_t n = std::char_traits<char>::length(text); n < width; ++n)
        out += ' ';
}

const char* TypeWord(int type)
{
    switch (type)
    {
    case FieldType_Enum:
        return "int";
    case FieldType_Float_Float:
        return "float*2";
    case FieldType_Float_Float_Float:
        return "float*3";
    default:
        return CAttributeField::GetTypeAsString(type);
    }
}

// Appends the field's current value; nothing when it cannot be read.
void AppendValue(std::string& out, const CAttributeField& field, IAttributeFields* obj)
{
    switch (field.GetType())
    {
    case FieldType_void:
        out += "action";
        break;
    case FieldType_Int:
    case FieldType_Enum:
    {
        int value = 0;
        if (Succeeded(field.Get(obj, &value)))
            out += std::to_string(value);
        break;
    }
    case FieldType_Bool:
    {
        bool value = false;
        if (Succeeded(field.Get(obj, &value)))
            out += value ? "true" : "false";
        break;
    }
    case FieldType_Float:
    {
        float value = 0;
        if (Succeeded(field.Get(obj, &value)))
            AppendFloat(out, value);
        break;
    }
    case FieldType_Float_Float:
    {
        float v[2] = {};
        if (Succeeded(field.Get2(obj, &v[0], &v[1])))
            AppendFloats(out, '(', v, 2, ')');
        break;
    }
    case FieldType_Float_Float_Float:
    {
        float v[3] = {};
        if (Succeeded(field.Get3(obj, &v[0], &v[1], &v[2])))
            AppendFloats(out, '(', v, 3, ')');
        break;
    }
    case FieldType_Double:
    {
        double value = 0;
        if (Succeeded(field.Get(obj, &value)))
            AppendFloat(out, value);
        break;
    }
    case FieldType_Vector2:
    {
        Vector2 value(0, 0);
        if (Succeeded(field.Get(obj, &value)))
        {
            const float v[2] = {value.x, value.y};
            AppendFloats(out, '<', v, 2, '>');
        }
        break;
    }
    case FieldType_Vector3:
    {
        Vector3 value(0, 0, 0);
        if (Succeeded(field.Get(obj, &value)))
        {
            const float v[3] = {value.x, value.y, value.z};
            AppendFloats(out, '<', v, 3, '>');
        }
        break;
    }
    case FieldType_Vector4:
    {
        Vector4 value(0, 0, 0, 0);
        if (Succeeded(field.Get(obj, &value)))
        {
            const float v[4] = {value.x, value.y, value.z, value.w};
            AppendFloats(out, '<', v, 4, '>');
        }
        break;
    }
    case FieldType_String:
    {
        const char* value = nullptr;
        if (Succeeded(field.Get(obj, &value)) && value != nullptr)
            out += value;
        break;
    }
    default:
        break;
    }
}

} // namespace

CAttributesManager& CAttributesManager::GetInstance()
{
    static CAttributesManager instance;
    return instance;
}

CAttributesManager* EngineGlobals::GetAttributesManager()
{
    return &CAttributesManager::GetInstance();
}

void CAttributesManager::RegisterFields(CAttributeClass* attributeClass, bool override)
{
    IAttributeFields::RegisterFields(attributeClass, override);
    attributeClass->AddField("Print Manual", FieldType_void, nullptr, &PrintManualField, nullptr,
                             nullptr, override);
}

CAttributeClass* CAttributesManager::GetAttributeClassByID(int classID) const
{
    auto found = m_classes.find(classID);
    return found != m_classes.end() ? found->second.get() : nullptr;
}

CAttributeClass* CAttributesManager::AddAttributeClass(int classID, const char* className,
                                                       const char* classDescription)
{
    std::unique_ptr<CAttributeClass>& slot = m_classes[classID];
    if (slot == nullptr)
    {
        try
        {
            slot = std::make_unique<CAttributeClass>(classID, className, classDescription);
        }
        catch (const std::bad_alloc&)
        {
            m_classes.erase(classID);
            OutputLog("attribute type creation failed.\r\n");
            return nullptr;
        }
    }
    return slot.get();
}

std::string CAttributesManager::PrintClass(CAttributeClass* attributeClass, IAttributeFields* obj)
{
    std::string out;
    if (attributeClass == nullptr)
        return out;
    out += "================================\r\n";
    out += attributeClass->GetClassName();
    out += "\r\n================================\r\n# field num:";
    out += std::to_string(attributeClass->GetFieldNum());
    out += "\r\n";
    try
    {
        for (int i = 0; i < attributeClass->GetFieldNum(); ++i)
        {
            const CAttributeField& field = *attributeClass->GetFieldByIndex(i);
            AppendPadded(out, field.GetName().c_str(), 20);
            out += field.GetHelpText();
            out += "\r\n\t";
            if (field.GetType() == FieldType_Deprecated)
            {
                out += "deprecated\r\n";
                continue;
            }
            AppendPadded(out, TypeWord(field.GetType()), 10);
            out += '\t';
            if (obj != nullptr)
                AppendValue(out, field, obj);
            out += "\r\n";
        }
    }
    catch (...)
    {
        OutputLog("error exposing attributes for %s\r\n", attributeClass->GetClassName());
    }
    return out;
}

bool CAttributesManager::PrintObjectDocument(const char* fileName, IAttributeFields* obj,
                                             DocumentLog log)
{
    if (fileName == nullptr || obj == nullptr)
        return false;
    CVornFile file;
    if (!file.CreateNewFile(fileName, true))
        return false;
    switch (log)
    {
    case DocumentLog::ObjectLine:
        OutputLog("object attribute created at %s\r\n", fileName);
        break;
    case DocumentLog::Object:
        OutputLog("object attribute created at %s", fileName);
        break;
    case DocumentLog::Manual:
        OutputLog("Attribute manual created at %s", fileName);
        break;
    }
    const std::string text = PrintClass(obj->GetAttributeClass(), obj);
    return file.WriteString(text) == static_cast<int>(text.size());
}

bool CAttributesManager::PrintManual(const char* fileName)
{
    return PrintObjectDocument(fileName, this, DocumentLog::Manual);
}

bool CAttributesManager::PrintObject(const char* fileName, IAttributeFields* obj)
{
    return PrintObjectDocument(fileName, obj, DocumentLog::Object);
}

HRESULT CAttributesManager::PrintManualField(IAttributeFields* obj)
{
    static_cast<CAttributesManager*>(obj)->PrintManual("attr_manual.txt");
    return S_OK;
}

} // namespace VornEngine
