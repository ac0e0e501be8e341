/*
 * Checks how textures are shared, classified, animated and reloaded. The manager folds spellings
 * of one path into one entity and derives the kind from the file name, and GetTexture then
 * delivers the device texture. Small DDS files written by the tests stand for real art, and the
 * log shows which files were looked for and not found. The frame counter is static, so a test that
 * moves it has to put it back.
 */
#include "core/assets/WorldAssetManager.h"
#include "platform/image/ImageOps.h"
#include "platform/log/OutputLog.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace VornEngine;

namespace
{
// No pixel values are set, because the tests look only at whether the file exists and how large
// its image is.
void WriteDds(const std::string& path, uint32_t size)
{
    Image image;
    image.Allocate(PixelFormat::A8R8G8B8, size, size, 1, 1);
    std::vector<uint8_t> file;
    EncodeImage(image, ImageFileType::Dds, file);
    VornTest::WriteFile(path, std::string(file.begin(), file.end()));
}

std::string Log()
{
    return VornTest::ReadFile(GetLogFileName());
}

void ClearLog()
{
    // Closed first, because some platforms refuse to remove a file that is still open.
    CloseLogFile();
    std::filesystem::remove(GetLogFileName());
}
} // namespace

TEST(TextureLoader, OneEntityPerCanonicalFileAndKindsFromNames)
{
    VornTest::RecordingDeviceScope scope;
    WorldAssetManager assets;
    // None of the files in this test are written, so keys and kinds have to come from the names
    // alone.
    TextureEntity* a = assets.LoadTexture("first", "tex/a.dds", TextureEntity::KIND_FILE);
    // The backslash is folded into the same key, and the kind asked for here is ignored because
    // the entity already exists.
    TextureEntity* b = assets.LoadTexture("second", "tex\\a.dds", TextureEntity::KIND_FILE_QUIET);
    EXPECT_EQ(a, b);
    EXPECT_EQ(TextureEntity::KIND_FILE, a->GetKind());
    // Each LoadTexture call takes a reference for its caller, unlike GetOrCreate on the bare
    // store, which takes none.
    EXPECT_EQ(2, a->GetRefCount());
    EXPECT_EQ(a, assets.GetTexture("first"));
    EXPECT_EQ(a, assets.GetTexture("second"));
    EXPECT_EQ(a, assets.GetTexture("tex/a.dds")) << "by key";
    EXPECT_EQ(1u, assets.GetTextureManager().GetEntities().size());

    struct Case
    {
        const char* file;
        int32_t asked, kind;
    };
    // The kind asked for is a starting point that the name can override. The suffix _a012 means 12
    // frames, while _a000 has no frames and _aX12 is no number, so both stay plain files. A movie
    // extension wins over a frame suffix, as clip_a002.flv shows.
    const Case cases[] = {
        {"fx/fire_a012.dds", TextureEntity::KIND_FILE, TextureEntity::KIND_ANIMATED},
        {"fx/fire_a000.dds", TextureEntity::KIND_FILE, TextureEntity::KIND_FILE},
        {"fx/fire_aX12.dds", TextureEntity::KIND_FILE, TextureEntity::KIND_FILE},
        {"movie/intro.swf", TextureEntity::KIND_FILE, TextureEntity::KIND_FLASH},
        {"movie/clip_a002.flv", TextureEntity::KIND_FILE, TextureEntity::KIND_FLASH},
        {"ui/target", TextureEntity::KIND_RENDER_TARGET, TextureEntity::KIND_RENDER_TARGET},
    };
    for (const Case& c : cases)
    {
        TextureEntity* t = assets.LoadTexture("", c.file, c.asked);
        EXPECT_EQ(c.kind, t->GetKind()) << c.file;
        // A later call with another kind returns the first entity unchanged.
        EXPECT_EQ(t, assets.LoadTexture("", c.file, TextureEntity::KIND_CUBE));
        EXPECT_EQ(c.kind, t->GetKind()) << c.file;
        EXPECT_EQ(2, t->GetRefCount());
    }
}

TEST(TextureEntity, AnimatedFramesFromTheFileName)
{
    struct Case
    {
        const char* file;
        int32_t frames;
        float fps;
    };
    // A frame count of -1 marks a suffix that is not a number and 0 marks a missing suffix. The
    // rate stays at 15 unless the name gives one that is closed by an underscore.
    const Case cases[] = {
        {"fire_fps20_a012.dds", 12, 20.0f},
        {"fire_a012.dds", 12, 15.0f},
        {"fire_aX12.dds", -1, 15.0f},
        {"fire_fps7.dds", 0, 15.0f}, // no '_' after the rate
    };
    for (const Case& c : cases)
    {
        AnimatedTextureInfo info;
        info.ParseFileName(c.file);
        EXPECT_EQ(c.frames, info.frameCount) << c.file;
        EXPECT_FLOAT_EQ(c.fps, info.framesPerSecond) << c.file;
    }
    // The digits that hold the frame count are replaced by the frame's own number, padded to three
    // digits.
    EXPECT_EQ("fire_fps20_a001.dds", TextureEntity::FrameFileName("fire_fps20_a012.dds", 1));
}

