/*
 * Keeps undirected edges in an open-addressing hash table: an edge becomes a 32-bit key, the key
 * hashes to a home slot, and linear probing finds its slot or the first free one. Toggle builds on
 * that search to remove a present edge or insert an absent one. Insertion leaves the table at most
 * half full, so every probe run ends at an empty slot.
 */
#include "core/geometry/SilhouetteEdgeSet.h"

#include <utility>

namespace VornEngine
{

CSilhouetteEdgeSet::CSilhouetteEdgeSet(size_t expectedEdges)
{
    // The default of 64 expected edges stops at 7 bits, 128 slots, which hold 64 edges without
    // growing.
    m_bits = 4;
    while ((size_t(1) << m_bits) < expectedEdges * 2)
        ++m_bits;
    m_slots.resize(size_t(1) << m_bits);
}

uint32_t CSilhouetteEdgeSet::Key(uint16_t a, uint16_t b)
{
    // Ordering the indices makes (7, 3) and (3, 7) both give 0x00030007, so direction does not
    // matter.
    if (a > b)
        std::swap(a, b);
    return (static_cast<uint32_t>(a) << 16) | b;
}

size_t CSilhouetteEdgeSet::Home(uint32_t key) const
{
    // The top m_bits of the product give an index below the table size; at least 4 bits keep the
    // shift under 32.
    return static_cast<size_t>((key * 2654435769u) >> (32 - m_bits));
}

size_t CSilhouetteEdgeSet::FindSlot(uint32_t key) const
{
    const size_t mask = m_slots.size() - 1;
    size_t i = Home(key);
    while (m_slots[i].used && m_slots[i].key != key)
        i = (i + 1) & mask;
    return i;
}

bool CSilhouetteEdgeSet::Contains(uint16_t a, uint16_t b) const
{
    return m_slots[FindSlot(Key(a, b))].used;
}

bool CSilhouetteEdgeSet::Toggle(uint16_t a, uint16_t b)
{
    const uint32_t key = Key(a, b);
    size_t i = FindSlot(key);
    if (m_slots[i].used)
    {
        RemoveAt(i);
        return false;
    }
    if ((m_count + 1) * 2 > m_slots.size())
    {
        Grow();
        // Growing moved the entries, so the slot found before it is stale.
        i = FindSlot(key);
    }
    m_slots[i].used = true;
    m_slots[i].key = key;
    m_slots[i].edge = {a, b};
    ++m_count;
    return true;
}

void CSilhouetteEdgeSet::RemoveAt(size_t index)
{
    // Backward-shift deletion keeps every probe run unbroken without tombstones.
    const size_t mask = m_slots.size() - 1;
    size_t hole = index;
    size_t next = (hole + 1) & mask;
    while (m_slots[next].used)
    {
        const size_t home = Home(m_slots[next].key);
        // Move the entry back when the hole lies on its way from its home slot.
        if (((next - home) & mask) >= ((next - hole) & mask))
        {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
        next = (next + 1) & mask;
    }
    m_slots[hole] = Slot();
    --m_count;
}

void CSilhouetteEdgeSet::Grow()
{
    std::vector<Slot> old;
    old.swap(m_slots);
    // One more hash bit changes the home slots, so each entry is placed anew; m_count stays as it
    // is.
    ++m_bits;
    m_slots.assign(size_t(1) << m_bits, Slot());
    for (const Slot& slot : old)
        if (slot.used)
            m_slots[FindSlot(slot.key)] = slot;
}

void CSilhouetteEdgeSet::Clear()
{
    for (Slot& slot : m_slots)
        slot = Slot();
    m_count = 0;
}

void AddSilhouetteEdge(CSilhouetteEdgeSet& set, int& edgeCount, uint16_t a, uint16_t b)
{
    edgeCount += set.Toggle(a, b) ? 1 : -1;
}

} // namespace VornEngine
