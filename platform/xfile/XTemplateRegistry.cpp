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
    const CXTemplate* byName = FindByName(tmpl->name);
    const CXTemplate* byId = tmpl->id.IsNull() ? nullptr : FindById(tmpl->id);
    if (byName || byId)
    {
        // A file may repeat a template it shares with the process; the first definition holds.
        if (byName && byName == byId)
            return byName;
        if (byName && !byId && tmpl->id.IsNull())
            return byName;
        return nullptr;
    }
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
