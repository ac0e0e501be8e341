#pragma once

#include "platform/xfile/XTemplate.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

// Templates by name and id. A registry may sit on a parent (a file's own templates over the
// process-wide ones): lookups fall through to the parent, additions stay local.
class CXTemplateRegistry
{
public:
    explicit CXTemplateRegistry(const CXTemplateRegistry* parent = nullptr);
    CXTemplateRegistry(const CXTemplateRegistry&) = delete;
    CXTemplateRegistry& operator=(const CXTemplateRegistry&) = delete;

    const CXTemplate* FindByName(std::string_view name) const;
    const CXTemplate* FindById(const XGuid& id) const;

    // Takes the template and returns it. A template known already (here or in a parent) with
    // the same name, id and layout is returned in place of the new one. A different template
    // under a name or id of this registry returns null; one of a parent's is shadowed here.
    const CXTemplate* Add(std::unique_ptr<CXTemplate> tmpl);

    // Copies a template of another registry, resolving its nested members by name here.
    // Null when a nested template is unknown or the template clashes.
    const CXTemplate* AddCopy(const CXTemplate& tmpl);

    // The templates added to this registry, in the order added.
    const std::vector<const CXTemplate*>& GetLocalTemplates() const { return m_order; }

private:
    const CXTemplateRegistry* m_parent;
    std::vector<std::unique_ptr<CXTemplate>> m_storage;
    std::vector<const CXTemplate*> m_order;
    std::map<std::string, const CXTemplate*, std::less<>> m_byName;
    std::map<XGuid, const CXTemplate*> m_byId;
};

} // namespace VornEngine
