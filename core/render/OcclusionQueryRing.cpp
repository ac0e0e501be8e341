/*
 * Issues occlusion queries in ring order and reads their results back in the same order. Each slot
 * goes from free to begun to ended, and returns to free once its result is taken. Begin and end
 * work on the current slot, and only the end moves on, so the two must be paired.
 */
#include "core/render/OcclusionQueryRing.h"

namespace VornEngine
{

OcclusionQueryRing::OcclusionQueryRing(IRenderDevice* device)
{
    m_valid = device != nullptr;
    for (Slot& slot : m_slots)
        if (!m_valid || RenderFailed(device->CreateQuery(QueryType::Occlusion, slot.query)))
        {
            m_valid = false;
            break;
        }
    if (!m_valid)
        ReleaseQueries();
}

void OcclusionQueryRing::ReleaseQueries()
{
    for (Slot& slot : m_slots)
    {
        slot.query = nullptr;
        slot.state = 0;
    }
}

int OcclusionQueryRing::BeginQuery()
{
    Slot& slot = m_slots[m_current];
    // With all 30 results pending the ring has come round to the oldest, so no new query starts
    // until that one is read.
    if (slot.state != 0 || !slot.query)
        return 1;
    slot.state = 1;
    slot.query->Issue(ISSUE_BEGIN);
    return 0;
}

int OcclusionQueryRing::EndQuery()
{
    Slot& slot = m_slots[m_current];
    if (slot.state != 1)
        return 1;
    slot.state = 2;
    slot.query->Issue(ISSUE_END);
    m_current = (m_current + 1) % kSlots;
    return 0;
}

int OcclusionQueryRing::FindPending() const
{
    // The search starts at the current slot because the oldest results lie just ahead of it. With
    // m_current 3 and slots 1 and 2 pending, it wraps past 29 and finds 1 first.
    for (int i = 0; i < kSlots; ++i)
    {
        int index = (m_current + i) % kSlots;
        if (m_slots[index].state == 2)
            return index;
    }
    return -1;
}

RenderResult OcclusionQueryRing::GetResultWait(uint32_t& pixels)
{
    int index = FindPending();
    if (index < 0)
        return 1;
    Slot& slot = m_slots[index];
    RenderResult result;
    while ((result = slot.query->GetData(pixels, true)) == RENDER_FALSE)
    {
    }
    // The slot is freed after an error too, so a failed query can't block the ones behind it.
    slot.state = 0;
    return RenderFailed(result) ? result : RENDER_OK;
}

RenderResult OcclusionQueryRing::GetResultNoWait(uint32_t& pixels)
{
    int index = FindPending();
    if (index < 0)
        return 1;
    Slot& slot = m_slots[index];
    uint32_t count = 0;
    RenderResult result = slot.query->GetData(count, false);
    // Not ready or failed, the slot stays pending and pixels keeps its old value.
    if (result != RENDER_OK)
        return result;
    pixels = count;
    slot.state = 0;
    return RENDER_OK;
}

} // namespace VornEngine
