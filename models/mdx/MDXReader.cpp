// Reading an "MDLX" file: chunks of tag, size and data, each read through a bounds-checked
// span of its own. A record that does not fit its chunk (or a zero size that would never
// advance) refuses the load with one logged line; a geoset whose arrays do not agree is
// dropped.
#include "core/globals/EngineRandom.h"
#include "models/binary/ByteSpan.h"
#include "models/mdx/MDXModel.h"
#include "platform/log/OutputLog.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{
namespace
{

// Sequence records are copied whole onto MDXSequence, so this size and the layout of that struct
// have to change together.
constexpr size_t kSequenceSize = 132;
constexpr size_t kTextureSize = 268;
// The head is a 4-byte size, the 80-byte name, then object id, parent id and flags: 4 + 80 + 3 * 4
// = 96.
constexpr size_t kNodeHead = 96;
constexpr size_t kNameField = 80;
constexpr size_t kCameraSize = 116;
// ReadEmitterValues reads its last field at offset 167, four bytes long, which makes 171. The
// emitter's tracks are searched for from there on.
constexpr size_t kEmitterValues = 171;

// The bounds test comes first, so probing for a tag at or past the end of a span is simply no
// match. Callers rely on this to test for optional parts.
bool TagIs(const CByteSpan& span, uint64_t at, const char* tag)
{
    return span.Has(at, 4) && std::memcmp(span.Data() + at, tag, 4) == 0;
}

Vector3 GetVector(const CByteSpan& span, uint64_t at)
{
    return Vector3(span.Get<float>(at), span.Get<float>(at + 4), span.Get<float>(at + 8));
}

// Key sizes by component and interpolation type.
size_t VectorKeySize(uint32_t type)
{
    // A key is a 4-byte time and a 12-byte vector, 16 in all. From Hermite upward an in and an out
    // tangent follow: 4 + 3 * 12 = 40.
    return type >= MDX_INTERP_HERMITE ? 40 : 16;
}
size_t RotationKeySize(uint32_t type)
{
    // The same with 16-byte quaternions: 4 + 16 = 20, or 4 + 3 * 16 = 52 with tangents.
    return type >= MDX_INTERP_HERMITE ? 52 : 20;
}

Quaternion GetQuaternion(const CByteSpan& span, uint64_t at)
{
    return Quaternion(span.Get<float>(at), span.Get<float>(at + 4), span.Get<float>(at + 8),
                      span.Get<float>(at + 12));
}

// count keys from keys (already checked to fit); value size 12 or 16 bytes.
template <class T, class Get>
void FillTrack(MDXKeyTrack<T>& track, uint32_t type, const CByteSpan& keys, uint32_t count,
               size_t keySize, size_t valueSize, Get get)
{
    track.interpolation = type;
    for (uint32_t i = 0; i < count; ++i)
    {
        const CByteSpan key = keys.Record(i, keySize);
        track.times.push_back(key.Get<uint32_t>(0));
        track.values.push_back(get(key, 4));
        // The type must agree with the keySize passed in, because tangents are read behind the
        // value. For a vector key they lie at 4 + 12 = 16 and 4 + 24 = 28. For lower types both
        // tangent arrays stay empty.
        if (type >= MDX_INTERP_HERMITE)
        {
            track.inTangents.push_back(get(key, 4 + valueSize));
            track.outTangents.push_back(get(key, 4 + 2 * valueSize));
        }
    }
}

float GetFloat(const CByteSpan& span, uint64_t at)
{
    return span.Get<float>(at);
}

} // namespace

// Fills a model from one file in two stages: the chunks append to the model's lists in file order,
// then checks that need several lists at once run at the end. A failed read leaves the model
// partly filled, and LoadFromMemory empties it. The name pointer is borrowed and must stay valid
// while reading.
class CMDXReader
{
public:
    CMDXReader(CMDXModel& model, const char* name) : m_model(model), m_name(name) {}

