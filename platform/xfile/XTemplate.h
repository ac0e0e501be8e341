#pragma once

#include "platform/xfile/XGuid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VornEngine
{

class CXTemplate;

// The value types a template member can have.
enum class XPrimitive
{
    Word,
    Dword,
    Float,
    Double,
    Char,
    Uchar,
    Byte,
    Sword,
    Sdword,
    Ulonglong,
    String,
    Cstring,
    Unicode,
    Template, // a value of another template, stored inline
};

// Bytes a value of the type takes in packed data; 0 for strings (inline text and a zero byte)
// and nested templates.
size_t XPrimitiveSize(XPrimitive type);
bool XPrimitiveIsInteger(XPrimitive type);
bool XPrimitiveIsReal(XPrimitive type);
bool XPrimitiveIsText(XPrimitive type);
// The keyword a template definition uses for the type ("DWORD", "STRING", ...).
const char* XPrimitiveKeyword(XPrimitive type);
// Reads a keyword; false when the word names no value type.
bool XPrimitiveFromKeyword(std::string_view word, XPrimitive& out);

// One dimension of an array member: a constant or the name of an earlier member.
struct XArrayDimension
{
    uint32_t size = 0;
    std::string memberName; // empty for a constant
};

struct XTemplateMember
{
    XPrimitive type = XPrimitive::Dword;
    std::string typeName;                    // the template's name when type is Template
    const CXTemplate* nested = nullptr;      // resolved when type is Template
    std::string name;                        // may be empty
    std::vector<XArrayDimension> dimensions; // empty for a single value
};

// A child data object allowed under a restricted template, by name and, when given, id.
struct XTemplateRestriction
{
    std::string name;
    XGuid id;
    bool hasId = false;
};

enum class XTemplateOpenness
{
    Closed,     // no children
    Open,       // children of any template
    Restricted, // children of the listed templates only
};

// A template: the layout of the data objects that name it.
class CXTemplate
{
public:
    std::string name;
    XGuid id;
    std::vector<XTemplateMember> members;
    XTemplateOpenness openness = XTemplateOpenness::Closed;
    std::vector<XTemplateRestriction> restrictions;

    // Whether a child of the given template may appear in an object of this one.
    bool AllowsChild(const CXTemplate& child) const;
    // Whether both have the same members, child rule and restrictions (names included).
    bool SameLayout(const CXTemplate& other) const;
    // Whether the packed data of the template holds any value at all.
    bool HasValues() const;
    // The packed size when the layout has no strings and no member-sized arrays; 0 otherwise.
    size_t FixedSize() const;
    // How deeply nested template members go (1 for a template of primitives only).
    int NestingDepth() const;
    // The member values one value of the template visits, nested templates expanded and each
    // array counted as one element; counting stops past limit (the result is then limit + 1).
    size_t ExpandedMemberCount(size_t limit) const;
};

} // namespace VornEngine
