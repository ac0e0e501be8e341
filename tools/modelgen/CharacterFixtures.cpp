/*
 * Writes a small tree of models, item meshes and pictures to disk, then builds and opens the
 * database that goes with it, so that character code can run against real files.
 * WriteCharacterTree makes its files through WriteModel, WriteText and WritePicture, and carries
 * on past a failure while keeping the result false. SetUpCharacterFixture works in the current
 * folder and needs its order: tree, then database file, then the database manager and loaders.
 * TearDownCharacterFixture closes the database side and leaves the files in place.
 */
#include "tools/modelgen/CharacterFixtures.h"

#include "infocenter/db/ICDBManager.h"
#include "infocenter/providers/CharacterDB.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "models/vornx/VornXLoader.h"
#include "models/vornx/VornXSerializer.h"
#include "platform/image/Image.h"
#include "tools/modelgen/StaticMeshFixtures.h"
#include "tools/modelgen/VornXFixtures.h"
#include "tools/modelgen/VornXModelBuilder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace VornFixtures
{
namespace
{

using namespace VornEngine;

// Makes missing parent folders itself, so callers may name a path in a folder that does not exist
// yet. Binary mode keeps the bytes as given, which matters because WritePicture sends encoded
// images through here too.
bool WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

bool WriteModel(const std::string& path, const CVornXModel& model)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const uint8_t text = 0;
    return CVornXSerializer::Write(path, model, &text);
}

// A one-quad model whose texture entries name replaceable slots (a name of "" is filled at
// run time).
std::unique_ptr<CVornXModel> MakeSlotModel(const std::vector<std::pair<std::string, int>>& textures)
{
    VornXModelBuilder b(0);
    b.Extent(Vector3(-1, -1, -1), Vector3(1, 1, 1));
    // Keeps the index of the first texture added, the one handed to the geoset; the others are
    // only entries in the model's texture table. It stays -1 when the list is empty.
    int32_t first = -1;
    for (const auto& [name, slot] : textures)
    {
        const int32_t t = b.AddTexture(name, slot);
        if (first < 0)
            first = t;
    }
    b.AddGeoset(0, VornXModelBuilder::Quad(Vector3(0, 0, 0), 1, 0), {0, 1, 2, 0, 2, 3}, first);
    return b.Build();
}

} // namespace

bool WritePicture(const std::string& path, uint32_t width, uint32_t height, PictureColour colour,
                  bool transparentCorner)
{
    Image image;
    image.Allocate(PixelFormat::A8R8G8B8, width, height, 1, 1);
    std::vector<uint8_t>& pixels = image.Level(0, 0);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        // Four bytes per pixel in the order blue, green, red, alpha, which is how A8R8G8B8 lies in
        // little-endian memory. kGlove thus repeats 200, 10, 10, 255.
        pixels[i] = colour.b;
        pixels[i + 1] = colour.g;
        pixels[i + 2] = colour.r;
        pixels[i + 3] = 255;
    }
    // Byte 3 is the alpha of the first pixel; its colour bytes stay as they were.
    if (transparentCorner)
        pixels[3] = 0;
    std::vector<uint8_t> bytes;
    const ImageFileType type = ImageFileTypeFromName(path);
    if (!EncodeImage(image, type, bytes))
        return false;
    // The string is built from a range, not from a pointer alone, so zero bytes inside the encoded
    // image do not cut it short.
    return WriteText(path, std::string(bytes.begin(), bytes.end()));
}

