#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "platform/image/Image.h"
#include "platform/log/OutputLog.h"
#include "platform/xfile/XFileObject.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

using namespace VornEngine;

namespace
{
std::string Log()
{
    return VornTest::ReadFile(GetLogFileName());
}

// Mesh content that writes its lifecycle steps into a journal.
std::vector<std::string> g_journal;

struct JournalMesh : IStaticMesh
{
    RenderResult InitDeviceObjects(IRenderDevice*, const std::string&) override
    {
        return Note("init mesh");
    }
    RenderResult RestoreDeviceObjects(IRenderDevice*) override { return Note("restore mesh"); }
    RenderResult InvalidateDeviceObjects() override { return Note("invalidate mesh"); }
    RenderResult DeleteDeviceObjects() override { return Note("delete mesh"); }
    // Reporting success for each step keeps the caller going, so the journal shows the full
    // sequence.
    static RenderResult Note(const char* step)
    {
        g_journal.push_back(step);
        return RENDER_OK;
    }
};

// Opens no file and answers from the name alone: "two" reports a second texture set and "bad"
// makes the inspection fail. Tests choose the outcome by the path they load.
struct JournalMeshLoader : IMeshLoader
{
    bool InspectMeshFile(const std::string& file, MeshFileFacts& facts) override
    {
        facts.hasNormal = true;
        facts.hasTwoTextureSets = file.find("two") != std::string::npos;
        return file.find("bad") == std::string::npos;
    }
    std::unique_ptr<IStaticMesh> CreateMesh() override { return std::make_unique<JournalMesh>(); }
};

// Installs the journal loaders for one test.
struct LoaderScope
{
    JournalMeshLoader mesh;
    LoaderScope()
    {
        g_journal.clear();
        // The global slot holds a plain pointer into this object, so the destructor has to clear
        // it. Declared first in a test, the scope outlives the manager that uses the loader.
        AssetLoaders::Mesh() = &mesh;
    }
    ~LoaderScope() { AssetLoaders::Mesh() = nullptr; }
};
} // namespace

TEST(BufferEntity, LocksRunsInTheRingAndRefusesOversizedLocks)
{
    VornTest::RecordingDeviceScope scope;
    BufferEntity buffer(BufferEntity::KIND_POSITION_COLOR_TEX, 24, 10);
    void* bytes = nullptr;
    struct Step
    {
        uint32_t count, locked, start;
        const char* lock;
    };
    // Runs of 4, 4, then 4 more do not fit the 2 left: the ring restarts with a discard.
    const Step steps[] = {{4, 4, 0, "0, 96, NOOVERWRITE"},
                          {4, 4, 4, "96, 96, NOOVERWRITE"},
                          {4, 4, 0, "0, 96, DISCARD"},
                          {6, 6, 4, "96, 144, NOOVERWRITE"},
                          {11, 0, 4, nullptr}};
    for (const Step& s : steps)
    {
        scope.recorder->ClearCallLog();
        EXPECT_EQ(s.locked, buffer.Lock(s.count, &bytes)) << s.count;
        EXPECT_EQ(s.start, buffer.GetRunStart()) << s.count;
        std::vector<std::string> locks = scope.recorder->CallsStartingWith("Lock(");
        if (s.lock)
        {
            ASSERT_EQ(1u, locks.size());
            EXPECT_NE(std::string::npos, locks[0].find(s.lock)) << locks[0];
            EXPECT_NE(nullptr, bytes);
            buffer.Unlock();
        }
        else
        {
            EXPECT_TRUE(locks.empty()) << "a lock past the end never reaches the device";
            // The pointer was still set from the step before, so a refused Lock has to overwrite
            // it with null.
            EXPECT_EQ(nullptr, bytes);
        }
    }
    // The buffer is a dynamic default-pool one with the kind's format.
    BufferDesc desc = buffer.GetBuffer()->GetDesc();
    // Ten vertices of 24 bytes: 12 for the position, 4 for the colour and 8 for one pair of
    // texture coordinates.
    EXPECT_EQ(240u, desc.size);
    EXPECT_EQ(uint32_t(VF_XYZ | VF_DIFFUSE | VF_TEX1), desc.vertexFormat);
    EXPECT_EQ(ResourcePool::Default, desc.pool);
}

