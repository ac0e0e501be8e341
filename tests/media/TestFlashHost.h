/*
 * Implements the flash host and window interfaces in memory, with pictures that can be computed in
 * advance. The host adds one state to the test's deque for each window it makes, and the window
 * reads and writes that state, so a test can change settings and inspect results without touching
 * the window. A repainting Move counts a frame and notifies the listener, which either gets the
 * pixels at once or fetches them through Paint or GetFrameBitmap.
 */
#pragma once

// A Flash host for tests: windows paint numbered frames (pixel = frame << 16 | bottom-up row
// << 8 | column, low bytes) and report them to the listener, with or without the pixels.

#include "media/flash/FlashHost.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace VornTest
{

struct TestFlashWindowState
{
    int width = 0, height = 0;
    // The client area reported; 0 follows the window size.
    int clientWidth = 0, clientHeight = 0;
    bool layered = false;
    bool playing = false;
    int stops = 0;
    // Number of the last frame notified; 0 until the first one.
    int frame = 0;
    size_t movieBytes = 0;
    uint32_t background = 0;
    bool focused = false;
    // Notify with the pixels (5111) rather than without (5110).
    bool withPixels = true;
    std::vector<std::pair<uint32_t, intptr_t>> messages;
};

// For example, frame 1, row 31, column 47 gives 0xFF011F2F. Each part keeps its low 8 bits, so
// frame 257 looks like frame 1. The top byte keeps every result different from cleared memory.
inline uint32_t TestFlashPixel(int frame, int row, int column)
{
    return 0xFF000000u | uint32_t(frame & 0xFF) << 16 | uint32_t(row & 0xFF) << 8 |
           uint32_t(column & 0xFF);
}

class TestFlashWindow final : public VornEngine::IFlashWindow
{
public:
    explicit TestFlashWindow(TestFlashWindowState& state) : m_state(state) {}
    void Move(int, int, int width, int height, bool repaint) override
    {
        // The size is stored before the notice, because the picture is sized from it.
        m_state.width = width;
        m_state.height = height;
        if (repaint)
            Notify();
    }
    void GetClientSize(int& width, int& height) const override
    {
        width = m_state.clientWidth ? m_state.clientWidth : m_state.width;
        height = m_state.clientHeight ? m_state.clientHeight : m_state.height;
    }
    bool PutMovie(const std::vector<uint8_t>& bytes) override
    {
        m_state.movieBytes = bytes.size();
        return true;
    }
    void Play() override { m_state.playing = true; }
    void Stop() override
    {
        m_state.playing = false;
        ++m_state.stops;
    }
    void SetBackgroundColor(uint32_t argb) override { m_state.background = argb; }
    void SetPaintListener(VornEngine::IFlashPaintListener* listener) override
    {
        m_listener = listener;
    }
    bool GetFrameBitmap(VornEngine::FlashBitmap& frame) override
    {
        frame = Bitmap();
        return true;
    }
    // Sends the current frame again without counting a new one, so a listener that answers a
    // painted notice with Paint gets the frame it was told about. That call arrives inside the
    // listener's own OnFlashPaint.
    void Paint() override
    {
        const VornEngine::FlashBitmap frame = Bitmap();
        if (m_listener)
            m_listener->OnFlashPaint(VornEngine::kFlashNotifyFramePixels, &frame);
    }
    void SetFocus() override { m_state.focused = true; }
    intptr_t SendMessage(uint32_t message, uintptr_t, intptr_t lParam) override
    {
        m_state.messages.emplace_back(message, lParam);
        return 0;
    }

private:
    // Sized by the client area and not the window. A client width of 48 in a window of 64 x 32
    // gives a 48 x 32 picture.
    VornEngine::FlashBitmap Bitmap() const
    {
        VornEngine::FlashBitmap frame;
        GetClientSize(frame.width, frame.height);
        frame.pixels.resize(size_t(frame.width) * frame.height);
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                frame.pixels[size_t(y) * frame.width + x] = TestFlashPixel(m_state.frame, y, x);
        return frame;
    }
    void Notify()
    {
        // Counted even when nobody listens, so the numbers follow the repaints and not the
        // deliveries.
        ++m_state.frame;
        if (!m_listener)
            return;
        if (m_state.withPixels)
        {
            // The picture lives for the length of the call, so a listener has to copy what it
            // wants to keep.
            const VornEngine::FlashBitmap frame = Bitmap();
            m_listener->OnFlashPaint(VornEngine::kFlashNotifyFramePixels, &frame);
        }
        else
            m_listener->OnFlashPaint(VornEngine::kFlashNotifyPainted, nullptr);
    }

    // A reference into the deque, which must therefore outlive the window.
    TestFlashWindowState& m_state;
    VornEngine::IFlashPaintListener* m_listener = nullptr;
};

// (*windows)[i] is the state of the i-th window made (a deque: states never move).
class TestFlashHost final : public VornEngine::IFlashHost
{
public:
    explicit TestFlashHost(std::deque<TestFlashWindowState>* windows,
                           uint32_t version = VornEngine::kFlashControlVersion9)
        : m_windows(windows), m_version(version)
    {
    }
    uint32_t GetInstalledVersion() override { return m_version; }
    // Version 0 acts as a machine with no control installed.
    bool LoadInstalledControl() override { return m_version != 0; }
    void UnloadControl() override {}
    std::unique_ptr<VornEngine::IFlashWindow> CreateFlashWindow(int, int, int width, int height,
                                                                bool layered) override
    {
        // Adding at the end of a deque leaves references to the earlier states valid, so windows
        // already made keep working.
        m_windows->emplace_back();
        TestFlashWindowState& state = m_windows->back();
        state.width = width;
        state.height = height;
        state.layered = layered;
        return std::make_unique<TestFlashWindow>(state);
    }

private:
    std::deque<TestFlashWindowState>* m_windows;
    uint32_t m_version;
};

} // namespace VornTest
