#pragma once

// Thirty occlusion queries in a ring: a test draw is wrapped in a query now and its pixel
// count read one or more frames later, in issue order, without stalling the frame.

#include "platform/render/IRenderDevice.h"

namespace VornEngine
{

class OcclusionQueryRing
{
public:
    static constexpr int kSlots = 30;

    // Creates the queries; the ring is invalid when the device cannot make all of them.
    explicit OcclusionQueryRing(IRenderDevice* device);

    bool IsValid() const { return m_valid; }
    bool IsCurrentFree() const { return m_slots[m_current].state == 0; }
    // 0 on success, 1 when the current slot is in use.
    int BeginQuery();
    // 0 on success, 1 when the current slot was not begun; moves to the next slot.
    int EndQuery();
    // The oldest pending result, waiting for it: 0 with the count, 1 when none is pending,
    // or the device's error.
    RenderResult GetResultWait(uint32_t& pixels);
    // The same without waiting: a result not ready yet stays pending (RENDER_FALSE).
    RenderResult GetResultNoWait(uint32_t& pixels);
    // Drops every query (device loss).
    void ReleaseQueries();

private:
    int FindPending() const;

    struct Slot
    {
        RefPtr<IRenderQuery> query;
        int32_t state = 0; // 0 free, 1 begun, 2 ended
    };
    bool m_valid = false;
    Slot m_slots[kSlots];
    int m_current = 0;
};

} // namespace VornEngine