TEST(WorldAssetManager, DeviceLossInvalidatesAndRestoresInTheFixedOrder)
{
    LoaderScope loaders;
    VornTest::RecordingDeviceScope scope;
    WorldAssetManager assets;
    // Loaded before the registry initialises its objects, so the mesh goes through both the init
    // and the restore step.
    assets.LoadMesh("m", "model/box.x");
    TextureEntity* target = assets.LoadTexture("rt", "rt", TextureEntity::KIND_RENDER_TARGET);
    CDeviceObjectRegistry registry;
    // The registry is given the address of a local. It is declared after the manager and therefore
    // destroyed before it.
    registry.Register(DeviceObjectSlot::Assets, &assets);
    ASSERT_EQ(RENDER_OK, registry.InitDeviceObjects(scope.device.Get()));
    ASSERT_EQ(RENDER_OK, registry.RestoreDeviceObjects(scope.device.Get()));
    EXPECT_EQ((std::vector<std::string>{"init mesh", "restore mesh"}), g_journal);
    // These calls bring the device objects into being, so that the reset below has something to
    // release.
    ASSERT_NE(nullptr, target->GetTexture());
    ASSERT_NE(nullptr, assets.GetDynamicBuffer(0)->GetBuffer());
    ASSERT_NE(nullptr, assets.GetQueryObject(1));
    EXPECT_EQ(nullptr, assets.GetQueryObject(0));

    // The device can only be reset once every default-pool object is released.
    g_journal.clear();
    scope.recorder->SimulateDeviceLoss();
    PresentParameters params = scope.device->GetPresentParameters();
    params.backBufferWidth = 400;
    ASSERT_EQ(RENDER_OK, registry.ResetDevice(scope.device.Get(), params));
    // A reset only invalidates and restores. Init and delete do not run again, so whatever a mesh
    // builds in its init step has to survive.
    EXPECT_EQ((std::vector<std::string>{"invalidate mesh", "restore mesh"}), g_journal);
    // Fetched again because the texture from before the reset has been released.
    auto* texture = dynamic_cast<IRenderTexture*>(target->GetTexture());
    ASSERT_NE(nullptr, texture);
    SurfaceDesc desc;
    texture->GetLevelDesc(0, desc);
    EXPECT_EQ(400u, desc.width) << "no size of its own: the new back buffer's";

    // The screen quad covers the viewport.
    void* bytes = nullptr;
    IRenderVertexBuffer* quad = assets.GetScreenQuadBuffer();
    ASSERT_NE(nullptr, quad);
    ASSERT_EQ(RENDER_OK, quad->Lock(0, 0, &bytes, LOCK_READONLY));
    const float* v = static_cast<const float*>(bytes);
    // The height is still the 240 the scope started with, while the width is the new 400 instead
    // of 320, so the quad was built for the device as it is after the reset.
    EXPECT_EQ(240.0f, v[1]);
    EXPECT_EQ(400.0f, v[10]);
    quad->Unlock();

    g_journal.clear();
    registry.InvalidateDeviceObjects();
    registry.DeleteDeviceObjects();
    // Teardown mirrors setup: the objects from the restore step go first, then those from the init
    // step.
    EXPECT_EQ((std::vector<std::string>{"invalidate mesh", "delete mesh"}), g_journal);
}

