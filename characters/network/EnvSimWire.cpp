/*
 * Encodes and decodes the bit-packed blocks of character records, and the terrain updates. A block
 * is written by constructing the writer, adding records and calling End; it is read by Begin, then
 * Next until it answers false. Block, record and looks each start with a 16-bit length in bits
 * that counts its own field, written as a placeholder and patched once the size is known. The
 * reader checks each length against what encloses it. Structural damage stops the whole block,
 * while a value out of range usually costs just its record.
 */
#include "characters/network/EnvSimWire.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "models/animation/AnimationNameTable.h"

namespace VornEngine
{

namespace
{
constexpr size_t kLengthFieldBits = 16;

bool Finite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Maps -1..1 onto 0..65535 by truncation: -1 gives 0, 0 gives 32767 and 1 gives 65535. The clamp
// is needed because rounding in the length can push the ratio just past 1, beyond what 16 bits
// hold. The magnitude must be above 0, which PutVector checks first.
uint16_t QuantiseComponent(float c, float magnitude)
{
    const float unit = std::clamp(c / magnitude, -1.0f, 1.0f);
    return static_cast<uint16_t>((unit + 1.0f) * 32767.5f);
}

// The factor is 2 / 65535, the inverse of the step above. A component of 0 was stored as 32767 and
// comes back as about -0.000015 times the magnitude; for a vector 1000 long, a component can be
// off by about 0.03.
float DequantiseComponent(uint16_t u, float magnitude)
{
    return (static_cast<float>(u) * 3.0518044e-05f - 1.0f) * magnitude;
}

// Little-endian values into bytes already made room for; each returns the byte after.
unsigned char* PutU16(unsigned char* p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    return p + 2;
}

unsigned char* PutU32(unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
    return p + 4;
}

unsigned char* PutF32(unsigned char* p, float v)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return PutU32(p, bits);
}

// The magnitude, then (when it is above 0) each component quantised against it.
constexpr size_t kMaxVectorBytes = 10;
unsigned char* PutVector(unsigned char* p, const Vector3& v)
{
    const float m = v.Length();
    p = PutF32(p, m);
    if (!(m > 0))
        return p;
    p = PutU16(p, QuantiseComponent(v.x, m));
    p = PutU16(p, QuantiseComponent(v.y, m));
    return PutU16(p, QuantiseComponent(v.z, m));
}

// Bits from a length field's start to the aligned end of what it measures.
uint16_t BitsSince(const CKRTBitWriter& writer, size_t startBit)
{
    // Counts above 65535 bits, just under 8 KiB, are held at that value instead of wrapping round
    // to a small one.
    return static_cast<uint16_t>(std::min<size_t>(writer.BitCount() - startBit, 0xffff));
}
} // namespace

void WriteEnvSimVector(CKRTBitWriter& writer, const Vector3& v)
{
    unsigned char bytes[kMaxVectorBytes];
    const size_t n = static_cast<size_t>(PutVector(bytes, v) - bytes);
    writer.WriteUnalignedBytes(bytes, n);
}

bool ReadEnvSimVector(CKRTBitReader& reader, Vector3& v)
{
    float m = 0;
    if (!reader.ReadUnalignedF32(m))
        return false;
    // A zero magnitude is the whole vector: the writer put no components after it, so reading on
    // would eat the next field.
    if (m == 0)
    {
        v = Vector3();
        return true;
    }
    uint16_t x = 0, y = 0, z = 0;
    if (!reader.ReadUnalignedU16(x) || !reader.ReadUnalignedU16(y) || !reader.ReadUnalignedU16(z))
        return false;
    v = {DequantiseComponent(x, m), DequantiseComponent(y, m), DequantiseComponent(z, m)};
    return true;
}

// Aligning first puts the length on a byte boundary, as PatchU16 addresses it by byte. Until End
// is called the length stays 0, which Begin refuses as shorter than its own field. The stream is
// held by reference and must outlive this writer.
CEnvSimBlockWriter::CEnvSimBlockWriter(CKRTBitWriter& writer) : m_writer(writer)
{
    m_writer.Align();
    m_lengthByte = m_writer.Bytes().size();
    m_startBit = m_writer.BitCount();
    m_writer.WriteUnalignedU16(0);
}