    bool Read(const CByteSpan& file)
    {
        // Data without the magic is turned down without a log line, unlike the damage found
        // further on.
        if (!TagIs(file, 0, "MDLX"))
            return false;
        uint64_t at = 4;
        while (at < file.Size())
        {
            CByteSpan data;
            const uint32_t size = file.Get<uint32_t>(at + 4);
            if (!file.Has(at, 8) || !file.Sub(at + 8, size, data))
                return Refuse("a chunk runs past the end of the file");
            if (!ReadChunk(file.Data() + at, data))
                return false;
            // A chunk's size leaves out its own 8-byte head, while the records inside chunks count
            // their size field. An empty chunk therefore still moves the offset by 8 and the loop
            // ends.
            at += 8 + uint64_t(size);
        }
        // Has to wait for the whole file: matrix indices are checked against the node count, and
        // the bone and helper chunks may come after the geosets.
        ValidateGeosets();
        // Must follow the chunk loop, since ReadPivots looks pivots up by the object ids as stored
        // in the file, and this call replaces those ids.
        m_model.OrderNodes();
        // FindSequence answers 0 when nothing matches, so both indices can name an unrelated
        // sequence, or none at all in a model without sequences.
        m_model.m_standSequence = m_model.FindSequence("Stand");
        m_model.m_walkSequence = m_model.FindSequence("Walk");
        return true;
    }

private:
    bool Refuse(const char* why)
    {
        OutputLog("error: MDX model %s refused: %s\n", m_name, why);
        return false;
    }

    // The caller has checked that 8 bytes exist at tag, so the comparisons need no test of their
    // own. Most readers append to the model's lists, so a second chunk with the same tag adds to
    // the first.
    bool ReadChunk(const uint8_t* tag, const CByteSpan& data)
    {
        auto is = [tag](const char* t) { return std::memcmp(tag, t, 4) == 0; };
        if (is("SEQS"))
            return ReadSequences(data);
        if (is("MTLS"))
            return ReadMaterials(data);
        if (is("TEXS"))
            return ReadTextures(data);
        if (is("GEOS"))
            return ReadGeosets(data);
        if (is("GEOA"))
            return ReadGeosetAnims(data);
        if (is("BONE"))
            return ReadNodes(data, true);
        if (is("HELP"))
            return ReadNodes(data, false);
        if (is("PIVT"))
            return ReadPivots(data);
        if (is("PRE2"))
            return ReadEmitters(data);
        if (is("CAMS"))
            return ReadCameras(data);
        // A chunk with another tag is not an error; the caller steps over it by its size.
        return true;
    }

    // The record of a sized list at 'at': its inclusive size must be above 0 and fit.
    bool SizedRecord(const CByteSpan& list, uint64_t at, const char* what, CByteSpan& out)
    {
        const uint32_t size = list.Get<uint32_t>(at);
        if (size == 0 || !list.Sub(at, size, out))
        {
            OutputLog("error: MDX model %s refused: a %s has a size of 0 or past its chunk\n",
                      m_name, what);
            return false;
        }
        return true;
    }

    bool ReadSequences(const CByteSpan& data)
    {
        // The division ignores a partial record at the end: 300 bytes hold two sequences, and the
        // last 36 are not read.
        for (size_t i = 0; i < data.Size() / kSequenceSize; ++i)
        {
            MDXSequence s;
            std::memcpy(&s, data.Data() + i * kSequenceSize, kSequenceSize);
            s.name[kNameField - 1] = 0; // a name lacking its NUL is cut at the field's end
            m_model.m_sequences.push_back(s);
        }
        return true;
    }

    bool ReadAlphaTrack(const CByteSpan& record, const char* tag, bool tangents,
                        MDXKeyTrack<float>& track, bool& has)
    {
        // The track is optional and is looked for at offset 28 only. A missing tag is success with
        // has left false; only a track that does not fit refuses the load.
        has = false;
        if (!TagIs(record, 28, tag))
            return true;
        const uint32_t count = record.Get<uint32_t>(32);
        const uint32_t type = record.Get<uint32_t>(36);
        // A key is a time and a float, 8 bytes, or 16 with two tangents. Without the tangents flag
        // keys are taken as 8 bytes whatever the type says.
        const size_t keySize = tangents && type >= MDX_INTERP_HERMITE ? 16 : 8;
        CByteSpan keys;
        // The size test keeps the unsigned subtraction from wrapping when the record ends before
        // its keys would start at 44.
        if (!record.Sub(44, record.Size() > 44 ? record.Size() - 44 : 0, keys) ||
            !keys.HasArray(0, count, keySize))
            return Refuse("an alpha track holds more keys than its record");
        // Passing the linear type stops FillTrack from reading tangents that 8-byte keys do not
        // have. The next line stores the file's type again, so such a track can name Hermite and
        // still have empty tangent arrays.
        FillTrack(track, tangents ? type : MDX_INTERP_LINEAR, keys, count, keySize, 4, GetFloat);
        track.interpolation = type;
        has = true;
        return true;
    }

