#pragma once

// The keyboard device the window fills from its key events. Internal to the window layer:
// others see IKeyboardDevice.

#include "platform/window/InputDevices.h"

#include <array>

namespace VornEngine
{

class CKeyboardDevice : public IKeyboardDevice
{
public:
    bool Acquire() override;
    void Unacquire() override;
    bool ReadBuffered(KeyRecord* out, int max, int& count) override;
    bool ReadState(uint8_t state[256]) override;
    bool IsToggled(uint32_t code) const override;

    // A new window: nothing held, the lock toggles as the desktop has them.
    void Reset(bool caps, bool num, bool scroll);
    // A key change seen by the window. The windowing library's auto-repeats add nothing
    // (the GUI repeats held keys itself), nor do presses of keys already down.
    void OnKey(uint32_t code, bool down, bool repeat, uint32_t time);
    // The window lost the input focus: nothing is held any more and the next read fails.
    void OnFocusLost();
    bool IsDown(uint32_t code) const { return code < 256 && (m_state[code] & 0x80); }

private:
    std::array<uint8_t, 256> m_state{};
    std::array<KeyRecord, kBufferSize> m_ring{};
    int m_first = 0;
    int m_count = 0;
    bool m_acquired = false;
    bool m_lost = false;
    bool m_caps = false, m_num = false, m_scroll = false;
};

} // namespace VornEngine
