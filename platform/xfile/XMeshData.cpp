/*
 * Decodes packed mesh objects into plain arrays and works out where each mesh sits. ReadXMeshes
 * starts CollectMeshes at each top-level object with an identity matrix; that descends through
 * Frames, combining their matrices, and hands each Mesh to ReadXMesh. The readers must take
 * members in the order the template packs them, because a CXDataReader moves forward through the
 * bytes. Array counts are held against the bytes left before memory is reserved, so a corrupt
 * count ends in false and not in a huge allocation.
 */
#include "platform/xfile/XMeshData.h"

#include "platform/xfile/XDataReader.h"

#include <algorithm>

namespace VornEngine
{

// These ids are filled in at run time, so static initialisers in other source files must not
// depend on them: the order between files is unspecified.
const XGuid kXMeshId = XGuid::FromString("3D82AB44-62DA-11CF-AB39-0020AF71E433");
const XGuid kXFrameId = XGuid::FromString("3D82AB46-62DA-11CF-AB39-0020AF71E433");
const XGuid kXFrameTransformMatrixId = XGuid::FromString("F6F23F41-7686-11CF-8F52-0040333594A3");
const XGuid kXMeshNormalsId = XGuid::FromString("F6F23F43-7686-11CF-8F52-0040333594A3");
const XGuid kXMeshTextureCoordsId = XGuid::FromString("F6F23F40-7686-11CF-8F52-0040333594A3");
const XGuid kXMeshMaterialListId = XGuid::FromString("F6F23F42-7686-11CF-8F52-0040333594A3");
const XGuid kXMaterialId = XGuid::FromString("3D82AB4D-62DA-11CF-AB39-0020AF71E433");
const XGuid kXTextureFilenameId = XGuid::FromString("A42790E1-7810-11CF-8F52-0040333594A3");
const XGuid kXSkinWeightsId = XGuid::FromString("6F0D123B-BAD2-4167-A0D0-80224F25FABB");

namespace
{

// Replaces the contents of out. Three floats, for example, need 12 bytes left in the reader before
// the resize happens.
bool ReadFloats(CXDataReader& reader, uint64_t count, std::vector<float>& out)
{
    if (!reader.HasRoomFor(count, 4))
        return false;
    out.resize(count);
    for (float& value : out)
        value = reader.ReadFloat();
    return !reader.Failed();
}

bool ReadDwords(CXDataReader& reader, uint64_t count, std::vector<uint32_t>& out)
{
    if (!reader.HasRoomFor(count, 4))
        return false;
    out.resize(count);
    for (uint32_t& value : out)
        value = reader.ReadDword();
    return !reader.Failed();
}

bool ReadFaces(CXDataReader& reader, std::vector<std::vector<uint32_t>>& faces)
{
    uint32_t count = reader.ReadDword();
    if (!reader.HasRoomFor(count, 4)) // every face holds at least its corner count
        return false;
    faces.resize(count);
    for (std::vector<uint32_t>& face : faces)
    {
        // The inner ReadDword takes the corner count before the indices are read: the values 3, 0,
        // 1, 2 make one triangle.
        if (!ReadDwords(reader, reader.ReadDword(), face))
            return false;
    }
    return !reader.Failed();
}

CXDataReader ReaderOf(const CXFileData& data)
{
    return CXDataReader(data.GetData(), data.GetDataSize());
}

bool ReadMaterial(const CXFileData& data, XMeshMaterial& material)
{
    CXDataReader reader = ReaderOf(data);
    material.name = data.GetName();
    // The material's own part is eleven floats, 44 bytes: four of colour, one power, three
    // specular, three emissive. Failure is tested once at the end and not after each read.
    for (float& value : material.faceColor)
        value = reader.ReadFloat();
    material.power = reader.ReadFloat();
    for (float& value : material.specular)
        value = reader.ReadFloat();
    for (float& value : material.emissive)
        value = reader.ReadFloat();
    for (size_t i = 0; i < data.GetChildrenCount(); ++i)
    {
        CXFileData child = data.GetChild(i);
        if (child.GetTemplateId() == kXTextureFilenameId)
        {
            CXDataReader text = ReaderOf(child);
            // If there are several TextureFilename children, the last one stays.
            material.textureFileName = text.ReadString();
        }
    }
    return !reader.Failed();
}

bool ReadMaterialList(const CXFileData& data, XMeshData& mesh)
{
    CXDataReader reader = ReaderOf(data);
    mesh.materialCount = reader.ReadDword(); // the Material children are the materials
    // The first number was the material count, this second one is the number of face indices.
    // Neither is compared with the mesh's faces or with the children found below.
    if (!ReadDwords(reader, reader.ReadDword(), mesh.faceMaterials))
        return false;
    for (size_t i = 0; i < data.GetChildrenCount(); ++i)
    {
        CXFileData child = data.GetChild(i);
        if (child.GetTemplateId() != kXMaterialId)
            continue;
        mesh.materials.emplace_back();
        if (!ReadMaterial(child, mesh.materials.back()))
            return false;
    }
    return true;
}

bool ReadSkinWeights(const CXFileData& data, XMeshData& mesh)
{
    CXDataReader reader = ReaderOf(data);
    XMeshSkinWeights skin;
    skin.transformNodeName = reader.ReadString();
    uint32_t count = reader.ReadDword();
    // One count serves both arrays: a count of 2 packs two indices, then two weights, and the 16
    // matrix floats after them.
    if (!ReadDwords(reader, count, skin.vertexIndices) || !ReadFloats(reader, count, skin.weights))
        return false;
    for (float& value : skin.offsetMatrix)
        value = reader.ReadFloat();
    if (reader.Failed())
        return false;
    // The skin is built in a local, so one that fails to decode does not reach the mesh.
    mesh.skinWeights.push_back(std::move(skin));
    return true;
}

// out = a x b, 4x4 row-major.
void Multiply(const float* a, const float* b, float* out)
{
    // out must not overlap a or b, since its cells are written while both are still being read.
    for (int row = 0; row < 4; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[row * 4 + k] * b[k * 4 + col];
            out[row * 4 + col] = sum;
        }
    }
}

// Appends the meshes at or below one object. Anything that is neither a Mesh nor a Frame returns
// true and is passed over, so unrelated data does not fail the file.
bool CollectMeshes(const CXFileData& data, const float* parent, std::vector<XPlacedMesh>& out)
{
    XGuid id = data.GetTemplateId();
    if (id == kXMeshId)
    {
        out.emplace_back();
        std::copy(parent, parent + 16, out.back().transform);
        return ReadXMesh(data, out.back().mesh);
    }
    if (id != kXFrameId)
        return true;
    float world[16];
    std::copy(parent, parent + 16, world);
    // Matrices are gathered in a pass of their own, so a matrix that comes after a Mesh in the
    // Frame still applies to it. A Frame without one keeps the parent's transform.
    for (size_t i = 0; i < data.GetChildrenCount(); ++i)
    {
        CXFileData child = data.GetChild(i);
        if (child.IsReference() || child.GetTemplateId() != kXFrameTransformMatrixId)
            continue;
        float local[16];
        CXDataReader reader = ReaderOf(child);
        for (float& value : local)
            value = reader.ReadFloat();
        if (reader.Failed())
            return false;
        // Local comes first because a row vector p is placed as p x local x parent. The product
        // starts from parent and not from world, so with two matrices in one Frame the later one
        // replaces the earlier.
        Multiply(local, parent, world);
    }
    for (size_t i = 0; i < data.GetChildrenCount(); ++i)
    {
        // Leaving references out keeps the recursion on real children, so a reference to an
        // enclosing Frame cannot make it loop.
        CXFileData child = data.GetChild(i);
        if (!child.IsReference() && !CollectMeshes(child, world, out))
            return false;
    }
    return true;
}

} // namespace

