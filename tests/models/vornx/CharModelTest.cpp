/*
 * Drives character models through a recording device and checks the item paths, geosets, skins,
 * attachments, composed pictures and temp files that come out. A test makes instances through the
 * fixture, changes them with setters and then draws, because it is the draw that turns pending
 * changes into shown geosets, bound textures and files on disk. Results are read from the base
 * model, the attachment tree, the written images or the device's call log. Instances of one model
 * file can share a base model, so what is read there belongs to the character drawn last.
 */
#include <gtest/gtest.h>

#include "2dengine/vorngdi/GDIDC.h"
#include "core/files/CVornFile.h"
#include "models/vornx/CharTextureSections.h"
#include "models/vornx/VornXModel.h"
#include "platform/image/Image.h"
#include "tests/models/vornx/CharacterFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace VornTest
{
namespace
{

using namespace VornEngine;
using VornFixtures::PictureColour;

constexpr const char* kItems = "character/v3/Item/ObjectComponents/";
constexpr const char* kPictures = "character/v3/Item/TextureComponents/";

// One update step without a world matrix. It is enough to rebuild a modified character and to pass
// its geosets and textures to the base model; tests that look at hung items or their device calls
// go through the animation instance's Draw instead.
void Draw(CharModelInstance& character)
{
    character.UpdateModel(0, 0, -1, 0, 0, 0);
}

// The model's geoset ids that are shown.
std::vector<int> ShownGeosets(CharModelInstance& character)
{
    std::vector<int> ids;
    CVornXModel* model = character.GetBaseModel();
    // The flags are read by geoset index, so m_showGeosets must be at least as long as m_geosets.
    // The ids come out in the model's own order, and the expected lists depend on that order.
    for (size_t i = 0; i < model->m_geosets.size(); ++i)
        if (model->m_showGeosets[i])
            ids.push_back(model->m_geosets[i].id);
    return ids;
}

// A node without a mesh gives an empty string, so a model that did not load shows up as a failed
// comparison instead of a null access.
std::string MeshFile(const ModelAttachmentNode& node)
{
    return node.GetMesh() ? node.GetMesh()->GetFileName() : std::string();
}

Image ReadImage(const std::string& path)
{
    const std::string bytes = ReadFile(path);
    Image image;
    // A failed decode is only recorded and the image is still returned, so callers must check its
    // size before they address pixels.
    EXPECT_TRUE(
        DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, nullptr))
        << path;
    return image;
}

// Rows are packed with four bytes a pixel and nothing is bounds-checked. In an image 512 wide, (1,
// 256) starts at byte (256 * 512 + 1) * 4 = 524292.
const uint8_t* Pixel(const Image& image, int x, int y)
{
    return image.Level(0, 0).data() + (size_t(y) * image.width + size_t(x)) * 4;
}

void ExpectColour(const Image& image, int x, int y, PictureColour c)
{
    // The bytes lie in the order blue, green, red, alpha. Alpha must be 255, so a pixel of the
    // right colour that is not opaque fails as well.
    const uint8_t* p = Pixel(image, x, y);
    EXPECT_EQ(p[0], c.b) << x << "," << y;
    EXPECT_EQ(p[1], c.g) << x << "," << y;
    EXPECT_EQ(p[2], c.r) << x << "," << y;
    EXPECT_EQ(p[3], 255) << x << "," << y;
}

using CharModelTest = CharacterFixture;

// A bare name can get a gender suffix: the female character takes helmet_F.x but falls back to
// lshoulder_U.x, and the male one takes the _U file for both.
TEST_F(CharModelTest, ItemPathsFollowTheGenderRule)
{
    CharModelInstance& female = Female();
    CharModelInstance& male = Make(kMale).GetCharModel();
    ASSERT_TRUE(female.IsCustomisable());
    ASSERT_TRUE(male.IsCustomisable());
    const std::string head = std::string(kItems) + "Head/";
    struct Case
    {
        // Chooses between the two path builders. They number their folders separately: 20 to 23
        // are the model folders Head, Shoulder, Weapon and Skirt, while 3, 6 and 8 go to the
        // texture builder.
        bool model;
        int directory;
        const char* name;
        std::string female, male;
    } cases[] = {
        {true, 20, "helmet", head + "helmet_F.x", head + "helmet_U.x"},
        {true, 21, "lshoulder", std::string(kItems) + "Shoulder/lshoulder_U.x",
         std::string(kItems) + "Shoulder/lshoulder_U.x"},
        {true, 22, "sword.x", std::string(kItems) + "Weapon/sword.x",
         std::string(kItems) + "Weapon/sword.x"},
        // A gender letter or a short name takes ".x" without looking for the file.
        {true, 23, "skirt_m", std::string(kItems) + "Skirt/skirt_m.x",
         std::string(kItems) + "Skirt/skirt_m.x"},
        {true, 22, "axe", std::string(kItems) + "Weapon/axe.x",
         std::string(kItems) + "Weapon/axe.x"},
        {true, 22, "other/mace", "other/mace", "other/mace"},
        {true, 22, "", "", ""},
        {false, 6, "chest", std::string(kPictures) + "TorsoUpperTexture/chest_F.dds",
         std::string(kPictures) + "TorsoUpperTexture/chest_U.dds"},
        {false, 8, "pants.tga", std::string(kPictures) + "LegUpperTexture/pants.tga",
         std::string(kPictures) + "LegUpperTexture/pants.tga"},
        {false, 3, "other/glove", "other/glove.dds", "other/glove.dds"},
    };
    // Row 5 is the name that holds a folder: it is used as a whole path, without the item folder,
    // and still gets its extension. The index counts rows from 0, so a row added above it must
    // move this index too.
    cases[5].female = cases[5].male = "other/mace.x";
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.model ? female.MakeItemModelPath(c.directory, c.name)
                          : female.MakeItemTexturePath(c.directory, c.name),
                  c.female)
            << c.name;
        EXPECT_EQ(c.model ? male.MakeItemModelPath(c.directory, c.name)
                          : male.MakeItemTexturePath(c.directory, c.name),
                  c.male)
            << c.name;
    }
}

