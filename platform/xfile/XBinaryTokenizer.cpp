/*
 * Splits binary-encoded data into the same kinds of token a text parser works with: words,
 * punctuation, strings, ids and numbers. Each call to Next yields one token, and a counted number
 * list is handed out one element per call, with the rest remembered in m_listLeft. Reads are
 * checked against the bytes left, and the first fault sticks: later calls only repeat it.
 */
#include "platform/xfile/XBinaryTokenizer.h"

#include "platform/xfile/XBytes.h"
#include "platform/xfile/XTextTokenizer.h"

#include <cstring>

namespace VornEngine
{

namespace
{

// Turns a keyword token into its text spelling, so it reaches the caller as a Word just as a name
// does. Null means the id is no keyword, and Next tries PunctOf.
const char* KeywordOf(uint16_t id)
{
    switch (id)
    {
    case XTOKEN_TEMPLATE:
        return "template";
    case XTOKEN_WORD:
        return "WORD";
    case XTOKEN_DWORD:
        return "DWORD";
    case XTOKEN_FLOAT:
        return "FLOAT";
    case XTOKEN_DOUBLE:
        return "DOUBLE";
    case XTOKEN_CHAR:
        return "CHAR";
    case XTOKEN_UCHAR:
        return "UCHAR";
    case XTOKEN_SWORD:
        return "SWORD";
    case XTOKEN_SDWORD:
        return "SDWORD";
    case XTOKEN_VOID:
        return "VOID";
    case XTOKEN_LPSTR:
        return "STRING";
    case XTOKEN_UNICODE:
        return "UNICODE";
    case XTOKEN_CSTRING:
        return "CSTRING";
    case XTOKEN_ARRAY:
        return "array";
    default:
        return nullptr;
    }
}

char PunctOf(uint16_t id)
{
    switch (id)
    {
    case XTOKEN_OBRACE:
        return '{';
    case XTOKEN_CBRACE:
        return '}';
    case XTOKEN_OPAREN:
        return '(';
    case XTOKEN_CPAREN:
        return ')';
    case XTOKEN_OBRACKET:
        return '[';
    case XTOKEN_CBRACKET:
        return ']';
    case XTOKEN_OANGLE:
        return '<';
    case XTOKEN_CANGLE:
        return '>';
    case XTOKEN_DOT:
        return '.';
    case XTOKEN_COMMA:
        return ',';
    case XTOKEN_SEMICOLON:
        return ';';
    default:
        return 0;
    }
}

} // namespace

// Reals in float lists are 8 bytes wide only when floatSize is 8; any other value is taken as 4.
CXBinaryTokenizer::CXBinaryTokenizer(const uint8_t* data, size_t size, int floatSize)
    : m_data(data), m_size(size), m_floatSize(floatSize == 8 ? 8 : 4)
{
}

// Gives the start of the latest token with 16 added, so a token at offset 0 of the data is
// reported as byte 16. For a list element it is the start of the whole list.
std::string CXBinaryTokenizer::Where() const
{
    return "byte " + std::to_string(m_tokenPos + 16);
}

// Compares with the bytes left, which cannot wrap because m_pos never passes m_size. On failure
// neither value nor m_pos changes.
bool CXBinaryTokenizer::Read16(uint16_t& value)
{
    if (m_size - m_pos < 2)
        return false;
    value = GetX16(m_data + m_pos);
    m_pos += 2;
    return true;
}

bool CXBinaryTokenizer::Read32(uint32_t& value)
{
    if (m_size - m_pos < 4)
        return false;
    value = GetX32(m_data + m_pos);
    m_pos += 4;
    return true;
}

void CXBinaryTokenizer::Next(XToken& token)
{
    if (m_fault.IsSet())
    {
        m_fault.Repeat(token);
        return;
    }
    token = XToken();
    // An unfinished list comes before anything else: m_pos stands on raw numbers, which must not
    // be read as token ids.
    if (m_listLeft > 0)
    {
        // The list's length was checked against the data when it began.
        --m_listLeft;
        if (!m_listIsFloat)
        {
            token.kind = XTokenKind::Integer;
            Read32(token.integer);
        }
        else if (m_floatSize == 4)
        {
            token.kind = XTokenKind::Real;
            std::memcpy(&token.real32, m_data + m_pos, 4);
            m_pos += 4;
            // The 32-bit value is kept beside the widened one, and isReal32 tells the caller that
            // it is there.
            token.real = token.real32;
            token.isReal32 = true;
        }
        else
        {
            token.kind = XTokenKind::Real;
            std::memcpy(&token.real, m_data + m_pos, 8);
            m_pos += 8;
        }
        return;
    }

    m_tokenPos = m_pos;
    // At the end of the data the token keeps its default state, and further calls give the same
    // result.
    if (m_pos >= m_size)
        return;
    uint16_t id = 0;
    if (!Read16(id))
    {
        m_fault.Set(token, "truncated token");
        return;
    }
    if (id == 0)
    {
        // Some writers pad the end with zeros.
        for (size_t i = m_pos; i < m_size; ++i)
        {
            if (m_data[i] != 0)
            {
                m_fault.Set(token, "unknown token");
                return;
            }
        }
        // Jumping to the end lets later calls stop at the size test instead of scanning the
        // padding again.
        m_pos = m_size;
        return;
    }

    uint32_t count = 0;
    switch (id)
    {
    case XTOKEN_NAME:
    case XTOKEN_STRING:
        if (!Read32(count) || count > m_size - m_pos)
        {
            m_fault.Set(token, "truncated name or string");
            return;
        }
        token.kind = id == XTOKEN_NAME ? XTokenKind::Word : XTokenKind::String;
        token.text = std::string_view(reinterpret_cast<const char*>(m_data + m_pos), count);
        m_pos += count;
        // Names follow the rules of the text encoding, so that every file can be written as text.
        if (id == XTOKEN_NAME && !IsXTextName(token.text))
        {
            m_fault.Set(token, "malformed name");
            return;
        }
        // A semicolon or comma straight after a string belongs to it and is swallowed; the encoder
        // writes a semicolon there. Anything else, such as a closing brace, is only peeked at and
        // left for the next call.
        if (id == XTOKEN_STRING && m_size - m_pos >= 2)
        {
            uint16_t end = GetX16(m_data + m_pos);
            if (end == XTOKEN_SEMICOLON || end == XTOKEN_COMMA)
                m_pos += 2;
        }
        return;
    case XTOKEN_INTEGER:
        if (!Read32(token.integer))
        {
            m_fault.Set(token, "truncated integer");
            return;
        }
        token.kind = XTokenKind::Integer;
        return;
    case XTOKEN_GUID:
    {
        uint16_t d2 = 0, d3 = 0;
        // The conditions run left to right, so the fields are read in stored order: 4, 2 and 2
        // bytes, then 8 raw ones, 16 in all.
        if (!Read32(token.guid.data1) || !Read16(d2) || !Read16(d3) || m_size - m_pos < 8)
        {
            m_fault.Set(token, "truncated id");
            return;
        }
        token.guid.data2 = d2;
        token.guid.data3 = d3;
        std::memcpy(token.guid.data4, m_data + m_pos, 8);
        m_pos += 8;
        token.kind = XTokenKind::Guid;
        return;
    }
    case XTOKEN_INTEGER_LIST:
    case XTOKEN_FLOAT_LIST:
    {
        // Dividing the bytes left avoids an overflow that multiplying could cause: 0x40000000
        // elements of 4 bytes would wrap to 0 in a 32-bit size.
        size_t elementSize = id == XTOKEN_INTEGER_LIST ? 4 : static_cast<size_t>(m_floatSize);
        if (!Read32(count) || count > (m_size - m_pos) / elementSize)
        {
            m_fault.Set(token, "list longer than the data");
            return;
        }
        m_listIsFloat = id == XTOKEN_FLOAT_LIST;
        m_listLeft = count;
        // An empty list yields nothing; take the token after it without recursing.
        while (m_listLeft == 0 && m_pos + 6 <= m_size &&
               (m_data[m_pos] == XTOKEN_INTEGER_LIST || m_data[m_pos] == XTOKEN_FLOAT_LIST) &&
               m_data[m_pos + 1] == 0 && m_data[m_pos + 2] == 0 && m_data[m_pos + 3] == 0 &&
               m_data[m_pos + 4] == 0 && m_data[m_pos + 5] == 0)
            m_pos += 6;
        // With elements waiting, this call returns the first: a list of 3 leaves m_listLeft at 2.
        // With none, it reads the token after the skipped empty lists.
        Next(token);
        return;
    }
    default:
        break;
    }

    if (const char* keyword = KeywordOf(id))
    {
        token.kind = XTokenKind::Word;
        token.text = keyword;
        return;
    }
    if (char punct = PunctOf(id))
    {
        token.kind = XTokenKind::Punct;
        token.punct = punct;
        return;
    }
    // Reached by ids that are neither data, keyword nor punctuation. Their length is unknown, so
    // reading cannot resume behind them.
    m_fault.Set(token, "unknown token");
}

} // namespace VornEngine
