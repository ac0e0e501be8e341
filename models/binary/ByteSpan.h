#pragma once

// A bounds-checked view of a model file's bytes (or of one of its records). Every model reader
// reads through it: nothing outside the span is ever touched, and a read that does not fit
// answers false.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace VornEngine
{

class CByteSpan
{
public:
    CByteSpan() = default;
    CByteSpan(const void* data, size_t size)
        : m_data(static_cast<const uint8_t*>(data)), m_size(data ? size : 0)
    {
    }

    const uint8_t* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }

    // Whether length bytes from offset lie inside (overflow-safe).
    bool Has(uint64_t offset, uint64_t length) const
    {
        return offset <= m_size && length <= m_size - offset;
    }
    // Whether count records of recordSize bytes from offset lie inside.
    bool HasArray(uint64_t offset, uint64_t count, uint64_t recordSize) const
    {
        if (recordSize != 0 && count > (uint64_t(SIZE_MAX) / recordSize))
            return false;
        return Has(offset, count * recordSize);
    }

    template <class T> bool Read(uint64_t offset, T& out) const
    {
        if (!Has(offset, sizeof(T)))
            return false;
        std::memcpy(&out, m_data + offset, sizeof(T));
        return true;
    }
    // The value at offset, or T() when it does not fit (for records already checked whole).
    template <class T> T Get(uint64_t offset) const
    {
        T value{};
        Read(offset, value);
        return value;
    }

    // The bytes [offset, offset + length) as a span of their own; false when outside.
    bool Sub(uint64_t offset, uint64_t length, CByteSpan& out) const
    {
        if (!Has(offset, length))
            return false;
        out = CByteSpan(m_data + offset, size_t(length));
        return true;
    }
    bool SubArray(uint64_t offset, uint64_t count, uint64_t recordSize, CByteSpan& out) const
    {
        return HasArray(offset, count, recordSize) && Sub(offset, count * recordSize, out);
    }
    // Record i of a span of recordSize-byte records.
    CByteSpan Record(size_t i, size_t recordSize) const
    {
        CByteSpan out;
        SubArray(uint64_t(i) * recordSize, 1, recordSize, out);
        return out;
    }

    // Text of at most maxLength bytes from offset, ending at the first NUL or at the field's
    // end; false when the field does not fit.
    bool ReadText(uint64_t offset, uint64_t fieldLength, size_t maxLength, std::string& out) const
    {
        if (!Has(offset, fieldLength))
            return false;
        const char* text = reinterpret_cast<const char*>(m_data + offset);
        size_t n = 0;
        while (n < fieldLength && n < maxLength && text[n] != 0)
            ++n;
        out.assign(text, n);
        return true;
    }

private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

// A span read front to back, for formats of consecutive sized records.
class CByteCursor
{
public:
    explicit CByteCursor(const CByteSpan& span) : m_span(span) {}

    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_span.Size() - m_pos; }
    bool AtEnd() const { return m_pos >= m_span.Size(); }
    const CByteSpan& Span() const { return m_span; }

    template <class T> bool Read(T& out)
    {
        if (!m_span.Read(m_pos, out))
            return false;
        m_pos += sizeof(T);
        return true;
    }
    // The next length bytes as a span; false (and the cursor unmoved) when they do not fit.
    bool Take(uint64_t length, CByteSpan& out)
    {
        if (!m_span.Sub(m_pos, length, out))
            return false;
        m_pos += size_t(length);
        return true;
    }
    bool Skip(uint64_t length)
    {
        CByteSpan ignored;
        return Take(length, ignored);
    }

private:
    CByteSpan m_span;
    size_t m_pos = 0;
};

} // namespace VornEngine
