#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "krt/network/CKRTBitStream.h"
#include "platform/math/Vector.h"

namespace VornEngine
{

// Sub-types of the environment simulator's network message (KRT type 103).
enum EnvSimSubType : uint32_t
{
    kEnvSimNormalUpdate = 200,
    kEnvSimIgnored = 201,
    kEnvSimTerrainUpdate = 202,
};

constexpr size_t kEnvSimNameBytes = 20;
constexpr size_t kEnvSimMaxAppearance = 256;
constexpr size_t kEnvSimMaxModelName = 259;

struct EnvSimMotion
{
    Vector3 position;
    float facing = 0;
    float verticalSpeed = 0;
    float speed = 0;
    int32_t animationId = 0;
};

struct EnvSimLooks
{
    float sizeScale = 1.0f;
    std::string modelName;
    bool customizable = false;
    std::vector<uint8_t> appearance; // when customizable
    int32_t skin = 0;                // otherwise
};

// One character record of a normal update.
struct EnvSimRecord
{
    std::string name; // at most 20 bytes on the wire
    bool hasMotion = false;
    bool hasLooks = false;
    bool running = false;
    bool walking = false;
    bool global = false;
    EnvSimMotion motion;
    EnvSimLooks looks;
};

// A vector as its magnitude and, when that is above 0, three 16-bit components.
void WriteEnvSimVector(CKRTBitWriter& writer, const Vector3& v);
bool ReadEnvSimVector(CKRTBitReader& reader, Vector3& v);

// Writes a normal-update block: Begin, then records, then End fills in the block's length.
class CEnvSimBlockWriter
{
public:
    explicit CEnvSimBlockWriter(CKRTBitWriter& writer);
    void WriteRecord(const EnvSimRecord& record);
    void End();

private:
    CKRTBitWriter& m_writer;
    size_t m_lengthByte;
    size_t m_startBit;
};

// Reads a normal-update block from a peer. Every length field must move the reader forward
// and end inside what encloses it; the values must be finite and the animation id known.
// A record that breaks a rule is dropped with the rest of the block.
class CEnvSimBlockReader
{
public:
    // Reads the block header at the reader's position; false when it is damaged.
    bool Begin(CKRTBitReader& reader);
    // The next record; false at the block's end or when the record is damaged (Damaged()).
    bool Next(EnvSimRecord& record);
    bool Damaged() const { return m_damaged; }
    // Moves the reader to the block's end (where a reader that stops early goes on).
    void SkipToEnd();

private:
    bool ReadRecordBody(size_t recordEnd, EnvSimRecord& record);
    bool ReadLooks(size_t recordEnd, EnvSimLooks& looks);
    bool Fail();
    CKRTBitReader* m_reader = nullptr;
    size_t m_blockEnd = 0;
    bool m_damaged = false;
};

// Sub-type 202: heights of an n x n field, rows of constant z from low z, each from low x.
struct EnvSimTerrainUpdate
{
    Vector3 center;
    float radius = 0;
    int32_t samples = 0;
    std::vector<float> heights;
};

constexpr int32_t kEnvSimMinTerrainSamples = 2;
constexpr int32_t kEnvSimMaxTerrainSamples = 127;

// Writes the payload after the sub-type.
void WriteEnvSimTerrainUpdate(CKRTBitWriter& writer, const EnvSimTerrainUpdate& update);
// Reads the payload after the sub-type: n in 2..127 with all its heights present, a finite
// positive radius, finite centre and heights; false otherwise.
bool ReadEnvSimTerrainUpdate(CKRTBitReader& reader, EnvSimTerrainUpdate& update);

// A model file name from a peer: relative, without "..", ':' or a backslash-rooted path.
bool IsPeerModelNameAllowed(const std::string& name);

} // namespace VornEngine
