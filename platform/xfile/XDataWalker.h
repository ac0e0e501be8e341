#pragma once

#include "platform/xfile/XTemplate.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace VornEngine
{

// Receives the values of packed data in template order, with the places where the text
// encoding puts its separators.
class IXValueSink
{
public:
    virtual ~IXValueSink() = default;
    virtual void Integer(XPrimitive type, uint64_t value) = 0;
    virtual void Real(XPrimitive type, double value, float value32) = 0;
    virtual void Text(std::string_view text) = 0;
    // After element index of count of an array; depth 0 is a member of the object itself.
    virtual void ElementEnd(int depth, uint64_t index, uint64_t count, bool isStruct) = 0;
    virtual void MemberEnd(int depth) = 0;
};

// Walks packed data by its template. False when the data is shorter or longer than the layout
// it describes, or sizes an array past the bytes left; the sink may then have seen part of it.
bool XWalkData(const CXTemplate& tmpl, const uint8_t* data, size_t size, IXValueSink* sink);

} // namespace VornEngine
