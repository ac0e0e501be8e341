#pragma once

#include "platform/xfile/XToken.h"

#include <cstddef>
#include <cstdint>

namespace VornEngine
{

// Binary token ids of the .X encoding.
enum XBinaryToken : uint16_t
{
    XTOKEN_NAME = 1,
    XTOKEN_STRING = 2,
    XTOKEN_INTEGER = 3,
    XTOKEN_GUID = 5,
    XTOKEN_INTEGER_LIST = 6,
    XTOKEN_FLOAT_LIST = 7,
    XTOKEN_OBRACE = 10,
    XTOKEN_CBRACE = 11,
    XTOKEN_OPAREN = 12,
    XTOKEN_CPAREN = 13,
    XTOKEN_OBRACKET = 14,
    XTOKEN_CBRACKET = 15,
    XTOKEN_OANGLE = 16,
    XTOKEN_CANGLE = 17,
    XTOKEN_DOT = 18,
    XTOKEN_COMMA = 19,
    XTOKEN_SEMICOLON = 20,
    XTOKEN_TEMPLATE = 31,
    XTOKEN_WORD = 40,
    XTOKEN_DWORD = 41,
    XTOKEN_FLOAT = 42,
    XTOKEN_DOUBLE = 43,
    XTOKEN_CHAR = 44,
    XTOKEN_UCHAR = 45,
    XTOKEN_SWORD = 46,
    XTOKEN_SDWORD = 47,
    XTOKEN_VOID = 48,
    XTOKEN_LPSTR = 49,
    XTOKEN_UNICODE = 50,
    XTOKEN_CSTRING = 51,
    XTOKEN_ARRAY = 52,
};

// Splits the binary encoding (the bytes after the 16-byte header) into tokens. Every count is
// checked against the bytes left before it is used.
class CXBinaryTokenizer : public IXTokenSource
{
public:
    // floatSize is 4 or 8, from the file header.
    CXBinaryTokenizer(const uint8_t* data, size_t size, int floatSize);
    void Next(XToken& token) override;
    std::string Where() const override;

private:
    bool Read16(uint16_t& value);
    bool Read32(uint32_t& value);

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    size_t m_tokenPos = 0;
    int m_floatSize;
    uint32_t m_listLeft = 0;
    bool m_listIsFloat = false;
    CXTokenFault m_fault;
};

} // namespace VornEngine
