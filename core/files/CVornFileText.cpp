// The ordered "name = value" attribute reader of CVornFile.
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "core/files/CVornFile.h"

namespace VornEngine
{

// Passes over spaces, line ends and "--" comments in any mixture and returns the number of bytes
// passed. A single '-' stops it, so a negative number is not taken for a comment. Tabs stop it
// too.
int CVornFile::SkipComment()
{
    const unsigned start = m_pos;
    while (m_pos < m_size)
    {
        const char c = m_buffer[m_pos];
        if (c == ' ' || c == '\r' || c == '\n')
        {
            ++m_pos;
        }
        else if (c == '-' && m_pos + 1 < m_size && m_buffer[m_pos + 1] == '-')
        {
            while (m_pos < m_size && m_buffer[m_pos] != '\r' && m_buffer[m_pos] != '\n')
                ++m_pos;
            // Takes one line-end character. With "\r\n" the '\n' is picked up by the next round of
            // the outer loop.
            if (m_pos < m_size)
                ++m_pos;
        }
        else
        {
            break;
        }
    }
    UpdateEof();
    return static_cast<int>(m_pos - start);
}

// Matches the bytes at the current position exactly, with case, and moves only on a full match. It
// does not check what follows, so "Width" also matches the start of "WidthMax".
int CVornFile::SkipString(const char* text)
{
    if (text == nullptr || m_buffer == nullptr)
        return 0;
    const size_t length = std::strlen(text);
    if (length == 0 || m_size - m_pos < length || std::memcmp(m_buffer + m_pos, text, length))
        return 0;
    m_pos += static_cast<unsigned>(length);
    UpdateEof();
    return static_cast<int>(length);
}

// Accepts any run of spaces and '=' characters. " = " counts 3, and a single space without '=' is
// enough.
int CVornFile::SkipEqualMark()
{
    const unsigned start = m_pos;
    while (m_pos < m_size && (m_buffer[m_pos] == ' ' || m_buffer[m_pos] == '='))
        ++m_pos;
    UpdateEof();
    return static_cast<int>(m_pos - start);
}

// The returned count leaves out the line end. Of a "\r\n" pair only the '\r' is consumed, and the
// '\n' is left for the next SkipComment.
int CVornFile::SkipCurrentLine()
{
    int skipped = 0;
    while (m_pos < m_size && m_buffer[m_pos] != '\r' && m_buffer[m_pos] != '\n')
    {
        ++m_pos;
        ++skipped;
    }
    if (m_pos < m_size)
        ++m_pos;
    UpdateEof();
    return skipped;
}

// Attributes are read in the order they stand in the text. A name that does not match leaves the
// position on the current line, so the caller can try another name there. A match consumes the
// rest of the line.
bool CVornFile::GetNextAttribute(const char* name)
{
    SkipComment();
    if (AtEnd())
        return false;
    const unsigned start = m_pos;
    if (SkipString(name) < 1)
    {
        m_pos = start;
        UpdateEof();
        return false;
    }
    SkipCurrentLine();
    return true;
}

// Comment, name and equal mark; on failure the position is back after the comment.
bool CVornFile::BeginValueAttribute(const char* name)
{
    SkipComment();
    if (AtEnd())
        return false;
    const unsigned start = m_pos;
    // Demanding at least one space or '=' after the name rejects longer names. Asking for "Width"
    // at "WidthMax = 3" matches five bytes, then finds 'M' and goes back.
    if (SkipString(name) >= 1 && SkipEqualMark() >= 1 && !AtEnd())
        return true;
    m_pos = start;
    UpdateEof();
    return false;
}

// Scans a number from the rest of the current line, never past the buffer or the line.
bool CVornFile::ScanValue(double& value, bool integer)
{
    // The line is copied so that the parsers get a terminated string. At most 127 characters are
    // looked at.
    char text[128];
    size_t n = 0;
    unsigned p = m_pos;
    while (p < m_size && n + 1 < sizeof(text) && m_buffer[p] != '\r' && m_buffer[p] != '\n')
        text[n++] = m_buffer[p++];
    text[n] = '\0';
    const char* s = text;
    while (*s == ' ' || *s == '\t')
        ++s;
    bool converted = false;
    if (integer)
    {
        char* end = nullptr;
        const long v = std::strtol(s, &end, 10);
        converted = end != s;
        // A double represents every 32-bit int exactly, so passing integers through value loses
        // nothing.
        value = static_cast<double>(static_cast<int>(v));
    }
    else
    {
        // from_chars does not accept a leading '+', so it is skipped by hand. Unlike strtof,
        // from_chars ignores the locale and expects '.' as the decimal point.
        if (*s == '+')
            ++s;
        float f = 0;
        const auto r = std::from_chars(s, text + n, f, std::chars_format::general);
        // A number outside the range of float counts as converted. from_chars leaves f untouched
        // in that case, so the value is 0.
        converted = r.ec == std::errc() || r.ec == std::errc::result_out_of_range;
        value = f;
    }
    // The line is consumed even when no number was found. A bad value therefore moves the reader
    // to the next line, while a wrong name does not.
    SkipCurrentLine();
    return converted;
}

// value is written only on success, so a caller can preset a default. The other value overloads
// keep the same rule.
bool CVornFile::GetNextAttribute(const char* name, int& value)
{
    if (!BeginValueAttribute(name))
        return false;
    double v = 0;
    if (!ScanValue(v, true))
        return false;
    value = static_cast<int>(v);
    return true;
}

bool CVornFile::GetNextAttribute(const char* name, float& value)
{
    if (!BeginValueAttribute(name))
        return false;
    double v = 0;
    if (!ScanValue(v, false))
        return false;
    value = static_cast<float>(v);
    return true;
}

// Reads through the float overload, so the result has float precision: "0.1" arrives as about
// 0.100000001.
bool CVornFile::GetNextAttribute(const char* name, double& value)
{
    float f = 0;
    if (!GetNextAttribute(name, f))
        return false;
    value = f;
    return true;
}

// Takes the rest of the line without the spaces at both ends; spaces inside stay. A line with
// nothing after the mark gives an empty string and still returns true.
bool CVornFile::GetNextAttribute(const char* name, std::string& value)
{
    if (!BeginValueAttribute(name))
        return false;
    unsigned end = m_pos;
    while (end < m_size && m_buffer[end] != '\r' && m_buffer[end] != '\n')
        ++end;
    unsigned first = m_pos, last = end;
    while (first < last && m_buffer[first] == ' ')
        ++first;
    while (last > first && m_buffer[last - 1] == ' ')
        --last;
    value.assign(m_buffer + first, last - first);
    // The position stays on the line end, which the next SkipComment passes over.
    m_pos = end;
    UpdateEof();
    return true;
}

bool CVornFile::GetNextAttribute(const char* name, bool& value)
{
    std::string text;
    if (!GetNextAttribute(name, text))
        return false;
    // Only the exact texts "0" and "false" mean false. Anything else is true, including "False"
    // and an empty value.
    value = !(text == "0" || text == "false");
    return true;
}

} // namespace VornEngine
