// Composing the skin of a fully dressed character (database rows, each picture found in the
// decoded-picture cache by its file's stamp, painted by layer, mips, the DDS file written)
// against a plain blend loop painting the same decoded pictures into a 512 x 512 picture.
#include "bench/support/RatioReporter.h"
#include "core/assets/WorldAssetManager.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "models/vornx/CharTextureSections.h"
#include "models/vornx/VornXAnimInstance.h"
#include "platform/image/ImageOps.h"
#include "platform/log/OutputLog.h"
#include "platform/xfile/XFileObject.h"
#include "tools/modelgen/CharacterFixtures.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>

using namespace VornEngine;

namespace
{

// Holds what both benchmarks work on: a dressed character, and the decoded pictures with their
// places for the plain loop. SetUpScene fills it once before any benchmark runs: it builds the
// fixture files, loads and dresses the model, composes the skin a first time and decodes the
// listed pictures. One benchmark then has the character compose its skin again and again, while
// the other blends the stored pictures into a blank target. If set-up fails, main stops without
// measuring.
struct Scene
{
    WorldAssetManager assets;
    CVornXAnimInstance character;
    // The pictures the character's composite paints, decoded once, with their places.
    struct Placed
    {
        Image picture;
        int x, y;
    };
    std::vector<Placed> pictures;
};
Scene* g_scene = nullptr;

// Needs g_scene, so it may be called only once SetUpScene has created it.
CharModelInstance& Dressed()
{
    return g_scene->character.GetCharModel();
}

void BM_ComposeDressedCharacter(benchmark::State& state)
{
    CharModelInstance& character = Dressed();
    for (auto _ : state)
    {
        // Called before every update so that there is a change to act on; otherwise an iteration
        // could find the skin already up to date.
        character.SetModified();
        character.UpdateTexturesAndGeosets();
        benchmark::DoNotOptimize(character.GetTexture(CharModelInstance::TEX_SKIN));
    }
}

void BM_PlainBlendLoop(benchmark::State& state)
{
    Image target;
    for (auto _ : state)
    {
        // Allocated inside the loop, so the cost of getting the target ready is part of each
        // iteration.
        target.Allocate(PixelFormat::A8R8G8B8, 512, 512, 1, 1);
        // List order is painting order, so later pictures land on top of earlier ones.
        for (const Scene::Placed& p : g_scene->pictures)
            BlendPicture(target, p.picture, p.x, p.y);
        benchmark::DoNotOptimize(target.Level(0, 0).data());
    }
}

BENCHMARK(BM_ComposeDressedCharacter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBlendLoop)->Unit(benchmark::kMillisecond);

bool SetUpScene()
{
    SetLogFileName("/dev/null");
    namespace fs = std::filesystem;
    // The process id in the name keeps two runs at the same time from sharing a directory.
    const fs::path dir =
        fs::temp_directory_path() / ("bench_composite-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // From here on relative names such as "character/v3/..." resolve inside the new directory, so
    // this has to come before any asset is loaded.
    fs::current_path(dir);
    // The checks run left to right: the fixture is built only if the X file object could be
    // created.
    if (!CreateEngineXFileObject() ||
        !VornFixtures::SetUpCharacterFixture(VORN_SOURCE_DIR
                                             "/tests/models/vornx/fixtures/characters.sql"))
        return false;
    g_scene = new Scene;
    // Registered before the model is loaded and the character dressed, so engine code that asks
    // for the asset manager finds this one.
    EngineGlobals::SetAssetManager(&g_scene->assets);
    VornXEntity* entity =
        g_scene->assets.LoadVornXModel(std::string(), "character/v3/Human/Female/HumanFemale.x");
    g_scene->character.SetModel(entity);
    // Gives back the reference from the load, after the character has been handed the entity.
    entity->Release();
    CharModelInstance& character = Dressed();
    character.WearItemSet(7, true);
    character.SetEquipment(13, 17);
    // Composes once at set-up; whether a skin texture came out is tested at the end.
    character.UpdateTexturesAndGeosets();
    // The same pictures, decoded once: every section the composite read.
    const char* files[][3] = {
        {"character/v3/Human/Female/skin.dds", "0", "0"},
        {"character/v3/Human/Female/legs.dds", "256", "192"},
        {"character/v3/Human/Female/faceLower.tga", "0", "384"},
        {"character/v3/Human/Female/faceUpper.png", "0", "320"},
        {"character/v3/Item/TextureComponents/ArmUpperTexture/sleeve.dds", "0", "0"},
        {"character/v3/Item/TextureComponents/TorsoUpperTexture/chest_F.dds", "256", "0"},
        {"character/v3/Item/TextureComponents/LegUpperTexture/pants.tga", "256", "192"},
        {"character/v3/Item/TextureComponents/HandTexture/glove.dds", "0", "256"},
        {"character/v3/Item/TextureComponents/FootTexture/boot.png", "256", "448"},
    };
    // Each entry is a file and its x and y as text: "256", "192" places the legs at (256, 192).
    // The trousers have the same place and come later, so they cover the legs.
    for (const auto& f : files)
    {
        CVornFile file(f[0]);
        Image decoded, argb;
        // A file that is missing, does not decode or does not convert fails the whole set-up,
        // because the plain loop would otherwise paint fewer pictures and the ratio would mislead.
        if (!file.getBuffer() ||
            !DecodeImage(reinterpret_cast<const uint8_t*>(file.getBuffer()), file.getSize(),
                         decoded, nullptr) ||
            !ConvertToArgb(decoded, argb))
            return false;
        // The converted picture is moved, not copied, into the list.
        g_scene->pictures.push_back({std::move(argb), std::atoi(f[1]), std::atoi(f[2])});
    }
    // The cache trusts a file's stamp once the file is a second old, as content files are.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    return character.GetTexture(CharModelInstance::TEX_SKIN) != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Done after the library has read its flags and before anything is timed; a failure gives exit
    // status 1.
    if (!SetUpScene())
    {
        std::fprintf(stderr, "bench_composite_skin: the fixture character did not compose\n");
        return 1;
    }
    VornBench::CRatioReporter reporter("BM_ComposeDressedCharacter", "BM_PlainBlendLoop",
                                       "composite skin against a plain blend loop", 2,
                                       "(aim below 1.3)", true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
