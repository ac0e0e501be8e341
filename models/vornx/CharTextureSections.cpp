/*
 * Builds a character's body texture from section pictures and hands it out as a texture asset.
 * Sections are collected in a list, sorted by layer and painted at the rectangle their region
 * number selects; pictures come from the shared picture cache, which also tells whether a plain
 * row copy can replace blending. The result gets its mips, is written to a DDS file and is then
 * registered under that file's name, so the file must be complete before the asset is requested. A
 * list with a single section skips painting and refers straight to that section's file.
 */
#include "models/vornx/CharTextureSections.h"

#include "core/assets/WorldAssetManager.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "models/vornx/CharPictureCache.h"
#include "platform/image/DdsFile.h"
#include "platform/image/ImageOps.h"
#include "platform/log/OutputLog.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{
namespace
{

// Indexed by CharRegion, so rows must stay in the enum's order. Regions 1 to 5 fill the left half
// from top to bottom (128 + 128 + 64 + 64 + 128 = 512) and 6 to 10 the right half (128 + 64 + 128
// + 128 + 64 = 512). Rows of size 0 just supply a folder and are skipped when painting.
const CharTextureRegion kRegions[REGION_COUNT] = {
    {0, 0, 512, 512, ""},
    {0, 0, 256, 128, "character/v3/Item/TextureComponents/ArmUpperTexture/"},
    {0, 128, 256, 128, "character/v3/Item/TextureComponents/ArmLowerTexture/"},
    {0, 256, 256, 64, "character/v3/Item/TextureComponents/HandTexture/"},
    {0, 320, 256, 64, ""},
    {0, 384, 256, 128, ""},
    {256, 0, 256, 128, "character/v3/Item/TextureComponents/TorsoUpperTexture/"},
    {256, 128, 256, 64, "character/v3/Item/TextureComponents/TorsoLowerTexture/"},
    {256, 192, 256, 128, "character/v3/Item/TextureComponents/LegUpperTexture/"},
    {256, 320, 256, 128, "character/v3/Item/TextureComponents/LegLowerTexture/"},
    {256, 448, 256, 64, "character/v3/Item/TextureComponents/FootTexture/"},
    {128, 128, 256, 256, "character/v3/CartoonFace/face/"},
    {128, 128, 128, 128, "character/v3/CartoonFace/faceDeco/"},
    {160, 108, 64, 64, "character/v3/CartoonFace/eye/"},
    {160, 80, 64, 64, "character/v3/CartoonFace/eyebrow/"},
    {128, 160, 128, 64, "character/v3/CartoonFace/mouth/"},
    {128, 128, 64, 64, "character/v3/CartoonFace/nose/"},
    {0, 0, 0, 0, "character/v3/CartoonFace/faceDeco/"},
    {0, 0, 0, 0, ""},
    {0, 0, 0, 0, "character/v3/Item/ObjectComponents/Cape/"},
    {0, 0, 0, 0, "character/v3/Item/ObjectComponents/Head/"},
    {0, 0, 0, 0, "character/v3/Item/ObjectComponents/Shoulder/"},
    {0, 0, 0, 0, "character/v3/Item/ObjectComponents/Weapon/"},
    {0, 0, 0, 0, "character/v3/Item/ObjectComponents/Skirt/"},
};
const CharTextureRegion kNoRegion = {0, 0, 0, 0, ""};

// The section's decoded picture, refused unless it has the region's exact size.
const CachedPicture* ReadPixels(const CharTextureSection& section)
{
    const CharTextureRegion& region = GetCharTextureRegion(section.region);
    const CachedPicture* picture = CharPictureCache::Get(section.file);
    // Nothing is scaled: a 128 x 64 picture for a 256 x 128 region is left out. The painters take
    // their extent from the picture, so this match together with the rectangle test in
    // ComposeImage keeps their writes inside the target.
    if (!picture || picture->argb.width != uint32_t(region.width) ||
        picture->argb.height != uint32_t(region.height))
        return nullptr;
    return picture;
}

// An opaque picture's rows replace the target's, as blending would.
void CopyPicture(Image& target, const Image& picture, int x, int y)
{
    const size_t row = size_t(picture.width) * 4, pitch = size_t(target.width) * 4;
    const uint8_t* src = picture.Level(0, 0).data();
    // Rows are packed at 4 bytes a pixel. For region 7 at (256, 128) in a 512 wide target the
    // start is 128 * 2048 + 256 * 4 = 263168.
    uint8_t* dst = target.Level(0, 0).data() + size_t(y) * pitch + size_t(x) * 4;
    for (uint32_t r = 0; r < picture.height; ++r, src += row, dst += pitch)
        std::memcpy(dst, src, row);
}

} // namespace

const CharTextureRegion& GetCharTextureRegion(int region)
{
    return region >= 0 && region < REGION_COUNT ? kRegions[region] : kNoRegion;
}

