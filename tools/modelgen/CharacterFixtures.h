#pragma once

// The "character/v3" tree the character tests, fuzzer, benchmark and demo read: the humanoid
// as HumanFemale.x and HumanMale.x, item meshes with gender variants, body-section and item
// pictures of each region's size (DDS, TGA and PNG, one of the wrong size), cartoon-face
// pictures, and plain models with numbered and creature skins. The database rows that name
// them are in tests/models/vornx/fixtures/characters.sql.

#include <cstdint>
#include <string>

namespace VornFixtures
{

// Colours (B, G, R) of the fixture pictures, so checks can find them in a composite.
struct PictureColour
{
    uint8_t b, g, r;
};
constexpr PictureColour kFemaleSkin = {40, 60, 80};
constexpr PictureColour kGlove = {200, 10, 10};
constexpr PictureColour kWrongHand = {0, 250, 0};
constexpr PictureColour kLegs = {90, 90, 20};
constexpr PictureColour kChest = {10, 120, 220};
constexpr PictureColour kFaceColour = {120, 170, 230};
constexpr PictureColour kEyeColour = {250, 250, 250};
constexpr PictureColour kEyebrowColour = {10, 30, 60};
constexpr PictureColour kMouthColour = {40, 40, 200};
constexpr PictureColour kNoseColour = {100, 140, 200};

// Writes the tree under dir (which must exist); the .X templates must be registered. False
// when a file cannot be written.
bool WriteCharacterTree(const std::string& dir);

// Everything a character check needs in the working folder: the tree, the database built by
// Debian's sqlite3 from the script at sqlPath and opened as the character database, and the
// VornX and static-mesh loaders. The .X templates must be registered.
bool SetUpCharacterFixture(const std::string& sqlPath);
// Closes the character database.
void TearDownCharacterFixture();

// A solid picture of the size and colour, encoded by the name's extension (dds, tga or png);
// with a transparent corner, pixel (0, 0) has alpha 0.
bool WritePicture(const std::string& path, uint32_t width, uint32_t height, PictureColour colour,
                  bool transparentCorner = false);

} // namespace VornFixtures
