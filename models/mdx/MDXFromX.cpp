// Filling an MDX model from a skinned .X file: frames become nodes, meshes geosets with their
// first material, skin weights matrix groups, animation sets key tracks on one timeline (set
// n at n x 100000 ms), and the file's own sequence template the sequences.
#include "core/files/CVornFile.h"
#include "models/binary/ByteSpan.h"
#include "models/mdx/MDXModel.h"
#include "platform/log/OutputLog.h"
#include "platform/xfile/XFileObject.h"
#include "platform/xfile/XMeshData.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{
namespace
{

// Loads a model in two passes. Walk goes through the object tree and collects frames, meshes,
// animation records and sequences; Convert then writes them into the model. Skin weights name
// their frames, so they are resolved in the second pass, when the whole tree is known, whereas
// animations look their frame up during the walk and need it to have been read already. Frame
// indices serve as node ids throughout. A refusal at any depth is logged once, returned as false
// through the callers, and ends with LoadFromXMemory emptying the model.
constexpr size_t kNameLength = 79; // names are cut to their 80-character fields
// A vertex stores its group in a uint8_t, so 255 is the highest index that fits.
constexpr size_t kMaxGroups = 256;

const XGuid kAnimationSetId = XGuid::FromString("3D82AB50-62DA-11CF-AB39-0020AF71E433");
const XGuid kAnimationId = XGuid::FromString("3D82AB4F-62DA-11CF-AB39-0020AF71E433");
const XGuid kAnimationKeyId = XGuid::FromString("10DD46A8-775B-11CF-8F52-0040333594A3");
const XGuid kSequenceId = XGuid::FromString("00000002-0000-0000-0000-123456789000");

// The engine's own template family whose objects only hold others.
bool IsContainer(const XGuid& id)
{
    for (const char* text :
         {"00000000-0000-0000-0000-123456789000", "00000001-0000-0000-0000-123456789000",
          "00000010-0000-0000-0000-123456789000", "00000011-0000-0000-0000-123456789000",
          "00000012-0000-0000-0000-123456789000"})
        if (id == XGuid::FromString(text))
            return true;
    return false;
}

// Stored names and names being looked up both pass through here, so a long name still matches
// itself. Two names that share their first 79 characters count as the same.
std::string Cut(const std::string& name)
{
    return name.substr(0, std::min(name.size(), kNameLength));
}

Matrix4 MatrixOf(const float* m)
{
    Matrix4 out;
    std::memcpy(&out.m[0][0], m, sizeof(out.m));
    return out;
}

// Rotation keys fill four values; scale and position keys fill three and leave the last at zero.
struct XKey
{
    uint32_t time;
    float values[4];
};

// The keys of one animation for one frame. The array index is the key type number from the file,
// and timeOffset is the start of the animation set it came from.
struct XAnimRecord
{
    int32_t timeOffset = 0;
    std::vector<XKey> keys[3]; // rotation (w, x, y, z), scale, position
};

// The parent is an index into the same list, or -1 at the top. It is smaller than the frame's own
// index, because a frame is stored before its children are walked. The offset stays identity
// unless skin weights name the frame.
struct XFrameRecord
{
    std::string name;
    Matrix4 local = Matrix4::Identity();
    Matrix4 offset = Matrix4::Identity();
    int32_t parent = -1;
    std::vector<XAnimRecord> anims;
};

struct XMeshRecord
{
    XMeshData data;
    int32_t frame = -1;
};

struct XSequenceRecord
{
    std::string name;
    uint32_t start = 0, end = 0;
    int32_t loop = -1;
    float moveSpeed = 0;
    float minimum[3] = {0, 0, 0}, maximum[3] = {0, 0, 0};
    float radius = 0;
};

} // namespace

// Meant for one file: the records and the running time offset build up over a Read and are not
// reset. It holds the model by reference and writes straight into its members.
class CMDXFromX
{
public:
    explicit CMDXFromX(CMDXModel& model) : m_model(model) {}

