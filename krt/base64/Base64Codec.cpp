/*
 * Converts between bytes and Base64 text in buffers the caller provides. Callers size the buffer
 * with the matching length method, then use the count that Encode or Decode returns. Both work in
 * groups of three bytes and four characters, passed through one 24-bit value, with the padded last
 * group handled apart.
 */
#include "krt/base64/Base64Codec.h"

#include <stdexcept>

namespace VornEngine
{
namespace
{
constexpr char kAlphabet[66] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
constexpr char kPad = kAlphabet[64];
constexpr unsigned char kInvalid = 0xff;

struct ReverseTable
{
    unsigned char value[256];
    ReverseTable()
    {
        for (unsigned char& v : value)
            v = kInvalid;
        // Only the 64 digits are entered. The pad character stays invalid, which is how Decode
        // rejects a pad in the wrong place.
        for (int i = 0; i < 64; ++i)
            value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
    }
};

const ReverseTable& Reverse()
{
    static const ReverseTable table;
    return table;
}

[[noreturn]] void ThrowNotMultiple()
{
    throw std::runtime_error("Invalid source, size is not a multiple of 4");
}
} // namespace

int Base64Codec::GetEncodedLength(int n)
{
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    return (n + 2) / 3 * 4;
}

int Base64Codec::Encode(char* out, const unsigned char* in, int n)
{
    if (out == nullptr || (in == nullptr && n > 0))
        throw std::runtime_error("Invalid parameter");
    int written = 0;
    int i = 0;
    for (; i + 2 < n; i += 3)
    {
        // The bytes of "Man" form 0x4D616E, which splits into 19, 22, 5 and 46 and gives "TWFu".
        unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out[written++] = kAlphabet[(v >> 18) & 63];
        out[written++] = kAlphabet[(v >> 12) & 63];
        out[written++] = kAlphabet[(v >> 6) & 63];
        out[written++] = kAlphabet[v & 63];
    }
    int rest = n - i;
    if (rest > 0)
    {
        // Missing bytes count as zero bits: a lone "M" gives 19 and 16, then two pads, so "TQ==".
        unsigned v = in[i] << 16;
        if (rest == 2)
            v |= in[i + 1] << 8;
        out[written++] = kAlphabet[(v >> 18) & 63];
        out[written++] = kAlphabet[(v >> 12) & 63];
        out[written++] = rest == 2 ? kAlphabet[(v >> 6) & 63] : kPad;
        out[written++] = kPad;
    }
    return written;
}

int Base64Codec::GetDecodedLength(int n)
{
    if (n < 0 || n % 4 != 0)
        ThrowNotMultiple();
    // This is an upper bound that ignores pads: "TQ==" gives 3 here, though Decode writes 1 byte.
    return n / 4 * 3;
}

int Base64Codec::Decode(unsigned char* out, const char* in, int n)
{
    if (out == nullptr || (in == nullptr && n > 0))
        throw std::runtime_error("Invalid parameter");
    if (n < 0 || n % 4 != 0)
        ThrowNotMultiple();
    const ReverseTable& table = Reverse();
    int written = 0;
    for (int i = 0; i < n; i += 4)
    {
        bool last = i + 4 == n;
        int pads = 0;
        // The third character is checked only when the fourth is a pad, so "TQ=A" has no pads and
        // throws at its "=".
        if (last && in[i + 3] == kPad)
            pads = in[i + 2] == kPad ? 2 : 1;
        unsigned v = 0;
        for (int k = 0; k < 4 - pads; ++k)
        {
            unsigned char c = table.value[static_cast<unsigned char>(in[i + k])];
            // Earlier groups are already in the output buffer when this throws.
            if (c == kInvalid)
                throw std::runtime_error("Invalid source, bad character");
            v |= static_cast<unsigned>(c) << (18 - 6 * k);
        }
        out[written++] = static_cast<unsigned char>(v >> 16);
        if (pads < 2)
            out[written++] = static_cast<unsigned char>(v >> 8);
        if (pads < 1)
            out[written++] = static_cast<unsigned char>(v);
    }
    return written;
}

} // namespace VornEngine
