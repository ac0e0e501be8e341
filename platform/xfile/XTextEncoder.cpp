/*
 * Turns templates and trees of data objects into .X text, all appended to one string that Output
 * hands out. For an object the encoder writes the head, then XWalkData goes through the packed
 * data and calls a CTextValueSink, which writes into the same string. Children follow the values
 * inside the same braces, one level deeper. A failure returns false up through the recursion and
 * leaves the partial text in the string.
 */
#include "platform/xfile/XDataWalker.h"
#include "platform/xfile/XEncoder.h"

#include <charconv>

namespace VornEngine
{

namespace
{

std::string Indent(int level)
{
    return std::string(static_cast<size_t>(level) * 2, ' ');
}

// Writes values the way common .X files lay them out: one member of the object per line,
// struct elements of its arrays one per line, ';' after every value and ',' between elements.
class CTextValueSink : public IXValueSink
{
public:
    // The sink holds a reference to the encoder's string, so both append in turn to the same text.
    // The level is that of the values, one deeper than their object.
    CTextValueSink(std::string& out, int level) : m_out(out), m_indent(Indent(level)) {}

    bool Ok() const { return m_ok; }

    void Integer(XPrimitive type, uint64_t value) override
    {
        char buffer[32];
        std::to_chars_result result;
        // The value arrives as unsigned 64 bits, so signed types are narrowed first to get their
        // sign back: 0xFF prints as -1 for Char but as 255 for Uchar. The buffer holds the 20
        // digits of the largest 64-bit value, which is why the result is not tested.
        switch (type)
        {
        case XPrimitive::Char:
            result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<int8_t>(value));
            break;
        case XPrimitive::Sword:
            result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<int16_t>(value));
            break;
        case XPrimitive::Sdword:
            result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<int32_t>(value));
            break;
        default:
            result = std::to_chars(buffer, buffer + sizeof(buffer), value);
            break;
        }
        Start();
        m_out.append(buffer, result.ptr);
    }

    void Real(XPrimitive type, double value, float value32) override
    {
        // The shortest text that reads back to the same bits, whatever the locale.
        char buffer[64];
        // A float is printed from value32, because the shortest text of the widened double is
        // longer: 0.1f would become 0.10000000149011612.
        std::to_chars_result result = type == XPrimitive::Float
                                          ? std::to_chars(buffer, buffer + sizeof(buffer), value32)
                                          : std::to_chars(buffer, buffer + sizeof(buffer), value);
        Start();
        m_out.append(buffer, result.ptr);
    }

    void Text(std::string_view text) override
    {
        // A quote inside the text would end the string early when read back. The method cannot
        // return a failure, so it is kept in m_ok, which WriteObject tests after the walk.
        if (text.find('"') != std::string_view::npos)
            m_ok = false;
        Start();
        m_out += '"';
        m_out += text;
        m_out += '"';
    }

    void ElementEnd(int depth, uint64_t index, uint64_t count, bool isStruct) override
    {
        // The last element gets no comma; the ';' from MemberEnd closes the array.
        if (index + 1 == count)
            return;
        // A space after every comma: some readers take "1,0" for one number.
        m_out += ',';
        // Only arrays at depth 0 are broken into lines: after each struct, or after every 16th
        // plain value. With 20 numbers the break comes after index 15; deeper arrays stay on the
        // current line.
        if (depth == 0 && (isStruct || (index + 1) % 16 == 0))
            m_out += "\n" + m_indent;
        else
            m_out += ' ';
    }

    void MemberEnd(int depth) override
    {
        // A member that wrote no value, such as an empty array, still needs its ';', so the line
        // may have to be opened here.
        Start();
        m_out += ';';
        // Closing the line only at depth 0 keeps the members of a nested struct together, while
        // the next member of the object starts a new line.
        if (depth == 0)
            m_lineOpen = false;
    }

    // Ends the last line; an object without values still gets its line break.
    void Finish() { m_out += '\n'; }