void CharTextureSectionList::Add(const std::string& name, int region, int layer)
{
    if (!name.empty())
        m_sections.push_back({name, region, layer});
}

// Both images must hold 4 bytes a pixel with alpha last; neither the format nor the bounds are
// checked here.
void BlendPicture(Image& target, const Image& picture, int x, int y)
{
    const uint32_t width = picture.width;
    const uint8_t* src = picture.Level(0, 0).data();
    uint8_t* dst = target.Level(0, 0).data();
    const size_t pitch = size_t(target.width) * 4;
    for (uint32_t row = 0; row < picture.height; ++row)
    {
        const uint8_t* s = src + size_t(row) * width * 4;
        uint8_t* d = dst + size_t(y + int(row)) * pitch + size_t(x) * 4;
        for (uint32_t column = 0; column < width; ++column, s += 4, d += 4)
        {
            const unsigned a = s[3];
            // Alpha 255 yields the source exactly and 0 keeps the target, which is why opaque
            // pictures can be copied instead. In between the division rounds down: alpha 128 with
            // source 200 over 100 gives (25600 + 12700) / 255 = 150.
            for (int c = 0; c < 3; ++c)
                d[c] = uint8_t((a * s[c] + (255 - a) * d[c]) / 255);
            d[3] = 255;
        }
    }
}

void CharTextureSectionList::ComposeImage(Image& out) const
{
    out.Allocate(PixelFormat::A8R8G8B8, TextureSize, TextureSize, 1, 1);
    std::vector<const CharTextureSection*> order;
    for (const CharTextureSection& section : m_sections)
        order.push_back(&section);
    // The sort must be stable: sections of equal layer keep the order they were added in, so the
    // later one covers the earlier.
    std::stable_sort(order.begin(), order.end(),
                     [](const CharTextureSection* a, const CharTextureSection* b)
                     { return a->layer < b->layer; });
    for (const CharTextureSection* section : order)
    {
        const CharTextureRegion& region = GetCharTextureRegion(section->region);
        if (region.width <= 0 || region.height <= 0 || region.x + region.width > int(TextureSize) ||
            region.y + region.height > int(TextureSize))
            continue;
        // Painted before the next lookup, since the cache's pointer lasts only until then. A
        // picture that is missing or of the wrong size is skipped and the others are still
        // painted.
        if (const CachedPicture* picture = ReadPixels(*section))
            (picture->opaque ? CopyPicture : BlendPicture)(out, picture->argb, region.x, region.y);
    }
}

TextureEntity* CharTextureSectionList::Compose(const std::string& file) const
{
    if (m_sections.empty())
        return nullptr;
    // The asset is keyed by the composite's name but reads the section's own file; nothing is
    // written, and neither region nor size is checked.
    if (m_sections.size() == 1)
        return LoadKeyedTexture(file, m_sections.front().file);
    Image image;
    ComposeImage(image);
    std::vector<uint8_t> bytes;
    bool saved = BuildMipChain(image) && WriteDds(image, bytes);
    if (saved)
    {
        // The last composite's file is written over in place (its pages stay), and cut to size.
        CVornFile out;
        // Opening an existing file does not shorten it, so the end is set after the write;
        // otherwise a smaller composite would keep the tail of a larger one. A short write counts
        // as failure.
        saved = (out.OpenFile(file.c_str(), false) || out.CreateNewFile(file.c_str())) &&
                out.write(bytes.data(), int(bytes.size())) == int(bytes.size()) &&
                out.SetEndOfFile();
    }
    if (!saved)
    {
        WriteLogText("failed saving temp texture for composite character to disk file.\r\n");
        return nullptr;
    }
    return LoadKeyedTexture(file, file);
}

TextureEntity* LoadCharTexture(const std::string& file)
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    return assets ? assets->LoadTexture(file, file, TextureEntity::KIND_FILE) : nullptr;
}

// Key and file are separate so that a composite's name can stand for another file, as Compose does
// for a single section.
TextureEntity* LoadKeyedTexture(const std::string& key, const std::string& file)
{
    WorldAssetManager* assets = EngineGlobals::GetAssetManager();
    if (!assets)
        return nullptr;
    auto [entity, created] = assets->GetTextureManager().GetOrCreate(
        AssetKey(CVornFile::ToCanonicalFilePath(key)), std::string());
    if (!entity)
        return nullptr;
    // An entity already stored under the key is returned with its kind and file name untouched, so
    // another file takes effect for that key only after the old entity has left the store.
    if (created)
    {
        entity->SetKind(TextureEntity::KIND_FILE);
        entity->SetFileName(CVornFile::ToCanonicalFilePath(file));
    }
    // This reference belongs to the caller, who has to give it back.
    entity->AddRef();
    return entity;
}

} // namespace VornEngine