TEST_F(CharModelTest, GeosetsShowTheChoicesOfTheLastRebuild)
{
    CharModelInstance& character = Female();
    // This geoset is in neither expected list, so the test also fails if a group without a choice
    // is left showing.
    character.GetBaseModel()->m_geosets.push_back(ModelGeoset{});
    character.GetBaseModel()->m_geosets.back().id = 1600;
    struct Case
    {
        int facialHair, hairStyle;
        // An id is the group times 100 plus the variant, so 302 is variant 2 of group 3 and 1 is
        // variant 1 of group 0.
        std::vector<int> shown;
    } cases[] = {
        // No facial-hair row: groups 1 and 2 hidden, group 3 keeps 1; hair style 0 is geoset 1,
        // group 7 shows variant 2.
        {0, 0, {0, 1, 301, 401, 501, 702, 801, 901}},
        // Style 1 gives groups 1 to 3 the variants 1, 1 and 2; the bald style hides group 0.
        {1, 1, {0, 101, 201, 302, 401, 501, 702, 801, 901}},
    };
    // The order of the rows matters: the last one leaves group 3 at variant 2, and the cartoon
    // face check after the loop needs that.
    for (const Case& c : cases)
    {
        // Body parameter 4 is the facial hair and 3 the hair style. The shown geosets follow the
        // rebuild one draw late, so a single draw would still list the choices from before the
        // change.
        character.SetBodyParam(4, c.facialHair);
        character.SetBodyParam(3, c.hairStyle);
        character.SetModified();
        Draw(character); // rebuilds
        Draw(character); // shows
        EXPECT_EQ(ShownGeosets(character), c.shown) << c.facialHair;
    }
    // Group 3 above 1 makes a default cartoon face.
    EXPECT_NE(character.GetCartoonFace(false), nullptr);
}