TEST(WorldAssetManager, LoadersKeysAndStoreOnlyEntities)
{
    LoaderScope loaders;
    // This test creates no device: entities can be made, keyed and found without one.
    WorldAssetManager assets;
    EXPECT_NE(nullptr, GetXFileObject()) << "made with the engine's templates";
    SpriteEntity* sprite = assets.LoadSprite("k", 8, 2, 4);
    // Each number is padded to three characters and the results are joined without a separator, so
    // the leading spaces are part of the key.
    EXPECT_EQ("  8  2  4", sprite->GetKey().ToString());
    EXPECT_EQ(sprite, assets.GetSprite("k"));
    FontEntity* font = assets.LoadGUIFont("f", "Tahoma", 14, true);
    EXPECT_EQ("Tahoma;14;bold", font->GetKey().ToString());
    EXPECT_EQ(700, font->GetWeight());
    EXPECT_EQ("Tahoma;14;norm", assets.LoadGUIFont("", "Tahoma", 14, false)->GetKey().ToString());
    // Finders take a name first, then a key; a name wins over another entity's key.
    EXPECT_EQ(font, assets.GetFont("Tahoma;14;bold"));
    EXPECT_EQ(sprite, assets.GetSprite("  8  2  4"));
    // The name given to this Verdana font is the key of the Tahoma font made above, so the two
    // lookups compete for one string.
    FontEntity* named = assets.LoadGUIFont("Tahoma;14;norm", "Verdana", 12, false);
    EXPECT_EQ(named, assets.GetFont("Tahoma;14;norm"));
    EXPECT_EQ(nullptr, assets.GetFont(""));
    EXPECT_EQ(nullptr, assets.GetFont("Tahoma;15;bold"));

    // Both files report normals, which gives handle 3. The second texture set reported for two.x
    // raises it by 8, to 11.
    EXPECT_EQ(3, assets.LoadMesh("", "model/two.x")->GetPrimaryTechniqueHandle() - 8);
    EXPECT_EQ(3, assets.LoadMesh("", "model/one.x")->GetPrimaryTechniqueHandle());
    // A failed load still returns an entity, so callers have to ask IsValid instead of testing for
    // null.
    MeshEntity* bad = assets.LoadMesh("", "model/bad.x");
    EXPECT_FALSE(bad->IsValid());
    EXPECT_NE(std::string::npos, Log().find("failed loading mesh file\nmodel/bad.x\n"));

    // Without the owning subsystem's loader, loads fail with a logged error and no crash.
    AssetLoaders::Mesh() = nullptr;
    EXPECT_FALSE(assets.LoadMesh("", "model/new.x")->IsValid());
    EXPECT_NE(std::string::npos, Log().find("error: static meshes are not available: model/new.x"));
    MultiAnimationEntity* mdx = assets.LoadMultiAnimation("", "model/a.mdx", 0);
    EXPECT_FALSE(mdx->IsValid());
    EXPECT_EQ(nullptr, mdx->GetModel());
    VornXEntity* missile = assets.GetDefaultMissile(4);
    EXPECT_EQ("character/particles/LevelUp.x", missile->GetKey().ToString());
    EXPECT_FALSE(missile->IsValid());
    EXPECT_NE(std::string::npos,
              Log().find("VornX Entity not found:character/particles/LevelUp.x\n"));
    EXPECT_EQ(nullptr, missile->GetModel());
    EXPECT_EQ(nullptr, assets.LoadDatabase("db", "database/a.db")->GetDatabase());

    // A model reader that throws on a damaged file leaves an invalid entity and goes on.
    struct ThrowingVornXLoader : IVornXLoader
    {
        std::unique_ptr<IVornXModel> LoadModel(const std::string&) override
        {
            throw std::runtime_error("damaged");
        }
    } throwing;
    // The slot now points to a local of this test, so it has to be cleared before the function
    // returns.
    AssetLoaders::VornX() = &throwing;
    // The file has to exist, so that the failure comes from the reader and not from the search for
    // the file.
    VornTest::WriteFile("character/broken.x", "xof 0303txt 0032 {");
    VornXEntity* broken = assets.LoadVornXModel("", "character/broken.x");
    // The entity starts out valid because the model is read only when GetModel first asks for it.
    // The exception is caught there, and after that IsValid turns false, so the order of these
    // three checks matters.
    ASSERT_TRUE(broken->IsValid());
    EXPECT_EQ(nullptr, broken->GetModel());
    EXPECT_FALSE(broken->IsValid());
    EXPECT_NE(std::string::npos, Log().find("failed initialize VornX model"));
    // The loader scope at the top resets only the mesh slot, so this one is cleared by hand.
    AssetLoaders::VornX() = nullptr;
}

TEST(WorldAssetManager, AssetMapRedirectsMissingFilesAndIsWrittenBackAtExit)
{
    LoaderScope loaders;
    {
        // The inner block destroys the manager before the check below, which is the moment a
        // loaded map would be written.
        WorldAssetManager assets;
        EXPECT_FALSE(assets.IsAssetMapLoaded());
        assets.LoadMesh("", "model/gone.x");
    }
    EXPECT_FALSE(std::filesystem::exists("temp/assetmap.txt")) << "no map, no file";

    std::filesystem::create_directories("temp");
    std::filesystem::create_directories("model/trees/old");
    // Lines that begin with two dashes are skipped, even the one that looks like an entry. The
    // last line has two equals signs: the key ends at the first and the value starts after the
    // last, so the middle part is dropped.
    VornTest::WriteFile("temp/assetmap.txt",
                        "-- a comment\r\n--model/old.x=model/a.x\r\nmodel/a.x=model/b.x\r\n"
                        "model/c.x=x=model/d.x\r\n");
    // Only the target of the redirect is created. As model/a.x does not exist, loading it has to
    // go through the map.
    VornTest::WriteFile("model/b.x", "xof");
    VornTest::WriteFile("model/trees/old/pine_02.x", "xof");
    {
        WorldAssetManager assets;
        ASSERT_TRUE(assets.IsAssetMapLoaded());
        EXPECT_EQ("model/d.x", assets.GetAssetFileMap().at("model/c.x")) << "after the last '='";
        EXPECT_EQ("model/b.x", assets.LoadMesh("", "model/a.x")->GetFileName());
        EXPECT_NE(std::string::npos,
                  Log().find("warning: asset map is used from model/a.x to model/b.x\r\n"));
        EXPECT_EQ("model/b.x", assets.LoadMesh("", "model/b.x")->GetFileName()) << "exists";
        // Found by its stem under the slot folder and added to the map.
        MeshEntity* pine = assets.LoadMesh("", "model/pine.x");
        EXPECT_EQ("model/trees/old/pine_02.x", pine->GetFileName());
        EXPECT_NE(std::string::npos, Log().find("warning: asset map is ADDED from model/pine.x"));
        // When neither the map nor the search finds a file, the name stays as asked and no entry
        // is added, as the saved file below shows.
        EXPECT_EQ("model/missing_tree.x",
                  assets.LoadMesh("", "model/missing_tree.x")->GetFileName());
    }
    // The map is rebuilt from its entries: both comment lines are gone, a header line is added,
    // model/c.x has lost its middle part and the pine found by the search is kept for the next
    // run.
    EXPECT_EQ("-- automatically generated by VornEngine Asset manager.\r\n"
              "model/a.x=model/b.x\r\n"
              "model/c.x=model/d.x\r\n"
              "model/pine.x=model/trees/old/pine_02.x\r\n",
              VornTest::ReadFile("temp/assetmap.txt"));
}

