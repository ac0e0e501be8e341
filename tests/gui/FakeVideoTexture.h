#pragma once

// A generated video for the video control's tests: 320 x 240 frames at 10 per second, 10 s
// long, on a clock the test moves. Each frame is four vertical bars (red, green, blue, white,
// 80 pixels each) with the frame number in the blue byte of the top-left 8 x 8 block.

#include "core/globals/EngineGlobals.h"
#include "core/video/VideoTexture.h"
#include "platform/render/IRenderDevice.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace VornTest
{

class FakeVideoTexture : public VornEngine::IVideoTexture
{
public:
    static constexpr int kWidth = 320, kHeight = 240, kFps = 10, kFrames = 100;

    // The last one made by the factory (tests look at it), and the calls it saw.
    static FakeVideoTexture*& Last()
    {
        static FakeVideoTexture* last = nullptr;
        return last;
    }
    static void Register()
    {
        VornEngine::SetVideoTextureFactory(
            []
            {
                auto video = std::make_unique<FakeVideoTexture>();
                Last() = video.get();
                return video;
            });
    }
    ~FakeVideoTexture() override
    {
        if (Last() == this)
            Last() = nullptr;
    }

    // The colour the frame shows at (x, y).
    static uint32_t PatternAt(int frame, int x, int y)
    {
        if (x < 8 && y < 8)
            return 0xff000000u | uint32_t(frame & 0xff);
        static const uint32_t bars[4] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu};
        return bars[std::clamp(x / 80, 0, 3)];
    }

    // The clock: seconds pass only while running.
    void Advance(double seconds)
    {
        if (running)
            position = position + seconds;
    }
    int Frame() const { return std::min(int(position * kFps), kFrames - 1); }

    int32_t LoadFile(const std::u16string& fileName, bool) override
    {
        loads++;
        if (fileName != u"pattern.avi")
            return -1;
        position = 0;
        // Without a device the video still opens; it has no frames to show.
        CreateTexture();
        return 0;
    }
    int32_t CreateTexture() override
    {
        VornEngine::IRenderDevice* device = VornEngine::EngineGlobals::GetRenderDevice();
        texture = nullptr;
        shown = -1;
        if (!device || VornEngine::RenderFailed(device->CreateTexture(
                           kWidth, kHeight, 1, 0, VornEngine::PixelFormat::X8R8G8B8,
                           VornEngine::ResourcePool::Managed, texture)))
            return -1;
        return 0;
    }
    VornEngine::IRenderTexture* GetTexture() override
    {
        if (texture && shown != Frame())
        {
            shown = Frame();
            VornEngine::LockedRect locked;
            if (!VornEngine::RenderFailed(texture->LockRect(0, locked, nullptr, 0)))
            {
                for (int y = 0; y < kHeight; ++y)
                {
                    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) +
                                                            size_t(y) * locked.pitch);
                    for (int x = 0; x < kWidth; ++x)
                        row[x] = PatternAt(shown, x, y);
                }
                texture->UnlockRect(0);
            }
        }
        return texture.Get();
    }
    int GetVideoWidth() override { return kWidth; }
    int GetVideoHeight() override { return kHeight; }
    int32_t RunGraph() override
    {
        runs++;
        running = true;
        return 0;
    }
    int32_t PauseGraph() override
    {
        running = false;
        return 0;
    }
    int32_t StopGraph() override
    {
        running = false;
        position = 0;
        return 0;
    }
    int32_t Seek(double percent) override
    {
        position = Duration() * std::clamp(percent, 0.0001, 99.9999) / 100.0;
        return 0;
    }
    double GetPosition() override { return position; }
    double GetDuration() override { return Duration(); }
    int32_t CheckMovieStatus(bool loop) override
    {
        if (position < Duration())
            return 0;
        if (loop)
            position = 0;
        return 1;
    }
    void CleanupGraph() override { texture = nullptr; }
    int32_t InvalidateDeviceObjects() override
    {
        texture = nullptr;
        return 0;
    }

    static double Duration() { return double(kFrames) / kFps; }

    VornEngine::RefPtr<VornEngine::IRenderTexture> texture;
    double position = 0;
    bool running = false;
    int shown = -1;
    int loads = 0;
    int runs = 0;
};

} // namespace VornTest