TEST_F(CharModelTest, SkinsOfPlainModels)
{
    CharModelInstance& barrel = Make("character/v3/Props/Barrel/Barrel.x").GetCharModel();
    ASSERT_FALSE(barrel.IsCustomisable());
    // Slots without a texture read as "none", so the comparison fails with a readable name instead
    // of going through a null pointer.
    auto file = [](CharModelInstance& c, int i)
    { return c.GetTexture(i) ? c.GetTexture(i)->GetFileName() : std::string("none"); };
    // The rows build on each other. Skin 2 has no picture, so the 3 from the row before stays, and
    // the negative request ends as skin 0, whose picture is barrel1.dds.
    struct Case
    {
        int set, expected;
        const char* texture;
    } cases[] = {
        {3, 3, "character/v3/Props/Barrel/barrel3.dds"},
        {2, 3, "character/v3/Props/Barrel/barrel3.dds"}, // no barrel2.dds: kept
        {-3, 0, "character/v3/Props/Barrel/barrel1.dds"},
    };
    for (const Case& c : cases)
    {
        barrel.SetSkin(c.set);
        EXPECT_EQ(barrel.GetSkin(), c.expected) << c.set;
        EXPECT_EQ(file(barrel, 0), c.texture) << c.set;
    }

    // The plain record carries the skin index both ways.
    const uint8_t three[4] = {3, 0, 0, 0};
    // Goes back to skin 0 first, so the 3 can only come from the record. The record is four bytes
    // long with the low byte first.
    barrel.SetSkin(0);
    ASSERT_TRUE(barrel.LoadAppearance(three, sizeof three));
    EXPECT_EQ(file(barrel, 0), "character/v3/Props/Barrel/barrel3.dds");
    uint8_t saved[4] = {};
    ASSERT_EQ(barrel.SaveAppearance(saved, sizeof saved), 4u);
    EXPECT_EQ(std::memcmp(saved, three, 4), 0);

    CharModelInstance& wolf = Make("character/v3/Creature/Wolf/Wolf.x").GetCharModel();
    // One skin index fills several textures at once, here the fur in texture 0 and the eyes in
    // texture 1.
    wolf.SetSkin(1);
    EXPECT_EQ(wolf.GetSkin(), 1);
    EXPECT_EQ(file(wolf, 0), "character/v3/Creature/Wolf/WolfGrey.dds");
    EXPECT_EQ(file(wolf, 1), "character/v3/Creature/Wolf/WolfEyes.dds");

    CharModelInstance& female = Female();
    // A customisable character takes its look from its body parameters and items, so the request
    // for skin 2 leaves the index at 0.
    female.SetSkin(2);
    EXPECT_EQ(female.GetSkin(), 0);
}

