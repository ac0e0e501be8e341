#pragma once

#include "platform/xfile/XFileData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

// A Mesh data object of the standard templates with the children that describe it, decoded
// for mesh and model loaders. Counts are checked against the packed data; nothing is
// interpreted (faces keep every corner, indices are not range-checked).
struct XMeshMaterial
{
    float faceColor[4] = {1, 1, 1, 1}; // red, green, blue, alpha
    float power = 0;
    float specular[3] = {0, 0, 0};
    float emissive[3] = {0, 0, 0};
    std::string name;
    std::string textureFileName; // empty without a TextureFilename child
};

struct XMeshSkinWeights
{
    std::string transformNodeName;
    std::vector<uint32_t> vertexIndices;
    std::vector<float> weights;
    float offsetMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

struct XMeshData
{
    std::string name;
    std::vector<float> positions; // x, y, z per vertex
    std::vector<std::vector<uint32_t>> faces;
    std::vector<float> normals; // x, y, z per normal
    std::vector<std::vector<uint32_t>> faceNormals;
    std::vector<float> texcoords;         // u, v per vertex
    uint32_t materialCount = 0;           // as the MeshMaterialList states it
    std::vector<uint32_t> faceMaterials;  // a material index per face
    std::vector<XMeshMaterial> materials; // the list's Material children, references included
    std::vector<XMeshSkinWeights> skinWeights;

    size_t GetVertexCount() const { return positions.size() / 3; }
};

// False when the object is not a Mesh or a part of it does not decode.
bool ReadXMesh(const CXFileData& mesh, XMeshData& out);

// A Mesh of a file with the transform that places it: the FrameTransformMatrix of every Frame
// around it, innermost first (row vectors, as the file stores them).
struct XPlacedMesh
{
    XMeshData mesh;
    float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Every Mesh of a file, at the top level or inside Frames, in file order; references are not
// followed. False when one of them does not decode.
bool ReadXMeshes(const CXFileEnumObject& file, std::vector<XPlacedMesh>& out);

// The ids of the standard templates these readers look for.
extern const XGuid kXMeshId;
extern const XGuid kXFrameId;
extern const XGuid kXFrameTransformMatrixId;
extern const XGuid kXMeshNormalsId;
extern const XGuid kXMeshTextureCoordsId;
extern const XGuid kXMeshMaterialListId;
extern const XGuid kXMaterialId;
extern const XGuid kXTextureFilenameId;
extern const XGuid kXSkinWeightsId;

} // namespace VornEngine