    bool ReadMaterials(const CByteSpan& data)
    {
        for (uint64_t at = 0; at < data.Size();)
        {
            CByteSpan record;
            if (!SizedRecord(data, at, "material", record))
                return false;
            at += record.Size();
            MDXMaterial material;
            // A material without a layer list is still stored, with no layers, because geosets
            // name materials by position.
            if (TagIs(record, 12, "LAYS"))
            {
                const uint32_t count = record.Get<uint32_t>(16);
                uint64_t l = 20;
                // The count comes from the file, but an excessive one cannot run on: the first
                // layer that does not fit the record, or has size 0, refuses the load.
                for (uint32_t i = 0; i < count; ++i)
                {
                    CByteSpan layerBytes;
                    if (!SizedRecord(record, l, "material layer", layerBytes))
                        return false;
                    l += layerBytes.Size();
                    MDXLayer layer;
                    layer.filterMode = layerBytes.Get<uint32_t>(4);
                    layer.shadingFlags = layerBytes.Get<uint32_t>(8);
                    layer.textureId = layerBytes.Get<uint32_t>(12);
                    layer.textureAnimId = layerBytes.Get<uint32_t>(16);
                    layer.coordId = layerBytes.Get<uint32_t>(20);
                    // A layer too short to hold an alpha value counts as fully opaque.
                    layer.alpha = layerBytes.Has(24, 4) ? layerBytes.Get<float>(24) : 1.0f;
                    if (!ReadAlphaTrack(layerBytes, "KMTA", true, layer.alphaTrack,
                                        layer.hasAlphaTrack))
                        return false;
                    material.layers.push_back(std::move(layer));
                }
            }
            m_model.m_materials.push_back(std::move(material));
        }
        return true;
    }

    bool ReadTextures(const CByteSpan& data)
    {
        for (size_t i = 0; i < data.Size() / kTextureSize; ++i)
        {
            const CByteSpan record = data.Record(i, kTextureSize);
            std::string fileName;
            record.ReadText(4, 260, 259, fileName);
            m_model.AddTexture(record.Get<uint32_t>(0), fileName, 4);
        }
        return true;
    }

    bool ReadGeosets(const CByteSpan& data)
    {
        for (uint64_t at = 0; at < data.Size();)
        {
            CByteSpan record;
            if (!SizedRecord(data, at, "geoset", record))
                return false;
            at += record.Size();
            MDXGeoset geoset;
            // Nothing is returned: a geoset whose reading stops early is stored with what it has.
            // That keeps positions in the list equal to those in the file until ValidateGeosets
            // decides which ones stay.
            ReadGeoset(record, geoset);
            m_model.m_geosets.push_back(std::move(geoset));
        }
        return true;
    }