TEST_F(CharModelTest, ReplaceableSlotsOfPlainModels)
{
    TextureEntity* wood = assets.LoadTexture("wood", "wood.dds");
    // Both instances come from the same file and share the base model, which is why drawing the
    // second can undo what the first put into the replaceable slots.
    CharModelInstance& first = Make("character/v3/Props/Six/Six.x").GetCharModel();
    CharModelInstance& second = Make("character/v3/Props/Six/Six.x").GetCharModel();
    struct Case
    {
        // Slots count from 1 and the instance's textures from 0, so slot 1 lands in texture 0 and
        // slot 5 in texture 4. Numbers outside 1 to 5 are refused with false, the negative one
        // included.
        int slot;
        bool taken;
    } cases[] = {{1, true}, {5, true}, {6, false}, {9, false}, {32, false}, {-1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(first.SetReplaceableTexture(c.slot, wood), c.taken) << c.slot;
    EXPECT_EQ(first.GetTexture(0), wood);
    EXPECT_EQ(first.GetTexture(4), wood);
    CVornXModel* model = first.GetBaseModel();
    // Drawing writes this instance's textures into the shared model, so the slots must be checked
    // before the other instance is drawn.
    Draw(first);
    EXPECT_EQ(model->m_replaceTextures[1], wood);
    EXPECT_EQ(model->m_replaceTextures[6], nullptr); // the sixth entry gets nothing
    // The next character without textures clears the shared slots.
    Draw(second);
    EXPECT_EQ(model->m_replaceTextures[1], nullptr);
    wood->Release();
}

TEST_F(CharModelTest, ItemSetHangsItsModelsOnTheirPoints)
{
    CVornXAnimInstance& anim = Make(kFemale);
    CharModelInstance& character = anim.GetCharModel();
    character.WearItemSet(7, true);
    // A world matrix other than identity, so the sword's check below also proves that the
    // attachment matrix is combined with the world.
    const Matrix4 world = Matrix4::Translation(5, 0, 2);
    anim.Draw(&state, world);
    struct Node
    {
        int slot, point;
        std::string mesh;
    };
    std::vector<Node> hung;
    for (const auto& child : character.GetRoot().GetChildren())
        hung.push_back({child->GetSlotKey(), child->GetAttachmentPoint(), MeshFile(*child)});
    // Fatal on purpose, because the loop below indexes the expected table by the number of hung
    // nodes.
    ASSERT_EQ(hung.size(), 4u);
    const std::string items = kItems;
    // The order of the children is part of the check. Slot 2 appears twice, on points 6 and 5, so
    // a slot key alone does not name one node.
    const Node expected[] = {{0, 11, items + "Head/helmet_F.x"},
                             {2, 6, items + "Shoulder/lshoulder_U.x"},
                             {2, 5, items + "Shoulder/rshoulder_U.x"},
                             {10, 1, items + "Weapon/sword.x"}};
    for (size_t i = 0; i < hung.size(); ++i)
    {
        EXPECT_EQ(hung[i].slot, expected[i].slot) << i;
        EXPECT_EQ(hung[i].point, expected[i].point) << i;
        EXPECT_EQ(hung[i].mesh, expected[i].mesh) << i;
    }
    // The helmet's geoset number 250 hides the hair, from the next draw on.
    EXPECT_FALSE(character.IsHairShown());
    anim.Draw(&state, world);
    EXPECT_EQ(character.GetGeosetChoice(0), 0);
    // The sword was drawn last, at its attachment matrix.
    Matrix4 attachment;
    ASSERT_NE(anim.GetAttachmentMatrix(&attachment, 1), nullptr);
    const Matrix4 expectedWorld = attachment * world;
    // The device is asked for the world matrix it holds now, so this must run before anything else
    // is drawn. The product above puts the attachment first and the world second.
    const RenderMatrix drawn = scope.device->GetTransform(TransformKind::World);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(drawn.m[r][c], expectedWorld.m[r][c], 1e-4f) << r << c;
    // A helmet of number 245 keeps the hair; a type-14 item hangs on point 0 from the skirt
    // folder; an item whose model is missing is taken off.
    character.WearItemSet(8, true);
    // Slot 0 gets the helmet and slot 10 the item without a model. After the draw GetEquipment(10)
    // reads 0, so a failed load empties the equipment slot itself and does not just leave the node
    // out.
    character.SetEquipment(0, 18);
    character.SetEquipment(10, 19);
    anim.Draw(&state, world);
    ASSERT_EQ(character.GetRoot().GetChildren().size(), 2u);
    EXPECT_EQ(character.GetEquipment(11), 13);
    const ModelAttachmentNode& skirt = *character.GetRoot().GetChildren()[1];
    EXPECT_EQ(skirt.GetAttachmentPoint(), 0);
    EXPECT_EQ(MeshFile(skirt), items + "Skirt/skirt_M.x");
    EXPECT_EQ(character.GetEquipment(10), 0);
    EXPECT_TRUE(character.IsHairShown());
}

TEST_F(CharModelTest, ItemSkinReachesTheItemMeshDraw)
{
    CVornXAnimInstance& anim = Make(kFemale);
    anim.GetCharModel().WearItemSet(7, true);
    anim.Draw(&state, Matrix4::Identity());
    // The draw above hangs the items, so the node exists only from here on. at() throws on an
    // empty list instead of reading past its end.
    const ModelAttachmentNode& helmet = *anim.GetCharModel().GetRoot().GetChildren().at(0);
    ASSERT_EQ(MeshFile(helmet), std::string(kItems) + "Head/helmet_F.x");
    const std::string skinFile = std::string(kItems) + "Head/helmetskin.dds";
    // Loaded under the name the item uses, so that its device texture can be recognised in the
    // log. This adds a reference that the test gives back at the end.
    TextureEntity* skin = assets.LoadTexture(skinFile, skinFile);
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->GetTexture(), nullptr);
    IStaticMesh* mesh = helmet.GetMesh()->GetMesh();
    TextureEntity* own = mesh->GetDefaultReplaceableTexture(2);
    ASSERT_NE(own, nullptr);
    // The helmet's subset is drawn with the item's skin; the shared mesh keeps its own texture.
    scope.recorder->ClearCallLog();
    // The log is empty before this draw, so a binding found in it cannot stem from loading the
    // texture or from the first draw.
    anim.Draw(&state, Matrix4::Identity());
    const std::vector<std::string>& log = scope.recorder->GetCallLog();
    const std::string bound =
        "SetTexture(0, " + CMemoryRenderDevice::Label(skin->GetTexture()) + ")";
    EXPECT_NE(std::find(log.begin(), log.end(), bound), log.end()) << bound;
    EXPECT_EQ(mesh->GetReplaceableTexture(2), own);
    skin->Release();
}

TEST_F(CharModelTest, ScriptAttachmentsAreKeptApartByPoint)
{
    CharModelInstance& character = Female();
    // The same prop is hung several times while the test holds the one reference it got here, and
    // it gives that back once at the end.
    VornXEntity* prop = assets.LoadVornXModel(std::string(), "character/v3/Props/Barrel/Barrel.x");
    character.AddAttachment(prop, 1, CharModelInstance::ScriptSlotKey);
    character.AddAttachment(prop, 2, CharModelInstance::ScriptSlotKey);
    character.AddAttachment(prop, 2, CharModelInstance::ScriptSlotKey); // replaces point 2's
    character.AddAttachment(prop, 11, 0);
    // A new attachment replaces an old one only if both key and point match. Four calls therefore
    // leave three nodes: script points 1 and 2, and point 11 under key 0.
    EXPECT_EQ(character.GetRoot().GetChildren().size(), 3u);
    character.RemoveAttachment(CharModelInstance::ScriptSlotKey, 1);
    ASSERT_EQ(character.GetRoot().GetChildren().size(), 2u);
    EXPECT_EQ(character.GetRoot().GetChildren()[0]->GetAttachmentPoint(), 2);
    // An effect of -1 hangs nothing but still clears point 2 under the script key. With the null
    // model on the next line, that leaves no children.
    character.AttachEffect(-1, 2, CharModelInstance::ScriptSlotKey);
    character.AddAttachment(nullptr, 11, 0); // removes only
    EXPECT_TRUE(character.GetRoot().GetChildren().empty());
    prop->Release();
}

TEST_F(CharModelTest, CompositeSkinPaintsSectionsByRegion)
{
    CharModelInstance& character = Female();
    character.WearItemSet(7, true);
    character.SetEquipment(13, 17); // the robe offers a 256 x 128 hand picture, painted last
    Draw(character);
    const std::string file = character.GetSkinTextureFile();
    // Fatal, because the name goes into file paths and a shell command further down.
    ASSERT_EQ(file, "temp/skin0.dds");
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_NE(character.GetTexture(CharModelInstance::TEX_SKIN), nullptr);
    EXPECT_EQ(character.GetTexture(CharModelInstance::TEX_SKIN)->GetFileName(), file);
    EXPECT_EQ(character.GetBaseModel()->m_replaceTextures[1],
              character.GetTexture(CharModelInstance::TEX_SKIN));

    const Image image = ReadImage(file);
    // The size must hold before the pixel checks below, since reading a pixel does not test its
    // bounds.
    ASSERT_EQ(image.width, 512u);
    ASSERT_EQ(image.height, 512u);
    // Halving 512 nine times gives 1, which makes ten levels. Their pixels add up to 349525, so
    // the file size checked below is 128 + 4 * 349525 = 1398228 bytes.
    EXPECT_EQ(image.levels, 10u);
    // The glove at (0, 256): its transparent corner leaves the skin, opaque pixels replace it;
    // the wrong-sized hand picture is skipped, so the face below the hand keeps its own.
    ExpectColour(image, 0, 256, VornFixtures::kFemaleSkin);
    ExpectColour(image, 1, 256, VornFixtures::kGlove);
    // The far corner of a block 256 wide and 64 high that starts at (0, 256). The next check takes
    // the row just above that block.
    ExpectColour(image, 255, 319, VornFixtures::kGlove);
    ExpectColour(image, 0, 255, VornFixtures::kFemaleSkin);
    // A hand picture 128 high painted from row 256 would reach row 383, so row 330 would show it.
    // One differing channel is enough to prove it was left out.
    EXPECT_NE(Pixel(image, 10, 330)[1], VornFixtures::kWrongHand.g);
    // The chest's torso picture, and the base garments' legs under the item's trousers.
    ExpectColour(image, 300, 10, VornFixtures::kChest);
    EXPECT_NE(Pixel(image, 300, 200)[0], VornFixtures::kLegs.b);

    // ImageMagick reads it as a 512 x 512 DDS; the file holds the whole mip chain (a 128-byte
    // header and 4 bytes for each pixel of 512 x 512 down to 1 x 1).
    EXPECT_EQ(std::filesystem::file_size(file), 128u + 4u * 349525u);
    // Needs the identify program on the path. Its output goes to a file because std::system
    // returns only a status; of that output just the first eight characters are compared.
    const std::string identify = "identify -format '%w %h\\n' " + file + " > identify.txt";
    ASSERT_EQ(std::system(identify.c_str()), 0);
    EXPECT_EQ(ReadFile("identify.txt").substr(0, 8), "512 512\n");

    // A rebuild replaces the composite in the store: one entity under the name, held once.
    character.SetModified();
    Draw(character);
    TextureEntity* rebuilt = assets.GetTextureManager().Lookup(file);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt, character.GetTexture(CharModelInstance::TEX_SKIN));
    // The single reference is the character's own: Lookup has added none, and the composite from
    // before the rebuild is no longer held under this name.
    EXPECT_EQ(rebuilt->GetRefCount(), 1);
}

