#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

// The name of a scene object and its two-way references to other objects: when A refers to B,
// B refers to A, and removing either side removes both. References are plain pointers that
// own nothing; an object on its way out removes its references (DeleteAllRefs) so that no
// partner keeps a pointer to it.
class ObjectRefList
{
public:
    struct RefEntry
    {
        ObjectRefList* object;
        int32_t tag;
    };

    ObjectRefList() = default;
    // A copy has the name but no references: its partners do not know it.
    ObjectRefList(const ObjectRefList& other) : m_identifier(other.m_identifier) {}
    ObjectRefList& operator=(const ObjectRefList&) = delete;
    virtual ~ObjectRefList();

    // 0 for null; 1 when added or already present (the partner's entry has tag 0).
    virtual int AddReference(ObjectRefList* other, int32_t tag = 0);
    // 1 when it was there (both sides lose it), 0 otherwise.
    virtual int DeleteReference(ObjectRefList* other);
    // Removes every reference on both sides; 1.
    int DeleteAllRefs();

    int GetRefCount() const { return static_cast<int>(m_refs.size()); }
    // Entry index (from 0), or null out of range.
    const RefEntry* GetRefObject(int index) const;
    // The first referenced object whose name equals name exactly, or null.
    ObjectRefList* GetRefObjectByName(const char* name) const;
    bool HasReference(const ObjectRefList* other) const;

    const std::string& GetIdentifier() const { return m_identifier; }
    void SetIdentifier(const std::string& identifier) { m_identifier = identifier; }

private:
    std::vector<RefEntry> m_refs;
    std::string m_identifier;
};

} // namespace VornEngine
