#pragma once

// Text .X files of static meshes written at test time.

#include <string>
#include <vector>

namespace VornFixtures
{

struct XMaterialSpec
{
    float alpha = 1;
    float power = 0;
    std::string texture; // empty: no TextureFilename
};

struct XMeshSpec
{
    std::vector<float> positions;             // x, y, z per vertex
    std::vector<std::vector<unsigned>> faces; // corners
    std::vector<float> normals;               // empty: no MeshNormals
    std::vector<std::vector<unsigned>> faceNormals;
    std::vector<float> uvs;              // empty: no MeshTextureCoords
    std::vector<unsigned> faceMaterials; // empty: no MeshMaterialList
    std::vector<XMaterialSpec> materials;
};

std::string XMeshText(const XMeshSpec& mesh, const std::string& name = "mesh");
// A file of top-level meshes, or of frames each holding one (with a translation).
std::string XFileText(const std::vector<std::string>& objects);
std::string XFrameText(const std::string& name, float tx, float ty, float tz,
                       const std::string& inner);
// An XRef section of (file name, kind) records with identity matrices and one origin.
std::string XRefSectionText(const std::vector<std::pair<std::string, unsigned>>& records,
                            float originX = 1, float originY = 2, float originZ = 3);

// A quad (one face of four corners) with one normal per corner index.
XMeshSpec Quad();

} // namespace VornFixtures
