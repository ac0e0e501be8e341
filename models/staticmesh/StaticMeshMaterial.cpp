/*
 * Interprets what a .X material packs into its specular power and texture names, and fills the
 * device material. The functions are independent steps; the destructor gives back the texture
 * references a material holds.
 */
#include "models/staticmesh/StaticMeshMaterial.h"

#include "core/assets/TextureEntity.h"
#include "core/files/CVornFile.h"
#include "platform/xfile/XMeshData.h"

#include <cmath>
#include <cstdlib>

namespace VornEngine
{

StaticMeshMaterial::~StaticMeshMaterial()
{
    if (texture)
        texture->Release();
    if (secondTexture)
        secondTexture->Release();
}

void SplitMaterialPower(float filePower, uint32_t& flags, float& power)
{
    // The negated comparison also catches NaN. NaN and infinities end with power 0, while a finite
    // value below 1000 passes unchanged.
    if (!(filePower >= 1000.0f) || !std::isfinite(filePower))
    {
        flags = 0;
        power = std::isfinite(filePower) ? filePower : 0.0f;
        return;
    }
    // 136020.5 gives flags 136, which is 128 + 8, and power 20.5. Thousands too large for 32 bits
    // set every flag.
    const float thousands = std::floor(filePower / 1000.0f);
    flags = thousands < 4294967295.0f ? static_cast<uint32_t>(thousands) : 0xffffffffu;
    power = filePower - thousands * 1000.0f;
}

namespace
{
std::string Resolve(const std::string& name, const std::string& meshFile)
{
    if (name.empty() || !CVornFile::IsFileName(name))
        return name;
    return CVornFile::GetAbsolutePath(name, CVornFile::GetParentDirectoryFromPath(meshFile));
}
} // namespace

TextureNameParts ParseTextureName(const std::string& name, const std::string& meshFile)
{
    TextureNameParts parts;
    const size_t semicolon = name.find(';');
    // Without a semicolon the position is npos, and substr takes the whole name.
    parts.file = Resolve(name.substr(0, semicolon), meshFile);
    if (semicolon == std::string::npos)
        return parts;
    const std::string suffix = name.substr(semicolon + 1);
    // The digit test comes first because strtol would also accept spaces and a sign.
    if (!suffix.empty() && suffix[0] >= '0' && suffix[0] <= '9')
    {
        // Numbers above the last slot are ignored, so a name cannot ask for millions of slots.
        const long slot = std::strtol(suffix.c_str(), nullptr, 10);
        if (slot >= 0 && slot <= kMaxReplaceableSlot)
            parts.slot = static_cast<int>(slot);
    }
    parts.suffix = Resolve(suffix, meshFile);
    return parts;
}

std::string InsertBeforeExtension(const std::string& name, const char* text)
{
    // "brick.dds" with "Norm" becomes "brickNorm.dds".
    if (name.size() <= 5)
        return std::string();
    return name.substr(0, name.size() - 4) + text + name.substr(name.size() - 4);
}

MaterialDesc MaterialOfFile(const XMeshMaterial& material, float power)
{
    MaterialDesc m;
    m.diffuse = {material.faceColor[0], material.faceColor[1], material.faceColor[2],
                 material.faceColor[3]};
    m.ambient = m.diffuse;
    // Only three components are read from the file's specular and emissive colours, so the fourth
    // is set to 1.
    m.specular = {material.specular[0], material.specular[1], material.specular[2], 1.0f};
    m.emissive = {material.emissive[0], material.emissive[1], material.emissive[2], 1.0f};
    m.power = power;
    return m;
}

} // namespace VornEngine