TEST_F(CharModelTest, TempFilesAreUniqueAndDeletedWithTheirCharacter)
{
    {
        // These references stay valid when the vector grows, because it moves the owning pointers
        // and not the instances.
        CharModelInstance& first = Female();
        first.WearItemSet(7, true);
        Draw(first);
        CharModelInstance& second = Female();
        second.WearItemSet(7, true);
        Draw(second);
        EXPECT_EQ(first.GetSkinTextureFile(), "temp/skin0.dds");
        EXPECT_EQ(second.GetSkinTextureFile(), "temp/skin1.dds");
        EXPECT_EQ(second.GetFaceTextureFile(), "temp/face1.dds");
        // Destroys the first instance, so `first` must not be used after this line; the block ends
        // here to keep it out of reach.
        characters.erase(characters.begin());
    }
    EXPECT_FALSE(std::filesystem::exists("temp/skin0.dds"));
    EXPECT_TRUE(std::filesystem::exists("temp/skin1.dds"));
    EXPECT_EQ(assets.GetTextureManager().Lookup("temp/skin0.dds"), nullptr);
    characters.clear();
    EXPECT_FALSE(std::filesystem::exists("temp/skin1.dds"));
    // The freed number is used again.
    CharModelInstance& again = Female();
    // No draw is needed: the name is settled when the character is made, before any file is
    // written.
    EXPECT_EQ(again.GetSkinTextureFile(), "temp/skin0.dds");
}