    // Reads what the geoset's checks allow; consistency is checked once the nodes are known.
    void ReadGeoset(const CByteSpan& record, MDXGeoset& g)
    {
        uint64_t at = 4;
        size_t triangles = 0;
        // Runs until eight known arrays have been read, after which the fixed tail begins. Arrays
        // are compared with earlier ones, so vertices must precede normals and vertex groups, and
        // the face counts must precede the indices.
        for (int known = 0; known < 8 && record.Has(at, 8);)
        {
            const uint64_t tag = at;
            const uint32_t count = record.Get<uint32_t>(at + 4);
            at += 8;
            CByteSpan body;
            // Moves on and counts the array only when its bytes fit the record; otherwise the
            // position stays and the caller gives up on the rest of the geoset.
            auto take = [&](uint64_t bytes)
            {
                if (!record.Sub(at, bytes, body))
                    return false;
                at += bytes;
                ++known;
                return true;
            };
            if (TagIs(record, tag, "VRTX"))
            {
                // The count is widened before multiplying. In 32 bits, 0x40000000 * 12 would wrap
                // to 0 and pass the check.
                if (!take(uint64_t(count) * 12))
                    return;
                for (uint32_t i = 0; i < count; ++i)
                    g.positions.push_back(GetVector(body, uint64_t(i) * 12));
            }
            else if (TagIs(record, tag, "NRMS"))
            {
                if (count != g.positions.size() || !take(uint64_t(count) * 12))
                    return;
                for (uint32_t i = 0; i < count; ++i)
                    g.normals.push_back(GetVector(body, uint64_t(i) * 12));
            }
            else if (TagIs(record, tag, "PTYP"))
            {
                // Only the first primitive type is looked at. Any value but 4 ends the reading
                // before the indices, leaving a geoset that draws nothing.
                if (!take(uint64_t(count) * 4) || (count > 0 && body.Get<uint32_t>(0) != 4))
                    return;
            }
            else if (TagIs(record, tag, "PCNT"))
            {
                if (!take(count == 1 ? 4 : uint64_t(count) * 4))
                    return;
                // A single entry is a total of indices: 36 gives 12 triangles. With more entries,
                // their number is taken as the number of triangles and the values are not read.
                triangles = count == 1 ? body.Get<uint32_t>(0) / 3 : count;
            }
            else if (TagIs(record, tag, "PVTX"))
            {
                // Integer division tolerates one or two spare indices: 37 / 3 is still 12, and the
                // loop then copies 36. Without a face count before it, triangles is 0 and three or
                // more indices end the reading.
                if (count / 3 != triangles || !take(uint64_t(count) * 2))
                    return;
                for (size_t i = 0; i < triangles * 3; ++i)
                    g.indices.push_back(body.Get<uint16_t>(i * 2));
            }
            else if (TagIs(record, tag, "GNDX"))
            {
                // Groups are one byte per vertex, so the count is also the byte length.
                if (count != g.positions.size() || !take(count))
                    return;
                g.groups.assign(body.Data(), body.Data() + count);
            }
            else if (TagIs(record, tag, "MTGC") || TagIs(record, tag, "MATS"))
            {
                if (!take(uint64_t(count) * 4))
                    return;
                auto& out = TagIs(record, tag, "MTGC") ? g.groupSizes : g.matrixIndices;
                for (uint32_t i = 0; i < count; ++i)
                    out.push_back(body.Get<uint32_t>(uint64_t(i) * 4));
            }
            else if (!record.Has(at, count))
                return;
            else
                at += count;
        }
        if (at >= record.Size() || !record.Has(at, 40))
            return;
        // The tail holds the material id at 0, the radius at 12, the two extents at 16 and 28 and
        // the number of per-sequence extents at 40. The bytes from 4 to 11 are skipped.
        g.materialId = int32_t(record.Get<uint32_t>(at));
        g.boundsRadius = record.Get<float>(at + 12);
        g.minExtent = GetVector(record, at + 16);
        g.maxExtent = GetVector(record, at + 28);
        const uint32_t extents = record.Get<uint32_t>(at + 40);
        at += 44;
        // One extent is a radius and two vectors, 4 + 12 + 12 = 28 bytes.
        if (!record.HasArray(at, extents, 28))
            return;
        for (uint32_t i = 0; i < extents; ++i, at += 28)
            g.extents.push_back(
                {record.Get<float>(at), GetVector(record, at + 4), GetVector(record, at + 16)});
        if (!TagIs(record, at, "UVAS"))
            return;
        // Steps over the tag and count of the outer list. Only the first coordinate set is read,
        // and further sets are ignored.
        at += 8;
        if (!TagIs(record, at, "UVBS"))
            return;
        const uint32_t count = record.Get<uint32_t>(at + 4);
        at += 8;
        if (!record.HasArray(at, count, 8))
        {
            // ReadGeosets appends this geoset after the call, so the current list size is the
            // position it will get.
            m_badTexCoords.push_back(m_model.m_geosets.size());
            return;
        }
        for (uint32_t i = 0; i < count; ++i, at += 8)
            g.texCoords.push_back({record.Get<float>(at), record.Get<float>(at + 4)});
    }

