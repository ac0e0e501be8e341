#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The silhouette edges of a shadow volume: every light-facing triangle toggles its three
// edges, so an edge shared by two such triangles cancels out and only the outline remains.
// An edge is the unordered pair of its two 16-bit vertex indices; walking the set gives each
// edge's indices in the order they were first inserted.
namespace VornEngine
{

struct SilhouetteEdge
{
    uint16_t a;
    uint16_t b;
};

class CSilhouetteEdgeSet
{
public:
    explicit CSilhouetteEdgeSet(size_t expectedEdges = 64);

    // Adds the edge when absent (true) and removes it when present (false).
    bool Toggle(uint16_t a, uint16_t b);
    bool Contains(uint16_t a, uint16_t b) const;
    size_t Size() const { return m_count; }
    void Clear();

    // Calls f(const SilhouetteEdge&) for every edge, in the set's own order.
    template <typename F> void ForEach(F&& f) const
    {
        for (const Slot& slot : m_slots)
            if (slot.used)
                f(slot.edge);
    }

private:
    struct Slot
    {
        uint32_t key = 0;
        SilhouetteEdge edge{0, 0};
        bool used = false;
    };

    static uint32_t Key(uint16_t a, uint16_t b);
    size_t Home(uint32_t key) const;
    size_t FindSlot(uint32_t key) const; // the slot of the key, or the empty slot it would take
    void Grow();
    void RemoveAt(size_t index);

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    int m_bits = 0;
};

// Toggles the edge and keeps the caller's edge count in step.
void AddSilhouetteEdge(CSilhouetteEdgeSet& set, int& edgeCount, uint16_t a, uint16_t b);

// Writes the side faces of a shadow volume: for every edge of the set, its two corners
// (corner(index) gives a corner's position) and the far point, into the volume's next vertices
// (AllocVertices and CommitVertices). Nothing is written when the volume has no room.
template <class Volume, class Corner, class Point>
void WriteSilhouetteSides(Volume& volume, const CSilhouetteEdgeSet& edges, const Corner& corner,
                          const Point& apex)
{
    if (edges.Size() == 0)
        return;
    auto* side = volume.AllocVertices(int(edges.Size() * 3));
    if (!side)
        return;
    int written = 0;
    edges.ForEach(
        [&](const SilhouetteEdge& e)
        {
            side[written++] = corner(e.a);
            side[written++] = corner(e.b);
            side[written++] = apex;
        });
    volume.CommitVertices(written);
}

} // namespace VornEngine
