// Feeds bytes as an appearance record to a customisable character and to a plain model, then
// draws both (equipment, geosets, composite skin and cartoon face rebuilt), over the
// "character/v3" fixture tree and its database in a folder of the fuzzer's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "models/vornx/VornXAnimInstance.h"
#include "platform/log/OutputLog.h"
#include "platform/xfile/XFileObject.h"
#include "tools/modelgen/CharacterFixtures.h"

using namespace VornEngine;

namespace
{
// Kept to the end of the process and never destroyed: exit runs the statics of the file
// layer first, which their destructors would still use.
WorldAssetManager* g_assets = nullptr;
CVornXAnimInstance* g_characters[2] = {};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetLogFileName("/dev/null");
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("fuzz_appearance-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    if (!CreateEngineXFileObject() ||
        !VornFixtures::SetUpCharacterFixture(VORN_SOURCE_DIR
                                             "/tests/models/vornx/fixtures/characters.sql"))
        std::abort();
    g_assets = new WorldAssetManager;
    EngineGlobals::SetAssetManager(g_assets);
    const char* files[2] = {"character/v3/Human/Female/HumanFemale.x",
                            "character/v3/Props/Barrel/Barrel.x"};
    for (int i = 0; i < 2; ++i)
    {
        g_characters[i] = new CVornXAnimInstance;
        VornXEntity* entity = g_assets->LoadVornXModel(std::string(), files[i]);
        g_characters[i]->SetModel(entity);
        entity->Release();
    }
    if (!g_characters[0]->GetCharModel().IsCustomisable())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (CVornXAnimInstance* character : g_characters)
    {
        CharModelInstance& model = character->GetCharModel();
        model.LoadAppearance(data, size);
        model.SetModified();
        model.SetEquipmentModified();
        model.UpdateModel(0, 0, -1, 0, 0, 0);
        model.UpdateModel(0, 0, -1, 0, 0, 0);
        uint8_t saved[CharModelInstance::FaceRecordSize];
        if (model.SaveAppearance(saved, sizeof saved) == 0)
            std::abort();
    }
    return 0;
}