    // Drops every geoset whose arrays do not fit one another (logged); fills missing normals
    // and texture coordinates with zeros.
    void ValidateGeosets()
    {
        std::vector<MDXGeoset> kept;
        for (size_t i = 0; i < m_model.m_geosets.size(); ++i)
        {
            MDXGeoset& g = m_model.m_geosets[i];
            const char* why = GeosetFault(g, i);
            if (why)
            {
                // The number logged is the position in the file, since kept geosets go to a
                // separate list and the original stays unshifted during the loop.
                OutputLog("error: MDX model %s: geoset %u dropped: %s\n", m_name, unsigned(i), why);
                continue;
            }
            // After both resizes each kept geoset has one normal and one coordinate pair per
            // vertex, so later code can index them with any vertex number.
            g.normals.resize(g.VertexCount(), Vector3(0, 0, 0));
            g.texCoords.resize(g.VertexCount(), {0, 0});
            kept.push_back(std::move(g));
        }
        m_model.m_geosets = std::move(kept);
    }

    // Returns the reason for dropping the geoset, or null to keep it. The tests follow the chain
    // used for skinning: triangle to vertex, vertex to group, group to matrix indices, index to
    // node. Each link is confirmed to stay inside the next array.
    const char* GeosetFault(const MDXGeoset& g, size_t index) const
    {
        if (std::find(m_badTexCoords.begin(), m_badTexCoords.end(), index) !=
                m_badTexCoords.end() ||
            (!g.texCoords.empty() && g.texCoords.size() != g.VertexCount()))
            return "its texture coordinates do not match its vertices";
        // The returned null also skips the tests below, so the groups and matrix indices of a
        // geoset without triangles are not verified.
        if (g.indices.empty())
            return nullptr; // draws nothing
        for (uint16_t v : g.indices)
            if (v >= g.VertexCount())
                return "a triangle names a vertex past its vertices";
        if (g.groups.size() != g.VertexCount())
            return "its vertex groups do not match its vertices";
        // Summed in 64 bits: sizes of 0xFFFFFFFF and 2 would wrap to 1 in 32 bits and agree with a
        // single index. Sizes 1 and 2 need exactly three indices.
        uint64_t sum = 0;
        for (uint32_t n : g.groupSizes)
            sum += n;
        if (sum != g.matrixIndices.size())
            return "its matrix group sizes do not add up to its matrix indices";
        for (uint8_t group : g.groups)
            if (group >= g.groupSizes.size())
                return "a vertex names a matrix group past its groups";
        for (uint32_t m : g.matrixIndices)
            if (m >= m_model.m_nodes.size())
                return "a matrix index names a node past the nodes";
        return nullptr;
    }

    bool ReadGeosetAnims(const CByteSpan& data)
    {
        for (uint64_t at = 0; at < data.Size();)
        {
            CByteSpan record;
            if (!SizedRecord(data, at, "geoset animation", record))
                return false;
            at += record.Size();
            MDXGeosetAnim anim;
            anim.alpha = record.Get<float>(4);
            anim.flags = record.Get<uint32_t>(8);
            anim.color = GetVector(record, 12);
            anim.geosetId = record.Get<uint32_t>(24);
            bool has = false;
            // The false argument makes this track use 8-byte keys without tangents for every
            // interpolation type.
            if (!ReadAlphaTrack(record, "KGAO", false, anim.alphaTrack, has))
                return false;
            m_model.m_geosetAnims.push_back(std::move(anim));
        }
        return true;
    }

    // The node head and its tracks; tracksEnd is where the tracks stop (from the node's
    // start).
    bool ReadNode(const CByteSpan& node, MDXNode& out, uint64_t& tracksEnd)
    {
        if (!node.Has(0, kNodeHead))
            return Refuse("a node is shorter than its head");
        node.ReadText(4, kNameField, kNameField, out.name);
        out.objectId = int32_t(node.Get<uint32_t>(84));
        out.parentId = int32_t(node.Get<uint32_t>(88));
        out.flags = node.Get<uint32_t>(92);
        uint64_t at = kNodeHead;
        // Takes up to three tracks in whatever order they come and stops at the first other tag.
        // What follows belongs to the caller, which finds it through tracksEnd.
        for (int n = 0; n < 3; ++n)
        {
            const bool t = TagIs(node, at, "KGTR"), r = TagIs(node, at, "KGRT"),
                       s = TagIs(node, at, "KGSC");
            if (!t && !r && !s)
                break;
            const uint32_t count = node.Get<uint32_t>(at + 4);
            const uint32_t type = node.Get<uint32_t>(at + 8);
            const size_t keySize = r ? RotationKeySize(type) : VectorKeySize(type);
            CByteSpan keys;
            // A track head is 16 bytes: tag, count, type and four bytes that are not read. The
            // keys start right behind it.
            if (!node.Has(at, 16) || !node.SubArray(at + 16, count, keySize, keys))
                return Refuse("a node track holds more keys than its node");
            if (r)
                FillTrack(out.rotation, type, keys, count, keySize, 16, GetQuaternion);
            else
                FillTrack(t ? out.translation : out.scaling, type, keys, count, keySize, 12,
                          GetVector);
            at += 16 + keys.Size();
        }
        tracksEnd = at;
        return true;
    }