TEST_F(CharModelTest, SkinOnlyCharacterUsesItsPictureWithoutAFile)
{
    CharModelInstance& male = Make(kMale).GetCharModel();
    Draw(male);
    ASSERT_NE(male.GetTexture(CharModelInstance::TEX_SKIN), nullptr);
    EXPECT_EQ(male.GetTexture(CharModelInstance::TEX_SKIN)->GetFileName(),
              "character/v3/Human/Male/skin.dds");
    // The character has a temp file name even when it never composes a picture, so the check has
    // to look at the disk.
    EXPECT_FALSE(std::filesystem::exists(male.GetSkinTextureFile()));
}

TEST_F(CharModelTest, CartoonFaceDrawsItsComponentsIntoTheTarget)
{
    CharModelInstance& character = Female();
    CartoonFace* face = character.GetCartoonFace(true);
    // Component 3 is the eyebrow and 5 the nose. PROP_SCALE is added to the normal size, so 1.0
    // means 1 + 1 = 2 times.
    ASSERT_TRUE(face->SetProperty(3, CartoonFace::PROP_OFFSET_X, 10)); // the eyebrow
    ASSERT_TRUE(face->SetProperty(5, CartoonFace::PROP_SCALE, 1.0));   // the nose, doubled
    Draw(character);                                                   // composes the skin first
    scope.recorder->ClearCallLog();
    // The earlier draw has already composed the face, so it is marked again to have its drawing,
    // and only that, in the cleared log.
    face->SetModified(true);
    Draw(character);
    EXPECT_FALSE(face->IsModified());

    // The first target set must be something other than the back buffer and the last one the back
    // buffer, so the composing puts the device back as it was.
    const std::vector<std::string> targets = scope.recorder->CallsStartingWith("SetRenderTarget(0");
    ASSERT_GE(targets.size(), 2u);
    EXPECT_NE(targets.front(), "SetRenderTarget(0, backbuffer)");
    EXPECT_EQ(targets.back(), "SetRenderTarget(0, backbuffer)");
    // Five default pictures (face, eye, eyebrow, mouth, nose; the decorations have none), the
    // eye and the eyebrow drawn again mirrored.
    const std::vector<std::string> strips =
        scope.recorder->CallsStartingWith("DrawPrimitiveUP(TriangleStrip, 2, 28)");
    ASSERT_EQ(strips.size(), 7u);
    // Takes the smallest and largest x of the corners, so a mirrored quad, whose left and right
    // corners are swapped, is measured the same way.
    auto span = [&](size_t draw)
    {
        const std::vector<GDIVertex> v = Drawn<GDIVertex>(draw);
        float lo = 1e9f, hi = -1e9f;
        for (const GDIVertex& corner : v)
            lo = std::min(lo, corner.x), hi = std::max(hi, corner.x);
        return std::make_pair(lo, hi);
    };
    // Mirroring is about the middle, 128: the eye at 160 goes to 256 - 160 = 96, and with half its
    // width, 32, it spans 64 to 128. The moved eyebrow at 170 goes to 86, spanning 54 to 118. The
    // nose grows from 64 to 128 wide, so it spans 128 - 64 to 128 + 64. Draw 5, the mouth, is not
    // measured.
    struct Case
    {
        size_t draw;
        float left, right;
    } cases[] = {
        {0, 0, 256},   // the face, untransformed
        {1, 128, 192}, // the eye at its centre 160
        {2, 64, 128},  // and mirrored
        {3, 138, 202}, // the eyebrow moved 10 to 170
        {4, 54, 118},  // mirrored at 86
        {6, 64, 192},  // the nose, doubled about 128
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(span(c.draw).first, c.left, 1e-3f) << c.draw;
        EXPECT_NEAR(span(c.draw).second, c.right, 1e-3f) << c.draw;
    }
    // The face file is the instance's texture in replaceable slot 7.
    TextureEntity* texture = character.GetTexture(CharModelInstance::TEX_CARTOON_FACE);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetFileName(), "temp/face0.dds");
    EXPECT_TRUE(std::filesystem::exists("temp/face0.dds"));
    EXPECT_EQ(character.GetBaseModel()->m_replaceTextures[CharModelInstance::CartoonFaceSlot],
              texture);
}

TEST(CartoonFacePaths, ComponentPictures)
{
    struct Case
    {
        // The region number picks the folder. A name with a slash comes back unchanged, without
        // the ".dds" that item texture paths get in that case, and an empty name stays empty.
        int region;
        const char* name;
        const char* path;
    } cases[] = {
        {13, "eye_01", "character/v3/CartoonFace/eye/eye_01.dds"},
        {11, "face.png", "character/v3/CartoonFace/face/face.png"},
        {17, "a/b", "a/b"},
        {12, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CartoonFace::MakeComponentTexturePath(c.region, c.name), c.path) << c.name;
}

} // namespace
} // namespace VornTest
