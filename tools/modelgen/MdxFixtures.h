#pragma once

// MDX model files ("MDLX" chunks) written byte by byte for the reader's tests, the fuzzer's
// seeds, the benchmark and the engine-level tests.

#include <cstdint>
#include <string>
#include <vector>

namespace VornFixtures
{

using Bytes = std::vector<uint8_t>;

// Appends little-endian values to a byte list.
class CMdxBytes
{
public:
    CMdxBytes& U32(uint32_t v);
    CMdxBytes& F32(float v);
    CMdxBytes& Floats(std::initializer_list<float> values);
    CMdxBytes& Tag(const char* tag);
    // A text field of exactly length bytes, NUL-padded (not terminated when it fills it).
    CMdxBytes& Text(const std::string& text, size_t length);
    CMdxBytes& Raw(const Bytes& bytes);
    // Appends a record whose first u32 is its inclusive size (written at the end).
    CMdxBytes& Sized(const CMdxBytes& body);
    const Bytes& Data() const { return m_bytes; }
    size_t Size() const { return m_bytes.size(); }

private:
    Bytes m_bytes;
};

// A file: "MDLX" and chunks of tag, size and data.
class CMdxFile
{
public:
    CMdxFile();
    CMdxFile& Chunk(const char* tag, const CMdxBytes& data);
    const Bytes& Data() const { return m_bytes.Data(); }

private:
    CMdxBytes m_bytes;
};

// Node head and tracks: name, object id, parent id (-1 none), flags; tracks appended after.
CMdxBytes MdxNode(const std::string& name, int32_t objectId, int32_t parentId, uint32_t flags,
                  const CMdxBytes& tracks);
// A linear translation (or scaling) track of (time, x, y, z) keys.
CMdxBytes MdxVectorTrack(const char* tag, const std::vector<std::vector<float>>& keys);
// A linear rotation track of (time, x, y, z, w) keys.
CMdxBytes MdxRotationTrack(const std::vector<std::vector<float>>& keys, uint32_t type = 1);
CMdxBytes MdxSequence(const std::string& name, uint32_t start, uint32_t end, float moveSpeed,
                      uint32_t flags, float radius, std::initializer_list<float> minimum,
                      std::initializer_list<float> maximum);
// A layer: filter mode, texture id, optional KMTA keys (time, value) of the type.
CMdxBytes MdxLayer(uint32_t filter, uint32_t textureId,
                   const std::vector<std::vector<float>>& alphaKeys = {}, uint32_t type = 1);
CMdxBytes MdxMaterial(const std::vector<CMdxBytes>& layers, bool withLays = true);

// The reference model: sequences Stand, "Walk Fast" and Walk; materials with filters 1 and 3
// (KMTA), 5, and one without layers; textures of replaceable ids 1 and 7; a quad geoset with
// two matrix groups and a triangle; bones and a helper out of id order, pivots, a geoset
// animation with KGAO, a particle emitter and a camera.
Bytes MakeMdxReference();
// A grid of at least vertexCount vertices in two matrix groups (for the benchmark).
Bytes MakeMdxGrid(uint32_t vertexCount);

// A skinned box in a text .X file: frames Root, Top (child of Root) and Tip (child of Top),
// the box's lower corners on Root, two upper corners on Top (0.9, with 0.1 on Root) and two on
// Top, Root and Tip (0.5, 0.3, 0.1); AnimationSets Stand (Top's five equal position keys and a
// rotation key (w 1, x 0, y 0, z 0)) and Walk (Top turning), and the file's own sequence
// template with Stand (0 to 1000) and Walk (100000 to 101000).
std::string MakeSkinnedXBox();
inline Bytes ToBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

struct MdxSeed
{
    const char* name;
    Bytes bytes;
    bool loads;
};
// Zero sizes and counts past their records: each must end at once, refused (or loaded
// where the damage is cut).
std::vector<MdxSeed> MakeMdxDamaged();

} // namespace VornFixtures
