/*
 * Writes templates and objects as the binary token stream that CXBinaryTokenizer reads back.
 * CXBinaryEncoder appends everything to one output string: structure tokens directly, an object's
 * values through a CBinaryValueSink that XWalkData drives over the raw data. The sink merges
 * neighbouring numbers into counted lists and patches each count when the run ends, so it has to
 * be flushed before any other token follows. Child objects are written by recursion, inside their
 * parent's braces and after its values.
 */
#include "platform/xfile/XBinaryTokenizer.h"
#include "platform/xfile/XBytes.h"
#include "platform/xfile/XDataWalker.h"
#include "platform/xfile/XEncoder.h"

#include <cstring>

namespace VornEngine
{

namespace
{

// The length counts bytes and no terminator follows, so the reader depends on it alone to find the
// next token.
void PutName(std::string& out, const std::string& name)
{
    PutX16(out, XTOKEN_NAME);
    PutX32(out, static_cast<uint32_t>(name.size()));
    out += name;
}

void PutGuid(std::string& out, const XGuid& id)
{
    PutX16(out, XTOKEN_GUID);
    PutX32(out, id.data1);
    PutX16(out, id.data2);
    PutX16(out, id.data3);
    out.append(reinterpret_cast<const char*>(id.data4), 8);
}

// Zero tells Template that the type has no token of its own and has to be spelled out with
// PutName.
uint16_t KeywordToken(XPrimitive type)
{
    switch (type)
    {
    case XPrimitive::Word:
        return XTOKEN_WORD;
    case XPrimitive::Dword:
        return XTOKEN_DWORD;
    case XPrimitive::Float:
        return XTOKEN_FLOAT;
    case XPrimitive::Double:
        return XTOKEN_DOUBLE;
    case XPrimitive::Char:
        return XTOKEN_CHAR;
    case XPrimitive::Uchar:
        return XTOKEN_UCHAR;
    case XPrimitive::Sword:
        return XTOKEN_SWORD;
    case XPrimitive::Sdword:
        return XTOKEN_SDWORD;
    case XPrimitive::String:
        return XTOKEN_LPSTR;
    case XPrimitive::Unicode:
        return XTOKEN_UNICODE;
    case XPrimitive::Cstring:
        return XTOKEN_CSTRING;
    default:
        return 0; // written as a name (BYTE, ULONGLONG and templates)
    }
}

// Gathers runs of integers and of reals into the encoding's number lists.
class CBinaryValueSink : public IXValueSink
{
public:
    // Keeps a reference to the encoder's string, so sink and encoder append to the same place.
    CBinaryValueSink(std::string& out, int floatSize) : m_out(out), m_floatSize(floatSize) {}

    // The primitive type is ignored: a WORD takes a full 32-bit list slot just as a DWORD does.
    void Integer(XPrimitive, uint64_t value) override
    {
        Begin(XTOKEN_INTEGER_LIST);
        PutX32(m_out, static_cast<uint32_t>(value));
        ++m_count;
    }

    // The 4-byte form stores value32 as handed over instead of narrowing the double here.
    void Real(XPrimitive, double value, float value32) override
    {
        Begin(XTOKEN_FLOAT_LIST);
        if (m_floatSize == 8)
            m_out.append(reinterpret_cast<const char*>(&value), 8);
        else
            m_out.append(reinterpret_cast<const char*>(&value32), 4);
        ++m_count;
    }

    void Text(std::string_view text) override
    {
        // Closes an open number list first, since its count must be final before another token
        // follows.
        Flush();
        PutX16(m_out, XTOKEN_STRING);
        PutX32(m_out, static_cast<uint32_t>(text.size()));
        m_out += text;
        PutX16(m_out, XTOKEN_SEMICOLON);
    }

    // Element and member ends write nothing, so one list can run across several members. Two DWORD
    // members followed by a FLOAT become an integer list of 2 and a float list of 1.
    void ElementEnd(int, uint64_t, uint64_t, bool) override {}
    void MemberEnd(int) override {}

    // Writes the real count over the placeholder left by Begin. Does nothing when no list is open;
    // the destructor does not call it, so whoever owns the sink must.
    void Flush()
    {
        if (m_listKind == 0)
            return;
        uint32_t count = m_count;
        std::memcpy(&m_out[m_countAt], &count, 4);
        m_listKind = 0;
        m_count = 0;
    }

private:
    // Continues the open list when the kind matches, otherwise ends it and starts another. Three
    // integers in a row cost 2 + 4 + 12 = 18 bytes under a single header.
    void Begin(uint16_t kind)
    {
        if (m_listKind == kind)
            return;
        Flush();
        PutX16(m_out, kind);
        // An offset rather than a pointer, because appending can reallocate the string.
        m_countAt = m_out.size();
        PutX32(m_out, 0);
        m_listKind = kind;
    }

