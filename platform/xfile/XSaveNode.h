#pragma once

#include "platform/xfile/XTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

// A data object (or reference) waiting in a save object, as the encoders see it.
struct XSaveNode
{
    const CXTemplate* tmpl = nullptr; // null for a reference
    std::string name;
    XGuid id;
    bool hasId = false;
    std::vector<uint8_t> data;
    std::vector<const XSaveNode*> children;
};

// Encodes templates and data objects into one encoding; the bytes follow the 16-byte header.
class IXEncoder
{
public:
    virtual ~IXEncoder() = default;
    virtual bool Template(const CXTemplate& tmpl) = 0;
    virtual bool Object(const XSaveNode& node) = 0;
    virtual std::string& Output() = 0;
};

std::unique_ptr<IXEncoder> CreateXTextEncoder();
std::unique_ptr<IXEncoder> CreateXBinaryEncoder(int floatSize);

} // namespace VornEngine
