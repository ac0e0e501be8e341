/*
 * Builds small binary models in memory, sound ones and a list of unusual or damaged ones. A
 * CBinaryModelWriter starts as a zeroed header, to which blocks are appended; SetArray then stores
 * a count and an offset at a fixed header position. A record holds the file offsets of its names,
 * lists and keys, so those are appended before the record itself. The damaged models are made by
 * patching a finished file or by giving the same helpers values that do not fit.
 */
#include "tools/modelgen/BinaryModelFixtures.h"

#include "models/binary/BinaryModelLayout.h"

#include <cmath>
#include <cstring>

namespace VornFixtures
{
using namespace VornEngine::BinaryModel;

// Grows the buffer with zeros when the write ends past it, and overwrites in place otherwise.
// Writing 4 bytes at offset 8 of a 4-byte buffer makes it 12 long, with bytes 4 to 7 zero.
void PutBytes(Bytes& out, size_t offset, const void* data, size_t size)
{
    if (out.size() < offset + size)
        out.resize(offset + size, 0);
    std::memcpy(out.data() + offset, data, size);
}

namespace
{

// The type of the value sets the width of the field. Callers name the type for 16-bit fields
// because a plain literal is an int and would also overwrite the two bytes that follow.
template <class T> void Put(Bytes& out, size_t offset, T value)
{
    PutBytes(out, offset, &value, sizeof(T));
}

} // namespace

Bytes Floats(const std::vector<float>& values)
{
    Bytes out;
    PutBytes(out, 0, values.data(), values.size() * 4);
    return out;
}

Bytes Shorts(const std::vector<uint16_t>& values)
{
    Bytes out;
    PutBytes(out, 0, values.data(), values.size() * 2);
    return out;
}

// Header fields that no one sets stay zero, which reads as an empty array.
CBinaryModelWriter::CBinaryModelWriter() : m_bytes(HEADER_SIZE + 12, 0)
{
    std::memcpy(m_bytes.data(), "MD20", 4);
}

// Starts the block on a multiple of 4 and returns its offset from the start of the file. The data
// must not point into m_bytes, since growing the vector can move it.
uint32_t CBinaryModelWriter::Append(const void* data, size_t size)
{
    while (m_bytes.size() % 4)
        m_bytes.push_back(0);
    const uint32_t offset = uint32_t(m_bytes.size());
    if (size)
        PutBytes(m_bytes, offset, data, size);
    return offset;
}

// The count is in records, not bytes, and the offset sits right behind it. Calling it again for
// the same field repoints the header and leaves the old records in the file unused.
void CBinaryModelWriter::SetArray(uint32_t headerOffset, uint32_t count, const Bytes& records)
{
    Put32(headerOffset, count);
    Put32(headerOffset + 4, count ? Append(records) : 0);
}

void CBinaryModelWriter::Put32(uint32_t offset, uint32_t value)
{
    Put(m_bytes, offset, value);
}

// Appends the ranges, times and keys to the file but returns only the header, which the caller
// copies into its own record. Ranges come as pairs, so their count is half the vector's size.
// keyCount is stored as given, without comparing it to keys; one damaged model depends on that.
Bytes CBinaryModelWriter::Track(int16_t kind, int16_t globalSequence,
                                const std::vector<uint32_t>& times, const Bytes& keys,
                                uint32_t keyCount, const std::vector<uint32_t>& ranges)
{
    Bytes header(TRACK_SIZE, 0);
    Put(header, 0, kind);
    Put(header, 2, globalSequence);
    Put(header, 4, uint32_t(ranges.size() / 2));
    Put(header, 8, ranges.empty() ? 0u : Append(ranges.data(), ranges.size() * 4));
    Put(header, 12, uint32_t(times.size()));
    Put(header, 16, times.empty() ? 0u : Append(times.data(), times.size() * 4));
    Put(header, 20, keyCount);
    Put(header, 24, keyCount ? Append(keys) : 0u);
    return header;
}

namespace
{

// Vectors of this type are copied into the file as raw bytes, so the fields must keep the order
// and widths of the file record. They add up to 48 bytes without padding, and the assert below
// stops the build if that differs from VERTEX_SIZE.
struct Vertex
{
    float pos[3];
    uint8_t weights[4];
    uint8_t bones[4];
    float normal[3];
    float uv[2];
    float unused[2];
};
static_assert(sizeof(Vertex) == VERTEX_SIZE, "file record");

// The stored length includes the terminator, so "x.tga" gives 6 and an empty name gives 1. The
// record is changed in place and also returned as a copy.
Bytes Name(CBinaryModelWriter& file, const std::string& name, Bytes& record, size_t at)
{
    Put(record, at, uint32_t(name.size() + 1));
    Put(record, at + 4, file.Append(name.c_str(), name.size() + 1));
    return record;
}

Bytes TextureRecord(CBinaryModelWriter& file, uint32_t type, uint32_t flags,
                    const std::string& name)
{
    Bytes r(TEXTURE_SIZE, 0);
    Put(r, 0, type);
    Put(r, 4, flags);
    return Name(file, name, r, 8);
}

// Vertices, one view (vertex list = identity, the triangles given), one submesh and one
// texture unit over it, render flags (0, blend), the texture lookup [0].
void WriteMesh(CBinaryModelWriter& file, const std::vector<Vertex>& vertices,
               const std::vector<uint16_t>& triangles, uint16_t blend)
{
    Bytes records;
    PutBytes(records, 0, vertices.data(), vertices.size() * sizeof(Vertex));
    file.SetArray(VERTICES, uint32_t(vertices.size()), records);
    // With the identity list, a triangle entry is directly a vertex number.
    std::vector<uint16_t> list(vertices.size());
    for (size_t i = 0; i < list.size(); ++i)
        list[i] = uint16_t(i);
    // The count at 10 is of triangle entries, three to a triangle: the quad of MakeBinaryTwoBone
    // stores 4 vertices and 6 entries.
    Bytes submesh(GEOSET_SIZE, 0);
    Put<uint16_t>(submesh, 6, uint16_t(vertices.size()));
    Put<uint16_t>(submesh, 10, uint16_t(triangles.size()));
    Bytes unit(TEX_UNIT_SIZE, 0);
    Bytes view(VIEW_SIZE, 0);
    Put(view, 0, uint32_t(list.size()));
    Put(view, 4, file.Append(Shorts(list)));
    Put(view, 8, uint32_t(triangles.size()));
    Put(view, 12, file.Append(Shorts(triangles)));
    Put(view, 24, 1u);
    Put(view, 28, file.Append(submesh));
    Put(view, 32, 1u);
    Put(view, 36, file.Append(unit));
    // The view is written last, as it carries the offsets of both lists, the submesh and the unit.
    file.SetArray(VIEWS, 1, view);
    file.SetArray(RENDER_FLAGS, 1, Shorts({0, blend}));
    file.SetArray(TEX_LOOKUP, 1, Shorts({0}));
    file.SetArray(TEX_UNIT_LOOKUP, 1, Shorts({0}));
}

// All three vertices give their full weight of 255 to bone 0. WriteTriangle adds no bones, so a
// caller that wants one sets BONES itself.
const std::vector<Vertex> kTriangle = {
    {{0, 0, 0}, {255, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1}, {0, 0}, {0, 0}},
    {{1, 0, 0}, {255, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1}, {1, 0}, {0, 0}},
    {{0, 1, 2}, {255, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1}, {0, 1}, {0, 0}},
};

void WriteTriangle(CBinaryModelWriter& file)
{
    WriteMesh(file, kTriangle, {0, 1, 2}, 0);
    file.SetArray(TEXTURES, 1, TextureRecord(file, 0, 0, "x.tga"));
}

// Each argument must hold at least TRACK_SIZE bytes, as a header from Track does. The three
// headers stand 28 bytes apart; the pivot at 96 stays at the origin unless the caller writes it.
Bytes BoneRecord(int16_t parent, const Bytes& translation, const Bytes& rotation,
                 const Bytes& scale)
{
    Bytes r(BONE_SIZE, 0);
    Put<uint32_t>(r, 0, 0xFFFFFFFF);
    Put(r, 8, parent);
    PutBytes(r, 12, translation.data(), TRACK_SIZE);
    PutBytes(r, 40, rotation.data(), TRACK_SIZE);
    PutBytes(r, 68, scale.data(), TRACK_SIZE);
    return r;
}

Bytes Animation(uint32_t id, uint32_t start, uint32_t end)
{
    Bytes r(ANIMATION_SIZE, 0);
    Put(r, 0, id);
    Put(r, 4, start);
    Put(r, 8, end);
    return r;
}

} // namespace

Bytes MakeBinaryTriangle()
{
    CBinaryModelWriter file;
    WriteTriangle(file);
    return file.Data();
}

Bytes MakeBinaryTriangleWithStillBone()
{
    CBinaryModelWriter file;
    WriteTriangle(file);
    file.SetArray(BONES, 1, BoneRecord(-1, file.NoTrack(), file.NoTrack(), file.NoTrack()));
    return file.Data();
}

Bytes MakeBinaryTwoBone()
{
    CBinaryModelWriter file;
    // The two vertices at z = 0 follow bone 0 and the two at z = 2 follow bone 1, so turning the
    // upper bone moves only the upper edge.
    std::vector<Vertex> quad = {
        {{-1, 0, 0}, {255, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1}, {0, 0}, {0, 0}},
        {{1, 0, 0}, {255, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1}, {1, 0}, {0, 0}},
        {{1, 0, 2}, {255, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 1}, {1, 1}, {0, 0}},
        {{-1, 0, 2}, {255, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 1}, {0, 1}, {0, 0}},
    };
    WriteMesh(file, quad, {0, 1, 2, 0, 2, 3}, 0);
    Bytes textures = TextureRecord(file, 0, 3, "Body.blp");
    Bytes second = TextureRecord(file, 1, 0, "");
    textures.insert(textures.end(), second.begin(), second.end());
    file.SetArray(TEXTURES, 2, textures);
    // About the file's z axis by 0 and 90 degrees.
    const float s = std::sqrt(0.5f);
    // Keys are quaternions in x, y, z, w order, four floats each. The first is the identity; the
    // second has s = sin 45 = cos 45, half the angle of the turn. The key times match the 0 to
    // 1000 range of the animation below.
    Bytes rotation = file.Track(1, -1, {0, 1000}, Floats({0, 0, 0, 1, 0, 0, s, s}), 2);
    Bytes bones = BoneRecord(-1, file.NoTrack(), file.NoTrack(), file.NoTrack());
    Bytes upper = BoneRecord(0, file.NoTrack(), rotation, file.NoTrack());
    // Puts the upper bone's pivot at (0, 0, 1). The turn about z takes the vertex (1, 0, 2) to (0,
    // 1, 2) at time 1000.
    PutBytes(upper, 96, Floats({0, 0, 1}).data(), 12);
    bones.insert(bones.end(), upper.begin(), upper.end());
    file.SetArray(BONES, 2, bones);
    file.SetArray(ANIMATIONS, 1, Animation(0, 0, 1000));
    Bytes attachment(ATTACHMENT_SIZE, 0);
    // The attachment hangs on bone 1 at (0, 0, 2), level with the upper edge, and the lookup's
    // only entry leads to it.
    Put<uint32_t>(attachment, 4, 1);
    PutBytes(attachment, 8, Floats({0, 0, 2}).data(), 12);
    file.SetArray(ATTACHMENTS, 1, attachment);
    file.SetArray(ATTACH_LOOKUP, 1, Shorts({0}));
    return file.Data();
}

Bytes MakeBinaryLightsOnly()
{
    CBinaryModelWriter file;
    WriteTriangle(file);
    Bytes light(LIGHT_SIZE, 0);
    Put<int16_t>(light, 0, 1);
    Put<int16_t>(light, 2, -1);
    PutBytes(light, 4, Floats({0, 1, 2}).data(), 12);
    // Seven track headers lie end to end, 28 bytes apart, from 16 up to 212.
    for (size_t at : {16u, 44u, 72u, 100u, 128u, 156u, 184u})
    {
        Bytes none = file.NoTrack();
        PutBytes(light, at, none.data(), none.size());
    }
    file.SetArray(LIGHTS, 1, light);
    return file.Data();
}

Bytes MakeBinaryEmitters()
{
    CBinaryModelWriter file;
    WriteTriangle(file);
    file.SetArray(BONES, 1, BoneRecord(-1, file.NoTrack(), file.NoTrack(), file.NoTrack()));
    Bytes particle(PARTICLE_SIZE, 0);
    Put<uint32_t>(particle, 4, 0x1000); // not billboarded
    PutBytes(particle, 8, Floats({1, 2, 3}).data(), 12);
    Put<uint16_t>(particle, 20, 0);
    Put<uint16_t>(particle, 22, 0);
    Put<uint16_t>(particle, 40, 1);
    Put<uint16_t>(particle, 42, 2); // sphere
    Put<uint16_t>(particle, 44, 1);
    Put<uint16_t>(particle, 48, 2); // columns
    Put<uint16_t>(particle, 50, 2); // rows
    const Bytes rate = file.Track(1, -1, {0}, Floats({25}), 1);
    // Ten track headers run from 52 to 332, where the next field starts. Only number 6, at 220,
    // has a key: the value 25 at time 0.
    for (size_t p = 0; p < 10; ++p)
    {
        const Bytes track = p == 6 ? rate : file.NoTrack();
        PutBytes(particle, 52 + p * TRACK_SIZE, track.data(), track.size());
    }
    PutBytes(particle, 332, Floats({0.5f}).data(), 4);
    Put<uint32_t>(particle, 336, 0x80FF0000); // half-transparent red at birth
    PutBytes(particle, 348, Floats({1, 2, 3}).data(), 12);
    file.SetArray(PARTICLES, 1, particle);

    Bytes ribbon(RIBBON_SIZE, 0);
    PutBytes(ribbon, 8, Floats({0, 1, 0}).data(), 12);
    // A float 0 has the same four zero bytes as an integer 0, so this is a list with the single
    // texture index 0.
    const uint32_t textureIndex = file.Append(Floats({0}).data(), 4);
    Put<uint32_t>(ribbon, 20, 1);
    Put<uint32_t>(ribbon, 24, textureIndex);
    // Four track headers fill 36 to 148, right up to the two floats written after the loop.
    for (size_t at : {36u, 64u, 92u, 120u})
    {
        Bytes none = file.NoTrack();
        PutBytes(ribbon, at, none.data(), none.size());
    }
    PutBytes(ribbon, 148, Floats({8, 0.25f}).data(), 8);
    file.SetArray(RIBBONS, 1, ribbon);
    return file.Data();
}

std::vector<DamagedBinaryModel> MakeDamagedBinaryModels()
{
    // The flag is false where a count, offset or index asks for data that is not there. It is true
    // for the last three cases, which are unusual but keep their data inside the file.
    std::vector<DamagedBinaryModel> out;
    Bytes emitters = MakeBinaryEmitters();
    uint32_t ribbon = 0;
    // Reads the ribbon record's offset, which follows the count in the header, so that the texture
    // list offset at 24 in that record can be patched.
    std::memcpy(&ribbon, emitters.data() + RIBBONS + 4, 4);
    Put<uint32_t>(emitters, ribbon + 24, 0xFFFFFFF0u);
    out.push_back({"ribbon textures past the end", emitters, false});
    const Bytes good = MakeBinaryTwoBone();
    out.push_back({"shorter than the header", Bytes(good.begin(), good.begin() + 0x100), false});
    out.push_back({"cut in half", Bytes(good.begin(), good.begin() + good.size() / 2), false});
    Bytes bytes = good;
    // Only 8 bytes remain behind this offset, while the four vertices need 192.
    Put<uint32_t>(bytes, VERTICES + 4, uint32_t(bytes.size()) - 8);
    out.push_back({"vertices past the end", bytes, false});
    bytes = good;
    // 0x10000000 records of 48 bytes are 0x300000000 bytes. In 32 bits that product wraps to 0, so
    // the excess shows only in wider arithmetic.
    Put<uint32_t>(bytes, VERTICES, 0x10000000);
    out.push_back({"a huge vertex count", bytes, false});
    bytes = good;
    Put<uint32_t>(bytes, BONES, 0xFFFFFFFF);
    out.push_back({"a bone count that overflows", bytes, false});
    {
        CBinaryModelWriter file;
        WriteTriangle(file);
        // Filling the record with 0xEE makes the name's length and offset both 0xEEEEEEEE. This
        // replaces the texture that WriteTriangle set.
        file.SetArray(TEXTURES, 1, Bytes(TEXTURE_SIZE, 0xEE));
        out.push_back({"a texture name outside the file", file.Data(), false});
    }
    {
        CBinaryModelWriter file;
        // The vertex list has entries 0 to 2, so 7 lies outside it.
        WriteMesh(file, kTriangle, {0, 1, 7}, 0);
        out.push_back({"a triangle entry past the vertex list", file.Data(), false});
    }
    {
        CBinaryModelWriter file;
        WriteTriangle(file);
        Bytes keys = Floats({0, 0, 0});
        Bytes light(LIGHT_SIZE, 0);
        // The keys hold one value of three floats, 12 bytes, but the header claims 500 of them.
        Bytes track = file.Track(1, -1, {0}, keys, 500);
        PutBytes(light, 16, track.data(), track.size());
        file.SetArray(LIGHTS, 1, light);
        out.push_back({"a key count past the keys", file.Data(), false});
    }
    {
        CBinaryModelWriter file;
        WriteTriangle(file);
        file.SetArray(ATTACH_LOOKUP, 41, Shorts(std::vector<uint16_t>(41, 0xFFFF)));
        out.push_back({"41 attachment lookup entries", file.Data(), true});
    }
    {
        CBinaryModelWriter file;
        WriteMesh(file, kTriangle, {0, 1, 2}, 0);
        file.SetArray(TEXTURES, 1, TextureRecord(file, 40, 0, "slot.tga"));
        out.push_back({"a replaceable type of 40", file.Data(), true});
    }
    {
        CBinaryModelWriter file;
        WriteMesh(file, kTriangle, {0, 1, 2}, 0);
        // 400 letters and ".tga" make 404 characters; the stored length is 405 with the
        // terminator.
        file.SetArray(TEXTURES, 1, TextureRecord(file, 0, 0, std::string(400, 'n') + ".tga"));
        out.push_back({"a 404-character texture name", file.Data(), true});
    }
    return out;
}

} // namespace VornFixtures