private:
    // Opens a line only when something is about to be written. The head ends without a line break,
    // so the first value supplies it, and an object without values gets just the one from Finish.
    void Start()
    {
        if (!m_lineOpen)
        {
            m_out += '\n';
            m_out += m_indent;
            m_lineOpen = true;
        }
    }

    std::string& m_out;
    std::string m_indent;
    bool m_lineOpen = false;
    bool m_ok = true;
};

class CXTextEncoder : public IXEncoder
{
public:
    std::string& Output() override { return m_out; }

    bool Template(const CXTemplate& tmpl) override
    {
        m_out += "\ntemplate " + tmpl.name + " {\n";
        if (!tmpl.id.IsNull())
            m_out += "  <" + tmpl.id.ToString() + ">\n";
        for (const XTemplateMember& member : tmpl.members)
        {
            m_out += "  ";
            if (!member.dimensions.empty())
                m_out += "array ";
            // The keyword of a Template member is an empty string, so its typeName is written.
            m_out += member.type == XPrimitive::Template ? member.typeName
                                                         : XPrimitiveKeyword(member.type);
            if (!member.name.empty())
                m_out += " " + member.name;
            for (const XArrayDimension& dim : member.dimensions)
                m_out += "[" +
                         (dim.memberName.empty() ? std::to_string(dim.size) : dim.memberName) + "]";
            m_out += ";\n";
        }
        // A closed template gets no bracket line at all; its absence is what marks it as closed.
        if (tmpl.openness == XTemplateOpenness::Open)
            m_out += "  [...]\n";
        if (tmpl.openness == XTemplateOpenness::Restricted)
        {
            m_out += "  [";
            for (size_t i = 0; i < tmpl.restrictions.size(); ++i)
            {
                const XTemplateRestriction& r = tmpl.restrictions[i];
                if (i > 0)
                    m_out += ", ";
                m_out += r.name;
                // The space only separates a name from the id, so a restriction known by id alone
                // starts directly with '<'.
                if (r.hasId)
                    m_out += (r.name.empty() ? "<" : " <") + r.id.ToString() + ">";
            }
            m_out += "]\n";
        }
        m_out += "}\n";
        return true;
    }

    bool Object(const XObjectNode& node) override
    {
        m_out += "\n";
        return WriteObject(node, 0);
    }

private:
    bool WriteObject(const XObjectNode& node, int level)
    {
        std::string indent = Indent(level);
        // A reference is finished before node.tmpl is touched; it has a name, an id or both, but
        // no values or children are written for it. For other nodes tmpl must not be null.
        if (node.isReference)
        {
            m_out += indent + "{ " + node.name;
            if (node.hasId)
                m_out += (node.name.empty() ? "<" : " <") + node.id.ToString() + ">";
            m_out += " }\n";
            return true;
        }
        m_out += indent + node.tmpl->name;
        if (!node.name.empty())
            m_out += " " + node.name;
        m_out += " {";
        // No line break follows the id, because the sink begins its first line with one.
        if (node.hasId)
            m_out += "\n" + indent + "  <" + node.id.ToString() + ">";
        CTextValueSink sink(m_out, level + 1);
        // Both tests are needed: the walk can fail on the data, and the sink can refuse a text
        // without stopping the walk.
        if (!XWalkData(*node.tmpl, node.data.data(), node.data.size(), &sink) || !sink.Ok())
            return false;
        // Must come before the children and the closing brace, which write their indent assuming
        // they are at the start of a line.
        sink.Finish();
        for (const XObjectNode* child : node.children)
        {
            if (!WriteObject(*child, level + 1))
                return false;
        }
        m_out += indent + "}\n";
        return true;
    }

    std::string m_out;
};

} // namespace

std::unique_ptr<IXEncoder> CreateXTextEncoder()
{
    return std::make_unique<CXTextEncoder>();
}

} // namespace VornEngine