    // False (logged) on the first refusal.
    bool Read(const CXFileEnumObject& file)
    {
        for (size_t i = 0; i < file.GetChildrenCount(); ++i)
            if (!Walk(file.GetChild(i)))
                return false;
        return Convert();
    }

private:
    // Returns false in every case so that a caller can log and leave in one statement.
    bool Fail(const char* why)
    {
        OutputLog("error: MDX model from .X refused: %s\n", why);
        return false;
    }

    bool WalkChildren(const CXFileData& object)
    {
        for (size_t i = 0; i < object.GetChildrenCount(); ++i)
        {
            const CXFileData child = object.GetChild(i);
            // References are passed over here because they point at an object defined elsewhere;
            // ReadAnimation handles those it needs itself.
            if (!child.IsReference() && !Walk(child))
                return false;
        }
        return true;
    }

    bool Walk(const CXFileData& object)
    {
        const XGuid id = object.GetTemplateId();
        if (id == kXFrameId)
        {
            XFrameRecord frame;
            frame.name = Cut(object.GetName());
            frame.parent = m_currentFrame;
            m_frames.push_back(std::move(frame));
            // The current frame is kept as an index, since walking the children can grow m_frames
            // and move its elements. It is put back afterwards so that siblings get the same
            // parent.
            const int32_t previous = m_currentFrame;
            m_currentFrame = int32_t(m_frames.size() - 1);
            const bool ok = WalkChildren(object);
            m_currentFrame = previous;
            return ok;
        }
        if (id == kXFrameTransformMatrixId)
        {
            const CByteSpan data(object.GetData(), object.GetDataSize());
            // A matrix outside any frame, or one shorter than 64 bytes, is ignored without failing
            // the load, and the frame keeps its identity matrix.
            if (m_currentFrame < 0 || !data.Has(0, 64))
                return true;
            m_frames[size_t(m_currentFrame)].local =
                MatrixOf(reinterpret_cast<const float*>(data.Data())); // 16 packed floats
            return true;
        }
        if (id == kXMeshId)
        {
            XMeshRecord mesh;
            if (!ReadXMesh(object, mesh.data))
                return Fail("a mesh does not decode");
            mesh.frame = m_currentFrame;
            m_meshes.push_back(std::move(mesh));
            return true;
        }
        if (id == kAnimationSetId)
        {
            // Each set moves the offset on by one step, and it stays in force until the next set.
            // Sets longer than a step run into each other, which AddKeys resolves by pushing keys
            // later.
            m_timeOffset += 100000;
            return WalkChildren(object);
        }
        if (id == kAnimationId)
            return ReadAnimation(object);
        if (id == kSequenceId)
            return ReadSequence(object);
        if (IsContainer(id))
            return WalkChildren(object);
        return true; // any other template ends this branch
    }

    // Children are taken in order: a reference picks the frame, and key objects after it go into
    // that frame's new record. Keys before the first resolved reference are skipped. If several
    // frames share the name, the first one gets the record.
    bool ReadAnimation(const CXFileData& animation)
    {
        XAnimRecord* record = nullptr;
        for (size_t i = 0; i < animation.GetChildrenCount(); ++i)
        {
            const CXFileData child = animation.GetChild(i);
            if (child.IsReference())
            {
                const std::string name = Cut(child.GetName());
                for (XFrameRecord& frame : m_frames)
                    if (frame.name == name)
                    {
                        frame.anims.emplace_back();
                        frame.anims.back().timeOffset = m_timeOffset;
                        // The pointer stays good while it is used, because m_frames does not grow
                        // in this method and a further record added to the same frame replaces the
                        // pointer as well.
                        record = &frame.anims.back();
                        break;
                    }
                continue;
            }
            if (!record || child.GetTemplateId() != kAnimationKeyId)
                continue;
            if (!ReadKeys(child, *record))
                return false;
        }
        return true;
    }

