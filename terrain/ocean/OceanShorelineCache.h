#pragma once

// The terrain heights under the drawn ocean tiles, cached per tile key and aged like the
// terrain's tile cache: at most one entry goes per ageing call, never one used this frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "terrain/heightfield/HeightField.h"

namespace VornEngine
{

class OceanShorelineCache
{
public:
    static constexpr uint32_t kUsedBit = 0x80000000u;

    struct Entry
    {
        std::unique_ptr<HeightField> field;
        uint32_t usage = 0;
    };
    // Fills a new field for its key; false leaves the field as created (all 0).
    using Filler = std::function<void(int32_t key, HeightField& field)>;

    // The cached field of the key, marked used; a new one is made n x n and filled.
    HeightField* Get(int32_t key, int n, const Filler& fill);
    // When more than limit entries are cached: evicts the least used entry (usage below
    // 0x3FFFFFFF, the first on ties) and ages all usages. True when one went.
    bool Age(size_t limit);
    void Reset() { m_entries.clear(); }

    size_t GetCount() const { return m_entries.size(); }
    const std::map<int32_t, Entry>& GetEntries() const { return m_entries; }

private:
    std::map<int32_t, Entry> m_entries;
};

} // namespace VornEngine
