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
    VornFixtures::XMeshSpec m;
    m.positions = {-1, -1, -1, 1, -1, -1, 1, 1, -1, -1, 1, -1,
                   -1, -1, 1,  1, -1, 1,  1, 1, 1,  -1, 1, 1};
    m.faces = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3}, {1, 2, 6, 5}, {0, 1, 5, 4}, {3, 7, 6, 2}};
    m.normals = {0, 0, -1, 0, 0, 1, -1, 0, 0, 1, 0, 0, 0, -1, 0, 0, 1, 0};
    for (unsigned f = 0; f < 6; ++f)
        m.faceNormals.push_back({f, f, f, f});
    m.uvs = {0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1};
    m.faceMaterials = {0};
    m.materials = {{1, 0, texture}};
    return VornFixtures::XFileText({VornFixtures::XMeshText(m)});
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
