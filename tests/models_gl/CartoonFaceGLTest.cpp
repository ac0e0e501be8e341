// The cartoon face drawn on the GL backend (offscreen) into its render target and read back
// from the face file: the components at their table positions, the eyebrow moved and mirrored,
// the nose doubled.

#include "core/assets/WorldAssetManager.h"
#include "models/vornx/VornXAnimInstance.h"
#include "platform/image/Image.h"
#include "platform/xfile/XFileObject.h"
#include "tests/support/GLOffscreenDevice.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/CharacterFixtures.h"

#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{

class CartoonFaceGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!gl.Create(64))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
        assets = gl.CreateAssets();
        ASSERT_TRUE(CreateEngineXFileObject());
        ASSERT_TRUE(VornFixtures::SetUpCharacterFixture(
            VornTest::SourcePath("tests/models/vornx/fixtures/characters.sql")));
    }
    void TearDown() override
    {
        // gtest runs TearDown even after a skip in SetUp; assets is then still null and there is
        // nothing to undo.
        if (!assets)
            return;
        // The character was built on the fixture, the X file object and the assets, so it goes
        // before them; the assets come last.
        character.reset();
        VornFixtures::TearDownCharacterFixture();
        ReleaseXFileObject();
        VornTest::GLOffscreenDevice::ReleaseAssets(assets);
    }

    // Members are destroyed in reverse order, so the device, declared first, outlives the assets
    // and the character.
    VornTest::GLOffscreenDevice gl;
    std::unique_ptr<WorldAssetManager> assets;
    std::unique_ptr<CVornXAnimInstance> character;
};

TEST_F(CartoonFaceGLTest, ComponentsSitAtTheirPlaces)
{
    character = std::make_unique<CVornXAnimInstance>();
    VornXEntity* entity =
        assets->LoadVornXModel(std::string(), "character/v3/Human/Female/HumanFemale.x");
    character->SetModel(entity);
    entity->Release();
    CharModelInstance& model = character->GetCharModel();
    CartoonFace* face = model.GetCartoonFace(true);
    // Both properties are set before UpdateModel. The checks below expect 10 to shift the eyebrow
    // from 160 to 170, and a scale of 1.0 to double the nose, so that value counts as an increase
    // and not as the factor itself.
    face->SetProperty(3, CartoonFace::PROP_OFFSET_X, 10);
    face->SetProperty(5, CartoonFace::PROP_SCALE, 1.0);
    gl.device->BeginScene();
    model.UpdateModel(0, 0, -1, 0, 0, 0);
    gl.device->EndScene();
    const std::string bytes = VornTest::ReadFile("temp/face0.dds");
    Image image;
    ASSERT_TRUE(
        DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, nullptr));
    ASSERT_EQ(image.width, 256u);
    ASSERT_EQ(image.Level(0, 0).size(), size_t(256) * 256 * 4); // B, G, R and alpha or unused
    // Pixels are 4 bytes in rows of 256, so (200, 60) starts at byte (60 * 256 + 200) * 4 = 62240.
    // Alpha isn't compared, and each colour may be off by 2.
    auto near = [&](int x, int y, VornFixtures::PictureColour c)
    {
        const uint8_t* p = image.Level(0, 0).data() + (size_t(y) * 256 + size_t(x)) * 4;
        return std::abs(p[0] - c.b) <= 2 && std::abs(p[1] - c.g) <= 2 && std::abs(p[2] - c.r) <= 2;
    };
    // The mirrored eyebrow is a reflection in the width of 256: 256 - 170 = 86, and the sample at
    // x = 200 has its twin at 256 - 200 = 56.
    struct Case
    {
        int x, y;
        VornFixtures::PictureColour colour;
        const char* what;
    } cases[] = {
        {4, 4, VornFixtures::kFaceColour, "the face fills the target"},
        {200, 60, VornFixtures::kEyebrowColour, "the eyebrow moved to 170"},
        {56, 60, VornFixtures::kEyebrowColour, "the eyebrow mirrored at 86"},
        {134, 60, VornFixtures::kFaceColour, "not where the eyebrow was"},
        {70, 124, VornFixtures::kNoseColour, "the nose doubled about 128"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(near(c.x, c.y, c.colour)) << c.what;
}

} // namespace