    // The data is a type and a count, then per key a time, a count of values and the floats. A
    // rotation key takes 8 + 16 = 24 bytes, so the second one starts at byte 32; scale and
    // position keys take 20.
    bool ReadKeys(const CXFileData& key, XAnimRecord& record)
    {
        const CByteSpan data(key.GetData(), key.GetDataSize());
        const uint32_t type = data.Get<uint32_t>(0);
        const uint32_t count = data.Get<uint32_t>(4);
        if (!data.Has(0, 8) || type > 2)
            return true; // matrix keys and others are not read
        const uint32_t values = type == 0 ? 4 : 3;
        uint64_t at = 8;
        for (uint32_t k = 0; k < count; ++k)
        {
            XKey out{};
            // Tested for each key, so a count larger than the data fails at the first missing key
            // instead of reading past the end.
            if (!data.Read(at, out.time) || data.Get<uint32_t>(at + 4) != values ||
                !data.HasArray(at + 8, values, 4))
                return Fail("an animation key has a wrong count of values");
            for (uint32_t v = 0; v < values; ++v)
                out.values[v] = data.Get<float>(at + 8 + 4 * v);
            record.keys[type].push_back(out);
            at += 8 + 4 * values;
        }
        return true;
    }

    // The record is a zero-terminated name followed by 44 bytes: four 4-byte values, two corners
    // of 12 bytes and the radius. For the name Walk the values start at byte 5, and the record
    // needs at least 49 bytes.
    bool ReadSequence(const CXFileData& object)
    {
        const CByteSpan data(object.GetData(), object.GetDataSize());
        XSequenceRecord s;
        size_t length = 0;
        while (length < data.Size() && data.Data()[length] != 0)
            ++length;
        if (length >= data.Size() || !data.Has(length + 1, 44))
            return Fail("a sequence record is short of its values");
        s.name = Cut(std::string(reinterpret_cast<const char*>(data.Data()), length));
        const uint64_t v = length + 1;
        s.start = data.Get<uint32_t>(v);
        s.end = data.Get<uint32_t>(v + 4);
        s.loop = data.Get<int32_t>(v + 8);
        s.moveSpeed = data.Get<float>(v + 12);
        for (int i = 0; i < 3; ++i)
        {
            s.minimum[i] = data.Get<float>(v + 16 + 4 * i);
            s.maximum[i] = data.Get<float>(v + 28 + 4 * i);
        }
        s.radius = data.Get<float>(v + 40);
        m_sequences.push_back(s);
        return true;
    }

    // The order matters: ConvertMesh stores skin offset matrices in the frames, and ConvertFrame
    // then copies them into the nodes. Nodes are ordered after the last one is added, and the
    // named sequences are looked up once the list is filled.
    bool Convert()
    {
        for (const XSequenceRecord& r : m_sequences)
        {
            MDXSequence s;
            // Zeroing first keeps the name terminated, since strncpy writes at most 79 characters
            // and adds no terminator when all of them are used.
            std::memset(&s, 0, sizeof(s));
            std::strncpy(s.name, r.name.c_str(), kNameLength);
            s.startTime = r.start;
            s.endTime = r.end;
            s.moveSpeed = r.moveSpeed;
            // A loop value of -1 clears the flag; any other value, zero included, sets it.
            s.flags = r.loop != -1 ? 1 : 0;
            std::memcpy(s.minExtent, r.minimum, sizeof(s.minExtent));
            std::memcpy(s.maxExtent, r.maximum, sizeof(s.maxExtent));
            s.boundsRadius = r.radius;
            m_model.m_sequences.push_back(s);
        }
        for (const XMeshRecord& mesh : m_meshes)
            if (!ConvertMesh(mesh))
                return false;
        for (size_t f = 0; f < m_frames.size(); ++f)
            ConvertFrame(f);
        m_model.m_firstNode = m_frames.empty() ? -1 : 0;
        m_model.OrderNodes();
        m_model.m_standSequence = m_model.FindSequence("Stand");
        m_model.m_walkSequence = m_model.FindSequence("Walk");
        return true;
    }