void CEnvSimBlockWriter::WriteRecord(const EnvSimRecord& record)
{
    // Everything up to the looks' customisable flag lies on whole bytes: it goes in two
    // chunks.
    m_writer.Align();
    const size_t recordByte = m_writer.Bytes().size();
    const size_t recordStart = m_writer.BitCount();
    // The last 16 bytes are the facing, the two speeds and the animation id. The array starts
    // zeroed, so a short name is padded with zeros; a longer one is cut to the field.
    unsigned char head[2 + kEnvSimNameBytes + 1 + kMaxVectorBytes + 16] = {};
    unsigned char* p = head + 2; // the record's length, patched at its end
    std::memcpy(p, record.name.data(), std::min(record.name.size(), kEnvSimNameBytes));
    p += kEnvSimNameBytes;
    // Five flags, most significant bit first, then an align.
    *p++ = static_cast<unsigned char>((record.hasMotion ? 0x80 : 0) | (record.hasLooks ? 0x40 : 0) |
                                      (record.running ? 0x20 : 0) | (record.walking ? 0x10 : 0) |
                                      (record.global ? 0x08 : 0));
    if (record.hasMotion)
    {
        const EnvSimMotion& motion = record.motion;
        p = PutVector(p, motion.position);
        p = PutF32(p, motion.facing);
        p = PutF32(p, motion.verticalSpeed);
        p = PutF32(p, motion.speed);
        p = PutU32(p, static_cast<uint32_t>(motion.animationId));
    }
    m_writer.WriteUnalignedBytes(head, static_cast<size_t>(p - head));
    if (record.hasLooks)
    {
        const EnvSimLooks& looks = record.looks;
        // The looks' length sits after the 4-byte size scale. Its offset is taken before the
        // stream grows, and multiplying by 8 is exact because the stream is on a byte boundary
        // here.
        const size_t looksByte = m_writer.Bytes().size() + 4;
        const size_t looksStart = looksByte * 8;
        const size_t nameLength = std::min(looks.modelName.size(), kEnvSimMaxModelName);
        // Room for the size scale, the looks' length, the name's length and the name. The pointer
        // leads into the stream's own buffer, so it is used up before the next write.
        p = m_writer.AppendAligned(4 + 2 + 2 + nameLength);
        p = PutF32(p, looks.sizeScale);
        p = PutU16(p + 2, static_cast<uint16_t>(nameLength)); // after the looks' length
        if (nameLength > 0)
            std::memcpy(p, looks.modelName.data(), nameLength);
        // This single bit takes the stream off the byte boundary. The count or skin follows
        // directly, and only the appearance bytes are aligned again; ReadLooks has to align at the
        // same point.
        m_writer.WriteBit(looks.customizable);
        if (looks.customizable)
        {
            const size_t k = std::min(looks.appearance.size(), kEnvSimMaxAppearance);
            m_writer.WriteUnalignedU16(static_cast<uint16_t>(k));
            m_writer.Align();
            m_writer.WriteUnalignedBytes(looks.appearance.data(), k);
        }
        else
        {
            m_writer.WriteUnalignedI32(looks.skin);
        }
        // The padding belongs to the measured length, so the align comes before the patch. The
        // looks are closed before the record, whose length includes them.
        m_writer.Align();
        m_writer.PatchU16(looksByte, BitsSince(m_writer, looksStart));
    }
    m_writer.Align();
    m_writer.PatchU16(recordByte, BitsSince(m_writer, recordStart));
}

void CEnvSimBlockWriter::End()
{
    m_writer.Align();
    m_writer.PatchU16(m_lengthByte, BitsSince(m_writer, m_startBit));
}

// Damage is sticky: Next and SkipToEnd do nothing more until Begin is called again.
bool CEnvSimBlockReader::Fail()
{
    m_damaged = true;
    return false;
}

