/*
 * Gives read access to a parsed document through small handles. CXFileEnumObject hands out the
 * top-level objects, and CXFileData leads from there to the children. Each handle pairs a node
 * pointer with a share of the document that owns the node. Content calls go through Target, which
 * follows a reference, while name and id come from the handle's own node.
 */
#include "platform/xfile/XFileData.h"

#include "platform/xfile/XDocument.h"

namespace VornEngine
{

namespace
{
// GetName returns a reference, so an empty handle needs a string that outlives the call.
const std::string kEmptyName;
} // namespace

CXFileData::CXFileData(std::shared_ptr<const XDocument> document, const XObjectNode* node)
    : m_document(std::move(document)), m_node(node)
{
}

// Null both for an empty handle and for an unresolved reference; callers test for that one case.
const XObjectNode* CXFileData::Target() const
{
    if (!m_node)
        return nullptr;
    return m_node->isReference ? m_node->target : m_node;
}

bool CXFileData::IsReference() const
{
    return m_node && m_node->isReference;
}

XGuid CXFileData::GetTemplateId() const
{
    const CXTemplate* tmpl = GetTemplate();
    return tmpl ? tmpl->id : XGuid();
}

const CXTemplate* CXFileData::GetTemplate() const
{
    const XObjectNode* node = Target();
    return node ? node->tmpl : nullptr;
}

const std::string& CXFileData::GetName() const
{
    return m_node ? m_node->name : kEmptyName;
}

bool CXFileData::GetId(XGuid& id) const
{
    // id is left untouched when this returns false.
    if (!m_node || !m_node->hasId)
        return false;
    id = m_node->id;
    return true;
}

const uint8_t* CXFileData::GetData() const
{
    const XObjectNode* node = Target();
    // An object without data gives null rather than a pointer to an empty buffer, matching a size
    // of 0.
    return node && !node->data.empty() ? node->data.data() : nullptr;
}

size_t CXFileData::GetDataSize() const
{
    const XObjectNode* node = Target();
    return node ? node->data.size() : 0;
}

size_t CXFileData::GetChildrenCount() const
{
    const XObjectNode* node = Target();
    return node ? node->children.size() : 0;
}

CXFileData CXFileData::GetChild(size_t index) const
{
    const XObjectNode* node = Target();
    // An index past the end gives an empty handle, so a walk can test IsValid instead of the
    // count.
    if (!node || index >= node->children.size())
        return CXFileData();
    return CXFileData(m_document, node->children[index]);
}

CXFileEnumObject::CXFileEnumObject(std::shared_ptr<const XDocument> document)
    : m_document(std::move(document))
{
}

size_t CXFileEnumObject::GetChildrenCount() const
{
    // Unlike CXFileData, this class does not test its pointer: it must be built with a document.
    return m_document->topLevel.size();
}

CXFileData CXFileEnumObject::GetChild(size_t index) const
{
    if (index >= m_document->topLevel.size())
        return CXFileData();
    return CXFileData(m_document, m_document->topLevel[index]);
}

const std::vector<const CXTemplate*>& CXFileEnumObject::GetTemplates() const
{
    // The templates belong to the document, so the pointers must not be used once this object and
    // its handles are gone.
    return m_document->templates.GetLocalTemplates();
}

} // namespace VornEngine
