/*
 * Turns the meshes of a .X file into one indexed triangle list sorted by material.
 * BuildStaticMeshGeometry first runs Check over the sources, which gives a global material id per
 * face, then picks one vertex layout, groups the faces by material, and welds and triangulates
 * each group. The later stages index the source arrays without testing again, so they rest on
 * Check having passed. ReadDeclTexcoords stands apart: it takes texture coordinates out of a
 * DeclData block in the form that StaticMeshSource holds.
 */
#include "models/staticmesh/StaticMeshGeometry.h"

#include "platform/math/Matrix4.h"
#include "platform/render/VertexFormat.h"
#include "platform/xfile/XDataReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace VornEngine
{

namespace
{

const XGuid kDeclDataId = XGuid::FromString("BF22E553-292C-4781-9FEA-62BD554BDD93");

// Bytes of each vertex-element type of a DeclData block.
uint32_t DeclTypeSize(uint32_t type)
{
    // The table is indexed by type code. A code past its end gives 0, on which ReadDeclTexcoords
    // gives up, since later offsets could not be known.
    static const uint8_t kSizes[] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8};
    return type < sizeof kSizes ? kSizes[type] : 0;
}

constexpr uint32_t kUsageTexcoord = 5;
constexpr uint32_t kTypeFloat2 = 1;

// What makes a vertex distinct within one source mesh. Texture coordinates need no member here
// because they are looked up by the position index, so equal positions have equal coordinates.
struct Corner
{
    uint32_t position;
    uint32_t normal; // UINT32_MAX without normals
};

// A mesh checked against its data, with a material (global id) per face.
struct CheckedMesh
{
    // This and texcoords point into the caller's sources and own nothing, so the sources must stay
    // alive and unmoved while the geometry is built.
    const StaticMeshSource* source = nullptr;
    bool hasNormals = false;
    const std::vector<float>* texcoords = nullptr; // null without
    std::vector<uint32_t> faceMaterial;
    uint32_t materialBase = 0;
};

// The result is always false, so a check can set its message and leave in one statement.
bool Fail(std::string& error, std::string text)
{
    error = std::move(text);
    return false;
}

// Tests each index that the build will follow and fills out with what it needs. materialBase is
// the number of materials of the sources before this one: with a base of 2, a face naming the
// mesh's material 1 gets global id 3.
bool Check(const StaticMeshSource& source, uint32_t materialBase, CheckedMesh& out,
           std::string& error)
{
    const XMeshData& mesh = *source.mesh;
    const size_t vertices = mesh.GetVertexCount();
    out.source = &source;
    out.materialBase = materialBase;
    for (const auto& face : mesh.faces)
        for (uint32_t index : face)
            if (index >= vertices)
                return Fail(error, "a face corner names vertex " + std::to_string(index) + " of " +
                                       std::to_string(vertices));
    // Normals count only when both the vectors and their face lists are there; with one of them
    // missing the mesh is built as one without normals.
    out.hasNormals = !mesh.normals.empty() && !mesh.faceNormals.empty();
    if (out.hasNormals)
    {
        const size_t normals = mesh.normals.size() / 3;
        if (mesh.faceNormals.size() != mesh.faces.size())
            return Fail(error, "the normals have " + std::to_string(mesh.faceNormals.size()) +
                                   " faces for " + std::to_string(mesh.faces.size()));
        for (size_t f = 0; f < mesh.faces.size(); ++f)
        {
            // The corners must agree in number because the build reads the normal index with the
            // corner number of the position face.
            if (mesh.faceNormals[f].size() != mesh.faces[f].size())
                return Fail(error, "normal face " + std::to_string(f) +
                                       " does not match its face's corners");
            for (uint32_t index : mesh.faceNormals[f])
                if (index >= normals)
                    return Fail(error, "a face names normal " + std::to_string(index) + " of " +
                                           std::to_string(normals));
        }
    }
    // The mesh's own coordinates win over those of DeclData. Either set must hold one pair per
    // position, as it is indexed by position and not by corner.
    if (!mesh.texcoords.empty())
        out.texcoords = &mesh.texcoords;
    else if (!source.declTexcoords.empty())
        out.texcoords = &source.declTexcoords;
    if (out.texcoords && out.texcoords->size() != vertices * 2)
        return Fail(error, "the mesh has " + std::to_string(out.texcoords->size() / 2) +
                               " texture coordinates for " + std::to_string(vertices) +
                               " vertices");
    if (!source.secondTexcoords.empty() && source.secondTexcoords.size() != vertices * 2)
        return Fail(error, "the second texture coordinates do not match the vertices");
    // Materials: a face past the list's end takes the list's last index, as the format allows.
    const uint32_t materials = static_cast<uint32_t>(std::max<size_t>(mesh.materials.size(), 1));
    out.faceMaterial.resize(mesh.faces.size(), 0);
    for (size_t f = 0; f < mesh.faces.size(); ++f)
    {
        uint32_t m = mesh.faceMaterials.empty()
                         ? 0
                         : mesh.faceMaterials[std::min(f, mesh.faceMaterials.size() - 1)];
        if (m >= materials)
            return Fail(error, "a face names material " + std::to_string(m) + " of " +
                                   std::to_string(materials));
        out.faceMaterial[f] = materialBase + m;
    }
    return true;
}

// Row vector times matrix, with the translation in m[12] to m[14]. p and out must be different
// arrays, because out[0] is written while p[0] is still needed for the other two components.
void TransformPoint(const float* m, const float* p, float* out)
{
    for (int c = 0; c < 3; ++c)
        out[c] = p[0] * m[c] + p[1] * m[4 + c] + p[2] * m[8 + c] + m[12 + c];
}

// Leaves out the translation row, as a direction has no place, and normalises so that a scale in
// the matrix does not change the length.
void TransformNormal(const float* m, const float* n, float* out)
{
    float v[3];
    for (int c = 0; c < 3; ++c)
        v[c] = n[0] * m[c] + n[1] * m[4 + c] + n[2] * m[8 + c];
    Vector3 unit = Vector3(v[0], v[1], v[2]).Normalized();
    out[0] = unit.x, out[1] = unit.y, out[2] = unit.z;
}

} // namespace

