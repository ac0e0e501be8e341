#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace VornEngine
{

// A template or object id of a .X file, laid out as the file stores it.
struct XGuid
{
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    bool IsNull() const;
    bool operator==(const XGuid& other) const;
    bool operator!=(const XGuid& other) const { return !(*this == other); }
    bool operator<(const XGuid& other) const;

    // "3D82AB44-62DA-11CF-AB39-0020AF71E433", upper case, without braces.
    std::string ToString() const;

    // Reads the form above (either case, with or without braces); false on anything else.
    static bool Parse(std::string_view text, XGuid& out);

    // For ids written in code; an invalid text gives the null id.
    static XGuid FromString(std::string_view text);
};

} // namespace VornEngine