bool CEnvSimBlockReader::Begin(CKRTBitReader& reader)
{
    m_reader = &reader;
    m_damaged = false;
    reader.Align();
    const size_t start = reader.BitPosition();
    uint16_t bits = 0;
    // A length of exactly 16 is a valid block without records. Anything less cannot cover the
    // field itself, and anything past the stream's end was cut short.
    if (!reader.ReadUnalignedU16(bits) || bits < kLengthFieldBits ||
        start + bits > reader.BitLength())
        return Fail();
    m_blockEnd = start + bits;
    return true;
}

void CEnvSimBlockReader::SkipToEnd()
{
    if (m_reader != nullptr && !m_damaged)
        m_reader->SeekBit(m_blockEnd);
}

bool CEnvSimBlockReader::Next(EnvSimRecord& record)
{
    if (m_reader == nullptr || m_damaged)
        return false;
    for (;;)
    {
        CKRTBitReader& reader = *m_reader;
        reader.Align();
        const size_t start = reader.BitPosition();
        if (start >= m_blockEnd)
            return false;
        uint16_t bits = 0;
        // Unlike a block, a record must be longer than its length field. This also ensures that
        // each pass of the loop moves forward and so comes to an end.
        if (start + kLengthFieldBits > m_blockEnd || !reader.ReadUnalignedU16(bits) ||
            bits <= kLengthFieldBits || start + bits > m_blockEnd)
            return Fail();
        const size_t recordEnd = start + bits;
        // Cleared for each record, so nothing from a dropped one shows up in the next.
        record = EnvSimRecord();
        const bool valid = ReadRecordBody(recordEnd, record);
        if (m_damaged)
            return false;
        // Reading goes on at the stated end, not where the body stopped, so extra bits at the tail
        // of a record are passed over.
        reader.SeekBit(recordEnd);
        if (valid)
            return true;
        // Values out of range: this record is dropped, the next one is read.
    }
}

// False has two meanings, told apart by m_damaged: when set, the structure is broken and the block
// ends; when clear, just this record is dropped.
bool CEnvSimBlockReader::ReadRecordBody(size_t recordEnd, EnvSimRecord& record)
{
    CKRTBitReader& reader = *m_reader;
    auto inside = [&] { return !reader.Failed() && reader.BitPosition() <= recordEnd; };
    // The extra byte keeps the name terminated even when it fills the whole field.
    char name[kEnvSimNameBytes + 1] = {};
    if (!reader.ReadUnalignedBytes(name, kEnvSimNameBytes) || !inside())
        return Fail();
    record.name = name;
    bool* flags[] = {&record.hasMotion, &record.hasLooks, &record.running, &record.walking,
                     &record.global};
    // Flags are read only while the record has bits left; those beyond its end keep their default
    // values.
    for (bool* flag : flags)
        if (reader.BitPosition() < recordEnd)
            reader.ReadBit(*flag);
    reader.Align();
    if (record.hasMotion)
    {
        EnvSimMotion& motion = record.motion;
        if (!ReadEnvSimVector(reader, motion.position) || !reader.ReadUnalignedF32(motion.facing) ||
            !reader.ReadUnalignedF32(motion.verticalSpeed) ||
            !reader.ReadUnalignedF32(motion.speed) ||
            !reader.ReadUnalignedI32(motion.animationId) || !inside())
            return Fail();
        // Checked only after the whole motion has been read, so a truncated motion counts as
        // damage and not as a bad value.
        if (!Finite(motion.position) || !std::isfinite(motion.facing) ||
            !std::isfinite(motion.verticalSpeed) || !std::isfinite(motion.speed) ||
            motion.animationId < 0 || motion.animationId >= kAnimationNameCount)
            return false;
    }
    if (record.hasLooks)
    {
        if (!reader.ReadUnalignedF32(record.looks.sizeScale) || !inside())
            return Fail();
        // The looks are read before the size scale is judged, so damage inside them is noticed
        // even when the scale is not finite.
        const bool valid = ReadLooks(recordEnd, record.looks);
        if (m_damaged || !valid)
            return false;
        if (!std::isfinite(record.looks.sizeScale))
            return false;
    }
    return inside() || Fail();
}

