/*
 * Interprets packed object data by its template and reports each value to an optional sink. Struct
 * goes through the members in order and hands single values to Value, which calls Struct again for
 * nested templates. Integers already read are kept in a scope, because later arrays may take their
 * sizes from them. Without a sink the same walk just checks that the data fits the layout. A false
 * result stops the recursion at once, after the sink may have received values.
 */
#include "platform/xfile/XDataWalker.h"

#include "platform/xfile/XDataReader.h"
#include "platform/xfile/XMemberScope.h"

#include <limits>
#include <string>
#include <vector>

namespace VornEngine
{

namespace
{

class CWalker
{
public:
    CWalker(const uint8_t* data, size_t size, IXValueSink* sink)
        : m_reader(data, size), m_sink(sink)
    {
    }

    bool Struct(const CXTemplate& tmpl, const XMemberScope* outer, int depth)
    {
        // Bounds the recursion. A nested struct adds one to depth and a struct inside an array
        // adds two, so arrays reach the limit sooner.
        if (depth > 80)
            return false;
        XMemberScope scope;
        // Links to the enclosing struct's scope, so a nested array can be sized by an outer
        // member. The scopes live on the call stack and are valid just during the walk.
        scope.outer = outer;
        for (const XTemplateMember& member : tmpl.members)
        {
            if (member.dimensions.empty())
            {
                uint64_t value = 0;
                if (!Value(member, scope, depth, value))
                    return false;
                // Only named single integers can serve as array sizes; the scope stores a pointer
                // to the name, not a copy.
                if (XPrimitiveIsInteger(member.type) && !member.name.empty())
                    scope.values.emplace_back(&member.name, value);
            }
            else
            {
                uint64_t count = 1;
                for (const XArrayDimension& dim : member.dimensions)
                {
                    uint64_t size = dim.size;
                    // Find replaces the fixed size with the value read for that member; an unknown
                    // name ends the walk.
                    if (!dim.memberName.empty() && !scope.Find(dim.memberName, size))
                        return false;
                    size &= 0xFFFFFFFFu;
                    // Keeps the product within 32 bits: for 65536 by 65536, 65536 exceeds
                    // 4294967295 / 65536 = 65535 and the walk fails. A zero dimension makes the
                    // whole array empty.
                    if (size != 0 && count > std::numeric_limits<uint32_t>::max() / size)
                        return false;
                    count *= size;
                }
                size_t fixed =
                    member.type == XPrimitive::Template ? 0 : XPrimitiveSize(member.type);
                // Rejects an oversized count before looping. Strings and structs have no fixed
                // size here, so their elements are checked as they are read.
                if (fixed && !m_reader.HasRoomFor(count, fixed))
                    return false;
                bool isStruct = member.type == XPrimitive::Template;
                for (uint64_t i = 0; i < count; ++i)
                {
                    size_t before = m_reader.GetPosition();
                    uint64_t value = 0;
                    if (!Value(member, scope, depth + 1, value))
                        return false;
                    // Elements are sized from the same outer members: when one takes no bytes
                    // none does, and nested arrays of them would otherwise multiply their counts.
                    if (m_reader.GetPosition() == before)
                        break;
                    // Not reached for elements that take no bytes, though MemberEnd still follows
                    // the array.
                    if (m_sink)
                        m_sink->ElementEnd(depth, i, count, isStruct);
                }
            }
            if (m_sink)
                m_sink->MemberEnd(depth);
        }
        return true;
    }

    bool Value(const XTemplateMember& member, XMemberScope& scope, int depth, uint64_t& value)
    {
        if (member.type == XPrimitive::Template)
            return member.nested && Struct(*member.nested, &scope, depth + 1);
        if (XPrimitiveIsInteger(member.type))
        {
            // Zero-extended whatever the type; a sink that wants a sign must derive it from the
            // type passed along.
            value = m_reader.ReadUnsigned(XPrimitiveSize(member.type));
            if (m_reader.Failed())
                return false;
            if (m_sink)
                m_sink->Integer(member.type, value);
            return true;
        }
        if (member.type == XPrimitive::Float)
        {
            float f = m_reader.ReadFloat();
            if (m_reader.Failed())
                return false;
            // The sink gets both widths, so it need not convert; the double branch narrows its
            // value for the same purpose.
            if (m_sink)
                m_sink->Real(member.type, f, f);
            return true;
        }
        if (member.type == XPrimitive::Double)
        {
            double d = m_reader.ReadDouble();
            if (m_reader.Failed())
                return false;
            if (m_sink)
                m_sink->Real(member.type, d, static_cast<float>(d));
            return true;
        }
        std::string text = m_reader.ReadString();
        if (m_reader.Failed())
            return false;
        if (m_sink)
            m_sink->Text(text);
        return true;
    }

    bool AtEnd() const { return m_reader.AtEnd(); }

private:
    CXDataReader m_reader;
    IXValueSink* m_sink;
};

} // namespace

bool XWalkData(const CXTemplate& tmpl, const uint8_t* data, size_t size, IXValueSink* sink)
{
    CWalker walker(data, size, sink);
    // Bytes left over after the last member count as a mismatch, just like missing ones.
    return walker.Struct(tmpl, nullptr, 0) && walker.AtEnd();
}

} // namespace VornEngine
