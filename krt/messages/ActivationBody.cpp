/*
 * Serializes script activations to a fixed byte layout and parses them back. One writer builds a
 * vector, the other fills a message's body in place, and the two must stay byte for byte alike.
 * Both readers go through the bounds-checked Reader, which steps over the fields in the order they
 * were written.
 */
#include "krt/messages/ActivationBody.h"

#include <memory>

#include "krt/messages/KRTNetMessage.h"

#include <cstring>

namespace VornEngine
{
namespace
{
void PutU16(std::vector<unsigned char>& out, uint16_t v)
{
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void PutText(std::vector<unsigned char>& out, const std::string& text)
{
    size_t n = text.size() + 1;
    // The length field counts the NUL and must fit 16 bits, so text beyond 65534 characters is
    // cut. "ab" is written as 3, 0, "ab" and a NUL.
    if (n > 0xffff)
        n = 0xffff;
    PutU16(out, static_cast<uint16_t>(n));
    out.insert(out.end(), text.begin(), text.begin() + (n - 1));
    out.push_back(0);
}

// Borrows the data without copying, so the views Text returns are valid only as long as the
// caller's buffer.
class Reader
{
public:
    Reader(const unsigned char* data, size_t length) : m_data(data), m_length(length) {}

    bool U32(uint32_t& v)
    {
        // m_pos never passes m_length, so this subtraction can't wrap, whereas adding to m_pos
        // could.
        if (m_length - m_pos < 4)
            return false;
        // The top byte is widened before the shift, because as a plain int a value of 0x80 or more
        // would reach the sign bit.
        v = m_data[m_pos] | (m_data[m_pos + 1] << 8) | (m_data[m_pos + 2] << 16) |
            (static_cast<uint32_t>(m_data[m_pos + 3]) << 24);
        m_pos += 4;
        return true;
    }

    bool U16(uint16_t& v)
    {
        if (m_length - m_pos < 2)
            return false;
        v = static_cast<uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return true;
    }

    // n bytes of text; the text ends at its first NUL, which must lie inside the n bytes.
    bool Text(std::string_view& out)
    {
        uint16_t n = 0;
        if (!U16(n))
            return false;
        // A zero length is accepted as empty text, although the writers send at least the NUL.
        if (n == 0)
        {
            out = std::string_view();
            return true;
        }
        if (m_length - m_pos < n)
            return false;
        const char* text = reinterpret_cast<const char*>(m_data + m_pos);
        const void* nul = std::memchr(text, 0, n);
        if (nul == nullptr)
            return false;
        out = std::string_view(text, static_cast<size_t>(static_cast<const char*>(nul) - text));
        // Moves by the declared length, not the text's length, so bytes behind an early NUL are
        // skipped and the next field starts in the right place.
        m_pos += n;
        return true;
    }

    bool AtEnd() const { return m_pos >= m_length; }
    unsigned char Byte() const { return m_data[m_pos]; }

private:
    const unsigned char* m_data;
    size_t m_length;
    size_t m_pos = 0;
};
} // namespace

std::vector<unsigned char> WriteActivationBody(const ActivationBody& body)
{
    std::vector<unsigned char> out;
    // The fixed parts take at most 11 bytes: 4 for the id, 3 for each text's length and NUL, and 1
    // for the activate bit.
    out.reserve(12 + body.file.size() + body.code.size());
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(body.id >> (8 * i)));
    PutText(out, body.file);
    PutText(out, body.code.size() >= kMaxSCodeLength ? std::string() : body.code);
    if (body.id == 101)
        out.push_back(body.activate ? 0x80 : 0x00); // one bit, the stream's first bit is high
    return out;
}

void WriteActivationBody(const ActivationBody& body, KRTNetMessage& message)
{
    // The conditional yields a temporary string, which this reference keeps alive until the
    // copying below is done.
    const std::string& code = body.code.size() >= kMaxSCodeLength ? std::string() : body.code;
    size_t fileLength = body.file.size() < 0xffff ? body.file.size() : 0xfffe;
    size_t codeLength = code.size();
    // Must equal exactly what is written below, since the cursor isn't checked against the buffer.
    // For id 101, file "a.lua" and no code it is 4 + 2 + 5 + 1 + 2 + 0 + 1 + 1 = 16.
    size_t length = 4 + 2 + fileLength + 1 + 2 + codeLength + 1 + (body.id == 101 ? 1 : 0);
    unsigned char* p = message.body.Allocate(static_cast<uint32_t>(length));
    for (int i = 0; i < 4; ++i)
        *p++ = static_cast<unsigned char>(body.id >> (8 * i));
    auto text = [&p](const char* data, size_t n)
    {
        *p++ = static_cast<unsigned char>((n + 1) & 0xff);
        *p++ = static_cast<unsigned char>((n + 1) >> 8);
        std::memcpy(p, data, n);
        p += n;
        *p++ = 0;
    };
    text(body.file.data(), fileLength);
    text(code.data(), codeLength);
    if (body.id == 101)
        *p++ = body.activate ? 0x80 : 0x00;
    message.bodyLength = static_cast<uint32_t>(length);
}

bool ReadActivationTarget(const unsigned char* data, size_t length, uint32_t& id,
                          std::string_view& file)
{
    if (data == nullptr || length == 0)
        return false;
    Reader reader(data, length);
    std::string_view code;
    // The code is parsed although it is discarded, so this accepts the same bodies as
    // ReadActivationBody. On failure, id and file may already be set.
    return reader.U32(id) && reader.Text(file) && reader.Text(code);
}

bool ReadActivationBody(const unsigned char* data, size_t length, ActivationBody& out)
{
    if (data == nullptr || length == 0)
        return false;
    Reader reader(data, length);
    std::string_view file, code;
    if (!reader.U32(out.id) || !reader.Text(file) || !reader.Text(code))
        return false;
    out.file.assign(file);
    out.code.assign(code);
    // Any byte left over counts as the activate bit, whatever the id. Without one the script is
    // activated, and the test order keeps Byte from reading past the end.
    out.hasActivateBit = !reader.AtEnd();
    out.activate = !out.hasActivateBit || (reader.Byte() & 0x80) != 0;
    return true;
}

} // namespace VornEngine