bool WriteCharacterTree(const std::string& root)
{
    const std::string v3 = root + "/character/v3/";
    const std::string items = v3 + "Item/ObjectComponents/";
    const std::string pictures = v3 + "Item/TextureComponents/";
    const std::string face = v3 + "CartoonFace/";
    // One text serves all five item meshes below, so they differ in name only.
    const std::string mesh = XFileText({XMeshText(Quad())});
    // Both bodies come from the same builder. A failed female body skips the male one, but
    // everything after this statement is still written.
    bool ok = WriteModel(v3 + "Human/Female/HumanFemale.x", *MakeHumanoid()) &&
              WriteModel(v3 + "Human/Male/HumanMale.x", *MakeHumanoid());
    // Item meshes, with the gender variants the path rule picks from.
    for (const char* file : {"Shoulder/lshoulder_U.x", "Shoulder/rshoulder_U.x", "Weapon/sword.x",
                             "Skirt/skirt_M.x", "Skirt/skirt_F.x"})
        ok = WriteText(items + file, mesh) && ok;
    // The helmets' texture is replaceable slot 2, which the item's skin fills.
    XMeshSpec helmet = Quad();
    helmet.faceMaterials = {0};
    helmet.materials = {XMaterialSpec{1, 0, "helmet.dds;2"}};
    for (const char* file : {"Head/helmet_F.x", "Head/helmet_U.x"})
        ok = WriteText(items + file, XFileText({XMeshText(helmet)})) && ok;
    const PictureColour grey = {128, 128, 128};
    // One row per picture; the extension in path also picks the file format. bighand.dds is twice
    // as tall as glove.dds from the same folder and has its own colour, so its pixels can be told
    // apart in a composite.
    struct Picture
    {
        std::string path;
        uint32_t width, height;
        PictureColour colour;
        // Passed on as transparentCorner; only the glove sets it.
        bool corner;
    } const list[] = {
        {v3 + "Human/Female/skin.dds", 512, 512, kFemaleSkin, false},
        {v3 + "Human/Female/extra.dds", 64, 64, grey, false},
        {v3 + "Human/Female/hair.dds", 64, 64, {20, 40, 120}, false},
        {v3 + "Human/Female/legs.dds", 256, 128, kLegs, false},
        {v3 + "Human/Female/shirt.dds", 256, 128, {60, 60, 200}, false},
        {v3 + "Human/Female/faceLower.tga", 256, 128, {150, 160, 200}, false},
        {v3 + "Human/Female/faceUpper.png", 256, 64, {140, 150, 190}, false},
        {v3 + "Human/Male/skin.dds", 512, 512, {50, 70, 90}, false},
        {items + "Head/helmet.dds", 64, 64, {60, 60, 60}, false},
        {items + "Head/helmetskin.dds", 64, 64, {180, 180, 180}, false},
        {items + "Cape/cape.dds", 128, 128, {30, 30, 160}, false},
        {pictures + "HandTexture/glove.dds", 256, 64, kGlove, true},
        {pictures + "HandTexture/bighand.dds", 256, 128, kWrongHand, false},
        {pictures + "TorsoUpperTexture/chest_F.dds", 256, 128, kChest, false},
        {pictures + "TorsoUpperTexture/chest_U.dds", 256, 128, kChest, false},
        {pictures + "ArmUpperTexture/sleeve.dds", 256, 128, kChest, false},
        {pictures + "LegUpperTexture/pants.tga", 256, 128, {70, 40, 40}, false},
        {pictures + "FootTexture/boot.png", 256, 64, {20, 20, 20}, false},
        {face + "face/face_00.dds", 256, 256, kFaceColour, false},
        {face + "eye/eye_00.dds", 64, 64, kEyeColour, false},
        {face + "eye/eye_01.dds", 64, 64, {200, 100, 0}, false},
        {face + "eyebrow/eyebrow_00.dds", 64, 64, kEyebrowColour, false},
        {face + "mouth/mouth_00.dds", 128, 64, kMouthColour, false},
        {face + "nose/nose_00.dds", 64, 64, kNoseColour, false},
        {face + "faceDeco/deco_01.dds", 128, 128, {0, 200, 200}, false},
        {v3 + "Props/Barrel/barrel1.dds", 64, 64, {0, 0, 255}, false},
        {v3 + "Props/Barrel/barrel3.dds", 64, 64, {0, 255, 0}, false},
        {v3 + "Creature/Wolf/WolfGrey.dds", 64, 64, {100, 100, 100}, false},
        {v3 + "Creature/Wolf/WolfEyes.dds", 64, 64, {0, 200, 255}, false},
    };
    // The call stands before "&& ok", so a picture is still written after an earlier failure. The
    // other way round, one failure would skip all the rest.
    for (const Picture& p : list)
        ok = WritePicture(p.path, p.width, p.height, p.colour, p.corner) && ok;
    // Plain models: a barrel with numbered skins, a wolf with creature skins in slots 11 and
    // 12, and a model of six replaceable slots (the instance holds five).
    ok = WriteModel(v3 + "Props/Barrel/Barrel.x",
                    *MakeSlotModel({{"character/v3/Props/Barrel/barrel1.dds", 1}})) &&
         ok;
    ok = WriteModel(v3 + "Creature/Wolf/Wolf.x", *MakeSlotModel({{"", 11}, {"", 12}})) && ok;
    ok = WriteModel(v3 + "Props/Six/Six.x",
                    *MakeSlotModel({{"", 1}, {"", 2}, {"", 3}, {"", 4}, {"", 5}, {"", 6}})) &&
         ok;
    // A stand mesh placing the barrel (identity, origin 0), a model that does not load and a
    // script.
    ok = WriteText(v3 + "Props/Stand/Stand.x",
                   XFileText({XMeshText(Quad()),
                              XRefSectionText({{"character/v3/Props/Barrel/Barrel.x", 0},
                                               {"character/v3/Props/Missing.x", 0},
                                               {"script/stand.lua", 2}},
                                              0, 0, 0)})) &&
         ok;
    return ok;
}

// A false result comes before the manager is started or a loader registered, though part of the
// tree may already be on disk.
bool SetUpCharacterFixture(const std::string& sqlPath)
{
    if (!WriteCharacterTree("."))
        return false;
    // An old database is removed first, because the script would otherwise run on top of the
    // tables already there. The quotes let the path hold spaces, and sqlite3 is skipped if the
    // removal fails.
    const std::string command = "rm -f characters.db && sqlite3 characters.db < '" + sqlPath + "'";
    if (std::system(command.c_str()) != 0)
        return false;
    VornInfoCenter::CICDBManager::StaticInit();
    VornInfoCenter::CharacterDB::GetInstance().SetDBPath("characters.db");
    RegisterVornXLoader();
    RegisterStaticMeshLoader();
    return true;
}

// Goes backwards through the set-up: the character database is closed before the manager is
// finalized. The loaders stay registered.
void TearDownCharacterFixture()
{
    VornInfoCenter::CharacterDB::GetInstance().Close();
    VornInfoCenter::CICDBManager::Finalize();
}

} // namespace VornFixtures
