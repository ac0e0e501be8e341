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
            while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                ++m_pos;
        }
        else
        {
            return;
        }
    }
}

void CXTextTokenizer::Fail(XToken& token, const char* message)
{
    m_failed = true;
    m_error = message;
    token = XToken();
    token.kind = XTokenKind::Error;
    token.text = m_error;
}

void CXTextTokenizer::Next(XToken& token)
{
    if (m_failed)
    {
        Fail(token, m_error);
        return;
    }
    SkipSpaceAndComments();
    m_tokenLine = m_line;
    token = XToken();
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
            Fail(token, "unterminated string");
            return;
        }
        token.kind = XTokenKind::String;
        token.text = m_text.substr(m_pos + 1, end - m_pos - 1);
        for (char s : token.text)
            m_line += s == '\n';
        m_pos = end + 1;
        return;
    }
    if (c == '<')
    {
        size_t end = m_text.find('>', m_pos + 1);
        if (end == std::string_view::npos || end - m_pos > 64)
        {
            Fail(token, "unterminated id");
            return;
        }
        std::string_view inner = m_text.substr(m_pos + 1, end - m_pos - 1);
        while (!inner.empty() && IsSpace(inner.front()))
            inner.remove_prefix(1);
        while (!inner.empty() && IsSpace(inner.back()))
            inner.remove_suffix(1);
        if (!XGuid::Parse(inner, token.guid))
        {
            Fail(token, "malformed id");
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
        if (IsSpace(w) || IsPunctChar(w) || w == '"' || w == '<' || w == '>')
            break;
        if (w == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')
            break;
        ++m_pos;
    }
    if (m_pos == start)
    {
        Fail(token, "unexpected character");
        return;
    }
    token.kind = XTokenKind::Word;
    token.text = m_text.substr(start, m_pos - start);
}

} // namespace VornEngine
