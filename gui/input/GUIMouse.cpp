/*
 * Collects the window's mouse messages, turns them into records and keeps the cursor's position,
 * lock, visibility and image. PushMouseEvent fills a queue, Update drains it into the record
 * buffer, and RecordToEvent translates a single record for the GUI. Held buttons and summed
 * movement come from the device state instead, which Update reads first. The position in m_x and
 * m_y is the base for movement records, the place where the cursor is drawn and the point the
 * pointer returns to on unlocking. The device is borrowed and may be null.
 */
#include "gui/input/GUIMouse.h"

#include "core/assets/WorldAssetManager.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "gui/events/EventIds.h"
#include "platform/image/Image.h"
#include "platform/image/ImageOps.h"
#include "platform/log/OutputLog.h"
#include "platform/text/Utf.h"
#include "platform/window/Window.h"
#include "platform/window/WindowMessage.h"

namespace VornEngine
{

namespace
{
// The image of a cursor file as top-down B, G, R, A pixels; false when it is no image.
bool DecodeCursor(const char* file, Image& pixels)
{
    CVornFile reader;
    if (!reader.OpenFile(file) || reader.getSize() == 0)
        return false;
    Image image;
    if (!DecodeImage(reinterpret_cast<const uint8_t*>(reader.getBuffer()), reader.getSize(), image,
                     nullptr))
        return false;
    // An image without pixels counts as a failure, so the caller can use level 0 directly.
    return ConvertToArgb(image, pixels) && !pixels.data.empty();
}
} // namespace

CGUIMouse::CGUIMouse(CWindow* window)
{
    CreateDevice(window);
}

HRESULT CGUIMouse::CreateDevice(CWindow* window)
{
    return CreateDevice(window && window->IsCreated() ? window->GetMouse() : nullptr);
}

HRESULT CGUIMouse::CreateDevice(IMouseDevice* device)
{
    Release();
    // The speed goes back to 1 even when no device follows.
    m_speed = 1.0f;
    if (!device)
        return E_FAIL;
    m_device = device;
    m_device->Acquire();
    return S_OK;
}

void CGUIMouse::Release()
{
    if (m_device)
        m_device->Unacquire();
    m_device = nullptr;
    // Records and queued messages of the old device are dropped; the position and the cursor's
    // image settings stay.
    m_count = 0;
    m_queueCount = 0;
}

void CGUIMouse::Acquire()
{
    if (m_device)
        m_device->Acquire();
}

void CGUIMouse::Unacquire()
{
    if (m_device)
        m_device->Unacquire();
}

void CGUIMouse::PushMouseEvent(const GUIMsg& message)
{
    if (m_queueCount < kQueueSize)
        m_queue[m_queueCount++] = message;
}

void CGUIMouse::AddRecord(uint32_t offset, uint32_t data, uint32_t time)
{
    // A full buffer drops the record before a sequence number is taken, so the stored records are
    // numbered without gaps.
    if (m_count >= kBufferSize)
        return;
    DeviceRecord& r = m_records[m_count++];
    r.offset = offset;
    r.data = data;
    r.time = time;
    r.sequence = ++m_sequence;
    r.appData = 0;
}

void CGUIMouse::Update()
{
    ReadImmediateData();
    // Movement records are relative to the message before, starting from the GUI position. With
    // m_x at 100, moves to x 103 and then 101 give records of 3 and -2. m_x itself is not changed
    // here; that is left to MoveX and MoveY.
    int px = m_x, py = m_y;
    m_count = 0;
    for (int i = 0; i < m_queueCount; ++i)
    {
        const GUIMsg& m = m_queue[i];
        switch (static_cast<uint32_t>(m.message))
        {
        case WindowMsg::MouseMove:
        {
            const int qx = MessagePointX(m.lParam), qy = MessagePointY(m.lParam);
            // A negative difference wraps in the unsigned field, and RecordToEvent's cast to
            // int32_t restores it.
            AddRecord(MouseOffset::X, static_cast<uint32_t>(qx - px), m.time);
            AddRecord(MouseOffset::Y, static_cast<uint32_t>(qy - py), m.time);
            px = qx;
            py = qy;
            break;
        }
        case WindowMsg::LButtonDown:
        case WindowMsg::LButtonUp:
            AddRecord(MouseOffset::Left, m.message == WindowMsg::LButtonDown ? 0x80 : 0, m.time);
            break;
        case WindowMsg::RButtonDown:
        case WindowMsg::RButtonUp:
            AddRecord(MouseOffset::Right, m.message == WindowMsg::RButtonDown ? 0x80 : 0, m.time);
            break;
        case WindowMsg::MButtonDown:
        case WindowMsg::MButtonUp:
            AddRecord(MouseOffset::Middle, m.message == WindowMsg::MButtonDown ? 0x80 : 0, m.time);
            break;
        case WindowMsg::MouseWheel:
            // The wheel movement is the signed high word of wParam. 0xFF88 becomes -120 through
            // int16_t; without that cast it would arrive as 65416.
            AddRecord(MouseOffset::Wheel,
                      static_cast<uint32_t>(static_cast<int16_t>((m.wParam >> 16) & 0xFFFF)),
                      m.time);
            break;
        default:
            break;
        }
    }
    m_queueCount = 0;
}

int CGUIMouse::RecordToEvent(const DeviceRecord& record, intptr_t& first, intptr_t& second)
{
    const auto movement = static_cast<int32_t>(record.data);
    const bool down = (record.data & 0x80) != 0;
    first = second = 0;
    switch (record.offset)
    {
    // Each axis has its own record, so a diagonal move becomes two move events, each with 0 for
    // the other axis.
    case MouseOffset::X:
        second = movement;
        return EM_MOUSE_MOVE;
    case MouseOffset::Y:
        first = movement;
        return EM_MOUSE_MOVE;
    case MouseOffset::Wheel:
        second = movement;
        return EM_MOUSE_WHEEL;
    case MouseOffset::Left:
        return down ? EM_MOUSE_LEFTDOWN : EM_MOUSE_LEFTUP;
    case MouseOffset::Right:
        return down ? EM_MOUSE_RIGHTDOWN : EM_MOUSE_RIGHTUP;
    case MouseOffset::Middle:
        return down ? EM_MOUSE_MIDDLEDOWN : EM_MOUSE_MIDDLEUP;
    default:
        return EM_NONE;
    }
}

HRESULT CGUIMouse::ReadImmediateData()
{
    m_state = MouseState();
    if (m_device && !m_device->ReadState(m_state))
    {
        // Cleared again in case the failed read wrote part of the state.
        m_state = MouseState();
        m_device->Acquire();
    }
    return S_OK;
}

void CGUIMouse::Reset()
{
    m_count = 0;
    m_state = MouseState();
}

bool CGUIMouse::IsButtonDown(int button) const
{
    return button >= 0 && button < 8 && (m_state.buttons[button] & 0x80);
}

void CGUIMouse::MoveX(int dx)
{
    if (!m_locked)
        m_x += dx;
}

void CGUIMouse::MoveY(int dy)
{
    if (!m_locked)
        m_y += dy;
}

void CGUIMouse::SetPosition(int x, int y)
{
    m_x = x;
    m_y = y;
}

void CGUIMouse::GetPointerPosition(int& x, int& y) const
{
    // The GUI position is the answer when there is no device to ask.
    x = m_x;
    y = m_y;
    if (m_device)
        m_device->GetPointerPosition(x, y);
}

bool CGUIMouse::ShowCursor(bool show)
{
    // Without a change, or without a device, the answer of the last real call is returned; it
    // starts as true.
    if (show != m_cursorShown)
    {
        if (m_device)
            m_lastShowAnswer = m_device->ShowCursor(show);
        m_cursorShown = show;
    }
    return m_lastShowAnswer;
}

void CGUIMouse::SetLock(bool lock)
{
    if (lock == m_locked)
        return;
    // The flag is set before the device test, so MoveX and MoveY stop even without a device.
    m_locked = lock;
    if (!m_device)
        return;
    m_device->SetLocked(lock);
    // MoveX and MoveY were ignored during the lock, so the pointer reappears where the drag began
    // unless SetPosition was called meanwhile. The warp follows the unlock.
    if (!lock)
        m_device->WarpPointer(m_x, m_y);
}

void CGUIMouse::UseSystemCursor(bool system)
{
    m_systemCursor = system;
    if (m_device)
        m_device->UseSystemCursor(system);
}

bool CGUIMouse::SetCursorFromFile(const char* file, int hotX, int hotY)
{
    // With a null file the hotX and hotY arguments are ignored and the stored hot spot is used.
    if (file)
    {
        m_hotX = hotX;
        m_hotY = hotY;
    }
    else if (m_cursorFile.empty())
        return false;
    const std::string name = file ? file : m_cursorFile;
    Image pixels;
    bool set = false;
    if (DecodeCursor(name.c_str(), pixels))
    {
        set = m_device &&
              m_device->SetCursorImage(pixels.Level(0, 0).data(), static_cast<int>(pixels.width),
                                       static_cast<int>(pixels.height), m_hotX, m_hotY);
        if (set)
        {
            // Dropping the old file's texture makes RenderCursor load the new one. A texture given
            // through SetCursorTexture stays. The names are compared here because the next
            // assignment makes them equal.
            if (m_textureFromFile && name != m_cursorFile)
                m_cursorTexture.texture.Reset(nullptr);
            m_cursorFile = name;
        }
    }
    if (!set)
    {
        DebugTrace("Load cursor from file failed\n");
        OutputLog("Failed loading cursor texture\n %s\n", name.c_str());
    }
    return set;
}

void CGUIMouse::SetCursorTexture(TextureEntity* texture, const RenderRect* source,
                                 RenderColor color)
{
    m_cursorTexture.SetElement(texture, source, color);
    // Marks the texture as the caller's own, so a later change of the cursor file does not drop
    // it.
    m_textureFromFile = false;
    if (!source && (!texture || !texture->GetTextureInfo()))
        m_systemCursor = true;
}

void CGUIMouse::SetCursorFont(FontEntity* font, RenderColor color, uint32_t format)
{
    m_cursorFont.SetElement(font, color, format);
}

void CGUIMouse::RenderCursor(GUIRenderState& state)
{
    if (!m_cursorShown)
        return;
    // Loads the file's image on the first draw that finds no texture; later draws reuse the
    // element.
    if (!m_cursorTexture.texture && !m_cursorFile.empty())
        if (WorldAssetManager* assets = EngineGlobals::GetAssetManager())
            if (TextureEntity* texture = assets->LoadTexture(m_cursorFile, m_cursorFile))
            {
                const RenderRect whole{0, 0, 32, 32};
                m_cursorTexture.SetElement(texture, &whole, 0xFFFFFFFF);
                m_textureFromFile = true;
                // Gives back the reference from LoadTexture, now that the element holds the
                // texture.
                texture->Release();
            }
    // The source rectangle is shifted by the position less the hot spot. For 0, 0, 32, 32 at
    // position 100, 50 with hot spot 4, 2 the target is 96, 48, 128, 80.
    RenderRect target = m_cursorTexture.source;
    const int dx = m_x - m_hotX, dy = m_y - m_hotY;
    target.left += dx;
    target.right += dx;
    target.top += dy;
    target.bottom += dy;
    DrawSprite(state, &m_cursorTexture, target, 0.0f);
    if (m_cursorText && !m_cursorText->empty() && m_cursorFont.font)
        DrawText(state, Utf16ToUtf8(*m_cursorText), &m_cursorFont, target, 0.0f);
}

void CGUIMouse::SetCursorText(const char* text)
{
    if (text)
        m_cursorText = std::make_unique<std::u16string>(Utf8ToUtf16(text));
}

} // namespace VornEngine
