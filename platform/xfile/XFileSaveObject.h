#pragma once

#include "platform/xfile/XFileHeader.h"
#include "platform/xfile/XGuid.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

class CXTemplate;
class CXTemplateRegistry;
struct XObjectNode;

// A data object added to a save object; children and references go under it.
class CXFileSaveData
{
public:
    // Adds a child object; null (and a logged error) when the parent's template does not allow
    // it or the data does not match the template. See CXFileSaveObject::AddDataObject.
    CXFileSaveData* AddDataObject(const XGuid& templateId, const std::string& name, const XGuid* id,
                                  const void* data, size_t size);
    // Adds a reference to an object by name and, when given, id.
    bool AddDataReference(const std::string& name, const XGuid* id);

private:
    friend class CXFileSaveObject;
    CXFileSaveData(class CXFileSaveObject& owner, XObjectNode& node) : m_owner(owner), m_node(node)
    {
    }

    CXFileSaveObject& m_owner;
    XObjectNode& m_node;
};

// Collects templates and data objects and writes them as one .X file in the chosen encoding.
// Nothing reaches the disk before Save; the file appears only once it is complete.
class CXFileSaveObject
{
public:
    CXFileSaveObject(std::shared_ptr<const CXTemplateRegistry> templates, std::string fileName,
                     uint32_t format);
    ~CXFileSaveObject();
    CXFileSaveObject(const CXFileSaveObject&) = delete;
    CXFileSaveObject& operator=(const CXFileSaveObject&) = delete;

    // Writes these template definitions at the top of the file, in order (a template's nested
    // templates before it), and lets data objects use them. Templates the save object knows
    // already are written as they are known. False when one clashes or names an unknown type.
    bool SaveTemplates(const std::vector<const CXTemplate*>& templates);

    // Adds a top-level object of a known template. data is the packed form (as CXFileData
    // hands it out) and must match the template exactly. name may be empty; it must otherwise
    // be a single .X name (no spaces, braces, quotes or separators). Null on failure, logged.
    CXFileSaveData* AddDataObject(const XGuid& templateId, const std::string& name, const XGuid* id,
                                  const void* data, size_t size);

    // Writes the file. False (logged) when it cannot be encoded or written.
    bool Save();
    // Encodes the file into memory; false when it cannot be encoded.
    bool SaveToMemory(std::string& out) const;

private:
    friend class CXFileSaveData;
    XObjectNode* NewNode(const XObjectNode* parent, const XGuid& templateId,
                         const std::string& name, const XGuid* id, const void* data, size_t size);

    std::shared_ptr<const CXTemplateRegistry> m_parentTemplates;
    std::unique_ptr<CXTemplateRegistry> m_templates;
    std::string m_fileName;
    uint32_t m_format;
    std::vector<const CXTemplate*> m_written;
    std::vector<std::unique_ptr<XObjectNode>> m_nodes;
    std::vector<std::unique_ptr<CXFileSaveData>> m_handles;
    std::vector<const XObjectNode*> m_topLevel;
};

} // namespace VornEngine
