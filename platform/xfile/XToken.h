#pragma once

#include "platform/xfile/XGuid.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace VornEngine
{

// One token of a .X file, the same for the text and the binary encoding: the binary keyword
// and name tokens become words, its number lists single numbers.
enum class XTokenKind
{
    End,
    Error,
    Word,    // names, keywords and, in text, numbers
    String,  // quoted text
    Integer, // binary integer
    Real,    // binary float
    Guid,
    Punct, // { } [ ] ( ) < > . , ;
};

struct XToken
{
    XTokenKind kind = XTokenKind::End;
    std::string_view text; // word, string or error message
    uint32_t integer = 0;
    double real = 0.0;
    float real32 = 0.0f; // the exact value of a 32-bit binary float
    bool isReal32 = false;
    XGuid guid;
    char punct = 0;

    bool IsPunct(char c) const { return kind == XTokenKind::Punct && punct == c; }
    bool IsSeparator() const { return IsPunct(',') || IsPunct(';'); }
};

// The first fault of a tokenizer: the token that meets it and every token after it report it.
class CXTokenFault
{
public:
    bool IsSet() const { return m_set; }
    void Set(XToken& token, const char* message)
    {
        m_set = true;
        m_message = message;
        Repeat(token);
    }
    void Repeat(XToken& token) const
    {
        token = XToken();
        token.kind = XTokenKind::Error;
        token.text = m_message;
    }

private:
    bool m_set = false;
    const char* m_message = "";
};

class IXTokenSource
{
public:
    virtual ~IXTokenSource() = default;
    // Fills the next token; End at the end of the data, Error (with a message) when the data
    // cannot be split into tokens. Both repeat once reached.
    virtual void Next(XToken& token) = 0;
    // Where the last token was, for messages ("line 12", "byte 340").
    virtual std::string Where() const = 0;
};

} // namespace VornEngine
