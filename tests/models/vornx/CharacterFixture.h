#pragma once

// The "character/v3" fixture tree and its character database, written into the test's working
// folder, with the model loaders, a recording device and an asset manager.

#include "core/assets/WorldAssetManager.h"
#include "models/vornx/VornXAnimInstance.h"
#include "platform/xfile/XFileObject.h"
#include "tests/models/vornx/ModelDrawFixture.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/CharacterFixtures.h"

#include <memory>
#include <string>

namespace VornTest
{

struct CharacterFixture : DrawFixture
{
    void SetUp() override
    {
        DrawFixture::SetUp();
        ASSERT_TRUE(CreateEngineXFileObject());
        ASSERT_TRUE(VornFixtures::SetUpCharacterFixture(
            SourcePath("tests/models/vornx/fixtures/characters.sql")));
    }
    void TearDown() override
    {
        characters.clear();
        VornFixtures::TearDownCharacterFixture();
        ReleaseXFileObject();
        DrawFixture::TearDown();
    }

    // A new animation instance showing the model file.
    CVornXAnimInstance& Make(const std::string& file)
    {
        characters.push_back(std::make_unique<CVornXAnimInstance>());
        VornXEntity* entity = assets.LoadVornXModel(std::string(), file);
        characters.back()->SetModel(entity);
        entity->Release();
        return *characters.back();
    }
    CharModelInstance& Female() { return Make(kFemale).GetCharModel(); }

    static constexpr const char* kFemale = "character/v3/Human/Female/HumanFemale.x";
    static constexpr const char* kMale = "character/v3/Human/Male/HumanMale.x";
    std::vector<std::unique_ptr<CVornXAnimInstance>> characters;
};

} // namespace VornTest
