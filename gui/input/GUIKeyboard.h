#pragma once

// The GUI's keyboard over the window layer's keyboard device: once a frame the GUI root reads
// its buffered key records and its 256-byte key state (indexed by scan code, bit 0x80 held;
// for Caps, Num and Scroll Lock bit 0 is the toggle).

#include "core/attributes/ResultCodes.h"
#include "gui/input/DeviceRecord.h"
#include "platform/window/InputDevices.h"

#include <array>

namespace VornEngine
{

class CWindow;

class CGUIKeyboard
{
public:
    static constexpr int kBufferSize = 1024;

    CGUIKeyboard() = default;
    ~CGUIKeyboard() { Release(); }
    CGUIKeyboard(const CGUIKeyboard&) = delete;
    CGUIKeyboard& operator=(const CGUIKeyboard&) = delete;

    // Takes the window's keyboard, acquires it and reads the state once. E_FAIL without a
    // window: the keyboard then has no device and every read gives nothing.
    HRESULT CreateDevice(CWindow* window);
    HRESULT CreateDevice(IKeyboardDevice* device);
    // The records since the last read, up to 1024. Input lost since then is acquired again
    // and that read gives no records.
    HRESULT ReadBufferedData();
    // The previous state becomes the one read before; the state is read anew.
    HRESULT ReadImmediateData();
    // State and record count cleared.
    void Clear();
    void Release();
    void Acquire();
    void Unacquire();

    IKeyboardDevice* GetDevice() const { return m_device; }
    const DeviceRecord* GetRecords() const { return m_records.data(); }
    int GetRecordCount() const { return m_count; }
    void ClearRecords() { m_count = 0; }
    const uint8_t* GetKeyState() const { return m_state.data(); }
    const uint8_t* GetPreviousKeyState() const { return m_previous.data(); }
    bool IsKeyDown(uint32_t code) const { return code < 256 && (m_state[code] & 0x80); }

private:
    void Reacquire();

    std::array<DeviceRecord, kBufferSize> m_records{};
    std::array<KeyRecord, kBufferSize> m_read{};
    int m_count = 0;
    std::array<uint8_t, 256> m_state{};
    std::array<uint8_t, 256> m_previous{};
    IKeyboardDevice* m_device = nullptr;
};

} // namespace VornEngine