    // Returns the first frame with the name, or -1.
    int32_t FrameOf(const std::string& name) const
    {
        const std::string cut = Cut(name);
        for (size_t f = 0; f < m_frames.size(); ++f)
            if (m_frames[f].name == cut)
                return int32_t(f);
        return -1;
    }

    // Builds one geoset with its own material. A refusal can leave earlier geosets, and this
    // mesh's texture and material, in the model; the cleanup in LoadFromXMemory removes them.
    bool ConvertMesh(const XMeshRecord& mesh)
    {
        const XMeshData& d = mesh.data;
        MDXGeoset g;
        const size_t vertices = d.GetVertexCount();
        for (size_t v = 0; v < vertices; ++v)
            g.positions.emplace_back(d.positions[v * 3], d.positions[v * 3 + 1],
                                     d.positions[v * 3 + 2]);
        // Faces of more than three corners become fans; face normals follow them.
        g.normals.assign(vertices, Vector3(0, 0, 0));
        const size_t normalCount = d.normals.size() / 3;
        for (size_t f = 0; f < d.faces.size(); ++f)
        {
            const std::vector<uint32_t>& face = d.faces[f];
            if (face.size() < 3)
                return Fail("a face has fewer than three corners");
            // Normals are used when the face lists one per corner. Otherwise this face sets none,
            // and a vertex that no other face supplies keeps its zero normal.
            const std::vector<uint32_t>* normals =
                f < d.faceNormals.size() && d.faceNormals[f].size() == face.size()
                    ? &d.faceNormals[f]
                    : nullptr;
            for (size_t c = 0; c < face.size(); ++c)
            {
                // Indices are stored in 16 bits, so a vertex above 65535 is refused even if the
                // mesh has it.
                if (face[c] >= vertices || face[c] > 0xFFFF)
                    return Fail("a face names a vertex past the vertices");
                if (normals && (*normals)[c] >= normalCount)
                    return Fail("a face names a normal past the normals");
                if (normals)
                {
                    const uint32_t n = (*normals)[c];
                    // A vertex holds a single normal, so where faces disagree the last one read
                    // wins.
                    g.normals[face[c]] =
                        Vector3(d.normals[n * 3], d.normals[n * 3 + 1], d.normals[n * 3 + 2]);
                }
            }
            // The fan turns around the first corner: a face 4, 5, 6, 7 becomes 4, 5, 6 and 4, 6,
            // 7.
            for (size_t c = 1; c + 1 < face.size(); ++c)
                g.indices.insert(g.indices.end(),
                                 {uint16_t(face[0]), uint16_t(face[c]), uint16_t(face[c + 1])});
        }
        // Vertices without coordinates get 0, 0, so the list is as long as the positions and can
        // be indexed by vertex.
        for (size_t v = 0; v < vertices; ++v)
            g.texCoords.push_back(
                v * 2 + 1 < d.texcoords.size()
                    ? std::array<float, 2>{d.texcoords[v * 2], d.texcoords[v * 2 + 1]}
                    : std::array<float, 2>{0, 0});

        MDXMaterial material;
        // A mesh without materials still gets one layer with default values, because drawing skips
        // a model that has no materials.
        MDXLayer layer;
        if (!d.materials.empty())
        {
            const XMeshMaterial& first = d.materials[0];
            if (!first.textureFileName.empty())
            {
                // The index is taken before AddTexture is called, so it is the place the new
                // texture is due to get.
                layer.textureId = uint32_t(m_model.m_textures.size());
                m_model.AddTexture(0, first.textureFileName, 1);
            }
            layer.alpha = first.faceColor[3];
        }
        material.layers.push_back(layer);
        g.materialId = int32_t(m_model.m_materials.size());
        m_model.m_materials.push_back(std::move(material));

        if (!Groups(mesh, g))
            return false;
        m_model.m_geosets.push_back(std::move(g));
        return true;
    }

