#pragma once

// The GUI's mouse: the window's mouse messages of a frame, queued by the GUI root, become
// buffered records (movement per axis, wheel, buttons) once a frame; the window layer's mouse
// device gives the summed movement and the buttons held; the GUI position (back-buffer
// pixels) moves by the root's MoveX and MoveY, not while the mouse is locked. The engine
// cursor is the desktop's pointer with the image of the cursor file; where the GUI draws the
// cursor itself (movie frames), RenderCursor draws its texture element at the GUI position.

#include "core/attributes/ResultCodes.h"
#include "gui/events/GUIMsg.h"
#include "gui/input/DeviceRecord.h"
#include "gui/resources/GUIDrawing.h"
#include "platform/window/InputDevices.h"

#include <array>
#include <memory>
#include <string>

namespace VornEngine
{

class CWindow;

class CGUIMouse
{
public:
    static constexpr int kBufferSize = 1024;
    static constexpr int kQueueSize = 512;
    static constexpr const char* kDefaultCursor = ":IDR_DEFAULT_CURSOR";

    // Takes the window's mouse when there is one.
    explicit CGUIMouse(CWindow* window = nullptr);
    ~CGUIMouse() { Release(); }
    CGUIMouse(const CGUIMouse&) = delete;
    CGUIMouse& operator=(const CGUIMouse&) = delete;

    HRESULT CreateDevice(CWindow* window);
    HRESULT CreateDevice(IMouseDevice* device);
    void Release();
    void Acquire();
    void Unacquire();
    IMouseDevice* GetDevice() const { return m_device; }

    // Queues a window mouse message (WindowMsg id, values and time) for the next Update; a
    // full queue drops it.
    void PushMouseEvent(const GUIMsg& message);
    int GetQueuedCount() const { return m_queueCount; }
    // Reads the device state and turns the queued messages into records; empties the queue.
    void Update();
    // The device state since the last read (lost input is acquired again and reads as none).
    HRESULT ReadImmediateData();
    // Records and state cleared.
    void Reset();

    const DeviceRecord* GetRecords() const { return m_records.data(); }
    int GetRecordCount() const { return m_count; }
    void ClearRecords() { m_count = 0; }
    // The record as a GUI event: EM_MOUSE_MOVE (first value the y movement, second the x
    // movement), EM_MOUSE_WHEEL (second value the delta) or a button's down or up event; 0
    // for anything else.
    static int RecordToEvent(const DeviceRecord& record, intptr_t& first, intptr_t& second);

    // Button 0 left, 1 right, 2 middle, held in the last device state.
    bool IsButtonDown(int button) const;
    int GetMouseXDelta() const { return m_state.x; }
    int GetMouseYDelta() const { return m_state.y; }
    int GetMouseWheelDelta() const { return m_state.wheel; }

    // The GUI position; MoveX and MoveY do nothing while locked.
    void MoveX(int dx);
    void MoveY(int dy);
    void SetPosition(int x, int y);
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    // The desktop pointer's last position over the client area.
    void GetPointerPosition(int& x, int& y) const;

    // Shows or hides the pointer; only a change reaches the device. The device's last answer.
    bool ShowCursor(bool show);
    bool IsCursorShown() const { return m_cursorShown; }
    // Locked, the pointer is held while movement goes on; unlocking puts it back at the GUI
    // position.
    void SetLock(bool lock);
    bool IsLocked() const { return m_locked; }
    // The desktop's arrow (true) or the engine cursor.
    void UseSystemCursor(bool system);
    bool IsSystemCursor() const { return m_systemCursor; }

    // Sets the engine cursor from an image file with its hot spot; null reloads the cursor
    // file set last (nothing when none). False, logged, when the cursor could not be set.
    bool SetCursorFromFile(const char* file, int hotX, int hotY);
    const std::string& GetCursorFile() const { return m_cursorFile; }
    int GetHotSpotX() const { return m_hotX; }
    int GetHotSpotY() const { return m_hotY; }
    // A text drawn with the cursor (UTF-8); null is ignored.
    void SetCursorText(const char* text);
    const std::u16string* GetCursorText() const { return m_cursorText.get(); }
    // The drawn cursor's image: the texture's source rectangle (null: all of it, loading the
    // texture; a size that cannot be read falls back to the system cursor) and colour.
    void SetCursorTexture(TextureEntity* texture, const RenderRect* source, RenderColor color);
    // The font, colour and format the cursor text is drawn with.
    void SetCursorFont(FontEntity* font, RenderColor color, uint32_t format);
    const GUITextureElement& GetCursorTexture() const { return m_cursorTexture; }
    const GUIFontElement& GetCursorFont() const { return m_cursorFont; }
    // Draws the cursor's texture element with its hot spot at the GUI position (the cursor
    // file's image, 32 x 32 in white, until a texture is set), and the cursor text centred on
    // it with the cursor font. Nothing while the cursor is hidden.
    void RenderCursor(GUIRenderState& state);

    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

private:
    void AddRecord(uint32_t offset, uint32_t data, uint32_t time);

    std::array<DeviceRecord, kBufferSize> m_records{};
    int m_count = 0;
    MouseState m_state;
    std::array<GUIMsg, kQueueSize> m_queue{};
    int m_queueCount = 0;
    IMouseDevice* m_device = nullptr;
    bool m_systemCursor = true;
    bool m_cursorShown = true;
    bool m_lastShowAnswer = true;
    bool m_locked = false;
    int m_x = 0, m_y = 0;
    int m_hotX = 0, m_hotY = 0;
    float m_speed = 1.0f;
    std::string m_cursorFile = kDefaultCursor;
    std::unique_ptr<std::u16string> m_cursorText;
    GUITextureElement m_cursorTexture;
    GUIFontElement m_cursorFont;
    // The texture element holds the cursor file's image (set again when the file changes).
    bool m_textureFromFile = false;
    uint32_t m_sequence = 0;
};

} // namespace VornEngine
