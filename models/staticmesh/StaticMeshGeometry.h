#pragma once

// The drawable form of the meshes of a static .X file: faces triangulated as fans, one vertex
// per distinct corner (position, normal, uv), triangles sorted by material into attribute
// ranges, 16-bit indices, and one of three vertex layouts. Every index of the file is checked
// against its data first.

#include "platform/math/Vector.h"
#include "platform/xfile/XMeshData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

struct StaticMeshRange
{
    uint32_t attribId = 0; // the material of its triangles
    uint32_t faceStart = 0;
    uint32_t faceCount = 0;
    uint32_t vertexStart = 0;
    uint32_t vertexCount = 0;
};

struct StaticMeshGeometry
{
    enum Layout : uint32_t
    {
        LAYOUT_POSITION_TEXTURE = 20,        // position, uv
        LAYOUT_POSITION_NORMAL_TEXTURE = 32, // position, normal, uv
        LAYOUT_TWO_TEXTURES = 40,            // position, normal, uv, second uv
    };
    static constexpr uint32_t kMaxVertices = 65535;

    uint32_t stride = LAYOUT_POSITION_TEXTURE;
    std::vector<float> vertices; // stride / 4 floats per vertex
    std::vector<uint16_t> indices;
    std::vector<StaticMeshRange> ranges; // in material order
    std::vector<XMeshMaterial> materials;
    Vector3 minimum, maximum;

    bool HasNormals() const { return stride != LAYOUT_POSITION_TEXTURE; }
    bool HasTwoTextureSets() const { return stride == LAYOUT_TWO_TEXTURES; }
    uint32_t GetVertexCount() const
    {
        return static_cast<uint32_t>(vertices.size() / (stride / 4));
    }
    uint32_t GetFaceCount() const { return static_cast<uint32_t>(indices.size() / 3); }
    // The legacy vertex-format code of the layout.
    uint32_t GetVertexFormat() const;
};

// One mesh of the file with its transform (row vectors) and the texture coordinates of its
// DeclData (u, v per vertex): the first set serves a mesh without MeshTextureCoords.
struct StaticMeshSource
{
    const XMeshData* mesh = nullptr;
    const float* transform = nullptr; // 16 floats; null for the identity
    std::vector<float> declTexcoords;
    std::vector<float> secondTexcoords;
};

// Builds the geometry of one mesh or of several merged. False with the reason in error for a
// corner, normal, uv or material index outside the data, or more than 65,535 vertices after
// welding; faces of fewer than three corners are skipped.
bool BuildStaticMeshGeometry(const std::vector<StaticMeshSource>& sources, StaticMeshGeometry& out,
                             std::string& error);

// The texture coordinates of a Mesh's DeclData child (usage TEXCOORD, index usageIndex, two
// floats per vertex); empty when it has none or the data does not match the vertex count.
std::vector<float> ReadDeclTexcoords(const CXFileData& mesh, uint32_t vertexCount,
                                     uint32_t usageIndex);

} // namespace VornEngine
