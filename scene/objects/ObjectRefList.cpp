/*
 * Keeps references mutual: adding or deleting on one object calls the same operation on its
 * partner. Each side changes its own list before that call, which is what ends the recursion.
 */
#include "scene/objects/ObjectRefList.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{

ObjectRefList::~ObjectRefList()
{
    // Partners of an object released without DeleteAllRefs would point at freed memory.
    DeleteAllRefs();
}

bool ObjectRefList::HasReference(const ObjectRefList* other) const
{
    return std::any_of(m_refs.begin(), m_refs.end(),
                       [other](const RefEntry& e) { return e.object == other; });
}

int ObjectRefList::AddReference(ObjectRefList* other, int32_t tag)
{
    if (other == nullptr)
        return 0;
    // A repeated add keeps the tag stored first and ignores the new one.
    if (HasReference(other))
        return 1;
    // Stored before the partner is called: A adds B, B adds A, and A's second call finds B here
    // and returns.
    m_refs.push_back({other, tag});
    other->AddReference(this);
    return 1;
}

int ObjectRefList::DeleteReference(ObjectRefList* other)
{
    if (other == nullptr)
        return 0;
    auto it = std::find_if(m_refs.begin(), m_refs.end(),
                           [other](const RefEntry& e) { return e.object == other; });
    if (it == m_refs.end())
        return 0;
    m_refs.erase(it);
    other->DeleteReference(this);
    return 1;
}

int ObjectRefList::DeleteAllRefs()
{
    // Emptying the list first means the partners' calls back find nothing to erase, so the loop
    // walks a vector that stays unchanged.
    std::vector<RefEntry> refs;
    refs.swap(m_refs);
    for (const RefEntry& entry : refs)
        entry.object->DeleteReference(this);
    return 1;
}

const ObjectRefList::RefEntry* ObjectRefList::GetRefObject(int index) const
{
    if (index < 0 || index >= GetRefCount())
        return nullptr;
    return &m_refs[static_cast<size_t>(index)];
}

ObjectRefList* ObjectRefList::GetRefObjectByName(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const RefEntry& entry : m_refs)
        if (entry.object->m_identifier == name)
            return entry.object;
    return nullptr;
}

} // namespace VornEngine