TEST(WorldAssetManager, AnEmptyAssetMapFileTurnsTheMapOn)
{
    LoaderScope loaders;
    std::filesystem::create_directories("model/rocks");
    // The presence of the file is what counts, not its content. Without it the search would add
    // nothing and no map would be written.
    VornTest::WriteFile("temp/assetmap.txt", "");
    VornTest::WriteFile("model/rocks/stone.x", "xof");
    {
        WorldAssetManager assets;
        ASSERT_TRUE(assets.IsAssetMapLoaded());
        // Here the stem matches a file name in full, whereas the pine in the test above was found
        // with a suffix after its stem.
        EXPECT_EQ("model/rocks/stone.x", assets.LoadMesh("", "model/stone.x")->GetFileName());
    }
    EXPECT_EQ("-- automatically generated by VornEngine Asset manager.\r\n"
              "model/stone.x=model/rocks/stone.x\r\n",
              VornTest::ReadFile("temp/assetmap.txt"));
}

TEST(WorldAssetManager, GarbageCollectAndDeleteEntity)
{
    VornTest::RecordingDeviceScope scope;
    WorldAssetManager assets;
    TextureEntity* target = assets.LoadTexture("rt", "rt", TextureEntity::KIND_RENDER_TARGET);
    ASSERT_NE(nullptr, target->GetTexture());
    // The render target is the single default-pool resource alive, so the count follows this one
    // entity through the test.
    EXPECT_EQ(1u, scope.recorder->LiveResourceCount(ResourcePool::Default));
    // Gives back the reference taken by LoadTexture. At zero references the entity may be unloaded
    // by the collection.
    target->Release();
    assets.GarbageCollect();
    EXPECT_FALSE(target->IsLoaded());
    EXPECT_EQ(0u, scope.recorder->LiveResourceCount(ResourcePool::Default));
    EXPECT_EQ(target, assets.GetTexture("rt")) << "kept, with its key and name";
    EXPECT_NE(nullptr, target->GetTexture()) << "the next use reloads";

    // The count was zero, so these two calls bring it to 2. The first DeleteEntity then only drops
    // a reference and the second removes the entity.
    target->AddRef();
    target->AddRef();
    EXPECT_FALSE(assets.GetTextureManager().DeleteEntity(target));
    EXPECT_TRUE(assets.GetTextureManager().DeleteEntity(target));
    EXPECT_EQ(nullptr, assets.GetTexture("rt"));
    // The texture had been loaded again by the GetTexture call above, so this shows that deleting
    // the entity releases its device resource too.
    EXPECT_EQ(0u, scope.recorder->LiveResourceCount(ResourcePool::Default));

    std::vector<uint8_t> pixels;
    int32_t w = 0, h = 0;
    // Four bytes that form no image have to be refused with false.
    EXPECT_FALSE(assets.LoadImageFromMemory("junk", 4, w, h, pixels, true));
}