TEST(TextureEntity, AnimatedCurrentFrameFollowsTheFrameCounter)
{
    VornTest::RecordingDeviceScope scope;
    // Files are numbered from 1 and frames from 0, so the skipped fourth file is frame 3.
    for (int i = 1; i <= 12; ++i)
        if (i != 4)
            WriteDds(TextureEntity::FrameFileName("fx/fire_a012.dds", i), 4);
    WorldAssetManager assets;
    TextureEntity* fire = assets.LoadTexture("fire", "fx/fire_a012.dds");
    struct Case
    {
        float fps;
        uint32_t counter;
        int32_t frame;
    };
    // The expected frames fit counter * fps / 30, wrapped at 12: 60 * 15 / 30 = 30, which leaves
    // 6, and 16 * 15 / 30 = 8. A negative rate counts down from the last frame: 11 - 6 = 5. No row
    // lands on the missing frame 3, so each one must yield a texture.
    const Case cases[] = {{15, 60, 6},  {-15, 60, 5}, {15, 0, 0},
                          {-15, 0, 11}, {30, 12, 0},  {15, 16, 8}};
    for (const Case& c : cases)
    {
        fire->SetTextureFPS(c.fps);
        TextureEntity::SetFrameCounter(c.counter);
        IRenderBaseTexture* texture = fire->GetTexture();
        EXPECT_EQ(c.frame, fire->GetCurrentFrameNumber()) << c.fps << " at " << c.counter;
        EXPECT_NE(nullptr, texture);
    }
    EXPECT_EQ(12, fire->GetFrameCount());
    // The warning names the entity's own file, which does exist here, and not the frame that is
    // missing.
    EXPECT_NE(std::string::npos, Log().find("warning: texture file not found:fx/fire_a012.dds"));
    // The missing fourth frame draws nothing.
    fire->EnableAutoAnimation(false);
    fire->SetCurrentFrameNumber(3);
    EXPECT_EQ(nullptr, fire->GetTexture());
    fire->SetCurrentFrameNumber(12);
    EXPECT_EQ(nullptr, fire->GetTexture()) << "a frame at the count is none";
    fire->SetCurrentFrameNumber(0);
    TextureInfo info;
    info.width = 99;
    fire->SetTextureInfo(info);
    EXPECT_EQ(4, fire->GetTextureInfo()->width) << "animated textures ignore SetTextureInfo";
    // The counter is shared by all textures and would carry over into later tests.
    TextureEntity::SetFrameCounter(0);
}

TEST(TextureEntity, FilesRenderTargetsAndMissingFiles)
{
    VornTest::RecordingDeviceScope scope(320, 200);
    WriteDds("tex/odd.dds", 3);
    WorldAssetManager assets;

    TextureEntity* missing = assets.LoadTexture("", "tex/none.dds");
    EXPECT_EQ(nullptr, missing->GetTexture());
    EXPECT_NE(std::string::npos, Log().find("warning: texture file not found:tex/none.dds"));
    // Starting a fresh log keeps the first warning from satisfying or spoiling the searches below.
    ClearLog();
    EXPECT_EQ(nullptr, missing->GetTexture());
    EXPECT_EQ(std::string::npos, Log().find("not found")) << "not retried until unloaded";
    missing->UnloadAsset();
    missing->GetTexture();
    EXPECT_NE(std::string::npos, Log().find("not found"));

    TextureEntity* file = assets.LoadTexture("", "tex/odd.dds");
    ASSERT_NE(nullptr, file->GetTexture());
    EXPECT_EQ(4, file->GetTextureInfo()->width) << "3 rounded up to a power of two";

    TextureEntity* target = assets.LoadTexture("rt", "rt", TextureEntity::KIND_RENDER_TARGET);
    auto* texture = dynamic_cast<IRenderTexture*>(target->GetTexture());
    ASSERT_NE(nullptr, texture);
    SurfaceDesc desc;
    texture->GetLevelDesc(0, desc);
    EXPECT_EQ(320u, desc.width) << "the back buffer's size";
    EXPECT_EQ(uint32_t(USAGE_RENDERTARGET), desc.usage);
    // Asking for the info makes the record exist before SetTextureInfo is called. The second
    // target further down leaves this step out on purpose.
    ASSERT_NE(nullptr, target->GetTextureInfo());
    TextureInfo size;
    size.width = 64;
    size.height = 32;
    target->SetTextureInfo(size);
    // The resize replaced the device texture, so the pointer fetched earlier must not be used
    // again.
    texture = dynamic_cast<IRenderTexture*>(target->GetTexture());
    texture->GetLevelDesc(0, desc);
    EXPECT_EQ(64u, desc.width) << "re-created at the new size";
    EXPECT_EQ(32u, desc.height);

    // A loaded target that never made its info record takes the first size it is given too.
    TextureEntity* second = assets.LoadTexture("rt2", "rt2", TextureEntity::KIND_RENDER_TARGET);
    ASSERT_NE(nullptr, second->GetTexture());
    second->SetTextureInfo(size);
    texture = dynamic_cast<IRenderTexture*>(second->GetTexture());
    ASSERT_NE(nullptr, texture);
    texture->GetLevelDesc(0, desc);
    EXPECT_EQ(64u, desc.width);
    EXPECT_EQ(64, second->GetTextureInfo()->width);
}
