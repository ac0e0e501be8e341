#pragma once

// The composite body texture of a customisable character: the regions of its 512 x 512
// picture (and the folders of item pictures and models, indexed the same way), and the list
// of section pictures painted into it by layer.

#include "platform/image/Image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

class TextureEntity;

// A rectangle of the body texture (x, y, width, height), or for the cartoon-face components
// a centre and a size; and the folder the region's item files come from ("" for none).
struct CharTextureRegion
{
    int x, y, width, height;
    const char* folder;
};

enum CharRegion
{
    REGION_BASE = 0,
    REGION_ARM_UPPER = 1,
    REGION_ARM_LOWER = 2,
    REGION_HAND = 3,
    REGION_FACE_UPPER = 4,
    REGION_FACE_LOWER = 5,
    REGION_TORSO_UPPER = 6,
    REGION_TORSO_LOWER = 7,
    REGION_LEG_UPPER = 8,
    REGION_LEG_LOWER = 9,
    REGION_FOOT = 10,
    REGION_FACE_COMPONENT = 11, // components 0 to 6 follow
    REGION_CAPE = 19,
    REGION_HEAD = 20,
    REGION_SHOULDER = 21,
    REGION_WEAPON = 22,
    REGION_SKIRT = 23,
    REGION_COUNT = 24,
};

// The region of a number; an empty one without folder outside the table.
const CharTextureRegion& GetCharTextureRegion(int region);

struct CharTextureSection
{
    std::string file;
    int region = 0;
    int layer = 0;
};

class CharTextureSectionList
{
public:
    static constexpr uint32_t TextureSize = 512;

    // A section with an empty name is not added.
    void Add(const std::string& name, int region, int layer);
    const std::vector<CharTextureSection>& GetSections() const { return m_sections; }

    // Paints the sections by ascending layer into a 512 x 512 A8R8G8B8 image of one level: each
    // readable picture of its region's exact size blends by its alpha; the alpha written is 255.
    void ComposeImage(Image& out) const;
    // The composite as a texture asset keyed by file (one reference for the caller): exactly
    // one section is used as it is; more are painted, given their mips and saved as a DDS file
    // under that name. Null (logged) when the file cannot be written, and for no section.
    TextureEntity* Compose(const std::string& file) const;

private:
    std::vector<CharTextureSection> m_sections;
};

// Blends a decoded A8R8G8B8 picture into the target at (x, y): colour by the picture's alpha,
// alpha 255. The picture must lie inside the target.
void BlendPicture(Image& target, const Image& picture, int x, int y);

// The texture asset of a file (one reference added), kind file; null without an asset manager.
TextureEntity* LoadCharTexture(const std::string& file);
// The texture asset of key and file name (one reference added), kind file.
TextureEntity* LoadKeyedTexture(const std::string& key, const std::string& file);

} // namespace VornEngine