// The layout values double as vertex sizes in bytes, so the stride alone names the layout: 32 is
// eight floats, three of position, three of normal and two of uv.
uint32_t StaticMeshGeometry::GetVertexFormat() const
{
    switch (stride)
    {
    case LAYOUT_POSITION_NORMAL_TEXTURE:
        return VF_XYZ | VF_NORMAL | VF_TEX1;
    case LAYOUT_TWO_TEXTURES:
        return VF_XYZ | VF_NORMAL | VF_TEX2;
    default:
        return VF_XYZ | VF_TEX1;
    }
}

// Only the first DeclData child is looked at: if it is malformed or lacks the wanted element, the
// result is empty and later children are not tried.
std::vector<float> ReadDeclTexcoords(const CXFileData& mesh, uint32_t vertexCount,
                                     uint32_t usageIndex)
{
    for (size_t i = 0; i < mesh.GetChildrenCount(); ++i)
    {
        CXFileData child = mesh.GetChild(i);
        if (child.GetTemplateId() != kDeclDataId)
            continue;
        CXDataReader reader(child.GetData(), child.GetDataSize());
        const uint32_t elements = reader.ReadDword();
        // Each element takes four dwords, 16 bytes. Testing the count first keeps a false one from
        // driving the loop.
        if (!reader.HasRoomFor(elements, 16))
            return {};
        uint32_t stride = 0, offset = UINT32_MAX;
        for (uint32_t e = 0; e < elements; ++e)
        {
            const uint32_t type = reader.ReadDword();
            reader.ReadDword(); // method
            const uint32_t usage = reader.ReadDword();
            const uint32_t index = reader.ReadDword();
            const uint32_t size = DeclTypeSize(type);
            if (size == 0)
                return {};
            // The offset is the sum of the sizes before the element. With 12 bytes of position and
            // 12 of normal ahead of it, the pair lies at 24 and the stride ends at 32.
            if (usage == kUsageTexcoord && index == usageIndex && type == kTypeFloat2)
                offset = stride;
            stride += size;
        }
        // The word count must cover exactly vertexCount vertices; the products are taken in 64
        // bits so that they cannot wrap. The room is tested before the vector is sized from the
        // count.
        const uint32_t words = reader.ReadDword();
        if (reader.Failed() || offset == UINT32_MAX || stride == 0 ||
            uint64_t(words) * 4 != uint64_t(vertexCount) * stride || !reader.HasRoomFor(words, 4))
            return {};
        std::vector<uint32_t> data(words);
        for (uint32_t& w : data)
            w = reader.ReadDword();
        if (reader.Failed())
            return {};
        std::vector<float> out(size_t(vertexCount) * 2);
        for (uint32_t v = 0; v < vertexCount; ++v)
        {
            // The sizes in the table are all multiples of 4, so the division is exact: at stride
            // 32 and offset 24, vertex 2 starts at word 22. The bits are copied, not converted,
            // since the dwords already hold floats.
            std::memcpy(&out[v * 2], &data[(v * stride + offset) / 4], 8);
        }
        return out;
    }
    return {};
}

