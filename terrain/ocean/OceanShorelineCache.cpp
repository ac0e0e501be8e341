/*
 * Keeps one height field per tile key; Get marks entries as used, and Age wears those marks down
 * to choose what to evict.
 */
#include "terrain/ocean/OceanShorelineCache.h"

namespace VornEngine
{

HeightField* OceanShorelineCache::Get(int32_t key, int n, const Filler& fill)
{
    auto it = m_entries.find(key);
    if (it != m_entries.end())
    {
        it->second.usage |= kUsedBit;
        return it->second.field.get();
    }
    auto field = std::make_unique<HeightField>();
    // A failed Create returns before the map is touched, so no empty entry remains.
    if (!field->Create(n, 0.0f, 1.0f))
        return nullptr;
    if (fill)
        fill(key, *field);
    Entry& entry = m_entries[key];
    entry.field = std::move(field);
    entry.usage = kUsedBit;
    return entry.field.get();
}

bool OceanShorelineCache::Age(size_t limit)
{
    if (m_entries.size() <= limit)
        return false;
    auto victim = m_entries.end();
    // A fresh 0x80000000 halves to 0x40000000, still above this bound, and can go only at
    // 0x20000000, on the third ageing pass.
    uint32_t smallest = 0x3FFFFFFFu;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    {
        uint32_t& usage = it->second.usage;
        if (usage < smallest)
        {
            smallest = usage;
            victim = it;
        }
        usage = usage > 0xFFFEu ? usage / 2 : (usage > 0 ? usage - 1 : 0);
    }
    if (victim == m_entries.end())
        return false;
    m_entries.erase(victim);
    return true;
}

} // namespace VornEngine