bool CEnvSimBlockReader::ReadLooks(size_t recordEnd, EnvSimLooks& looks)
{
    CKRTBitReader& reader = *m_reader;
    reader.Align();
    const size_t start = reader.BitPosition();
    uint16_t bits = 0;
    if (start + kLengthFieldBits > recordEnd || !reader.ReadUnalignedU16(bits) ||
        bits <= kLengthFieldBits || start + bits > recordEnd)
        return Fail();
    const size_t looksEnd = start + bits;
    auto inside = [&] { return !reader.Failed() && reader.BitPosition() <= looksEnd; };
    uint16_t nameLength = 0;
    if (!reader.ReadUnalignedU16(nameLength) || !inside())
        return Fail();
    // A name over the limit drops the record alone, whereas an appearance count over its limit,
    // further down, marks the block as damaged. Both are tested before the resize, which bounds
    // the memory taken.
    if (nameLength > kEnvSimMaxModelName)
        return false;
    looks.modelName.resize(nameLength);
    if (!reader.ReadUnalignedBytes(looks.modelName.data(), nameLength) || !inside())
        return Fail();
    // Cuts the name at its first zero byte, so the string's size agrees with its text.
    looks.modelName.resize(std::strlen(looks.modelName.c_str()));
    if (!reader.ReadBit(looks.customizable) || !inside())
        return Fail();
    if (looks.customizable)
    {
        uint16_t k = 0;
        if (!reader.ReadUnalignedU16(k) || !inside())
            return Fail();
        reader.Align();
        if (k > kEnvSimMaxAppearance || reader.BitPosition() + size_t(k) * 8 > looksEnd)
            return Fail();
        looks.appearance.resize(k);
        if (!reader.ReadUnalignedBytes(looks.appearance.data(), k))
            return Fail();
    }
    else if (!reader.ReadUnalignedI32(looks.skin) || !inside())
    {
        return Fail();
    }
    // Jumps over the padding and any further bits to the stated end of the looks.
    return reader.SeekBit(looksEnd) || Fail();
}

// No height count is written: the reader expects samples * samples values, so the heights must
// hold exactly that many.
void WriteEnvSimTerrainUpdate(CKRTBitWriter& writer, const EnvSimTerrainUpdate& update)
{
    writer.WriteUnalignedF32(update.center.x);
    writer.WriteUnalignedF32(update.center.y);
    writer.WriteUnalignedF32(update.center.z);
    writer.WriteUnalignedF32(update.radius);
    writer.WriteUnalignedI32(update.samples);
    for (float h : update.heights)
        writer.WriteUnalignedF32(h);
}

bool ReadEnvSimTerrainUpdate(CKRTBitReader& reader, EnvSimTerrainUpdate& update)
{
    if (!reader.ReadUnalignedF32(update.center.x) || !reader.ReadUnalignedF32(update.center.y) ||
        !reader.ReadUnalignedF32(update.center.z) || !reader.ReadUnalignedF32(update.radius) ||
        !reader.ReadUnalignedI32(update.samples))
        return false;
    const int32_t n = update.samples;
    if (n < kEnvSimMinTerrainSamples || n > kEnvSimMaxTerrainSamples || !Finite(update.center) ||
        !std::isfinite(update.radius) || !(update.radius > 0))
        return false;
    const size_t count = static_cast<size_t>(n) * static_cast<size_t>(n);
    // Tested before the resize, so a short message cannot ask for a large array. For 125 samples
    // that is 15625 heights, or 500000 bits.
    if (reader.RemainingBits() < count * 32)
        return false;
    update.heights.resize(count);
    // One height that is not finite refuses the whole update. The update is then partly filled,
    // and the caller must not use it.
    for (float& h : update.heights)
        if (!reader.ReadUnalignedF32(h) || !std::isfinite(h))
            return false;
    return true;
}

// Accepts relative names such as "models/a.x". An empty name, an embedded zero, a leading slash or
// backslash, or a colon anywhere is refused. The last test looks for two dots in a row, not for a
// path segment, so "a..b" is refused like "a/../b".
bool IsPeerModelNameAllowed(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos)
        return false;
    if (name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
        return false;
    return name.find("..") == std::string::npos;
}

} // namespace VornEngine
