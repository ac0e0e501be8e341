/*
 * Turns plain lists of numbers into the text form of .X meshes, frames and XRef sections.
 * XMeshText, XFrameText and XRefSectionText each return one complete object as a string; a mesh
 * can be nested in a frame through its inner argument, and XFileText puts the single file header
 * before the finished objects. The separators carry the structure, so Floats and Faces close the
 * last element differently from the others.
 */
#include "tools/modelgen/StaticMeshFixtures.h"

#include "platform/text/NumberText.h"

namespace VornFixtures
{

namespace
{
std::string Floats(const std::vector<float>& v, size_t per)
{
    std::string out;
    // Each number ends in a semicolon, each group in a comma and the last group in a second
    // semicolon: a, b, c, d in pairs become "a;b;," and "c;d;;". The size of v must be a multiple
    // of per, since the inner loop reads whole groups; an empty v gives no text.
    for (size_t i = 0; i < v.size(); i += per)
    {
        for (size_t k = 0; k < per; ++k)
            out += VornEngine::FormatGeneral(v[i + k], 9) + ";";
        out += i + per < v.size() ? ",\n" : ";\n";
    }
    return out;
}

std::string Faces(const std::vector<std::vector<unsigned>>& faces)
{
    std::string out = std::to_string(faces.size()) + ";\n";
    for (size_t f = 0; f < faces.size(); ++f)
    {
        // A face is its corner count and its corners: one face of 0, 1, 2, 3 becomes "1;" and then
        // "4;0,1,2,3;;".
        out += std::to_string(faces[f].size()) + ";";
        for (size_t c = 0; c < faces[f].size(); ++c)
            out += std::to_string(faces[f][c]) + (c + 1 < faces[f].size() ? "," : "");
        out += f + 1 < faces.size() ? ";,\n" : ";;\n";
    }
    return out;
}
} // namespace

std::string XMeshText(const XMeshSpec& m, const std::string& name)
{
    std::string out = "Mesh " + name + " {\n" + std::to_string(m.positions.size() / 3) + ";\n" +
                      Floats(m.positions, 3) + Faces(m.faces);
    // faceNormals is used only when there are normals, and likewise materials only when
    // faceMaterials is filled.
    if (!m.normals.empty())
        out += "MeshNormals {\n" + std::to_string(m.normals.size() / 3) + ";\n" +
               Floats(m.normals, 3) + Faces(m.faceNormals) + "}\n";
    if (!m.uvs.empty())
        out += "MeshTextureCoords {\n" + std::to_string(m.uvs.size() / 2) + ";\n" +
               Floats(m.uvs, 2) + "}\n";
    if (!m.faceMaterials.empty())
    {
        out += "MeshMaterialList {\n" + std::to_string(m.materials.size()) + ";\n" +
               std::to_string(m.faceMaterials.size()) + ";\n";
        for (size_t i = 0; i < m.faceMaterials.size(); ++i)
            out += std::to_string(m.faceMaterials[i]) +
                   (i + 1 < m.faceMaterials.size() ? ",\n" : ";;\n");
        // The materials are nested inside the list, whose brace closes after them. faceMaterials
        // refers to them by this order, counted from 0.
        for (const XMaterialSpec& mat : m.materials)
        {
            out += "Material {\n1.0;1.0;1.0;" + VornEngine::FormatGeneral(mat.alpha, 9) + ";;\n" +
                   VornEngine::FormatGeneral(mat.power, 9) + ";\n0.0;0.0;0.0;;\n0.0;0.0;0.0;;\n";
            if (!mat.texture.empty())
                out += "TextureFilename {\n\"" + mat.texture + "\";\n}\n";
            out += "}\n";
        }
        out += "}\n";
    }
    return out + "}\n";
}

std::string XFileText(const std::vector<std::string>& objects)
{
    std::string out = "xof 0303txt 0032\n";
    for (const std::string& o : objects)
        out += o;
    return out;
}

std::string XFrameText(const std::string& name, float tx, float ty, float tz,
                       const std::string& inner)
{
    using VornEngine::FormatGeneral;
    return "Frame " + name +
           " {\nFrameTransformMatrix {\n1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,"
           "0.0,1.0,0.0," +
           FormatGeneral(tx, 9) + "," + FormatGeneral(ty, 9) + "," + FormatGeneral(tz, 9) +
           ",1.0;;\n}\n" + inner + "}\n";
}

std::string XRefSectionText(const std::vector<std::pair<std::string, unsigned>>& records,
                            float originX, float originY, float originZ)
{
    // Built once, because all records share the origin.
    const std::string origin = VornEngine::FormatGeneral(originX, 9) + ";" +
                               VornEngine::FormatGeneral(originY, 9) + ";" +
                               VornEngine::FormatGeneral(originZ, 9) + ";;";
    std::string out = "VornXRefSection {\n" + std::to_string(records.size()) + ";\n";
    for (size_t i = 0; i < records.size(); ++i)
    {
        out += "\"" + records[i].first + "\";" + std::to_string(records[i].second) +
               ";1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;" + origin +
               "0;0;0;0.0;0.0;0.0;";
        out += i + 1 < records.size() ? ",\n" : ";\n";
    }
    return out + "}\n";
}

XMeshSpec Quad()
{
    XMeshSpec m;
    m.positions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    m.faces = {{0, 1, 2, 3}};
    m.normals = {0, 0, -1};
    // All four corners point at the single normal 0.
    m.faceNormals = {{0, 0, 0, 0}};
    m.uvs = {0, 0, 1, 0, 1, 1, 0, 1};
    return m;
}

} // namespace VornFixtures