    // Each vertex keeps its three largest weights; its group is the frame above 0.8 alone,
    // else those of at least 0.2 (up to three), else the mesh's frame.
    bool Groups(const XMeshRecord& mesh, MDXGeoset& g)
    {
        // One candidate influence on a vertex; frame -1 marks a free slot.
        struct Weight
        {
            float weight = 0;
            int32_t frame = -1;
        };
        std::vector<std::array<Weight, 3>> best(g.VertexCount());
        for (const XMeshSkinWeights& sw : mesh.data.skinWeights)
        {
            const int32_t frame = FrameOf(sw.transformNodeName);
            if (frame < 0)
                continue; // naming no frame: skipped
            // The matrix belongs to the frame, not the mesh, so when several meshes name one frame
            // the last one converted decides it.
            m_frames[size_t(frame)].offset = MatrixOf(sw.offsetMatrix);
            for (size_t i = 0; i < sw.vertexIndices.size() && i < sw.weights.size(); ++i)
            {
                const uint32_t v = sw.vertexIndices[i];
                if (v >= best.size())
                    return Fail("skin weights name a vertex past the vertices");
                Weight w{sw.weights[i], frame};
                // Keeps the slots in descending order by carrying the displaced weight on to the
                // next one. Adding 0.4 to 0.5, 0.3, 0.1 gives 0.5, 0.4, 0.3 and drops 0.1. A
                // weight of zero takes no slot, and equal weights stay in file order.
                for (Weight& slot : best[v])
                    if (w.weight > slot.weight)
                        std::swap(w, slot);
            }
        }
        const int32_t meshFrame = std::max(mesh.frame, 0);
        std::vector<std::vector<int32_t>> groups;
        for (size_t v = 0; v < best.size(); ++v)
        {
            std::vector<int32_t> frames;
            // Weights 0.85 and 0.15 give one frame; 0.6, 0.3 and 0.1 give the first two. The
            // weights themselves are then forgotten, and ComputeGroupMatrices counts the frames of
            // a group equally.
            if (best[v][0].frame >= 0 && best[v][0].weight > 0.8f)
                frames.push_back(best[v][0].frame);
            else
                for (const Weight& w : best[v])
                {
                    // The slots are sorted, so nothing after the first small weight can qualify.
                    if (w.frame < 0 || w.weight < 0.2f)
                        break;
                    frames.push_back(w.frame);
                }
            // Keeps groups from being empty. A mesh outside any frame hangs on frame 0; with no
            // frames at all the 0 is a placeholder that the check at the end refuses if the mesh
            // has faces.
            if (frames.empty())
                frames.push_back(m_frames.empty() ? 0 : meshFrame);
            // Lists are compared in order, so frames 1, 2 and frames 2, 1 make two groups and use
            // up two of the 256.
            auto found = std::find(groups.begin(), groups.end(), frames);
            if (found == groups.end())
            {
                if (groups.size() == kMaxGroups)
                    return Fail("a mesh has more than 256 matrix groups");
                groups.push_back(frames);
                found = groups.end() - 1;
            }
            g.groups.push_back(uint8_t(found - groups.begin()));
        }
        // Flattens the groups into the layout ComputeGroupMatrices consumes: groups {3} and {1, 4}
        // become sizes 1, 2 and indices 3, 1, 4.
        for (const std::vector<int32_t>& group : groups)
        {
            g.groupSizes.push_back(uint32_t(group.size()));
            for (int32_t f : group)
                g.matrixIndices.push_back(uint32_t(f));
        }
        if (m_frames.empty() && !g.indices.empty())
            return Fail("a skinned mesh lies in no frame");
        return true;
    }

