/*
 * Builds small movie files byte by byte and runs them through the header reader and the flash
 * texture manager, with a test host standing where an installed control would be. Slots writes
 * three such files and gives the manager a device, a host and a clock; the tests then follow a
 * movie from its file to a window, a painted frame, the player's buffer and the texture. Time
 * moves only when a test assigns it, so time-outs need no waiting. Painted pixels carry their
 * frame, row and column, so one texel read back tells which frame arrived and from which place.
 */
#include "core/files/CVornFile.h"
#include "media/flash/CFlashTextureManager.h"
#include "media/flash/SWFHeader.h"
#include "tests/infocenter/LogCapture.h"
#include "tests/media/TableDevice.h"
#include "tests/media/TestFlashHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <zlib.h>

using namespace VornEngine;
using namespace VornTest;

namespace
{

// A movie file: the stage rectangle in twips (15-bit fields), rate 24, one frame, an end tag.
std::string SwfBody(int xMax, int yMax)
{
    // Bits are gathered as text because the fields do not end on byte boundaries: 5 + 4 * 15 = 65
    // bits, padded with zeros to 72, which gives 9 bytes.
    std::string bits;
    auto put = [&bits](uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            bits += (value >> i & 1) ? '1' : '0';
    };
    put(15, 5);
    // The order is left, right, top, bottom. The format's rectangle fields are signed, so 15 bits
    // reach 16383 twips, a little over 819 pixels; the largest stage used here is 16000 twips.
    put(0, 15);
    put(uint32_t(xMax) & 0x7FFF, 15);
    put(0, 15);
    put(uint32_t(yMax) & 0x7FFF, 15);
    while (bits.size() % 8)
        bits += '0';
    std::string body;
    for (size_t i = 0; i < bits.size(); i += 8)
        body += char(std::stoi(bits.substr(i, 8), nullptr, 2));
    // The explicit length 6 is needed because the literal holds zero bytes. Read low byte first,
    // it is 0x1800 (24 in 8.8 fixed point), frame count 1 and a zero tag.
    body += std::string("\x00\x18\x01\x00\x00\x00", 6);
    return body;
}

std::string Swf(int xMax, int yMax, bool compressed)
{
    std::string body = SwfBody(xMax, yMax);
    // Taken before packing: the header states the unpacked length for both signatures. Here that
    // is 8 header bytes + 15 body bytes = 23.
    const uint32_t length = uint32_t(8 + body.size());
    if (compressed)
    {
        // compress reads size as the room available and writes back the bytes used, so the string
        // is cut to size afterwards.
        uLongf size = compressBound(uLong(body.size()));
        std::string packed(size, '\0');
        compress(reinterpret_cast<Bytef*>(&packed[0]), &size,
                 reinterpret_cast<const Bytef*>(body.data()), uLong(body.size()));
        packed.resize(size);
        body = packed;
    }
    std::string file = compressed ? "CWS" : "FWS";
    file += char(10);
    for (int i = 0; i < 4; ++i)
        file += char(length >> (8 * i) & 0xFF);
    return file + body;
}

using Device = TableDevice;

uint32_t Texel(IRenderTexture* texture, int x, int y)
{
    LockedRect locked;
    // Zero stands for a failed lock. It cannot be mistaken for a painted pixel, whose top byte is
    // 0xFF.
    if (RenderFailed(texture->LockRect(0, locked, nullptr, LOCK_READONLY)))
        return 0;
    uint32_t texel = 0;
    // Rows are stepped by the locked pitch, which may be larger than width * 4.
    std::memcpy(&texel, static_cast<uint8_t*>(locked.bits) + size_t(y) * locked.pitch + x * 4, 4);
    texture->UnlockRect(0);
    return texel;
}

// Returns void because ASSERT_TRUE leaves the enclosing function with a plain return; a failed
// lock therefore ends this helper and not the calling test.
void ClearTexture(IRenderTexture* texture)
{
    SurfaceDesc desc;
    texture->GetLevelDesc(0, desc);
    LockedRect locked;
    ASSERT_TRUE(RenderSucceeded(texture->LockRect(0, locked, nullptr, 0)));
    for (uint32_t y = 0; y < desc.height; ++y)
        std::memset(static_cast<uint8_t*>(locked.bits) + y * locked.pitch, 0, desc.width * 4);
    texture->UnlockRect(0);
}

// A manager over the test host, with a clock the test moves.
struct Slots
{
    Slots() : manager(std::make_unique<TestFlashHost>(&windows), [this] { return now; })
    {
        manager.SetDevice(device.device.Get());
        WriteFile("a.swf", Swf(64 * 20, 32 * 20, false));
        WriteFile("b.swf", Swf(40 * 20, 20 * 20, true));
        WriteFile("c.swf", Swf(16 * 20, 16 * 20, false));
    }
    // The order of members matters. The manager comes last, so that the window states and the
    // clock exist when it is built, and so that it is destroyed before the device and the states
    // its windows refer to.
    Device device;
    std::deque<TestFlashWindowState> windows;
    double now = 0;
    CFlashTextureManager manager;
};

} // namespace

