#pragma once

#include <cstdint>
#include <string>

struct sqlite3_stmt;

namespace VornInfoCenter
{

// One column value of a record set's current row. The value is read from the statement on
// its first conversion and kept until the next row arrives. Use one conversion per item and
// row: a later conversion to another kind converts the kept value (numbers to numbers, text
// to a number by parsing) and gives 0 or empty text where no conversion makes sense.
class CICRecordSetItem
{
public:
    enum Type
    {
        kEmpty = 0,
        kInt = 1,
        kDouble = 2,
        kInt64 = 3,
        kText = 4,
        kWideText = 5,
        kBlob = 6
    };

    // A column of -1 makes the placeholder item (empty, value 0).
    explicit CICRecordSetItem(int column = -1, sqlite3_stmt* statement = nullptr);
    CICRecordSetItem(const CICRecordSetItem& other);
    ~CICRecordSetItem();

    // Copies take the value (text and blobs deep-copied) but not the statement.
    CICRecordSetItem& operator=(const CICRecordSetItem& other);
    CICRecordSetItem& operator=(bool value);
    CICRecordSetItem& operator=(int value);
    CICRecordSetItem& operator=(int64_t value);
    CICRecordSetItem& operator=(double value);
    CICRecordSetItem& operator=(float value);
    CICRecordSetItem& operator=(const char* value);
    CICRecordSetItem& operator=(const char16_t* value);
    void SetBlob(const void* data, int length);

    // Text is never null: an empty item or a NULL column gives "".
    const char* GetText();
    const char16_t* GetWideText();
    // Null for a NULL column or an empty blob; GetDataLength gives the byte count.
    const void* GetBlob();
    int GetInt();
    int64_t GetInt64();
    bool GetBool();
    double GetDouble();

    operator const char*() { return GetText(); }
    operator const char16_t*() { return GetWideText(); }
    operator const void*() { return GetBlob(); }
    operator int() { return GetInt(); }
    operator unsigned long() { return static_cast<unsigned long>(GetInt64()); }
    operator int64_t() { return GetInt64(); }
    operator bool() { return GetBool(); }
    operator double() { return GetDouble(); }
    operator float() { return static_cast<float>(GetDouble()); }

    int GetColumn() const { return m_column; }
    Type GetType() const { return m_type; }
    bool IsPending() const { return m_pending; }
    // Characters for text, wide characters for wide text, bytes for a blob, 4 for an integer,
    // 8 for a real or a 64-bit integer.
    int GetDataLength() const { return m_length; }
    const char* GetNameA();
    const char16_t* GetName();
    void CleanOldData();
    // Makes the item pending again for the statement's new row (its buffers are kept).
    void NextRow();

private:
    void Read(Type wanted);
    void ReadNatural();
    void CopyValue(const CICRecordSetItem& other);
    void StoreText(const char* text, int length);
    void StoreWideText(const char16_t* text, int length);
    double NumberValue() const;
    bool IsNumber() const { return m_type == kInt || m_type == kDouble || m_type == kInt64; }

    int m_column;
    sqlite3_stmt* m_statement;
    bool m_pending;
    Type m_type = kEmpty;
    int m_length = 0;
    union
    {
        int32_t i;
        int64_t l;
        double d;
        void* p;
    } m_value = {};
    std::string m_text; // text and blob bytes
    std::u16string m_wideText;
    std::string* m_nameA = nullptr;
    std::u16string* m_name = nullptr;
};

} // namespace VornInfoCenter