TEST(WorldAssetManager, ImagesFromMemoryKeepTheirPixelsInAPowerOfTwoSize)
{
    // 3 x 2: a red, a green and a blue pixel above three half-transparent white ones.
    Image image;
    image.Allocate(PixelFormat::A8R8G8B8, 3, 2, 1, 1);
    const uint32_t colours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                 0x80FFFFFF, 0x80FFFFFF, 0x80FFFFFF};
    std::memcpy(image.Level(0, 0).data(), colours, sizeof colours);
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeImage(image, ImageFileType::Png, png));

    WorldAssetManager assets;
    std::vector<uint8_t> pixels;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(assets.LoadImageFromMemory(png.data(), png.size(), w, h, pixels, true));
    // The width of 3 goes up to the next power of two, while the height of 2 already is one.
    ASSERT_EQ(4, w);
    ASSERT_EQ(2, h);
    ASSERT_EQ(4u * 2 * 4, pixels.size());
    uint32_t row0[4], row1[4];
    // Rows are packed without padding: four pixels of four bytes make 16 bytes, so the second row
    // starts at byte 16.
    std::memcpy(row0, pixels.data(), 16);
    std::memcpy(row1, pixels.data() + 16, 16);
    EXPECT_EQ(0xFFFF0000u, row0[0]) << "unscaled, no filtering";
    EXPECT_EQ(0xFF0000FFu, row0[2]);
    EXPECT_EQ(0u, row0[3]) << "the added column is transparent black";
    // The colour stays full white beside an alpha of 0x80, so it has not been multiplied by the
    // alpha.
    EXPECT_EQ(0x80FFFFFFu, row1[1]);

    // Without alpha: three bytes a pixel, blue first.
    ASSERT_TRUE(assets.LoadImageFromMemory(png.data(), png.size(), w, h, pixels, false));
    ASSERT_EQ(4u * 2 * 3, pixels.size());
    // The first pixel is red and so ends in 0xFF, the second is green with 0xFF in the middle.
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0xFF, 0, 0xFF, 0}),
              std::vector<uint8_t>(pixels.begin(), pixels.begin() + 6));
}

TEST(SpriteEntity, FrameQuadsCoverTheirCellAndHugeFrameCountsMakeNoBuffer)
{
    VornTest::RecordingDeviceScope scope;
    WorldAssetManager assets;
    IRenderVertexBuffer* buffer = assets.LoadSprite("", 8, 2, 4)->GetBuffer();
    ASSERT_NE(nullptr, buffer);
    // Eight frames of four vertices, each 24 bytes or six floats, make 768 bytes.
    EXPECT_EQ(8u * 4 * 24, buffer->GetDesc().size);
    void* bytes = nullptr;
    ASSERT_EQ(RENDER_OK, buffer->Lock(0, 0, &bytes, LOCK_READONLY));
    // Frame 5 is column 1 of row 1; its first vertex is the top-left corner.
    const float* frame5 = static_cast<const float*>(bytes) + 5 * 4 * 6;
    // Floats 0 and 1 are the position, 4 and 5 the texture coordinates. With four columns and two
    // rows, column 1 starts at u = 1 / 4 and row 1 at v = 1 / 2.
    EXPECT_EQ(-0.5f, frame5[0]);
    EXPECT_EQ(0.5f, frame5[1]);
    EXPECT_EQ(0.25f, frame5[4]);
    EXPECT_EQ(0.5f, frame5[5]);
    // The fourth vertex of the frame is the opposite corner, one column and one row further on: u
    // = 2 / 4 and v = 2 / 2.
    const float* last = frame5 + 3 * 6;
    EXPECT_EQ(0.5f, last[4]);
    EXPECT_EQ(1.0f, last[5]);
    buffer->Unlock();

    // 96 bytes a frame: this count wraps a 32-bit size to 32 bytes.
    SpriteEntity* huge = assets.LoadSprite("", 44739243, 1, 1);
    // 44739243 * 96 is 4294967328, which is 32 more than 32 bits can hold. A buffer of the wrapped
    // size could not take even one frame, so the entity has to report an error and return none.
    EXPECT_EQ(nullptr, huge->GetBuffer());
    EXPECT_NE(std::string::npos, Log().find("error: a sprite of 44739243 frames"));
}

TEST(WorldAssetManager, SharedBuffersSurviveTheirLastRelease)
{
    VornTest::RecordingDeviceScope scope;
    WorldAssetManager assets;
    BufferEntity* buffer = assets.GetDynamicBuffer(2);
    buffer->AddRef();
    // An entity that no store holds would be deleted at this point.
    EXPECT_EQ(0, buffer->Release()) << "the manager owns its buffers";
    void* bytes = nullptr;
    // Locking it after the count reached zero shows that the buffer still works and was not merely
    // left at its address.
    EXPECT_EQ(4u, buffer->Lock(4, &bytes));
    buffer->Unlock();
}