TEST(SWFHeader, StageSizesFromTheHeader)
{
    // Cut to 10 bytes, this keeps the 8 header bytes and 2 bytes of packed data. The plain file
    // cut to 12 bytes keeps 32 of the 65 rectangle bits.
    const std::string cut = Swf(320 * 20, 240 * 20, true);
    const struct
    {
        const char* what;
        std::string bytes;
        bool read;
        int width, height;
    } cases[] = {
        {"plain", Swf(320 * 20, 240 * 20, false), true, 320, 240},
        {"compressed, same stage", Swf(320 * 20, 240 * 20, true), true, 320, 240},
        {"the default stage in the file", Swf(11000, 8000, false), true, 550, 400},
        {"not a movie", "hello, world", false, 550, 400},
        {"signature only", "FWS\x0a", false, 550, 400},
        {"rectangle cut short", Swf(320 * 20, 240 * 20, false).substr(0, 12), false, 550, 400},
        {"compressed body cut short", cut.substr(0, 10), false, 550, 400},
    };
    for (const auto& c : cases)
    {
        // A copy, because the case is const and the file takes a writable pointer. It is declared
        // before the file so that it outlives it.
        std::string bytes = c.bytes;
        CVornFile file(&bytes[0], int(bytes.size()));
        SWFHeader header;
        EXPECT_EQ(c.read, header.Read(file)) << c.what;
        // A failed read is expected to leave the 550 x 400 stage, so the size is checked in every
        // case and not just after success.
        EXPECT_EQ(c.width, header.GetWidth()) << c.what;
        EXPECT_EQ(c.height, header.GetHeight()) << c.what;
    }
    std::string plain = Swf(320 * 20, 240 * 20, false);
    CVornFile file(&plain[0], int(plain.size()));
    SWFHeader header;
    ASSERT_TRUE(header.Read(file));
    EXPECT_EQ(10, header.version);
    EXPECT_EQ(15, header.fieldSize);
    EXPECT_EQ(24, header.frameRate);
    EXPECT_EQ(1, header.frameCount);
    EXPECT_EQ(plain.size(), header.fileLength);
}

