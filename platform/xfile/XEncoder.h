#pragma once

#include "platform/xfile/XDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

// Encodes templates and data objects into one encoding; the bytes follow the 16-byte header.
class IXEncoder
{
public:
    virtual ~IXEncoder() = default;
    virtual bool Template(const CXTemplate& tmpl) = 0;
    virtual bool Object(const XObjectNode& node) = 0;
    virtual std::string& Output() = 0;
};

std::unique_ptr<IXEncoder> CreateXTextEncoder();
std::unique_ptr<IXEncoder> CreateXBinaryEncoder(int floatSize);

} // namespace VornEngine
