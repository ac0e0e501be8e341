/*
 * Decides, without running anything, whether a text is one assignment to msg whose value is plain
 * data: a number, string, boolean, nil or nested table. Lexer cuts the text into Lua tokens, and
 * Parser pulls them one at a time by recursive descent, refusing whatever is not data. Both report
 * failure by returning false up the whole call chain, with the message kept in the lexer.
 * IsSCodeName shares the character and keyword tests but works without them.
 */
#include "krt/scode/SCodeCheck.h"

#include <cstdio>
#include <cstring>

namespace VornEngine
{
namespace
{
// Limits the recursion between Value and Table: 200 nested tables pass and the next one is
// refused.
constexpr int kMaxDepth = 200;
// The message in Newline spells this number out, so the two must change together.
constexpr int kMaxLines = 65530;

// true, false and nil are recognised before this list is asked in Next, but IsSCodeName needs them
// here.
const char* const kReserved[] = {"and",   "break", "do",       "else", "elseif", "end",
                                 "false", "for",   "function", "goto", "if",     "in",
                                 "local", "nil",   "not",      "or",   "repeat", "return",
                                 "then",  "true",  "until",    "while"};

bool IsReserved(const char* p, size_t n)
{
    // Compares lengths first because p points into a longer text and has no terminator of its own.
    for (const char* word : kReserved)
        if (std::strlen(word) == n && std::memcmp(word, p, n) == 0)
            return true;
    return false;
}

// These tests use fixed ASCII ranges, so the locale has no say, and they answer false for the -1
// that Cur gives at the end of the text.
bool IsAlpha(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}
bool IsXDigit(int c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsNewline(int c)
{
    return c == '\n' || c == '\r';
}
bool IsSpace(int c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || IsNewline(c);
}

enum Token
{
    TK_EOS,
    TK_NAME,
    TK_NUMBER,
    TK_STRING,
    TK_TRUE,
    TK_FALSE,
    TK_NIL,
    TK_OTHER_KEYWORD,
    TK_CHAR // a one-character token, in `ch`; anything longer than that counts as TK_OTHER
};

struct LexError
{
    std::string message;
};

class Lexer
{
public:
    Lexer(const char* text, size_t length) : m_p(text), m_end(text + length) {}

    // Reads the next token; false with `error` set on a lexical error.
    bool Next()
    {
        m_text.clear();
        for (;;)
        {
            if (m_p >= m_end)
            {
                m_token = TK_EOS;
                return true;
            }
            int c = Cur();
            // Must come before the IsSpace test, which also accepts newlines but would not count
            // the line.
            if (IsNewline(c))
            {
                if (!Newline())
                    return false;
                continue;
            }
            if (IsSpace(c))
            {
                ++m_p;
                continue;
            }
            if (c == '-')
            {
                // A single '-' is a token of its own; the parser joins it to a number, so the
                // lexer never yields a negative one.
                if (Peek(1) != '-')
                    return Char();
                m_p += 2;
                if (Cur() == '[')
                {
                    const char* save = m_p;
                    int sep = SkipSep();
                    if (sep >= 0)
                    {
                        if (!LongBracket(sep, "unfinished long comment"))
                            return false;
                        continue;
                    }
                    // Not a long bracket after all, as in "--[=x": the text is an ordinary comment
                    // up to the end of the line.
                    m_p = save;
                }
                while (m_p < m_end && !IsNewline(Cur()))
                    ++m_p;
                continue;
            }
            if (c == '[')
            {
                const char* save = m_p;
                int sep = SkipSep();
                if (sep >= 0)
                {
                    if (!LongBracket(sep, "unfinished long string"))
                        return false;
                    m_token = TK_STRING;
                    return true;
                }
                // -1 means a '[' with no '=' after it, which is a plain bracket and opens a table
                // key. Lower values come from text such as "[=x", which can be no token.
                if (sep != -1)
                    return Fail("invalid long string delimiter");
                m_p = save;
                return Char();
            }
            if (c == '"' || c == '\'')
                return String(c);
            if (c == '.')
            {
                // ".5" is a number, while a dot without a digit after it becomes a one-character
                // token that the parser has no use for.
                if (!IsDigit(Peek(1)))
                    return Other();
                return Number();
            }
            if (IsDigit(c))
                return Number();
            if (IsAlpha(c))
            {
                const char* start = m_p;
                while (m_p < m_end && (IsAlpha(Cur()) || IsDigit(Cur())))
                    ++m_p;
                // Names keep their text because Chunk compares it with msg.
                m_text.assign(start, m_p);
                size_t n = m_p - start;
                if (n == 4 && std::memcmp(start, "true", 4) == 0)
                    m_token = TK_TRUE;
                else if (n == 5 && std::memcmp(start, "false", 5) == 0)
                    m_token = TK_FALSE;
                else if (n == 3 && std::memcmp(start, "nil", 3) == 0)
                    m_token = TK_NIL;
                else if (IsReserved(start, n))
                    m_token = TK_OTHER_KEYWORD;
                else
                    m_token = TK_NAME;
                return true;
            }
            return Char();
        }
    }

    Token token() const { return m_token; }
    char ch() const { return m_ch; }
    const std::string& text() const { return m_text; }
    const std::string& error() const { return m_error; }
    bool IsChar(char c) const { return m_token == TK_CHAR && m_ch == c; }

    // Returns false so that callers can fail and leave in one statement. The result reads like "3:
    // unexpected symbol near `x'", with the current line and the last token text.
    bool Fail(const char* message)
    {
        char line[32];
        std::snprintf(line, sizeof(line), "%d: ", m_line);
        m_error = std::string(line) + message + " near `" + m_text + "'";
        return false;
    }

private:
    // Bytes come back as 0 to 255, so a byte of 255 in the text cannot be taken for the end mark
    // -1.
    int Cur() const { return m_p < m_end ? static_cast<unsigned char>(*m_p) : -1; }
    int Peek(int n) const { return m_end - m_p > n ? static_cast<unsigned char>(m_p[n]) : -1; }

    // One newline: "\n", "\r", "\n\r" or "\r\n".
    bool Newline()
    {
        int c = Cur();
        ++m_p;
        // A second newline character belongs to the same line break when it differs from the
        // first: "\r\n" counts once, "\n\n" twice.
        if (IsNewline(Cur()) && Cur() != c)
            ++m_p;
        if (++m_line > kMaxLines)
            return Fail("too many lines in a chunk (limit=65530)");
        return true;
    }

    bool Char()
    {
        m_token = TK_CHAR;
        m_ch = static_cast<char>(*m_p++);
        m_text.assign(1, m_ch);
        // Multi-character operators (==, .., ::, <=, ...) never occur in pure data; their
        // first character already makes the parser refuse the text.
        return true;
    }

    bool Other() { return Char(); }

    // At '[': counts the '=' signs; answers the count when a second '[' follows, else
    // -(count)-1. Leaves the position after the brackets read.
    int SkipSep()
    {
        ++m_p;
        int count = 0;
        while (Cur() == '=')
        {
            ++m_p;
            ++count;
        }
        if (Cur() == '[')
        {
            ++m_p;
            return count;
        }
        // The shift by one keeps the failures apart from a valid count of 0: "[" alone gives -1
        // and "[=" gives -2.
        return -count - 1;
    }

    bool LongBracket(int sep, const char* unfinished)
    {
        // A newline directly after the opening bracket is not part of the string, so the content
        // starts behind it.
        if (IsNewline(Cur()) && !Newline())
            return false;
        const char* start = m_p;
        for (;;)
        {
            if (m_p >= m_end)
                return Fail(unfinished);
            int c = Cur();
            if (c == ']')
            {
                const char* save = m_p++;
                int count = 0;
                while (Cur() == '=')
                {
                    ++m_p;
                    ++count;
                }
                if (count == sep && Cur() == ']')
                {
                    ++m_p;
                    m_text.assign(start, save);
                    return true;
                }
                // Goes back to just after this ']' because the next one may start the real end: in
                // "[=[a]]=]" the first ']' fails, the second closes, and the content is "a]".
                m_p = save + 1;
                continue;
            }
            if (IsNewline(c))
            {
                if (!Newline())
                    return false;
                continue;
            }
            ++m_p;
        }
    }

    bool String(int delimiter)
    {
        const char* start = m_p++;
        for (;;)
        {
            if (m_p >= m_end)
            {
                m_text.assign(start, m_p);
                return Fail("unfinished string");
            }
            int c = Cur();
            if (c == delimiter)
            {
                ++m_p;
                // Keeps the raw source between the quotes; escapes are checked below but not
                // decoded.
                m_text.assign(start + 1, m_p - 1);
                m_token = TK_STRING;
                return true;
            }
            if (IsNewline(c))
            {
                m_text.assign(start, m_p);
                return Fail("unfinished string");
            }
            if (c != '\\')
            {
                ++m_p;
                continue;
            }
            // The character after the backslash is handled here, so an escaped quote cannot end
            // the string.
            ++m_p;
            int e = Cur();
            if (e < 0)
                continue; // the string is unfinished; reported above
            if (std::strchr("abfnrtv\\\"'", e) != nullptr)
            {
                ++m_p;
                continue;
            }
            if (IsNewline(e))
            {
                // A backslash before a line break continues the string on the next line, which
                // still has to be counted.
                if (!Newline())
                    return false;
                continue;
            }
            if (e == 'x')
            {
                ++m_p;
                for (int i = 0; i < 2; ++i, ++m_p)
                    if (!IsXDigit(Cur()))
                        return Fail("hexadecimal digit expected");
                continue;
            }
            if (e == 'z')
            {
                ++m_p;
                // "\z" skips all following white space, line breaks included, so these go through
                // Newline to keep the count right.
                while (m_p < m_end && IsSpace(Cur()))
                {
                    if (IsNewline(Cur()))
                    {
                        if (!Newline())
                            return false;
                    }
                    else
                        ++m_p;
                }
                continue;
            }
            if (IsDigit(e))
            {
                int value = 0;
                // Takes at most three digits: "\1234" is the escape 123 followed by a plain '4',
                // and "\256" is refused.
                for (int i = 0; i < 3 && IsDigit(Cur()); ++i, ++m_p)
                    value = value * 10 + (Cur() - '0');
                if (value > 255)
                    return Fail("escape sequence too large");
                continue;
            }
            return Fail("invalid escape sequence");
        }
    }

    // The numeral as the embedded Lua reads it (digits, '.', hex digits, exponent with sign),
    // then checked against the forms it converts.
    bool Number()
    {
        const char* start = m_p;
        // In a hexadecimal number 'e' is a digit, so its exponent is marked by 'p' instead.
        const char* exponent = "Ee";
        int first = Cur();
        ++m_p;
        if (first == '0' && (Cur() == 'x' || Cur() == 'X'))
        {
            ++m_p;
            exponent = "Pp";
        }
        // Reads greedily and leaves the judgement to WellFormed, so "3..2" or "12ab" is one
        // malformed number and not several tokens.
        for (;;)
        {
            if (m_p < m_end && (Cur() == exponent[0] || Cur() == exponent[1]))
            {
                ++m_p;
                if (Cur() == '+' || Cur() == '-')
                    ++m_p;
                continue;
            }
            if (m_p < m_end && (IsXDigit(Cur()) || Cur() == '.'))
            {
                ++m_p;
                continue;
            }
            break;
        }
        m_text.assign(start, m_p);
        if (!WellFormed(m_text))
            return Fail("malformed number");
        m_token = TK_NUMBER;
        return true;
    }

    // Accepts digits with an optional dot, then an optional exponent. "5.", ".5" and "0x.8p1"
    // pass; "0x" has no digits, "1e" has an empty exponent, and "1e5e2" leaves text over, so the
    // last test refuses it.
    static bool WellFormed(const std::string& s)
    {
        size_t i = 0;
        bool hex = s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
        auto isMantissa = hex ? IsXDigit : IsDigit;
        if (hex)
            i = 2;
        int digits = 0;
        while (i < s.size() && isMantissa(s[i]))
            ++i, ++digits;
        if (i < s.size() && s[i] == '.')
        {
            ++i;
            while (i < s.size() && isMantissa(s[i]))
                ++i, ++digits;
        }
        if (digits == 0)
            return false;
        if (i < s.size() && (hex ? (s[i] == 'p' || s[i] == 'P') : (s[i] == 'e' || s[i] == 'E')))
        {
            ++i;
            if (i < s.size() && (s[i] == '+' || s[i] == '-'))
                ++i;
            int exponentDigits = 0;
            while (i < s.size() && IsDigit(s[i]))
                ++i, ++exponentDigits;
            if (exponentDigits == 0)
                return false;
        }
        return i == s.size();
    }

    const char* m_p;
    const char* m_end;
    int m_line = 1;
    Token m_token = TK_EOS;
    char m_ch = 0;
    std::string m_text;
    std::string m_error;
};

// Works with one current token, held by the lexer. Expect and Value both begin by reading the next
// token, so they are called while the token before is still current; Value ends with the token
// after the value already read.
class Parser
{
public:
    explicit Parser(Lexer& lexer) : m_lex(lexer) {}

    // For "msg = {a=1}" this reads the name, then the sign, and Value takes the table and moves on
    // to the end of the text. One ';' may follow; anything more is refused, so a second statement
    // cannot slip in after the data.
    bool Chunk()
    {
        if (!m_lex.Next())
            return false;
        if (m_lex.token() != TK_NAME || m_lex.text() != "msg")
            return m_lex.Fail("`msg' expected");
        if (!Expect('='))
            return false;
        if (!Value())
            return false;
        if (m_lex.IsChar(';') && !m_lex.Next())
            return false;
        if (m_lex.token() != TK_EOS)
            return m_lex.Fail("end of text expected");
        return true;
    }

private:
    bool Expect(char c)
    {
        if (!m_lex.Next())
            return false;
        if (!m_lex.IsChar(c))
            return m_lex.Fail("unexpected symbol");
        return true;
    }

    // Reads a value starting at the next token; leaves the token after it current.
    bool Value()
    {
        if (!m_lex.Next())
            return false;
        switch (m_lex.token())
        {
        case TK_NUMBER:
        case TK_STRING:
        case TK_TRUE:
        case TK_FALSE:
        case TK_NIL:
            // The value is complete, so this moves to the token behind it, as the callers of Value
            // expect.
            return m_lex.Next();
        default:
            break;
        }
        if (m_lex.IsChar('-'))
        {
            if (!m_lex.Next())
                return false;
            // A minus sign is accepted before a number alone; -x, -"1" and - -1 are all refused.
            if (m_lex.token() != TK_NUMBER)
                return m_lex.Fail("number expected");
            return m_lex.Next();
        }
        if (m_lex.IsChar('{'))
            return Table();
        return m_lex.Fail("unexpected symbol");
    }

    // Entered with '{' current and left with the token after '}' current. Each field needs a key,
    // a name or a bracketed one, so "{}" and "{a=1}" pass while the list form "{1}" gives "field
    // expected".
    bool Table()
    {
        if (++m_depth > kMaxDepth)
            return m_lex.Fail("too many syntax levels");
        if (!m_lex.Next())
            return false;
        while (!m_lex.IsChar('}'))
        {
            // Keywords have token kinds of their own, so "{end=1}" does not get in here.
            if (m_lex.token() == TK_NAME)
            {
                if (!Expect('=') || !Value())
                    return false;
            }
            else if (m_lex.IsChar('['))
            {
                if (!m_lex.Next())
                    return false;
                // Negative numeric keys are data too (the serialiser writes them).
                if (m_lex.IsChar('-') && (!m_lex.Next() || m_lex.token() != TK_NUMBER))
                    return m_lex.Fail("number expected");
                // Booleans, nil, tables and the empty string are refused as keys.
                bool key = m_lex.token() == TK_NUMBER ||
                           (m_lex.token() == TK_STRING && !m_lex.text().empty());
                if (!key)
                    return m_lex.Fail("number or string key expected");
                // The key is still current here, and each call reads on from it: the bracket, the
                // sign, then the value.
                if (!Expect(']') || !Expect('=') || !Value())
                    return false;
            }
            else
                return m_lex.Fail("field expected");
            if (m_lex.IsChar(',') && !m_lex.Next())
                return false;
        }
        // Skipped on failure, which does not matter because the first failure ends the whole
        // parse.
        --m_depth;
        return m_lex.Next();
    }

    Lexer& m_lex;
    int m_depth = 0;
};
} // namespace

bool IsSCodePureData(const char* text, size_t length, std::string* error)
{
    // Null is refused before the lexer does arithmetic on the pointer; error is left as it was.
    if (text == nullptr)
        return false;
    Lexer lexer(text, length);
    Parser parser(lexer);
    bool pure = parser.Chunk();
    // Written on failure alone, so a caller's string keeps its old content when the text passes.
    if (!pure && error != nullptr)
        *error = lexer.error();
    return pure;
}

bool IsSCodePureData(const std::string& text, std::string* error)
{
    // Passes the size along, so zero bytes inside the string do not cut the check short.
    return IsSCodePureData(text.data(), text.size(), error);
}

// Tells whether a text can stand as an unquoted key: "end1" and "_x" can, while "1a", "end" and
// the empty string cannot.
bool IsSCodeName(const std::string& text)
{
    if (text.empty() || !IsAlpha(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text)
        if (!IsAlpha(static_cast<unsigned char>(c)) && !IsDigit(static_cast<unsigned char>(c)))
            return false;
    return !IsReserved(text.data(), text.size());
}

} // namespace VornEngine