TEST(FlashTextureManager, TwoSlotsServeTwoMoviesAndTheThirdGetsNone)
{
    Slots s;
    CFlashPlayer* a = s.manager.LoadFlashPlayer("a.swf");
    CFlashPlayer* b = s.manager.LoadFlashPlayer("b.swf");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, s.manager.LoadFlashPlayer("a.swf")) << "the same file keeps its player";
    EXPECT_EQ(nullptr, s.manager.LoadFlashPlayer("c.swf"));
    EXPECT_EQ(nullptr, s.manager.GetTexture("c.swf"));
    // 128 is a starting value unlike either side of b.swf, so the 40 x 20 checked below must have
    // been written by the call.
    int w = 128, h = 128;
    EXPECT_FALSE(s.manager.GetTextureInfo("c.swf", w, h));
    EXPECT_TRUE(s.manager.GetTextureInfo("b.swf", w, h));
    EXPECT_EQ(40, w);
    EXPECT_EQ(20, h);
    EXPECT_EQ(0, s.manager.GetFlashPlayerIndex("a.swf"));
    EXPECT_EQ(1, s.manager.GetFlashPlayerIndex("b.swf"));
    EXPECT_EQ(-1, s.manager.GetFlashPlayerIndex("c.swf"));
    EXPECT_EQ(nullptr, s.manager.GetFlashPlayer(2));
    EXPECT_EQ(nullptr, s.manager.GetFlashPlayer(-1));
    // The windows play the movie bytes on the background colour.
    ASSERT_EQ(2u, s.windows.size());
    EXPECT_TRUE(s.windows[0].playing);
    // The byte count of the whole file, header included, reaches the window.
    EXPECT_EQ(Swf(64 * 20, 32 * 20, false).size(), s.windows[0].movieBytes);
    EXPECT_EQ(0x00FFFFD0u, s.windows[0].background);
    EXPECT_EQ(64, s.windows[0].width);
    EXPECT_EQ(32, s.windows[0].height);
}

TEST(FlashTextureManager, AnUnusedMovieStopsAfterItsTimeOutAndItsSlotIsReused)
{
    Slots s;
    s.manager.LoadFlashPlayer("a.swf");
    s.manager.LoadFlashPlayer("b.swf");
    // Requesting the texture counts as use: a.swf may now rest until 5 + 10 = 15, while b.swf,
    // last used at 0, is due at 10.
    s.now = 5;
    s.manager.GetTexture("a.swf");
    s.now = 9.5;
    s.manager.RenderFlashWindows();
    EXPECT_FALSE(s.manager.GetFlashPlayer(1)->IsFree()) << "0 + 10 is later than 9.5";
    // The limit itself already counts as expired. The stopped player stays in its slot and is
    // merely marked free, which is why it can still be fetched by index.
    s.now = 10;
    s.manager.RenderFlashWindows();
    EXPECT_TRUE(s.manager.GetFlashPlayer(1)->IsFree()) << "unused since 0";
    EXPECT_FALSE(s.manager.GetFlashPlayer(0)->IsFree()) << "used at 5";
    EXPECT_EQ(1, s.windows[1].stops);
    CFlashPlayer* c = s.manager.LoadFlashPlayer("c.swf");
    EXPECT_EQ(s.manager.GetFlashPlayer(1), c);
    EXPECT_EQ("c.swf", c->GetFileName());
    EXPECT_EQ(16, c->GetWidth());
    EXPECT_EQ(2u, s.windows.size()) << "the free player keeps its window";
    EXPECT_EQ(16, s.windows[1].width);
    // A free player asked again for its file plays it again in the same slot.
    s.now = 30;
    s.manager.RenderFlashWindows();
    EXPECT_TRUE(s.manager.GetFlashPlayer(0)->IsFree());
    EXPECT_EQ(s.manager.GetFlashPlayer(0), s.manager.LoadFlashPlayer("a.swf"));
    EXPECT_FALSE(s.manager.GetFlashPlayer(0)->IsFree());
}

