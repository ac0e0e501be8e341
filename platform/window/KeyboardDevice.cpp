/*
 * Keeps key changes in two forms: a table of what is down now and a ring of timed records. The
 * table follows the keys whether or not the device is acquired, the ring only while it is. After a
 * loss of focus both kinds of read fail until Acquire is called again.
 */
#include "platform/window/KeyboardDevice.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace VornEngine
{

uint32_t NextInputSequence()
{
    static std::atomic<uint32_t> sequence{0};
    return ++sequence;
}

bool CKeyboardDevice::Acquire()
{
    // Acquiring again while acquired and not lost keeps the records still waiting.
    if (!m_acquired || m_lost)
        m_first = m_count = 0;
    m_acquired = true;
    m_lost = false;
    return true;
}

void CKeyboardDevice::Unacquire()
{
    m_acquired = false;
    m_first = m_count = 0;
}

bool CKeyboardDevice::ReadBuffered(KeyRecord* out, int max, int& count)
{
    count = 0;
    if (!m_acquired || m_lost)
        return false;
    // With 5 records waiting and max 3, three are copied and two stay for the next call; a
    // negative max counts as 0.
    count = std::min(std::max(max, 0), m_count);
    for (int i = 0; i < count; ++i)
        out[i] = m_ring[(m_first + i) % kBufferSize];
    m_first = (m_first + count) % kBufferSize;
    m_count -= count;
    return true;
}

bool CKeyboardDevice::ReadState(uint8_t state[256])
{
    if (!m_acquired || m_lost)
        return false;
    std::memcpy(state, m_state.data(), m_state.size());
    return true;
}

bool CKeyboardDevice::IsToggled(uint32_t code) const
{
    switch (code)
    {
    case LockKey::Caps:
        return m_caps;
    case LockKey::Num:
        return m_num;
    case LockKey::Scroll:
        return m_scroll;
    default:
        return false;
    }
}

void CKeyboardDevice::Reset(bool caps, bool num, bool scroll)
{
    m_state.fill(0);
    m_first = m_count = 0;
    m_lost = false;
    m_caps = caps;
    m_num = num;
    m_scroll = scroll;
}

void CKeyboardDevice::OnKey(uint32_t code, bool down, bool repeat, uint32_t time)
{
    // A release that arrives after focus was lost ends here too, since the table already has the
    // key up.
    if (code == 0 || code > 255 || repeat || down == IsDown(code))
        return;
    m_state[code] = down ? 0x80 : 0;
    if (down)
    {
        // Locks flip on the press only, and also while unacquired, so IsToggled stays current.
        if (code == LockKey::Caps)
            m_caps = !m_caps;
        else if (code == LockKey::Num)
            m_num = !m_num;
        else if (code == LockKey::Scroll)
            m_scroll = !m_scroll;
    }
    if (!m_acquired || m_lost)
        return;
    // A full ring gives up its oldest record to make room for the new one.
    if (m_count == kBufferSize)
    {
        m_first = (m_first + 1) % kBufferSize;
        --m_count;
    }
    KeyRecord& r = m_ring[(m_first + m_count) % kBufferSize];
    r.code = code;
    r.data = down ? 0x80 : 0;
    r.time = time;
    r.sequence = NextInputSequence();
    ++m_count;
}

void CKeyboardDevice::OnFocusLost()
{
    m_state.fill(0);
    m_first = m_count = 0;
    m_lost = true;
}

} // namespace VornEngine