    bool ReadNodes(const CByteSpan& data, bool bones)
    {
        for (uint64_t at = 0; at < data.Size();)
        {
            CByteSpan node;
            if (!SizedRecord(data, at, bones ? "bone" : "helper", node))
                return false;
            MDXNode out;
            uint64_t tracksEnd = 0;
            if (!ReadNode(node, out, tracksEnd))
                return false;
            if (bones)
            {
                // A bone is followed by two ids that its size does not include. A bone without
                // tracks has size 96, its ids at 96 and 100, and the next bone at 104. If the ids
                // do not fit, the fields keep their defaults.
                const uint64_t after = at + tracksEnd;
                if (data.Has(after, 8) && after + 8 <= at + node.Size() + 8)
                {
                    out.geosetId = int32_t(data.Get<uint32_t>(after));
                    out.geosetAnimId = int32_t(data.Get<uint32_t>(after + 4));
                }
                at += uint64_t(node.Size()) + 8;
            }
            else
                at += node.Size();
            m_model.m_nodes.push_back(std::move(out));
        }
        return true;
    }

    // Makes node positions relative to their parents. It works on the bones and helpers read so
    // far, so their chunks have to come before this one; emitter nodes live in another list and
    // are not touched.
    bool ReadPivots(const CByteSpan& data)
    {
        const size_t count = data.Size() / 12;
        auto pivotOf = [&](int32_t id, Vector3& out)
        {
            // A bad id leaves the output alone, so a node whose parent has no pivot is placed
            // relative to the origin.
            if (id < 0 || size_t(id) >= count)
                return false;
            out = GetVector(data, uint64_t(id) * 12);
            return true;
        };
        for (MDXNode& node : m_model.m_nodes)
        {
            Vector3 pivot, parentPivot(0, 0, 0);
            if (!pivotOf(node.objectId, pivot))
                continue; // no pivot: the node keeps its matrices
            if (node.parentId != -1)
                pivotOf(node.parentId, parentPivot);
            // With a pivot at (0, 0, 50) and the parent's at (0, 0, 30), the local matrix moves by
            // (0, 0, 20). Translation keys get the same offset, so a key of (1, 0, 0) becomes (1,
            // 0, 20) and can stand in for the local offset.
            const Vector3 offset = pivot - parentPivot;
            node.pivot = pivot;
            node.inversePivot = Matrix4::Translation(-pivot);
            node.local = Matrix4::Translation(offset);
            for (Vector3& key : node.translation.values)
                key = key + offset;
        }
        return true;
    }

    bool ReadEmitters(const CByteSpan& data)
    {
        for (uint64_t at = 0; at < data.Size();)
        {
            CByteSpan record;
            if (!SizedRecord(data, at, "particle emitter", record))
                return false;
            at += record.Size();
            CByteSpan nodeBytes;
            if (!SizedRecord(record, 4, "particle emitter node", nodeBytes))
                return false;
            MDXParticleEmitter2 e;
            uint64_t tracksEnd = 0;
            if (!ReadNode(nodeBytes, e.node, tracksEnd))
                return false;
            // tracksEnd counts from the node, which starts 4 bytes into the record behind the
            // emitter's own size.
            const uint64_t v = 4 + tracksEnd;
            if (!record.Has(v, kEmitterValues))
                return Refuse("a particle emitter is shorter than its values");
            ReadEmitterValues(record, v, e);
            if (!ReadEmitterTracks(record, v + kEmitterValues, e))
                return false;
            AddEmitter(std::move(e));
        }
        return true;
    }