TEST(FlashTextureManager, ATextureIsFilledOnceAFrameWithTheRowsBottomUp)
{
    Slots s;
    // This request also loads the movie, as no LoadFlashPlayer call came before it. It returns
    // null until a frame has reached the buffer.
    EXPECT_EQ(nullptr, s.manager.GetTexture("a.swf")) << "no frame painted yet";
    s.manager.RenderFlashWindows();
    IRenderTexture* texture = s.manager.GetTexture("a.swf");
    ASSERT_NE(nullptr, texture);
    SurfaceDesc desc;
    texture->GetLevelDesc(0, desc);
    EXPECT_EQ(64u, desc.width);
    EXPECT_EQ(32u, desc.height);
    // Texture row 0 is the buffer's last row.
    EXPECT_EQ(TestFlashPixel(1, 31, 0), Texel(texture, 0, 0));
    // The opposite corner: texture row 31 comes from buffer row 0, so the value is 0xFF01003F.
    EXPECT_EQ(TestFlashPixel(1, 0, 63), Texel(texture, 63, 31));
    // Wiping the texture makes a copy visible: if the texel is still 0 after the next request,
    // nothing was written.
    ClearTexture(texture);
    EXPECT_EQ(texture, s.manager.GetTexture("a.swf"));
    EXPECT_EQ(0u, Texel(texture, 0, 0)) << "a second request in the frame copies nothing";
    s.manager.RenderFlashWindows();
    EXPECT_EQ(texture, s.manager.GetTexture("a.swf"));
    EXPECT_EQ(TestFlashPixel(2, 31, 5), Texel(texture, 5, 0)) << "the next frame copies again";
    // Device loss releases the texture; it is made again at the next request.
    s.manager.InvalidateDeviceObjects();
    // No frame is painted in between, so frame 2 must come from the player's own buffer, which
    // outlives the texture. The old pointer is not read after the device loss.
    IRenderTexture* again = s.manager.GetTexture("a.swf");
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(TestFlashPixel(2, 31, 5), Texel(again, 5, 0));
}

TEST(FlashTextureManager, FramesReachTheBufferByEveryNotification)
{
    const struct
    {
        const char* what;
        bool layered, withPixels;
    } cases[] = {{"pixels in the notice", false, true},
                 {"painted notice: a paint message", false, false},
                 {"painted notice, layered: the frame bitmap", true, false}};
    for (const auto& c : cases)
    {
        Slots s;
        CFlashPlayer* player = s.manager.LoadFlashPlayer("a.swf");
        ASSERT_NE(nullptr, player);
        player->SetLayered(c.layered);
        // Set before the first frame, because the window looks at these values when it notifies.
        s.windows.back().withPixels = c.withPixels;
        s.windows.back().clientWidth = 48; // the client area sets the buffer size
        s.manager.RenderFlashWindows();
        EXPECT_EQ(48, player->GetBufferWidth()) << c.what;
        EXPECT_EQ(32, player->GetBufferHeight()) << c.what;
        IRenderTexture* texture = player->GetTexture();
        ASSERT_NE(nullptr, texture) << c.what;
        // Column 47 is the last of the 48. All three ways give frame 1, since the window counts a
        // frame when it notifies and not when it is asked for the pixels.
        EXPECT_EQ(TestFlashPixel(1, 31, 47), Texel(texture, 47, 0)) << c.what;
    }
}

TEST(FlashTextureManager, UpdateTextureClampsToAnOlderSmallerTexture)
{
    Slots s;
    CFlashPlayer* player = s.manager.LoadFlashPlayer("a.swf");
    s.manager.RenderFlashWindows();
    RefPtr<IRenderTexture> small;
    ASSERT_TRUE(RenderSucceeded(s.device.device->CreateTexture(16, 8, 1, 0, PixelFormat::X8R8G8B8,
                                                               ResourcePool::Managed, small)));
    EXPECT_EQ(RENDER_OK, player->UpdateTexture(small.Get()));
    // The picture is clipped and not scaled: from the 64 x 32 buffer the texture takes columns 0
    // to 15 and rows 31 down to 24.
    EXPECT_EQ(TestFlashPixel(1, 31, 15), Texel(small.Get(), 15, 0));
    RefPtr<IRenderTexture> other;
    ASSERT_TRUE(RenderSucceeded(s.device.device->CreateTexture(16, 8, 1, 0, PixelFormat::A8R8G8B8,
                                                               ResourcePool::Managed, other)));
    EXPECT_EQ(RENDER_FAIL, player->UpdateTexture(other.Get()));
    EXPECT_EQ(RENDER_FAIL, player->UpdateTexture(nullptr));
}

