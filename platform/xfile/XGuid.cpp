/*
 * Compares, prints and parses the ids of .X templates and objects. Parse moves one cursor through
 * the 36 characters of the dashed form, with ReadHex and ReadDash each stopping at the first
 * mismatch. ToString writes the same layout, so its output parses back to an equal id.
 */
#include "platform/xfile/XGuid.h"

#include <cstring>

namespace VornEngine
{

namespace
{

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Takes exactly the given number of digits, most significant first: "1F" gives 1, then 1 * 16 + 15
// = 31. Up to eight digits fit the 32-bit value.
bool ReadHex(std::string_view text, size_t& pos, int digits, uint32_t& value)
{
    value = 0;
    for (int i = 0; i < digits; ++i, ++pos)
    {
        if (pos >= text.size())
            return false;
        int d = HexDigit(text[pos]);
        if (d < 0)
            return false;
        value = (value << 4) | static_cast<uint32_t>(d);
    }
    return true;
}

bool ReadDash(std::string_view text, size_t& pos)
{
    if (pos >= text.size() || text[pos] != '-')
        return false;
    ++pos;
    return true;
}

} // namespace

bool XGuid::IsNull() const
{
    return *this == XGuid();
}

bool XGuid::operator==(const XGuid& other) const
{
    return data1 == other.data1 && data2 == other.data2 && data3 == other.data3 &&
           std::memcmp(data4, other.data4, sizeof(data4)) == 0;
}

// Compares field by field and agrees with operator==, so ids can be std::map keys, as
// CXParser::ResolveReferences uses them.
bool XGuid::operator<(const XGuid& other) const
{
    if (data1 != other.data1)
        return data1 < other.data1;
    if (data2 != other.data2)
        return data2 < other.data2;
    if (data3 != other.data3)
        return data3 < other.data3;
    return std::memcmp(data4, other.data4, sizeof(data4)) < 0;
}

std::string XGuid::ToString() const
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(36);
    auto put = [&](uint32_t value, int count)
    {
        // Highest digit first: put(0x2F, 2) shifts by 4 for '2', then by 0 for 'F'.
        for (int i = count - 1; i >= 0; --i)
            out.push_back(digits[(value >> (i * 4)) & 0xF]);
    };
    put(data1, 8);
    out.push_back('-');
    put(data2, 4);
    out.push_back('-');
    put(data3, 4);
    out.push_back('-');
    put(data4[0], 2);
    put(data4[1], 2);
    out.push_back('-');
    for (int i = 2; i < 8; ++i)
        put(data4[i], 2);
    return out;
}

bool XGuid::Parse(std::string_view text, XGuid& out)
{
    // 38 is the 36 characters plus both braces. With only one brace the text stays uncut and fails
    // below.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, 36);
    if (text.size() != 36)
        return false;
    size_t pos = 0;
    uint32_t value = 0;
    XGuid guid;
    if (!ReadHex(text, pos, 8, value))
        return false;
    guid.data1 = value;
    if (!ReadDash(text, pos) || !ReadHex(text, pos, 4, value))
        return false;
    guid.data2 = static_cast<uint16_t>(value);
    if (!ReadDash(text, pos) || !ReadHex(text, pos, 4, value))
        return false;
    guid.data3 = static_cast<uint16_t>(value);
    if (!ReadDash(text, pos))
        return false;
    for (int i = 0; i < 8; ++i)
    {
        // The last dash falls between data4[1] and data4[2]; the other bytes follow each other
        // directly.
        if (i == 2 && !ReadDash(text, pos))
            return false;
        if (!ReadHex(text, pos, 2, value))
            return false;
        guid.data4[i] = static_cast<uint8_t>(value);
    }
    // Written only on success, which is how FromString still holds the null id after a failed
    // parse.
    out = guid;
    return true;
}

XGuid XGuid::FromString(std::string_view text)
{
    XGuid guid;
    Parse(text, guid);
    return guid;
}

} // namespace VornEngine
