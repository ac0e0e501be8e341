#pragma once

#include "platform/xfile/XToken.h"

namespace VornEngine
{

// Whether the character ends a word of the text encoding: space, braces, brackets,
// parentheses, separators, quotes and angle brackets.
bool IsXTextDelimiter(char c);

// Whether the text can stand as one name in the text encoding: not empty, no spaces, control
// characters or delimiters, and nothing a comment would swallow.
bool IsXTextName(std::string_view name);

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

    std::string_view m_text;
    size_t m_pos = 0;
    int m_line = 1;
    int m_tokenLine = 1;
    CXTokenFault m_fault;
};

} // namespace VornEngine
