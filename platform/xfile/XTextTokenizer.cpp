/*
 * Cuts a text into words, punctuation, quoted strings and ids, one for each call of Next, by
 * moving m_pos forward through a view of the caller's buffer. The text of words and strings points
 * into that buffer, so it must outlive both the tokenizer and its tokens. The first fault is kept
 * and handed out again by later calls, so scanning does not resume after an error.
 */
#include "platform/xfile/XTextTokenizer.h"

namespace VornEngine
{

namespace
{

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsPunctChar(char c)
{
    switch (c)
    {
    case '{':
    case '}':
    case '[':
    case ']':
    case '(':
    case ')':
    case ',':
    case ';':
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsXTextDelimiter(char c)
{
    // Quotes and angle brackets end a word but are not punctuation, because Next reads '"' and '<'
    // as the start of a string or an id.
    return IsSpace(c) || IsPunctChar(c) || c == '"' || c == '<' || c == '>';
}

bool IsXTextName(std::string_view name)
{
    // A leading '#' or a "//" would be read back as a comment. A '#' further in is fine: "a#1"
    // stays one word.
    if (name.empty() || name[0] == '#' || name.find("//") != std::string_view::npos)
        return false;
    for (char c : name)
    {
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F || IsXTextDelimiter(c))
            return false;
    }
    return true;
}

CXTextTokenizer::CXTextTokenizer(std::string_view text) : m_text(text) {}

std::string CXTextTokenizer::Where() const
{
    return "line " + std::to_string(m_tokenLine);
}

void CXTextTokenizer::SkipSpaceAndComments()
{
    while (m_pos < m_text.size())
    {
        char c = m_text[m_pos];
        if (IsSpace(c))
        {
            if (c == '\n')
                ++m_line;
            ++m_pos;
        }
        else if (c == '#' || (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/'))
        {
            // Stops at the newline without passing it, so the space branch counts the line.
            while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                ++m_pos;
        }
        else
        {
            return;
        }
    }
}

void CXTextTokenizer::Next(XToken& token)
{
    if (m_fault.IsSet())
    {
        m_fault.Repeat(token);
        return;
    }
    SkipSpaceAndComments();
    m_tokenLine = m_line;
    token = XToken();
    // A fresh XToken has the kind End, so the end is reported here, and again on later calls.
    if (m_pos >= m_text.size())
        return;

    char c = m_text[m_pos];
    if (IsPunctChar(c))
    {
        token.kind = XTokenKind::Punct;
        token.punct = c;
        ++m_pos;
        return;
    }
    if (c == '"')
    {
        size_t end = m_text.find('"', m_pos + 1);
        if (end == std::string_view::npos)
        {
            m_fault.Set(token, "unterminated string");
            return;
        }
        token.kind = XTokenKind::String;
        token.text = m_text.substr(m_pos + 1, end - m_pos - 1);
        // A string may span lines. m_tokenLine was taken before, so Where still names the line of
        // the opening quote.
        for (char s : token.text)
            m_line += s == '\n';
        m_pos = end + 1;
        return;
    }
    if (c == '<')
    {
        size_t end = m_text.find('>', m_pos + 1);
        // At most 63 characters may stand between the brackets, which stops a lone '<' from
        // pairing with a distant '>'.
        if (end == std::string_view::npos || end - m_pos > 64)
        {
            m_fault.Set(token, "unterminated id");
            return;
        }
        std::string_view inner = m_text.substr(m_pos + 1, end - m_pos - 1);
        while (!inner.empty() && IsSpace(inner.front()))
            inner.remove_prefix(1);
        while (!inner.empty() && IsSpace(inner.back()))
            inner.remove_suffix(1);
        if (!XGuid::Parse(inner, token.guid))
        {
            m_fault.Set(token, "malformed id");
            return;
        }
        token.kind = XTokenKind::Guid;
        m_pos = end + 1;
        return;
    }

    size_t start = m_pos;
    while (m_pos < m_text.size())
    {
        char w = m_text[m_pos];
        if (IsXTextDelimiter(w))
            break;
        // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
        // control characters.
        if (static_cast<unsigned char>(w) < ' ' || w == 0x7F)
        {
            m_fault.Set(token, "control character in a name");
            return;
        }
        if (w == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')
            break;
        ++m_pos;
    }
    // A stray '>' gets here. Without the fault, Next would return empty words without end.
    if (m_pos == start)
    {
        m_fault.Set(token, "unexpected character");
        return;
    }
    token.kind = XTokenKind::Word;
    token.text = m_text.substr(start, m_pos - start);
}

} // namespace VornEngine
