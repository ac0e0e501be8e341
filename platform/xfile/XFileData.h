#pragma once

#include "platform/xfile/XGuid.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class CXTemplate;
struct XDocument;
struct XObjectNode;

// A data object of an enumerated file, or a reference to one. A handle: it keeps the parsed
// file alive, is cheap to copy, and an empty handle answers every call harmlessly.
class CXFileData
{
public:
    CXFileData() = default;
    CXFileData(std::shared_ptr<const XDocument> document, const XObjectNode* node);

    bool IsValid() const { return m_node != nullptr; }
    // A reference answers with the object it names (when the file has it); its name and id are
    // the ones the reference was written with. A reference may name an object that holds it:
    // a walk that follows references must stop on its own.
    bool IsReference() const;

    // The template's id; null for an empty handle or a reference the file cannot resolve.
    XGuid GetTemplateId() const;
    const CXTemplate* GetTemplate() const;
    const std::string& GetName() const;
    // False when the object carries no id of its own.
    bool GetId(XGuid& id) const;

    // The members packed in order with no padding; strings inline with a zero byte.
    const uint8_t* GetData() const;
    size_t GetDataSize() const;

    size_t GetChildrenCount() const;
    CXFileData GetChild(size_t index) const;

private:
    const XObjectNode* Target() const;

    std::shared_ptr<const XDocument> m_document;
    const XObjectNode* m_node = nullptr;
};

// The top-level data objects of one file read from memory, in file order.
class CXFileEnumObject
{
public:
    explicit CXFileEnumObject(std::shared_ptr<const XDocument> document);

    size_t GetChildrenCount() const;
    CXFileData GetChild(size_t index) const;
    // The templates the file defines itself, in file order.
    const std::vector<const CXTemplate*>& GetTemplates() const;

private:
    std::shared_ptr<const XDocument> m_document;
};

} // namespace VornEngine