bool BuildStaticMeshGeometry(const std::vector<StaticMeshSource>& sources, StaticMeshGeometry& out,
                             std::string& error)
{
    // Clears what an earlier build left. After a false result, out may hold part of a mesh and is
    // not for use.
    out = StaticMeshGeometry();
    std::vector<CheckedMesh> meshes(sources.size());
    bool normals = false, second = false;
    for (size_t i = 0; i < sources.size(); ++i)
    {
        const XMeshData& mesh = *sources[i].mesh;
        // Check must come before this mesh's materials are appended, since the size of the list at
        // this point is the base of its ids.
        if (!Check(sources[i], static_cast<uint32_t>(out.materials.size()), meshes[i], error))
            return false;
        normals = normals || meshes[i].hasNormals;
        second = second || !sources[i].secondTexcoords.empty();
        // One default material stands in for an empty list, matching the count of at least one
        // that Check assumes.
        if (mesh.materials.empty())
            out.materials.emplace_back(); // white, untextured
        else
            out.materials.insert(out.materials.end(), mesh.materials.begin(), mesh.materials.end());
    }
    // All sources share one layout, so a single source with second coordinates or with normals
    // sets the vertex size for the whole mesh.
    out.stride = second    ? StaticMeshGeometry::LAYOUT_TWO_TEXTURES
                 : normals ? StaticMeshGeometry::LAYOUT_POSITION_NORMAL_TEXTURE
                           : StaticMeshGeometry::LAYOUT_POSITION_TEXTURE;
    const uint32_t floats = out.stride / 4;
    const uint32_t materialCount = static_cast<uint32_t>(out.materials.size());

    // Faces by material, in file order within each.
    std::vector<std::vector<std::pair<uint32_t, uint32_t>>> byMaterial(materialCount);
    // Faces of one or two corners are dropped here, which lets the fan below read corners 0 and 1
    // without a test.
    for (uint32_t m = 0; m < meshes.size(); ++m)
        for (uint32_t f = 0; f < meshes[m].faceMaterial.size(); ++f)
            if (sources[m].mesh->faces[f].size() >= 3)
                byMaterial[meshes[m].faceMaterial[f]].push_back({m, f});

    // The box starts inside out, so the first vertex replaces both ends.
    Vector3 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
               std::numeric_limits<float>::max());
    Vector3 hi = -lo;
    std::unordered_map<uint64_t, uint32_t> welded;
    uint32_t vertexCount = 0;
    for (uint32_t material = 0; material < materialCount; ++material)
    {
        // A material without faces gets no range, so a range's place in the list need not equal
        // its attribId.
        const auto& faces = byMaterial[material];
        if (faces.empty())
            continue;
        StaticMeshRange range;
        range.attribId = material;
        range.faceStart = static_cast<uint32_t>(out.indices.size() / 3);
        range.vertexStart = vertexCount;
        uint32_t weldedMesh = UINT32_MAX;
        // Welding starts anew for each material, so no vertex is shared between ranges and each
        // range's vertices lie in one unbroken run from vertexStart.
        welded.clear();
        for (const auto& entry : faces)
        {
            const uint32_t m = entry.first, f = entry.second;
            const CheckedMesh& checked = meshes[m];
            const XMeshData& mesh = *checked.source->mesh;
            if (m != weldedMesh)
            {
                // The keys hold indices local to one source mesh; kept across a change of mesh,
                // they would join unrelated vertices.
                welded.clear();
                weldedMesh = m;
            }
            const auto& face = mesh.faces[f];
            // Gives the output index of a face corner, appending a vertex the first time its key
            // is seen. False means the vertex limit is reached.
            auto vertexOf = [&](size_t corner, uint32_t& id) -> bool
            {
                Corner c{face[corner],
                         checked.hasNormals ? mesh.faceNormals[f][corner] : UINT32_MAX};
                // Position 2 with normal 5 gives 0x0000000200000005. Without normals the low half
                // is all ones, so corners weld by position alone.
                const uint64_t key = (uint64_t(c.position) << 32) | c.normal;
                // The current count is the index a new vertex will get, so it goes in before the
                // increment; for a known key emplace changes nothing and returns the earlier
                // index.
                auto [it, fresh] = welded.emplace(key, vertexCount);
                if (fresh)
                {
                    // The highest index handed out is 65534, so the casts to 16 bits below lose
                    // nothing.
                    if (vertexCount >= StaticMeshGeometry::kMaxVertices)
                        return false;
                    ++vertexCount;
                    const size_t at = out.vertices.size();
                    // Zero filling gives defaults to whatever the source lacks. The pointer is
                    // taken after the resize because growing may move the storage.
                    out.vertices.resize(at + floats, 0.0f);
                    float* v = &out.vertices[at];
                    const float* p = &mesh.positions[size_t(c.position) * 3];
                    if (checked.source->transform)
                        TransformPoint(checked.source->transform, p, v);
                    else
                        std::copy(p, p + 3, v);
                    // Taken from the written position, so the box includes the source's transform.
                    lo = Vector3::Minimize(lo, Vector3(v[0], v[1], v[2]));
                    hi = Vector3::Maximize(hi, Vector3(v[0], v[1], v[2]));
                    float* uv = v + 3;
                    if (normals)
                    {
                        if (checked.hasNormals)
                        {
                            const float* n = &mesh.normals[size_t(c.normal) * 3];
                            if (checked.source->transform)
                                TransformNormal(checked.source->transform, n, v + 3);
                            else
                                std::copy(n, n + 3, v + 3);
                        }
                        else
                        {
                            // The other two components are already zero, which makes the normal
                            // (0, 1, 0).
                            v[4] = 1.0f; // up
                        }
                        uv = v + 6;
                    }
                    if (checked.texcoords)
                        std::copy_n(&(*checked.texcoords)[size_t(c.position) * 2], 2, uv);
                    if (second && !checked.source->secondTexcoords.empty())
                        std::copy_n(&checked.source->secondTexcoords[size_t(c.position) * 2], 2,
                                    uv + 2);
                }
                id = it->second;
                return true;
            };
            // A fan: corner 0, the previous corner and this one.
            uint32_t first = 0, previous = 0, current = 0;
            if (!vertexOf(0, first) || !vertexOf(1, previous))
                return Fail(error, "more than 65535 vertices");
            // A face of n corners gives n - 2 triangles: vertices 4, 5, 6, 7 become 4 5 6 and 4 6
            // 7.
            for (size_t corner = 2; corner < face.size(); ++corner)
            {
                if (!vertexOf(corner, current))
                    return Fail(error, "more than 65535 vertices");
                out.indices.push_back(static_cast<uint16_t>(first));
                out.indices.push_back(static_cast<uint16_t>(previous));
                out.indices.push_back(static_cast<uint16_t>(current));
                previous = current;
            }
        }
        range.faceCount = static_cast<uint32_t>(out.indices.size() / 3) - range.faceStart;
        range.vertexCount = vertexCount - range.vertexStart;
        out.ranges.push_back(range);
    }
    // With no vertices the inside-out start values are kept out of the result.
    if (vertexCount > 0)
    {
        out.minimum = lo;
        out.maximum = hi;
    }
    return true;
}

} // namespace VornEngine
