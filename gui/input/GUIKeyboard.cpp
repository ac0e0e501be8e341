/*
 * Reads a borrowed keyboard device in two ways, as buffered records and as a table of key states,
 * and keeps the table of the read before. A read that fails acquires the device again and still
 * returns S_OK, so callers see lost input as no records.
 */
#include "gui/input/GUIKeyboard.h"

#include "platform/window/Window.h"

namespace VornEngine
{

HRESULT CGUIKeyboard::CreateDevice(CWindow* window)
{
    return CreateDevice(window && window->IsCreated() ? window->GetKeyboard() : nullptr);
}

HRESULT CGUIKeyboard::CreateDevice(IKeyboardDevice* device)
{
    // The old device is let go before the null test, so a failed call leaves no device behind.
    Release();
    if (!device)
        return E_FAIL;
    m_device = device;
    m_device->Acquire();
    ReadImmediateData();
    return S_OK;
}

void CGUIKeyboard::Reacquire()
{
    // The device reports lost input until it is acquired again.
    m_device->Acquire();
}

HRESULT CGUIKeyboard::ReadBufferedData()
{
    if (!m_device)
    {
        m_count = 0;
        return S_OK;
    }
    int count = 0;
    if (!m_device->ReadBuffered(m_read.data(), kBufferSize, count))
    {
        Reacquire();
        m_count = 0;
        return S_OK;
    }
    for (int i = 0; i < count; ++i)
    {
        // The device's KeyRecord is copied field by field into the GUI's record; appData starts at
        // 0 for the later translation.
        DeviceRecord& r = m_records[i];
        r.offset = m_read[i].code;
        r.data = m_read[i].data;
        r.time = m_read[i].time;
        r.sequence = m_read[i].sequence;
        r.appData = 0;
    }
    m_count = count;
    return S_OK;
}

HRESULT CGUIKeyboard::ReadImmediateData()
{
    // Saved before the table is cleared, since FillKeyStates works from this copy.
    m_previous = m_state;
    m_state.fill(0);
    if (!m_device)
        return S_OK;
    if (!m_device->ReadState(m_state.data()))
    {
        Reacquire();
        return S_OK;
    }
    // The high four bits stay and the toggle replaces the low ones: Caps Lock held and on gives
    // 0x81, on but released 0x01.
    for (uint32_t code : {LockKey::Num, LockKey::Scroll, LockKey::Caps})
        m_state[code] = static_cast<uint8_t>((m_state[code] & 0xF0) |
                                             (m_device->IsToggled(code) ? 0x01 : 0x00));
    return S_OK;
}

void CGUIKeyboard::Clear()
{
    // m_previous keeps its content until the next ReadImmediateData.
    m_state.fill(0);
    m_count = 0;
}

void CGUIKeyboard::Release()
{
    if (m_device)
        m_device->Unacquire();
    m_device = nullptr;
    m_count = 0;
}

void CGUIKeyboard::Acquire()
{
    if (m_device)
        m_device->Acquire();
}

void CGUIKeyboard::Unacquire()
{
    if (m_device)
        m_device->Unacquire();
}

} // namespace VornEngine
