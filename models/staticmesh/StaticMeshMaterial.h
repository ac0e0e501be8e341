#pragma once

// Materials of a static mesh: the behaviour coded in the thousands of the specular power, and
// the texture names of the file (a file name, optionally ';' and a suffix that numbers a
// replaceable slot or names a second texture).

#include "platform/render/RenderTypes.h"

#include <cstdint>
#include <string>

namespace VornEngine
{

class TextureEntity;
struct XMeshMaterial;

enum StaticMeshMaterialFlags : uint32_t
{
    MATERIAL_ALPHA_BLEND = 1, // blending on, culling off
    MATERIAL_ALPHA_TEST = 2,  // alpha testing on, culling off
    MATERIAL_NO_DEPTH_WRITE = 4,
    MATERIAL_NORMAL_MAP = 8,   // second texture: the name with "Norm"
    MATERIAL_ENVIRONMENT = 16, // cube texture: the suffix, or the name with "Env"
    MATERIAL_REFLECTION = 32,
    MATERIAL_SECOND_TEXTURE = 64, // second texture: the suffix
    MATERIAL_NO_PHYSICS = 128,
};

// The highest replaceable slot a texture name may number.
constexpr int kMaxReplaceableSlot = 32;

struct StaticMeshMaterial
{
    MaterialDesc material;
    uint32_t flags = 0;
    TextureEntity* texture = nullptr;
    TextureEntity* secondTexture = nullptr;
    int replaceableSlot = -1;

    StaticMeshMaterial() = default;
    StaticMeshMaterial(const StaticMeshMaterial&) = delete;
    StaticMeshMaterial& operator=(const StaticMeshMaterial&) = delete;
    // Releases one reference of each texture.
    ~StaticMeshMaterial();
};

// power 3020 gives flags 3 and power 20; the fraction stays with the power.
void SplitMaterialPower(float filePower, uint32_t& flags, float& power);

// A texture name of the file taken apart.
struct TextureNameParts
{
    std::string file;   // before ';', relative names resolved against the mesh's folder
    std::string suffix; // after ';', resolved the same way; empty without
    int slot = -1;      // a suffix beginning with a digit: 0 to 32, else -1
};
TextureNameParts ParseTextureName(const std::string& name, const std::string& meshFile);

// The name with the text inserted before its last four characters; empty for a name of five
// characters or fewer.
std::string InsertBeforeExtension(const std::string& name, const char* text);

// The device material of a file material: diffuse and ambient the face colour.
MaterialDesc MaterialOfFile(const XMeshMaterial& material, float power);

} // namespace VornEngine
