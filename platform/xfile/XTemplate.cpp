/*
 * Answers questions about value types and template layouts. The type helpers are switches and one
 * keyword table searched in both directions. The template methods walk the member list and, for
 * members that hold another template, recurse through the nested pointer, so the results describe
 * the fully expanded layout. HasValues, FixedSize and NestingDepth rely on nested members never
 * leading back to the template they started from. Nothing here changes a template, and a nested
 * pointer still null is treated as contributing nothing or as having no fixed size.
 */
#include "platform/xfile/XTemplate.h"

#include <algorithm>

namespace VornEngine
{

namespace
{

struct KeywordEntry
{
    const char* keyword;
    XPrimitive type;
};

// The first keyword of a type is the one written; the rest are read as synonyms.
const KeywordEntry kKeywords[] = {
    {"WORD", XPrimitive::Word},       {"DWORD", XPrimitive::Dword},
    {"FLOAT", XPrimitive::Float},     {"DOUBLE", XPrimitive::Double},
    {"CHAR", XPrimitive::Char},       {"UCHAR", XPrimitive::Uchar},
    {"BYTE", XPrimitive::Byte},       {"SWORD", XPrimitive::Sword},
    {"SDWORD", XPrimitive::Sdword},   {"ULONGLONG", XPrimitive::Ulonglong},
    {"STRING", XPrimitive::String},   {"CSTRING", XPrimitive::Cstring},
    {"UNICODE", XPrimitive::Unicode}, {"LPSTR", XPrimitive::String},
};

} // namespace

// FixedSize takes the 0 of the default branch to mean that a value's length is not known from its
// type, so a new type of fixed width needs its own case here.
size_t XPrimitiveSize(XPrimitive type)
{
    switch (type)
    {
    case XPrimitive::Char:
    case XPrimitive::Uchar:
    case XPrimitive::Byte:
        return 1;
    case XPrimitive::Word:
    case XPrimitive::Sword:
        return 2;
    case XPrimitive::Dword:
    case XPrimitive::Sdword:
    case XPrimitive::Float:
        return 4;
    case XPrimitive::Double:
    case XPrimitive::Ulonglong:
        return 8;
    default:
        return 0;
    }
}

bool XPrimitiveIsInteger(XPrimitive type)
{
    switch (type)
    {
    case XPrimitive::Word:
    case XPrimitive::Dword:
    case XPrimitive::Char:
    case XPrimitive::Uchar:
    case XPrimitive::Byte:
    case XPrimitive::Sword:
    case XPrimitive::Sdword:
    case XPrimitive::Ulonglong:
        return true;
    default:
        return false;
    }
}

bool XPrimitiveIsReal(XPrimitive type)
{
    return type == XPrimitive::Float || type == XPrimitive::Double;
}

bool XPrimitiveIsText(XPrimitive type)
{
    return type == XPrimitive::String || type == XPrimitive::Cstring || type == XPrimitive::Unicode;
}

const char* XPrimitiveKeyword(XPrimitive type)
{
    for (const KeywordEntry& entry : kKeywords)
    {
        if (entry.type == type)
            return entry.keyword;
    }
    // Reached for Template, which has no table entry; a caller that writes such a member has to
    // use its typeName instead.
    return "";
}

// The match is exact and case-sensitive, and out keeps its old value when nothing matches.
bool XPrimitiveFromKeyword(std::string_view word, XPrimitive& out)
{
    for (const KeywordEntry& entry : kKeywords)
    {
        if (word == entry.keyword)
        {
            out = entry.type;
            return true;
        }
    }
    return false;
}

bool CXTemplate::AllowsChild(const CXTemplate& child) const
{
    if (openness == XTemplateOpenness::Open)
        return true;
    if (openness == XTemplateOpenness::Closed)
        return false;
    // A restriction with an id is decided by the id alone, even if the names differ; one without
    // an id is decided by name. An empty list allows no child.
    return std::any_of(restrictions.begin(), restrictions.end(),
                       [&](const XTemplateRestriction& r)
                       { return r.hasId ? r.id == child.id : r.name == child.name; });
}

bool CXTemplate::SameLayout(const CXTemplate& other) const
{
    auto sameDimension = [](const XArrayDimension& a, const XArrayDimension& b)
    { return a.size == b.size && a.memberName == b.memberName; };
    auto sameMember = [&](const XTemplateMember& a, const XTemplateMember& b)
    {
        // Nested templates are compared by typeName, not by pointer, so copies resolved in
        // different registries can still match.
        return a.type == b.type && a.typeName == b.typeName && a.name == b.name &&
               std::equal(a.dimensions.begin(), a.dimensions.end(), b.dimensions.begin(),
                          b.dimensions.end(), sameDimension);
    };
    // Ids count only when both sides have one, since the id field means nothing while hasId is
    // false.
    auto sameRestriction = [](const XTemplateRestriction& a, const XTemplateRestriction& b)
    { return a.name == b.name && a.hasId == b.hasId && (!a.hasId || a.id == b.id); };
    return openness == other.openness &&
           std::equal(members.begin(), members.end(), other.members.begin(), other.members.end(),
                      sameMember) &&
           std::equal(restrictions.begin(), restrictions.end(), other.restrictions.begin(),
                      other.restrictions.end(), sameRestriction);
}

bool CXTemplate::HasValues() const
{
    for (const XTemplateMember& member : members)
    {
        bool emptyArray = false;
        // One constant dimension of 0 empties the whole array, as in [4][0]. A dimension sized by
        // a member is known only from the data, so it counts as possibly holding values.
        for (const XArrayDimension& dim : member.dimensions)
            emptyArray = emptyArray || (dim.memberName.empty() && dim.size == 0);
        if (emptyArray)
            continue;
        if (member.type != XPrimitive::Template || (member.nested && member.nested->HasValues()))
            return true;
    }
    return false;
}

size_t CXTemplate::FixedSize() const
{
    size_t total = 0;
    for (const XTemplateMember& member : members)
    {
        size_t count = 1;
        for (const XArrayDimension& dim : member.dimensions)
        {
            if (!dim.memberName.empty())
                return 0;
            // Dimensions multiply: a DWORD followed by FLOAT [2][3] gives 4 + 4 * 6 = 28 bytes.
            count *= dim.size;
        }
        size_t size = 0;
        if (member.type == XPrimitive::Template)
            size = member.nested ? member.nested->FixedSize() : 0;
        else
            size = XPrimitiveSize(member.type);
        // A string or an unsized nested template makes the whole layout unsized, unless its array
        // has a constant 0 dimension and so takes no bytes.
        if (size == 0 && count != 0)
            return 0;
        total += size * count;
    }
    return total;
}

namespace
{

// The count is shared by the whole recursion and tested before each descent. That bounds the work
// when templates nest repeatedly: if each level holds two members of the level below, the total
// doubles per level. A template with two members, one of them nesting three, counts 5.
void CountMembers(const CXTemplate& tmpl, size_t& count, size_t limit)
{
    for (const XTemplateMember& member : tmpl.members)
    {
        if (++count > limit)
            return;
        if (member.nested)
            CountMembers(*member.nested, count, limit);
        if (count > limit)
            return;
    }
}

} // namespace

size_t CXTemplate::ExpandedMemberCount(size_t limit) const
{
    size_t count = 0;
    CountMembers(*this, count, limit);
    return count > limit ? limit + 1 : count;
}

int CXTemplate::NestingDepth() const
{
    int depth = 1;
    for (const XTemplateMember& member : members)
    {
        if (member.nested)
            depth = std::max(depth, member.nested->NestingDepth() + 1);
    }
    return depth;
}

} // namespace VornEngine