    void ConvertFrame(size_t f)
    {
        const XFrameRecord& frame = m_frames[f];
        MDXNode node;
        // The id is the frame's index, so the parent index can be used as it is.
        node.objectId = int32_t(f);
        node.parentId = frame.parent;
        node.name = frame.name;
        node.geosetId = 0;
        node.geosetAnimId = 0;
        node.local = frame.local;
        node.inversePivot = frame.offset;
        for (const XAnimRecord& record : frame.anims)
        {
            // The file's order is w, x, y, z and the quaternion takes x, y, z, w. The negated
            // vector part makes it the conjugate, which for a unit quaternion is the opposite
            // rotation.
            AddKeys(record, 0, node.rotation,
                    [](const XKey& k)
                    { return Quaternion(-k.values[1], -k.values[2], -k.values[3], k.values[0]); });
            AddKeys(record, 1, node.scaling,
                    [](const XKey& k) { return Vector3(k.values[0], k.values[1], k.values[2]); });
            AddKeys(record, 2, node.translation,
                    [](const XKey& k) { return Vector3(k.values[0], k.values[1], k.values[2]); });
        }
        m_model.m_nodes.push_back(std::move(node));
    }

    // Appends one record's keys to a track, keeping times rising and thinning out runs of equal
    // values.
    template <class T, class Value>
    static void AddKeys(const XAnimRecord& record, int kind, MDXKeyTrack<T>& track, Value value)
    {
        track.interpolation = MDX_INTERP_LINEAR;
        // Runs are counted from here, so a record's first two keys are kept even if they repeat
        // the value that ended the previous record.
        const size_t first = track.Count();
        int64_t shift = 0;
        for (const XKey& key : record.keys[kind])
        {
            // Summed in 64 bits so that offset and shift cannot wrap. A key at 250 in the second
            // set lands at 100250.
            int64_t time = int64_t(key.time) + record.timeOffset + shift;
            if (!track.times.empty() && time <= int64_t(track.times.back()))
            {
                DebugTrace("keyframe overrun\n");
                // Later by (previous - its + 10): the key lands 10 ms after the previous one.
                const int64_t by = int64_t(track.times.back()) - time + 10;
                // The shift stays for the rest of this record, which preserves the spacing of
                // later keys. After a key at 500, one at 480 moves by 30 to 510, and one at 520
                // then lands at 550.
                shift += by;
                time += by;
            }
            const T v = value(key);
            const size_t kept = track.Count() - first;
            // A third equal value in a row moves the second one later instead of adding a key.
            // Equal keys at 0, 100, 200 and 300 end up as 0 and 300, which linear interpolation
            // reads the same way.
            if (kept >= 2 && track.values[track.Count() - 1] == v &&
                track.values[track.Count() - 2] == v)
            {
                track.times.back() = uint32_t(time);
                continue;
            }
            track.times.push_back(uint32_t(std::clamp<int64_t>(time, 0, UINT32_MAX)));
            track.values.push_back(v);
        }
    }

    CMDXModel& m_model;
    std::vector<XFrameRecord> m_frames;
    std::vector<XMeshRecord> m_meshes;
    std::vector<XSequenceRecord> m_sequences;
    int32_t m_currentFrame = -1;
    // Starts one step below zero because Walk adds the step before reading a set, which puts the
    // first set at 0.
    int32_t m_timeOffset = -100000;
};

// The buffer belongs to the local input file, which stays open until the parsing call has
// returned.
bool CMDXModel::LoadFromX(const std::string& file)
{
    CVornFile input(file.c_str());
    if (input.isEof() || !input.getBuffer())
    {
        Cleanup();
        return false;
    }
    return LoadFromXMemory(input.getBuffer(), input.getSize());
}

// The old content is dropped before anything is checked, so a failed load leaves the model emptied
// and does not bring the previous one back.
bool CMDXModel::LoadFromXMemory(const void* data, size_t size)
{
    Cleanup();
    CXFile* x = GetXFileObject();
    if (!x || !data)
        return false;
    m_fileSize = size;
    std::unique_ptr<CXFileEnumObject> objects = x->CreateEnumObject(data, size);
    if (!objects)
        return false;
    CMDXFromX reader(*this);
    if (!reader.Read(*objects))
    {
        Cleanup();
        return false;
    }
    return true;
}

} // namespace VornEngine
