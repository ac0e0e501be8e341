#pragma once

#include "platform/xfile/XToken.h"

namespace VornEngine
{

// Splits the text encoding into tokens. ',' and ';' come out as punctuation; the parser
// decides where they matter, so files that use either (or leave them out) read alike.
class CXTextTokenizer : public IXTokenSource
{
public:
    explicit CXTextTokenizer(std::string_view text);
    void Next(XToken& token) override;
    std::string Where() const override;

private:
    void SkipSpaceAndComments();
    void Fail(XToken& token, const char* message);

    std::string_view m_text;
    size_t m_pos = 0;
    int m_line = 1;
    int m_tokenLine = 1;
    bool m_failed = false;
    const char* m_error = "";
};

} // namespace VornEngine
