#include "platform/xfile/XTemplateRegistry.h"

namespace VornEngine
{

CXTemplateRegistry::CXTemplateRegistry(const CXTemplateRegistry* parent) : m_parent(parent) {}

const CXTemplate* CXTemplateRegistry::FindByName(std::string_view name) const
{
    auto it = m_byName.find(name);
    if (it != m_byName.end())
        return it->second;
    return m_parent ? m_parent->FindByName(name) : nullptr;
}

const CXTemplate* CXTemplateRegistry::FindById(const XGuid& id) const
{
    auto it = m_byId.find(id);
    if (it != m_byId.end())
        return it->second;
    return m_parent ? m_parent->FindById(id) : nullptr;
}

const CXTemplate* CXTemplateRegistry::Add(std::unique_ptr<CXTemplate> tmpl)
{
    if (!tmpl || tmpl->name.empty())
        return nullptr;
    // A template repeated with the same layout is the one already known (files often carry
    // copies of the templates they share with the process).
    const CXTemplate* byName = FindByName(tmpl->name);
    if (byName && byName->id == tmpl->id && byName->SameLayout(*tmpl))
        return byName;
    // Within one registry a name and an id mean one template; a file's own template may stand
    // in for one of its parent's for that file.
    auto localName = m_byName.find(tmpl->name);
    auto localId = tmpl->id.IsNull() ? m_byId.end() : m_byId.find(tmpl->id);
    if (localName != m_byName.end() || localId != m_byId.end())
        return nullptr;
    const CXTemplate* added = tmpl.get();
    m_byName.emplace(tmpl->name, added);
    if (!tmpl->id.IsNull())
        m_byId.emplace(tmpl->id, added);
    m_order.push_back(added);
    m_storage.push_back(std::move(tmpl));
    return added;
}

const CXTemplate* CXTemplateRegistry::AddCopy(const CXTemplate& tmpl)
{
    auto copy = std::make_unique<CXTemplate>(tmpl);
    for (XTemplateMember& member : copy->members)
    {
        if (member.type != XPrimitive::Template)
            continue;
        member.nested = FindByName(member.typeName);
        if (!member.nested)
            return nullptr;
    }
    return Add(std::move(copy));
}

} // namespace VornEngine
