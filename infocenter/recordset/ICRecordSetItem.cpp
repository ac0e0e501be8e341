/*
 * Holds one column value of the current row and fetches it from SQLite when a getter first asks.
 * m_pending marks a value not read yet; the first getter fixes the type it is stored in, and later
 * getters convert from that or give an empty result. NextRow clears the value and sets the mark
 * again. Numbers live in m_value, while text and blobs live in the item's own buffers with
 * m_value.p pointing at them. Assignment replaces the value without touching the database.
 */
#include "infocenter/recordset/ICRecordSetItem.h"

#include <charconv>
#include <cstring>
#include <sqlite3.h>

namespace VornInfoCenter
{

CICRecordSetItem::CICRecordSetItem(int column, sqlite3_stmt* statement)
    : m_column(column), m_statement(statement), m_pending(column >= 0 && statement != nullptr)
{
}

// The copy gets no statement, so it is a plain value that stays usable after the record set steps
// on or is released.
CICRecordSetItem::CICRecordSetItem(const CICRecordSetItem& other)
    : m_column(other.m_column), m_statement(nullptr), m_pending(false)
{
    CopyValue(other);
}

CICRecordSetItem::~CICRecordSetItem()
{
    delete m_nameA;
    delete m_name;
}

void CICRecordSetItem::NextRow()
{
    CleanOldData();
    m_pending = m_column >= 0 && m_statement != nullptr;
}

void CICRecordSetItem::CleanOldData()
{
    // The buffers keep their capacity for the next row.
    m_text.clear();
    m_wideText.clear();
    m_value.l = 0;
    m_type = kEmpty;
    m_length = 0;
}

void CICRecordSetItem::CopyValue(const CICRecordSetItem& other)
{
    // A pending source is read in its column's own type first, so the copy does not depend
    // on the statement staying on this row.
    if (other.m_pending)
        const_cast<CICRecordSetItem&>(other).ReadNatural();
    m_pending = false;
    // The source's m_value.p points into the source's own buffer, so text and blobs are stored
    // anew; a copied pointer would go bad when the source changes.
    if (other.m_type == kText)
        StoreText(static_cast<const char*>(other.m_value.p), other.m_length);
    else if (other.m_type == kWideText)
        StoreWideText(static_cast<const char16_t*>(other.m_value.p), other.m_length);
    else if (other.m_type == kBlob)
        SetBlob(other.m_value.p, other.m_length);
    else
    {
        CleanOldData();
        m_type = other.m_type;
        m_length = other.m_length;
        m_value.l = other.m_value.l;
    }
}

CICRecordSetItem& CICRecordSetItem::operator=(const CICRecordSetItem& other)
{
    // Storing text clears the buffer before copying, so an item assigned to itself would lose its
    // text without this test.
    if (this != &other)
    {
        m_column = other.m_column;
        m_statement = nullptr;
        CopyValue(other);
    }
    return *this;
}

CICRecordSetItem& CICRecordSetItem::operator=(bool value)
{
    // The conditional yields an int and so picks the int overload; assigning the bool itself would
    // call this operator again.
    return *this = value ? 1 : 0;
}

CICRecordSetItem& CICRecordSetItem::operator=(int value)
{
    CleanOldData();
    m_type = kInt;
    m_length = 4;
    m_value.i = value;
    m_pending = false;
    return *this;
}

CICRecordSetItem& CICRecordSetItem::operator=(int64_t value)
{
    CleanOldData();
    m_type = kInt64;
    m_length = 8;
    m_value.l = value;
    m_pending = false;
    return *this;
}

CICRecordSetItem& CICRecordSetItem::operator=(double value)
{
    CleanOldData();
    m_type = kDouble;
    m_length = 8;
    m_value.d = value;
    m_pending = false;
    return *this;
}

CICRecordSetItem& CICRecordSetItem::operator=(float value)
{
    return *this = static_cast<double>(value);
}

CICRecordSetItem& CICRecordSetItem::operator=(const char* value)
{
    // Null becomes empty text: the type is then kText with length 0, not kEmpty.
    const char* text = value != nullptr ? value : "";
    StoreText(text, static_cast<int>(std::strlen(text)));
    m_pending = false;
    return *this;
}

CICRecordSetItem& CICRecordSetItem::operator=(const char16_t* value)
{
    const char16_t* text = value != nullptr ? value : u"";
    StoreWideText(text, static_cast<int>(std::char_traits<char16_t>::length(text)));
    m_pending = false;
    return *this;
}

// The text must not lie in this item's own m_text, which is cleared first. The explicit length
// keeps zero bytes inside the text, and the pointer is taken after assign because that may move
// the buffer.
void CICRecordSetItem::StoreText(const char* text, int length)
{
    CleanOldData();
    m_text.assign(text, static_cast<size_t>(length));
    m_type = kText;
    m_length = length;
    m_value.p = m_text.data();
}

void CICRecordSetItem::StoreWideText(const char16_t* text, int length)
{
    CleanOldData();
    m_wideText.assign(text, static_cast<size_t>(length));
    m_type = kWideText;
    m_length = length;
    m_value.p = m_wideText.data();
}

// Blobs share m_text with narrow text. Null data or a length of 0 or less still gives the type
// kBlob, with length 0.
void CICRecordSetItem::SetBlob(const void* data, int length)
{
    CleanOldData();
    m_type = kBlob;
    if (data != nullptr && length > 0)
    {
        m_text.assign(static_cast<const char*>(data), static_cast<size_t>(length));
        m_length = length;
        m_value.p = m_text.data();
    }
    m_pending = false;
}

void CICRecordSetItem::Read(Type wanted)
{
    // The column is read at most once per row, so the order of getters matters. For a column
    // holding 42, GetText first stores "42" and GetInt then parses 42; GetInt first stores a
    // number, and GetText then gives "".
    if (!m_pending)
        return;
    m_pending = false;
    switch (wanted)
    {
    case kInt:
        *this = sqlite3_column_int(m_statement, m_column);
        break;
    // The cast picks the int64_t overload even where SQLite's 64-bit type is a different type of
    // the same size, which would make the call ambiguous.
    case kInt64:
        *this = static_cast<int64_t>(sqlite3_column_int64(m_statement, m_column));
        break;
    case kDouble:
        *this = sqlite3_column_double(m_statement, m_column);
        break;
    case kText:
    {
        const auto* text =
            reinterpret_cast<const char*>(sqlite3_column_text(m_statement, m_column));
        // Asked after the text, because sqlite3_column_text may convert the value and the count
        // must be that of the converted bytes.
        const int length = sqlite3_column_bytes(m_statement, m_column);
        StoreText(text != nullptr ? text : "", text != nullptr ? length : 0);
        break;
    }
    case kWideText:
    {
        const auto* text =
            static_cast<const char16_t*>(sqlite3_column_text16(m_statement, m_column));
        // SQLite counts bytes here, while m_length counts UTF-16 units for wide text: 10 bytes are
        // 5 units.
        const int length = sqlite3_column_bytes16(m_statement, m_column) / 2;
        StoreWideText(text != nullptr ? text : u"", text != nullptr ? length : 0);
        break;
    }
    case kBlob:
    {
        const void* data = sqlite3_column_blob(m_statement, m_column);
        SetBlob(data, sqlite3_column_bytes(m_statement, m_column));
        break;
    }
    case kEmpty:
        break;
    }
}

void CICRecordSetItem::ReadNatural()
{
    // The type must be asked before the value is read, since SQLite leaves it undefined after a
    // conversion. This holds while m_pending is set, as this item has not read the column yet.
    switch (sqlite3_column_type(m_statement, m_column))
    {
    case SQLITE_INTEGER:
        Read(kInt64);
        break;
    case SQLITE_FLOAT:
        Read(kDouble);
        break;
    case SQLITE_TEXT:
        Read(kText);
        break;
    case SQLITE_BLOB:
        Read(kBlob);
        break;
    // A NULL column has nothing to fetch; clearing the mark keeps later getters from reading it as
    // 0 or text.
    default:
        m_pending = false;
        break;
    }
}

double CICRecordSetItem::NumberValue() const
{
    switch (m_type)
    {
    case kInt:
        return m_value.i;
    case kInt64:
        return static_cast<double>(m_value.l);
    case kDouble:
        return m_value.d;
    default:
        return 0.0;
    }
}

const char* CICRecordSetItem::GetText()
{
    Read(kText);
    return m_type == kText ? static_cast<const char*>(m_value.p) : "";
}

const char16_t* CICRecordSetItem::GetWideText()
{
    Read(kWideText);
    return m_type == kWideText ? static_cast<const char16_t*>(m_value.p) : u"";
}

const void* CICRecordSetItem::GetBlob()
{
    Read(kBlob);
    // Text qualifies too because it lies in the same buffer; a stored number or wide text gives
    // null.
    if (m_type == kBlob || m_type == kText)
        return m_value.p;
    return nullptr;
}

int64_t CICRecordSetItem::GetInt64()
{
    Read(kInt64);
    if (m_type == kInt64)
        return m_value.l;
    if (m_type == kInt)
        return m_value.i;
    if (m_type == kDouble)
        return static_cast<int64_t>(m_value.d);
    if (m_type == kText)
    {
        // from_chars takes the leading digits and leaves 0 when there are none or the number does
        // not fit: "12abc" gives 12, while " 12" gives 0 because blanks are not skipped.
        const char* text = static_cast<const char*>(m_value.p);
        int64_t value = 0;
        std::from_chars(text, text + m_length, value);
        return value;
    }
    return 0;
}

int CICRecordSetItem::GetInt()
{
    Read(kInt);
    if (m_type == kInt)
        return m_value.i;
    // A value already stored in another type is converted by GetInt64: text "7" gives 7, and the
    // double 7.9 is cut to 7.
    return static_cast<int>(GetInt64());
}

bool CICRecordSetItem::GetBool()
{
    return GetInt() != 0;
}

double CICRecordSetItem::GetDouble()
{
    Read(kDouble);
    if (IsNumber())
        return NumberValue();
    if (m_type == kText)
    {
        // Parsed like the integer text, up to the first character that does not fit: "1.5x" gives
        // 1.5.
        const char* text = static_cast<const char*>(m_value.p);
        double value = 0.0;
        std::from_chars(text, text + m_length, value);
        return value;
    }
    return 0.0;
}

const char* CICRecordSetItem::GetNameA()
{
    // The name belongs to the column and not the row, so one lookup serves all rows and
    // CleanOldData leaves it alone. It is copied because SQLite's own pointer ends with the
    // statement at the latest.
    if (m_nameA == nullptr)
    {
        const char* name =
            m_statement != nullptr ? sqlite3_column_name(m_statement, m_column) : nullptr;
        m_nameA = new std::string(name != nullptr ? name : "");
    }
    return m_nameA->c_str();
}

const char16_t* CICRecordSetItem::GetName()
{
    // Kept apart from the narrow name, so a pointer from GetNameA stays valid after this call.
    if (m_name == nullptr)
    {
        const void* name =
            m_statement != nullptr ? sqlite3_column_name16(m_statement, m_column) : nullptr;
        m_name = new std::u16string(name != nullptr ? static_cast<const char16_t*>(name) : u"");
    }
    return m_name->c_str();
}

} // namespace VornInfoCenter
