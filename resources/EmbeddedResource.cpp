/*
 * Finds a compiled-in resource by a linear search, first in the engine's table and then in the
 * added ones in the order they were added, so an engine entry hides an added one of the same name
 * and kind. Added tables are kept as pointers and must stay alive until they are removed.
 */
#include "resources/EmbeddedResource.h"

#include <algorithm>
#include <vector>

namespace VornEngine
{
namespace
{
std::vector<const EmbeddedResourceTable*>& ExtraTables()
{
    // Built on first use, so a table can be added from a static initializer in another source
    // file.
    static std::vector<const EmbeddedResourceTable*> tables;
    return tables;
}

bool EqualsNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        char ca = *a, cb = *b;
        if (ca >= 'A' && ca <= 'Z')
            ca = static_cast<char>(ca + 32);
        if (cb >= 'A' && cb <= 'Z')
            cb = static_cast<char>(cb + 32);
        if (ca != cb)
            return false;
        if (ca == '\0')
            return true;
    }
}

const EmbeddedResource* FindIn(const EmbeddedResourceTable& table, const char* name,
                               const char* kind)
{
    for (std::size_t i = 0; i < table.count; ++i)
    {
        const EmbeddedResource& r = table.entries[i];
        if (EqualsNoCase(r.name, name) && (kind == nullptr || EqualsNoCase(r.kind, kind)))
            return &r;
    }
    return nullptr;
}
} // namespace

void AddEmbeddedResourceTable(const EmbeddedResourceTable* table)
{
    if (table != nullptr)
        ExtraTables().push_back(table);
}

void RemoveEmbeddedResourceTable(const EmbeddedResourceTable* table)
{
    auto& tables = ExtraTables();
    // Drops all copies of the pointer: a table added twice needs one removal, and an unknown one
    // changes nothing.
    tables.erase(std::remove(tables.begin(), tables.end(), table), tables.end());
}

const EmbeddedResource* FindEmbeddedResource(const char* name, const char* kind)
{
    if (name == nullptr)
        return nullptr;
    if (const EmbeddedResource* r = FindIn(GetEngineResourceTable(), name, kind))
        return r;
    for (const EmbeddedResourceTable* table : ExtraTables())
        if (const EmbeddedResource* r = FindIn(*table, name, kind))
            return r;
    return nullptr;
}

} // namespace VornEngine