TEST(FlashTextureManager, FailuresAreLoggedAndLeaveThePlayerWithoutMovie)
{
    Device device;
    WriteFile("a.swf", Swf(64 * 20, 32 * 20, false));
    WriteFile("huge.swf", Swf(16000, 16000, false)); // 800 x 800 pixels
    const struct
    {
        const char* what;
        uint32_t version;
        const char* file;
        const char* line;
    } cases[] = {
        {"null host", 0, "a.swf", "Failed loading flash player control. \r\n"},
        {"control older than 9.0", 0x08000000u, "a.swf",
         "Failed loading flash player control. \r\n"},
        {"missing file", kFlashControlVersion9, "none.swf",
         "warning: flash file none.swf is not found\r\n"},
    };
    // Each case gets its own log and window list, so a message from one case cannot satisfy
    // another. A load that fails still returns a player; it has no window, no texture and refuses
    // messages.
    for (const auto& c : cases)
    {
        std::deque<TestFlashWindowState> windows;
        CFlashTextureManager manager(
            c.version ? std::make_unique<TestFlashHost>(&windows, c.version) : nullptr,
            [] { return 0.0; });
        manager.SetDevice(device.device.Get());
        LogCapture log;
        CFlashPlayer* player = manager.LoadFlashPlayer(c.file);
        ASSERT_NE(nullptr, player) << c.what;
        EXPECT_NE(std::string::npos, log.Take().find(c.line)) << c.what;
        EXPECT_TRUE(windows.empty()) << c.what;
        manager.RenderFlashWindows();
        EXPECT_EQ(nullptr, manager.GetTexture(c.file)) << c.what;
        EXPECT_EQ(RENDER_FAIL, int32_t(player->SendMessage(kFlashMessageLButtonDown, 0, 0)));
    }
    // A stage past the device maximum keeps the player's size.
    Device small(false, 512);
    std::deque<TestFlashWindowState> windows;
    CFlashTextureManager manager(std::make_unique<TestFlashHost>(&windows), [] { return 0.0; });
    manager.SetDevice(small.device.Get());
    LogCapture log;
    CFlashPlayer* player = manager.LoadFlashPlayer("huge.swf");
    EXPECT_NE(std::string::npos, log.Take().find("800 x 800 pixels, which is refused"));
    EXPECT_EQ(128, player->GetWidth());
}

TEST(FlashTextureManager, SlotsAreUnloadedAndResized)
{
    Slots s;
    s.manager.LoadFlashPlayer("a.swf");
    s.manager.LoadFlashPlayer("b.swf");
    // Unloading empties slot 0 without moving b.swf down from slot 1, which the checks after
    // growing and shrinking rely on.
    EXPECT_TRUE(s.manager.UnloadTexture("a.swf"));
    EXPECT_EQ(nullptr, s.manager.GetFlashPlayer(0));
    s.manager.SetMaxFlashPlayers(4);
    EXPECT_EQ(4, s.manager.GetSlotCount());
    EXPECT_NE(nullptr, s.manager.GetFlashPlayer(1)) << "growing keeps the players";
    // Shrinking drops the players past the new count. Slot 0 is still empty, so c.swf fits and
    // a.swf then finds no room.
    s.manager.SetMaxFlashPlayers(1);
    EXPECT_EQ(nullptr, s.manager.GetFlashPlayer(1));
    EXPECT_NE(nullptr, s.manager.LoadFlashPlayer("c.swf"));
    EXPECT_EQ(nullptr, s.manager.LoadFlashPlayer("a.swf"));
    s.manager.GarbageCollect();
    EXPECT_EQ(nullptr, s.manager.GetFlashPlayer(0));
}
