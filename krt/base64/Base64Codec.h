#pragma once

#include <cstddef>

namespace VornEngine
{

// RFC 4648 Base64 with '=' padding. Failures throw std::runtime_error; callers that must not
// fail catch it.
class Base64Codec
{
public:
    static int GetEncodedLength(int n);
    // Writes the encoding of n bytes (no terminating NUL); answers the characters written.
    static int Encode(char* out, const unsigned char* in, int n);
    // n must be a multiple of 4.
    static int GetDecodedLength(int n);
    // Decodes n characters (a multiple of 4); answers the bytes the text encodes, pads
    // excluded. A character outside the alphabet, or a pad before the last group's end, throws.
    static int Decode(unsigned char* out, const char* in, int n);
};

} // namespace VornEngine