bool ReadXMeshes(const CXFileEnumObject& file, std::vector<XPlacedMesh>& out)
{
    out.clear();
    const XPlacedMesh identity;
    for (size_t i = 0; i < file.GetChildrenCount(); ++i)
    {
        if (!CollectMeshes(file.GetChild(i), identity.transform, out))
            return false;
    }
    return true;
}

bool ReadXMesh(const CXFileData& data, XMeshData& mesh)
{
    // Reset first, so a reused mesh carries nothing over, even when the read fails.
    mesh = XMeshData();
    if (data.GetTemplateId() != kXMeshId)
        return false;
    mesh.name = data.GetName();
    CXDataReader reader = ReaderOf(data);
    uint32_t vertices = reader.ReadDword();
    // A vertex takes 12 bytes, three floats. The product is widened to 64 bits because it can wrap
    // in 32: 1431655766 * 3 would come out as 2.
    if (!reader.HasRoomFor(vertices, 12) ||
        !ReadFloats(reader, uint64_t(vertices) * 3, mesh.positions) ||
        !ReadFaces(reader, mesh.faces))
        return false;

    for (size_t i = 0; i < data.GetChildrenCount(); ++i)
    {
        CXFileData child = data.GetChild(i);
        XGuid id = child.GetTemplateId();
        CXDataReader part = ReaderOf(child);
        // Children of other templates leave this true and are ignored. A second normals or texture
        // coordinate child replaces the arrays of the first, while materials and skin weights
        // accumulate.
        bool ok = true;
        if (id == kXMeshNormalsId)
        {
            // Normals have a count of their own, separate from the vertices, and faceNormals
            // indexes into them.
            uint32_t normals = part.ReadDword();
            ok = part.HasRoomFor(normals, 12) &&
                 ReadFloats(part, uint64_t(normals) * 3, mesh.normals) &&
                 ReadFaces(part, mesh.faceNormals);
        }
        else if (id == kXMeshTextureCoordsId)
        {
            uint32_t coords = part.ReadDword();
            ok = part.HasRoomFor(coords, 8) &&
                 ReadFloats(part, uint64_t(coords) * 2, mesh.texcoords);
        }
        else if (id == kXMeshMaterialListId)
        {
            ok = ReadMaterialList(child, mesh);
        }
        else if (id == kXSkinWeightsId)
        {
            ok = ReadSkinWeights(child, mesh);
        }
        if (!ok)
            return false;
    }
    return true;
}

} // namespace VornEngine
