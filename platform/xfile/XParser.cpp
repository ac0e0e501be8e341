/*
 * Turns a stream of tokens into an XDocument of templates, packed data objects and resolved
 * references. It is a recursive-descent parser with one token of lookahead in m_token: on success
 * a parse method leaves m_token just past what it consumed. Values do not describe themselves, so
 * ReadStruct walks the template to know what to read next, and a template has to be known before
 * objects use it. Errors travel up as false after Fail has recorded the message. References are
 * resolved last, once the input has been read.
 */
#include "platform/xfile/XParser.h"

#include "platform/xfile/XMemberScope.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace VornEngine
{

namespace
{

// Limits on nesting, so deeply nested input ends in an error before the recursion can exhaust the
// stack.
const int kMaxObjectDepth = 64;
const int kMaxTemplateDepth = 32;
// The largest engine template expands to 71 members.
const size_t kMaxTemplateMembers = 1024;

// Writes the low bytes, least significant first, whatever the host's byte order: 0x1234 in two
// bytes becomes 34 12.
void Append(std::vector<uint8_t>& out, uint64_t value, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendBytes(std::vector<uint8_t>& out, const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// std::from_chars accepts a leading '-' but not a '+', so the plus has to go first.
std::string_view TrimPlus(std::string_view word)
{
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    return word;
}

// Parses a real in the given type; accepts the "1.#QNAN0" and "-1.#INF00" forms that some
// exporters write for values that are not numbers.
template <typename T> bool ParseRealWord(std::string_view word, T& value)
{
    word = TrimPlus(word);
    const char* begin = word.data();
    const char* end = word.data() + word.size();
    auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // The word must be used up completely. In "1.#QNAN0" from_chars stops at the '#', so the word
    // falls through to the checks below.
    if (result.ec == std::errc() && result.ptr == end)
        return true;
    if (result.ec == std::errc::result_out_of_range && result.ptr == end)
        return true; // from_chars leaves value unchanged; keep the largest or zero
    const char* hash = static_cast<const char*>(std::memchr(begin, '#', word.size()));
    if (!hash)
        return false;
    bool negative = !word.empty() && word.front() == '-';
    // The sign comes from the first character, so "-1.#INF00" gives negative infinity. Any other
    // text after '#' gives a quiet NaN.
    if (std::string_view(hash, end - hash).rfind("#INF", 0) == 0)
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    else
        value = std::numeric_limits<T>::quiet_NaN();
    return true;
}

// Tries signed, then unsigned, then real. "-1" becomes 64 one bits, which ReadInteger later cuts
// to the member's width; the unsigned try catches values above the int64 maximum.
bool ParseIntegerWord(std::string_view word, uint64_t& value)
{
    word = TrimPlus(word);
    const char* end = word.data() + word.size();
    int64_t signedValue = 0;
    auto result = std::from_chars(word.data(), end, signedValue);
    if (result.ec == std::errc() && result.ptr == end)
    {
        value = static_cast<uint64_t>(signedValue);
        return true;
    }
    uint64_t unsignedValue = 0;
    result = std::from_chars(word.data(), end, unsignedValue);
    if (result.ec == std::errc() && result.ptr == end)
    {
        value = unsignedValue;
        return true;
    }
    // A real where an integer belongs: keep its whole part.
    double real = 0.0;
    // Within what the casts below can hold (int64 for negatives).
    if (ParseRealWord(word, real) && std::isfinite(real) && real > -9.2e18 && real < 1.8e19)
    {
        // Negatives go through int64 because casting a negative real directly to an unsigned type
        // is undefined. The cast cuts toward zero: 3.7 gives 3 and -2.9 gives -2.
        value = real < 0 ? static_cast<uint64_t>(static_cast<int64_t>(real))
                         : static_cast<uint64_t>(real);
        return true;
    }
    return false;
}

} // namespace

CXParser::CXParser(IXTokenSource& source, XDocument& document) : m_source(source), m_doc(document)
{
}

// Overwrites m_token in place, so token text that is needed afterwards has to be copied out first.
void CXParser::Advance()
{
    m_source.Next(m_token);
}

// Returns false without consuming anything or recording an error, so callers can use it for names
// that are optional. TakeGuid works the same way.
bool CXParser::TakeName(std::string& name)
{
    if (m_token.kind != XTokenKind::Word)
        return false;
    name = std::string(m_token.text);
    Advance();
    return true;
}

bool CXParser::TakeGuid(XGuid& id)
{
    if (m_token.kind != XTokenKind::Guid)
        return false;
    id = m_token.guid;
    Advance();
    return true;
}

// Keeps the first message and ignores later ones. An Error token carries the token source's own
// message, which is more precise than what the parser expected at that point and so takes its
// place. The result is false in every case, so callers can return it directly.
bool CXParser::Fail(const std::string& message)
{
    if (m_error.empty())
    {
        if (m_token.kind == XTokenKind::Error)
            m_error = std::string(m_token.text) + " at " + m_source.Where();
        else
            m_error = message + " at " + m_source.Where();
    }
    return false;
}

bool CXParser::Expect(char punct)
{
    if (!m_token.IsPunct(punct))
        return Fail(std::string("expected '") + punct + "'");
    Advance();
    return true;
}

// A run of any length is accepted, including none, so the values are not checked for the exact
// punctuation between them.
void CXParser::SkipSeparators()
{
    while (m_token.IsSeparator())
        Advance();
}

bool CXParser::Parse()
{
    // Loads the first token; the methods below expect m_token to be filled already.
    Advance();
    for (;;)
    {
        SkipSeparators();
        if (m_token.kind == XTokenKind::End)
            break;
        if (m_token.kind != XTokenKind::Word)
            return Fail("expected a template or a data object");
        if (m_token.text == "template")
        {
            if (!ParseTemplate())
                return false;
        }
        else if (!m_allowData)
        {
            // With data not allowed, an object is passed over without looking up its template: the
            // template name, an optional object name, then everything up to the matching brace.
            Advance();
            if (m_token.kind == XTokenKind::Word)
                Advance();
            if (!Expect('{') || !SkipObject())
                return false;
        }
        else if (!ParseObject(nullptr, 0))
        {
            return false;
        }
    }
    // Waiting until the input is used up lets a reference point forward to an object defined
    // later.
    ResolveReferences();
    return true;
}

// Starts on the word "template". The new template joins the registry only after its closing brace
// and the limit checks, so a member's type must be complete beforehand and a template cannot
// contain itself.
bool CXParser::ParseTemplate()
{
    Advance();
    if (m_token.kind != XTokenKind::Word)
        return Fail("expected a template name");
    auto tmpl = std::make_unique<CXTemplate>();
    tmpl->name = std::string(m_token.text);
    Advance();
    if (!Expect('{'))
        return false;
    TakeGuid(tmpl->id);
    for (;;)
    {
        SkipSeparators();
        if (m_token.IsPunct('}'))
        {
            Advance();
            break;
        }
        if (m_token.IsPunct('['))
        {
            if (!ParseRestrictions(*tmpl))
                return false;
            continue;
        }
        if (m_token.kind != XTokenKind::Word)
            return Fail("expected a member of template " + tmpl->name);
        if (!ParseMember(*tmpl))
            return false;
    }
    // Checked first: nested members expand multiplicatively, and every walk of a value (or of
    // the template itself) visits them all.
    if (tmpl->ExpandedMemberCount(kMaxTemplateMembers) > kMaxTemplateMembers)
        return Fail("template " + tmpl->name + " expands to too many members");
    if (tmpl->NestingDepth() > kMaxTemplateDepth)
        return Fail("template " + tmpl->name + " nests too deeply");
    // Copied because tmpl is moved away in the next step and the failure message still needs the
    // name.
    std::string name = tmpl->name;
    if (!m_doc.templates.Add(std::move(tmpl)))
        return Fail("template " + name + " clashes with a known template");
    return true;
}

bool CXParser::ParseMember(CXTemplate& tmpl)
{
    XTemplateMember member;
    bool isArray = m_token.text == "array";
    if (isArray)
    {
        Advance();
        if (m_token.kind != XTokenKind::Word)
            return Fail("expected the type of an array in template " + tmpl.name);
    }
    // Primitive keywords are tried first; any other word has to name a template that is already
    // registered.
    if (!XPrimitiveFromKeyword(m_token.text, member.type))
    {
        member.type = XPrimitive::Template;
        member.typeName = std::string(m_token.text);
        member.nested = m_doc.templates.FindByName(m_token.text);
        if (!member.nested)
            return Fail("unknown type " + member.typeName + " in template " + tmpl.name);
    }
    Advance();
    TakeName(member.name);
    while (m_token.IsPunct('['))
    {
        Advance();
        XArrayDimension dim;
        uint64_t size = 0;
        // A size can arrive as an integer token or as a word, depending on the token source.
        // "[16]" stores the number 16, while "[nVertices]" stores a member name that ReadStruct
        // looks up again for each value it reads.
        if (m_token.kind == XTokenKind::Integer)
            dim.size = m_token.integer;
        else if (m_token.kind == XTokenKind::Word && ParseIntegerWord(m_token.text, size) &&
                 size <= std::numeric_limits<uint32_t>::max())
            dim.size = static_cast<uint32_t>(size);
        else if (m_token.kind == XTokenKind::Word)
            dim.memberName = std::string(m_token.text);
        else
            return Fail("expected an array size in template " + tmpl.name);
        Advance();
        if (!Expect(']'))
            return false;
        member.dimensions.push_back(std::move(dim));
    }
    // The keyword and the brackets must come together: each one without the other is an error.
    if (isArray && member.dimensions.empty())
        return Fail("array without a size in template " + tmpl.name);
    if (!isArray && !member.dimensions.empty())
        return Fail("sized member without 'array' in template " + tmpl.name);
    tmpl.members.push_back(std::move(member));
    return Expect(';');
}

// Starts on the opening bracket. Three dots make the template open to any child; otherwise this is
// a comma-separated list of permitted templates, each given by name, by id or by a name followed
// by an id.
bool CXParser::ParseRestrictions(CXTemplate& tmpl)
{
    Advance();
    int dots = 0;
    while (m_token.IsPunct('.'))
    {
        ++dots;
        Advance();
    }
    // The dots may come as three punctuation tokens or as one word. The punctuation has been
    // consumed by the loop above, the word has not, hence the extra Advance below.
    if (dots == 3 || (dots == 0 && m_token.kind == XTokenKind::Word && m_token.text == "..."))
    {
        if (dots == 0)
            Advance();
        tmpl.openness = XTemplateOpenness::Open;
        return Expect(']');
    }
    if (dots != 0)
        return Fail("malformed '...' in template " + tmpl.name);
    tmpl.openness = XTemplateOpenness::Restricted;
    for (;;)
    {
        XTemplateRestriction restriction;
        TakeName(restriction.name);
        if (TakeGuid(restriction.id))
            restriction.hasId = true;
        if (restriction.name.empty() && !restriction.hasId)
            return Fail("malformed restriction in template " + tmpl.name);
        tmpl.restrictions.push_back(std::move(restriction));
        if (m_token.IsPunct(','))
        {
            Advance();
            continue;
        }
        return Expect(']');
    }
}

bool CXParser::SkipObject()
{
    // The opening brace has been read.
    int depth = 1;
    while (depth > 0)
    {
        // Without this test an unclosed object would never bring depth down to 0.
        if (m_token.kind == XTokenKind::End || m_token.kind == XTokenKind::Error)
            return Fail("unexpected end of data");
        // For the remaining tokens "a { b } }" depth goes 1, 2, 1, 0, and the loop ends just past
        // the last brace.
        if (m_token.IsPunct('{'))
            ++depth;
        else if (m_token.IsPunct('}'))
            --depth;
        Advance();
    }
    return true;
}

bool CXParser::ParseObject(XObjectNode* parent, int depth)
{
    // Top-level objects have depth 0, so depths 0 to 63 pass and the 65th level is refused.
    if (depth >= kMaxObjectDepth)
        return Fail("data objects nested too deeply");
    // Copied because the token is replaced below while later error messages still need the name.
    std::string templateName(m_token.text);
    const CXTemplate* tmpl = m_doc.templates.FindByName(templateName);
    if (!tmpl)
        return Fail("unknown template " + templateName);
    if (parent && !parent->tmpl->AllowsChild(*tmpl))
        return Fail(templateName + " may not be a child of " + parent->tmpl->name);
    Advance();

    // The container must keep its elements in place as it grows: this reference, and the pointers
    // in children and topLevel, stay in use while nested calls append more nodes.
    m_doc.nodes.emplace_back();
    XObjectNode& node = m_doc.nodes.back();
    node.tmpl = tmpl;
    TakeName(node.name);
    if (!Expect('{'))
        return false;
    if (TakeGuid(node.id))
        node.hasId = true;
    // The template's own members come first and are read to their exact number, so whatever is
    // left before the closing brace has to be a child or a reference.
    if (!ReadStruct(*tmpl, nullptr, node.data, 0))
        return false;
    for (;;)
    {
        SkipSeparators();
        if (m_token.IsPunct('}'))
        {
            Advance();
            break;
        }
        if (m_token.kind == XTokenKind::End || m_token.kind == XTokenKind::Error)
            return Fail("unexpected end of data in " + templateName);
        // In a closed template only separators may stand between the last member and the brace.
        if (tmpl->openness == XTemplateOpenness::Closed)
            return Fail("data after the members of " + templateName);
        // A brace at this place opens a reference such as "{ name }", whereas a word is the
        // template name of a nested object.
        if (m_token.IsPunct('{'))
        {
            if (!ParseReference(node))
                return false;
        }
        else if (m_token.kind == XTokenKind::Word)
        {
            if (!ParseObject(&node, depth + 1))
                return false;
        }
        else
        {
            return Fail("unexpected value in " + templateName);
        }
    }
    // Linked once complete, so an object that failed is in nodes but not in the tree. Siblings
    // still end up in file order.
    if (parent)
        parent->children.push_back(&node);
    else
        m_doc.topLevel.push_back(&node);
    return true;
}

// Starts on the opening brace and takes a name, an id or both. The node joins the parent's
// children at once, but its target is filled in by ResolveReferences.
bool CXParser::ParseReference(XObjectNode& parent)
{
    Advance();
    m_doc.nodes.emplace_back();
    XObjectNode& node = m_doc.nodes.back();
    node.isReference = true;
    TakeName(node.name);
    if (TakeGuid(node.id))
        node.hasId = true;
    if (node.name.empty() && !node.hasId)
        return Fail("empty reference");
    if (!Expect('}'))
        return false;
    parent.children.push_back(&node);
    return true;
}

// Packs one value of tmpl by reading its members in order. Integer members are noted in scope on
// the way, and outer links to the enclosing values, so an array inside a nested template can take
// its size from a member further out.
bool CXParser::ReadStruct(const CXTemplate& tmpl, const XMemberScope* outer,
                          std::vector<uint8_t>& out, int depth)
{
    if (depth > kMaxTemplateDepth)
        return Fail("values nested too deeply");
    XMemberScope scope;
    scope.outer = outer;
    for (const XTemplateMember& member : tmpl.members)
    {
        uint64_t value = 0;
        if (member.dimensions.empty())
        {
            if (!ReadValue(member, scope, out, value, depth))
                return false;
            // Only single, named integers can size an array. The name is kept as a pointer into
            // the template, which must outlive the scope.
            if (XPrimitiveIsInteger(member.type) && !member.name.empty())
                scope.values.emplace_back(&member.name, value);
            continue;
        }
        // Several dimensions multiply into one flat count, so [4][4] reads 16 elements in a row. A
        // dimension of 0 makes the array empty.
        uint64_t count = 1;
        for (const XArrayDimension& dim : member.dimensions)
        {
            uint64_t size = dim.size;
            if (!dim.memberName.empty() && !scope.Find(dim.memberName, size))
                return Fail("array size " + dim.memberName + " is not a member of " + tmpl.name);
            // Keeps each size within 32 bits, since a member's value is held in 64.
            size &= 0xFFFFFFFFu;
            // Dividing tests the product without computing it: with count and size both 65536 the
            // limit is 4294967295 / 65536 = 65535, so the array is refused. The test for 0
            // protects the division.
            if (size != 0 && count > std::numeric_limits<uint32_t>::max() / size)
                return Fail("array " + member.name + " is too large");
            count *= size;
        }
        if (member.type == XPrimitive::Template && !member.nested->HasValues())
            continue;
        for (uint64_t i = 0; i < count; ++i)
        {
            size_t before = out.size();
            if (!ReadValue(member, scope, out, value, depth))
                return false;
            // Every value packs at least one byte: an element that packed none read nothing,
            // and the rest, sized from the same outer members, would read nothing either.
            if (out.size() == before)
                break;
        }
    }
    return true;
}

bool CXParser::ReadValue(const XTemplateMember& member, XMemberScope& scope,
                         std::vector<uint8_t>& out, uint64_t& integerValue, int depth)
{
    // Passing this scope as the outer one is what lets the nested value see the members read so
    // far.
    if (member.type == XPrimitive::Template)
        return ReadStruct(*member.nested, &scope, out, depth + 1);
    if (XPrimitiveIsInteger(member.type))
    {
        if (!ReadInteger(member.type, integerValue))
            return false;
        // integerValue was already cut to the type's width, so a later array size matches exactly
        // what was packed.
        Append(out, integerValue, XPrimitiveSize(member.type));
        return true;
    }
    if (XPrimitiveIsReal(member.type))
        return ReadReal(member.type, out);

    // Only the text types are left here. A bare word is accepted as well as a quoted string.
    SkipSeparators();
    if (m_token.kind != XTokenKind::String && m_token.kind != XTokenKind::Word)
        return Fail("expected text for member " + member.name);
    std::string_view text = m_token.text;
    // A packed string ends at its first zero byte, so text behind an embedded one is dropped.
    // Kept, it would be taken for the next member when the data is read back.
    size_t zero = text.find('\0');
    if (zero != std::string_view::npos)
        text = text.substr(0, zero);
    // text still points at the token's characters, so they are copied before Advance replaces the
    // token.
    AppendBytes(out, text.data(), text.size());
    out.push_back(0);
    Advance();
    return true;
}

bool CXParser::ReadInteger(XPrimitive type, uint64_t& value)
{
    SkipSeparators();
    // A real is accepted for an integer and cut toward zero. The tests for a finite value and its
    // magnitude keep the cast to int64 defined.
    if (m_token.kind == XTokenKind::Integer)
        value = m_token.integer;
    else if (m_token.kind == XTokenKind::Real && std::isfinite(m_token.real) &&
             std::fabs(m_token.real) < 4.3e9)
        value = static_cast<uint64_t>(static_cast<int64_t>(m_token.real));
    else if (m_token.kind != XTokenKind::Word || !ParseIntegerWord(m_token.text, value))
        return Fail(std::string("expected a ") + XPrimitiveKeyword(type) + " value");
    // For a 2-byte type the mask is (1 << 16) - 1, so -1 is stored as 65535. Eight-byte types are
    // left out because shifting a 64-bit value by 64 is undefined.
    if (XPrimitiveSize(type) < 8)
        value &= (uint64_t(1) << (8 * XPrimitiveSize(type))) - 1;
    Advance();
    return true;
}

bool CXParser::ReadReal(XPrimitive type, std::vector<uint8_t>& out)
{
    SkipSeparators();
    bool isFloat = type == XPrimitive::Float;
    float f = 0.0f;
    double d = 0.0;
    switch (m_token.kind)
    {
    case XTokenKind::Real:
        // A real that the source read as 32 bits is taken as it is, without a detour through
        // double.
        f = m_token.isReal32 ? m_token.real32 : static_cast<float>(m_token.real);
        d = m_token.real;
        break;
    case XTokenKind::Integer:
        f = static_cast<float>(m_token.integer);
        d = m_token.integer;
        break;
    case XTokenKind::Word:
        // The word is parsed directly in the member's type, because going to double first and then
        // to float could round twice.
        if (isFloat ? !ParseRealWord(m_token.text, f) : !ParseRealWord(m_token.text, d))
            return Fail(std::string("expected a ") + XPrimitiveKeyword(type) + " value");
        break;
    default:
        return Fail(std::string("expected a ") + XPrimitiveKeyword(type) + " value");
    }
    if (isFloat)
        AppendBytes(out, &f, 4);
    else
        AppendBytes(out, &d, 8);
    Advance();
    return true;
}

void CXParser::ResolveReferences()
{
    std::map<std::string, const XObjectNode*> byName;
    std::map<XGuid, const XObjectNode*> byId;
    for (const XObjectNode& node : m_doc.nodes)
    {
        if (node.isReference)
            continue;
        // emplace keeps an existing entry, so of several objects with one name or id the first in
        // nodes wins. Nodes are added when an object opens, which puts a parent before its
        // children.
        if (!node.name.empty())
            byName.emplace(node.name, &node);
        if (node.hasId)
            byId.emplace(node.id, &node);
    }
    for (XObjectNode& node : m_doc.nodes)
    {
        if (!node.isReference)
            continue;
        // The id takes precedence; the name is tried only when there is no id or no object has it.
        if (node.hasId)
        {
            auto it = byId.find(node.id);
            if (it != byId.end())
            {
                node.target = it->second;
                continue;
            }
        }
        // Unnamed objects are not in byName, so an empty name finds nothing. A reference without a
        // match is left unresolved and is not a parse error.
        auto it = byName.find(node.name);
        if (it != byName.end())
            node.target = it->second;
    }
}

} // namespace VornEngine