    std::string& m_out;
    int m_floatSize;
    uint16_t m_listKind = 0;
    uint32_t m_count = 0;
    size_t m_countAt = 0;
};

class CXBinaryEncoder : public IXEncoder
{
public:
    explicit CXBinaryEncoder(int floatSize) : m_floatSize(floatSize) {}

    std::string& Output() override { return m_out; }

    bool Template(const CXTemplate& tmpl) override
    {
        PutX16(m_out, XTOKEN_TEMPLATE);
        PutName(m_out, tmpl.name);
        PutX16(m_out, XTOKEN_OBRACE);
        if (!tmpl.id.IsNull())
            PutGuid(m_out, tmpl.id);
        for (const XTemplateMember& member : tmpl.members)
        {
            // Array members carry the array token ahead of the type and their sizes after the
            // name: a FLOAT array m of 4 becomes array, FLOAT, name m, [, integer 4, ], semicolon.
            if (!member.dimensions.empty())
                PutX16(m_out, XTOKEN_ARRAY);
            uint16_t keyword = KeywordToken(member.type);
            if (keyword)
                PutX16(m_out, keyword);
            else
                PutName(m_out, member.type == XPrimitive::Template
                                   ? member.typeName
                                   : std::string(XPrimitiveKeyword(member.type)));
            if (!member.name.empty())
                PutName(m_out, member.name);
            for (const XArrayDimension& dim : member.dimensions)
            {
                PutX16(m_out, XTOKEN_OBRACKET);
                if (dim.memberName.empty())
                {
                    PutX16(m_out, XTOKEN_INTEGER);
                    PutX32(m_out, dim.size);
                }
                else
                {
                    // A dimension sized by another member is written as that member's name instead
                    // of a number.
                    PutName(m_out, dim.memberName);
                }
                PutX16(m_out, XTOKEN_CBRACKET);
            }
            PutX16(m_out, XTOKEN_SEMICOLON);
        }
        if (tmpl.openness == XTemplateOpenness::Open)
        {
            // An open template ends in [...], a restricted one in a bracketed list of the allowed
            // templates; any other openness writes no bracket.
            PutX16(m_out, XTOKEN_OBRACKET);
            for (int i = 0; i < 3; ++i)
                PutX16(m_out, XTOKEN_DOT);
            PutX16(m_out, XTOKEN_CBRACKET);
        }
        else if (tmpl.openness == XTemplateOpenness::Restricted)
        {
            PutX16(m_out, XTOKEN_OBRACKET);
            for (size_t i = 0; i < tmpl.restrictions.size(); ++i)
            {
                if (i > 0)
                    PutX16(m_out, XTOKEN_COMMA);
                if (!tmpl.restrictions[i].name.empty())
                    PutName(m_out, tmpl.restrictions[i].name);
                if (tmpl.restrictions[i].hasId)
                    PutGuid(m_out, tmpl.restrictions[i].id);
            }
            PutX16(m_out, XTOKEN_CBRACKET);
        }
        PutX16(m_out, XTOKEN_CBRACE);
        return true;
    }

    // Returns false when the data does not walk against its template, here or in any child. Bytes
    // appended up to then stay in the output.
    bool Object(const XObjectNode& node) override
    {
        if (node.isReference)
        {
            // A reference is a braced name, id or both with no template name before the brace,
            // which sets it apart from a nested object.
            PutX16(m_out, XTOKEN_OBRACE);
            if (!node.name.empty())
                PutName(m_out, node.name);
            if (node.hasId)
                PutGuid(m_out, node.id);
            PutX16(m_out, XTOKEN_CBRACE);
            return true;
        }
        PutName(m_out, node.tmpl->name);
        if (!node.name.empty())
            PutName(m_out, node.name);
        PutX16(m_out, XTOKEN_OBRACE);
        if (node.hasId)
            PutGuid(m_out, node.id);
        CBinaryValueSink sink(m_out, m_floatSize);
        if (!XWalkData(*node.tmpl, node.data.data(), node.data.size(), &sink))
            return false;
        // The last list is still open after the walk. Without this its count would stay 0 and the
        // reader would take the values for tokens.
        sink.Flush();
        for (const XObjectNode* child : node.children)
        {
            if (!Object(*child))
                return false;
        }
        PutX16(m_out, XTOKEN_CBRACE);
        return true;
    }

private:
    int m_floatSize;
    std::string m_out;
};

} // namespace

// Any size other than 8 gives 4-byte reals; the tokenizer has to be created with the same size.
std::unique_ptr<IXEncoder> CreateXBinaryEncoder(int floatSize)
{
    return std::make_unique<CXBinaryEncoder>(floatSize == 8 ? 8 : 4);
}

} // namespace VornEngine
