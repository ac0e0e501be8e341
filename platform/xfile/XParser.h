#pragma once

#include "platform/xfile/XDocument.h"
#include "platform/xfile/XToken.h"

#include <string>

namespace VornEngine
{

struct XMemberScope;

// Reads templates and data objects from a token stream into a document. Template definitions
// go into the document's registry; data objects are packed by their templates.
class CXParser
{
public:
    CXParser(IXTokenSource& source, XDocument& document);

    // False with a message (and the place) on the first fault; the document is then partial.
    bool Parse();
    const std::string& GetError() const { return m_error; }

    // When false, data objects are refused and only templates are taken.
    void SetAllowData(bool allow) { m_allowData = allow; }

private:
    void Advance();
    // The current word or GUID into the out value, then the next token; false when it is not one.
    bool TakeName(std::string& name);
    bool TakeGuid(XGuid& id);
    bool Fail(const std::string& message);
    bool Expect(char punct);
    void SkipSeparators();

    bool ParseTemplate();
    bool ParseMember(CXTemplate& tmpl);
    bool ParseRestrictions(CXTemplate& tmpl);

    bool ParseObject(XObjectNode* parent, int depth);
    bool ParseReference(XObjectNode& parent);
    bool SkipObject();
    bool ReadStruct(const CXTemplate& tmpl, const XMemberScope* outer, std::vector<uint8_t>& out,
                    int depth);
    bool ReadValue(const XTemplateMember& member, XMemberScope& scope, std::vector<uint8_t>& out,
                   uint64_t& integerValue, int depth);
    bool ReadInteger(XPrimitive type, uint64_t& value);
    bool ReadReal(XPrimitive type, std::vector<uint8_t>& out);

    void ResolveReferences();

    IXTokenSource& m_source;
    XDocument& m_doc;
    XToken m_token;
    std::string m_error;
    bool m_allowData = true;
};

} // namespace VornEngine
