#pragma once

// Files the scene tests draw: a one-colour PNG, a textured cube of edge 2 about the origin and
// a textured quad mesh, written into the test's folder.

#include "platform/image/Image.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/StaticMeshFixtures.h"

#include <cstring>
#include <string>
#include <vector>

namespace VornTest
{

inline void WritePng(const std::string& name, uint32_t argb)
{
    using namespace VornEngine;
    Image image;
    image.Allocate(PixelFormat::A8R8G8B8, 4, 4, 1, 1);
    auto& pixels = image.Level(0, 0);
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::memcpy(&pixels[i], &argb, 4);
    std::vector<uint8_t> bytes;
    EncodeImage(image, ImageFileType::Png, bytes);
    WriteFile(name, std::string(bytes.begin(), bytes.end()));
}

// Eight corners, a normal per face, one material with the texture.
inline std::string CubeFile(const std::string& texture)
{
    return VornFixtures::TexturedCubeFile(texture);
}

// The fixture quad with one material using the texture.
inline std::string TexturedQuadFile(const std::string& texture)
{
    VornFixtures::XMeshSpec quad = VornFixtures::Quad();
    quad.faceMaterials = {0};
    quad.materials = {{1, 0, texture}};
    return VornFixtures::XFileText({VornFixtures::XMeshText(quad)});
}

} // namespace VornTest