    // The emitter array starts at 4 and doubles when full.
    void AddEmitter(MDXParticleEmitter2&& e)
    {
        std::vector<MDXParticleEmitter2>& list = m_model.m_emitters;
        // Reserving by hand fixes the capacities at 4, 8, 16 and so on. Growth moves the emitters,
        // so pointers into the list do not survive an addition.
        if (list.size() == list.capacity())
        {
            if (!list.empty())
                DebugTrace("bones: emitters Size doubled\n");
            list.reserve(list.empty() ? 4 : list.capacity() * 2);
        }
        list.push_back(std::move(e));
    }

    static void ReadEmitterValues(const CByteSpan& r, uint64_t v, MDXParticleEmitter2& e)
    {
        float* floats[] = {&e.speed,    &e.variation,    &e.latitude, &e.gravity,
                           &e.lifespan, &e.emissionRate, &e.length,   &e.width};
        for (int i = 0; i < 8; ++i)
            *floats[i] = r.Get<float>(v + 4 * i);
        e.filterMode = r.Get<uint32_t>(v + 32);
        e.rows = r.Get<uint32_t>(v + 36);
        e.columns = r.Get<uint32_t>(v + 40);
        e.headOrTail = r.Get<uint32_t>(v + 44);
        e.tailLength = r.Get<float>(v + 48);
        e.time = r.Get<float>(v + 52);
        for (int i = 0; i < 3; ++i)
        {
            // Three one-byte alphas at 92 to 94 put the fields behind them on odd offsets, which
            // is why each value is read separately. For i = 1 the colour is at 68, the alpha at 93
            // and the scaling at 99.
            e.segmentColor[i] = GetVector(r, v + 56 + 12 * i);
            e.segmentAlpha[i] = r.Get<uint8_t>(v + 92 + i);
            e.segmentScaling[i] = r.Get<float>(v + 95 + 4 * i);
            e.headInterval[i] = r.Get<uint32_t>(v + 107 + 4 * i);
            e.headDecayInterval[i] = r.Get<uint32_t>(v + 119 + 4 * i);
            e.tailInterval[i] = r.Get<uint32_t>(v + 131 + 4 * i);
            e.tailDecayInterval[i] = r.Get<uint32_t>(v + 143 + 4 * i);
        }
        e.textureId = r.Get<uint32_t>(v + 155);
        e.squirt = r.Get<uint32_t>(v + 159);
        e.priorityPlane = r.Get<uint32_t>(v + 163);
        e.replaceableId = r.Get<uint32_t>(v + 167);
    }

    // Scans for the parameter tracks, then prepares the particle pool.
    bool ReadEmitterTracks(const CByteSpan& r, uint64_t from, MDXParticleEmitter2& e)
    {
        bool hasRate = false, hasVisibility = false, allVisibilityZero = true;
        float largestRate = 0;
        bool firstRate = true;
        for (uint64_t at = from; at + 4 <= r.Size();)
        {
            const char* tags[] = {"KP2E", "KP2N", "KP2S", "KP2V", "KP2W"};
            int which = -1;
            for (int i = 0; i < 5; ++i)
                if (TagIs(r, at, tags[i]))
                    which = i;
            if (which < 0)
            {
                // Other data here has no known length, so the search moves one byte at a time
                // until one of the five tags turns up.
                ++at;
                continue;
            }
            const uint32_t count = r.Get<uint32_t>(at + 4);
            // Keys are taken as a time and a float, 8 bytes, behind a 16-byte head. The times are
            // not used.
            if (!r.HasArray(at + 16, count, 8))
                return Refuse("a particle emitter track holds more keys than its emitter");
            for (uint32_t k = 0; k < count; ++k)
            {
                const float value = r.Get<float>(at + 16 + 8 * uint64_t(k) + 4);
                switch (which)
                {
                // The first key becomes the emission rate, while the largest over all keys sizes
                // the pool, so the pool covers the peak and not just the start.
                case 0:
                    if (!hasRate || value > largestRate)
                        largestRate = value;
                    if (firstRate)
                        e.emissionRate = value;
                    hasRate = true;
                    firstRate = false;
                    break;
                case 1:
                    if (k == 0)
                        e.length = value;
                    break;
                case 2:
                    if (k == 0)
                        e.speed = value;
                    break;
                case 3:
                    if (k == 0)
                        e.visibility = value;
                    hasVisibility = true;
                    allVisibilityZero = allVisibilityZero && value == 0;
                    break;
                default:
                    if (k == 0)
                        e.width = value;
                    break;
                }
            }
            at += 16 + uint64_t(count) * 8;
        }
        e.hasVisibilityTrack = hasVisibility;
        // A visibility track that is zero in all keys counts as no track, and the emitter becomes
        // visible. Keys of 0, 0, 1 keep the track and start hidden.
        if (hasVisibility && e.visibility == 0 && allVisibilityZero)
        {
            e.hasVisibilityTrack = false;
            e.visibility = 1;
        }
        PreparePool(e, hasRate ? largestRate : e.emissionRate);
        return true;
    }

    static void PreparePool(MDXParticleEmitter2& e, float rate)
    {
        // Clamping before the conversion keeps huge rates out of int. A rate of 25.5 gives 26
        // particles, 500 gives 99, and a negative one or NaN gives 1.
        const float r = rate > 0 ? std::min(rate, 98.0f) : 0.0f;
        e.particleCount = std::min(int(r) + 1, 99);
        const float s = e.speed;
        // The bound is inclusive, so one particle past the count is prepared too, as far as the
        // pool reaches.
        for (int i = 0; i <= e.particleCount && i < MDXParticleEmitter2::kPoolSize; ++i)
        {
            MDXParticle& p = e.particles[i];
            p.alive = false;
            p.age = -1;
            p.gravityStep = e.gravity * 0.00025f;
            // A speed not above 0 gives zero components instead of a division by zero.
            p.direction = Vector3(0, 0, 0);
            // The upper limit keeps the conversion of the speed to int in range.
            if (s > 0 && s < 1e9f)
            {
                const int upTo = int(s);
                const float a = float(EngineRandom::RandomInt(0, upTo));
                const float b = float(EngineRandom::RandomInt(0, upTo));
                // Maps a draw between 0 and the speed to the range -1 to 1: with speed 10, a draw
                // of 0 gives -1, 5 gives 0 and 10 gives 1.
                p.direction = Vector3((a - s / 2) / (s / 2), (b - s / 2) / (s / 2), 0);
            }
            p.lifeStep = e.emissionRate > 0 ? e.lifespan / e.emissionRate : 0;
            p.color = e.segmentColor[i % 3];
        }
    }

    bool ReadCameras(const CByteSpan& data)
    {
        // The first camera's size serves as the stride for all of them. With 120 and 240 bytes of
        // data there are two cameras, whose bodies start at 4 and 124, each behind its size field.
        const uint32_t length = data.Get<uint32_t>(0);
        // Set by the presence of the chunk alone, so it can be true while the camera list is
        // empty.
        m_model.m_hasCameras = true;
        if (length == 0)
            return true; // no cameras rather than a division by zero
        const size_t count = data.Size() / length;
        for (size_t i = 0; i < count; ++i)
        {
            CByteSpan c;
            // A camera that does not fit ends the list without refusing the model.
            if (!data.Sub(4 + uint64_t(i) * length, kCameraSize, c))
                break;
            MDXCamera camera;
            c.ReadText(0, kNameField, kNameField, camera.name);
            camera.position = GetVector(c, 80);
            camera.fieldOfView = c.Get<float>(92);
            camera.farClip = c.Get<float>(96);
            camera.nearClip = c.Get<float>(100);
            camera.target = GetVector(c, 104);
            m_model.m_cameras.push_back(camera);
        }
        return true;
    }

    CMDXModel& m_model;
    const char* m_name;
    // Positions of geosets whose coordinate array ran past the record. Their coordinates stay
    // empty, which would otherwise pass as merely missing and be filled with zeros.
    std::vector<size_t> m_badTexCoords;
};

bool CMDXModel::LoadFromMemory(const void* data, size_t size, const char* name)
{
    // The chunk readers append, so old content has to go first or a reload would mix two models.
    Cleanup();
    m_fileSize = size;
    CMDXReader reader(*this, name ? name : "");
    if (!reader.Read(CByteSpan(data, size)))
    {
        // Drops whatever was read before the failure, including texture references already taken.
        // The file size set above stays.
        Cleanup();
        return false;
    }
    return true;
}

} // namespace VornEngine
