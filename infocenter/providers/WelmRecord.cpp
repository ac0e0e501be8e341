/*
 * Turns a game record into '#'-separated text and back, driven by the column list of its table.
 * ToText and FromText walk the columns in the same order and must agree on how many fields each
 * kind takes, because the text carries no column names. The format has no escape for '#': writing
 * refuses a text that holds one, and reading refuses a text with too many fields. ID lists use
 * commas inside a single field.
 */
#include "infocenter/providers/WelmRecord.h"

#include <cstring>

#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"

namespace VornInfoCenter
{
namespace
{
using K = WelmColumnKind;

constexpr char kSeparator = '#';
constexpr int kStringFields = 8;

// A string reference takes eight fields: its ID, two languages and five reserved texts. A change
// here must be matched in ToText and FromText.
int FieldWidth(K kind)
{
    return kind == K::StringRef ? kStringFields : 1;
}

bool AppendText(std::string& out, const std::string& text)
{
    if (text.find(kSeparator) != std::string::npos)
        return false;
    out += text;
    return true;
}

// Empty fields are kept, so positions stay true: "7##a" gives "7", "" and "a". An empty text gives
// one empty field, not none.
std::vector<std::string> SplitFields(const std::string& text)
{
    std::vector<std::string> fields;
    size_t begin = 0;
    for (;;)
    {
        const size_t end = text.find(kSeparator, begin);
        fields.push_back(text.substr(begin, end - begin));
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    return fields;
}

std::int64_t ToInt64(const std::string& text)
{
    std::int64_t value = 0;
    VornEngine::ParseInt64(text.c_str(), value);
    return value;
}

double ToReal(const std::string& text)
{
    double value = 0;
    VornEngine::ParseDouble(text.c_str(), value);
    return value;
}
} // namespace

// The table member is declared before values, so it is already set when Info() looks up the column
// count.
WelmRecord::WelmRecord(WelmTable table_) : table(table_), values(Info().columns.size()) {}

// The pointer leads into values and holds only as long as that vector is not resized.
WelmValue* WelmRecord::Find(const char* column)
{
    const std::vector<WelmColumn>& columns = Info().columns;
    for (size_t i = 0; i < columns.size(); ++i)
    {
        if (std::strcmp(columns[i].name, column) == 0)
            return &values[i];
    }
    return nullptr;
}

bool WelmRecord::ToText(std::string& text) const
{
    text = std::to_string(id);
    const std::vector<WelmColumn>& columns = Info().columns;
    bool ok = true;
    // The loop ends at the first refused text; what was built up to then is cleared below.
    for (size_t i = 0; i < columns.size() && ok; ++i)
    {
        const WelmValue& v = values[i];
        text += kSeparator;
        switch (columns[i].kind)
        {
        case K::Int:
        case K::Int64:
            text += std::to_string(v.integer);
            break;
        case K::Bool:
            text += v.integer != 0 ? "True" : "False";
            break;
        case K::Real:
            text += VornEngine::FormatFixed(v.real);
            break;
        case K::Text:
            ok = AppendText(text, v.text);
            break;
        case K::IdList:
            text += JoinIDs(v.ids);
            break;
        case K::StringRef:
            text += std::to_string(v.string.id);
            text += kSeparator;
            ok = AppendText(text, v.string.english);
            text += kSeparator;
            // The test of ok comes first so that a good Chinese text cannot hide a refused English
            // one.
            ok = ok && AppendText(text, v.string.chinese);
            // Five separators stand for five empty reserved fields. String 12 with the texts
            // "Sword" and "Jian" becomes "12#Sword#Jian#####": seven separators, eight fields.
            text += std::string(5, kSeparator);
            break;
        }
    }
    if (!ok)
        text.clear();
    return ok;
}

bool WelmRecord::FromText(const std::string& text)
{
    const std::vector<WelmColumn>& columns = Info().columns;
    const std::vector<std::string> fields = SplitFields(text);
    // Starts at 1 for the record's ID. A table with one Int and one StringRef column expects 1 + 1
    // + 8 = 10 fields.
    size_t expected = 1;
    for (const WelmColumn& column : columns)
        expected += FieldWidth(column.kind);
    if (fields.size() > expected)
    {
        VornEngine::OutputLog("error: a %s record text has %d fields where %d are expected; a "
                              "text may not hold '#'\r\n",
                              Info().name, static_cast<int>(fields.size()),
                              static_cast<int>(expected));
        return false;
    }
    size_t f = 0;
    // Hands out the fields in order and then null, which is how a short text leaves the remaining
    // values untouched.
    auto next = [&]() -> const std::string* { return f < fields.size() ? &fields[f++] : nullptr; };
    if (const std::string* field = next())
        id = ToInt64(*field);
    for (size_t i = 0; i < columns.size(); ++i)
    {
        WelmValue& v = values[i];
        if (columns[i].kind == K::StringRef)
        {
            // Takes all eight fields before using them, so the next column starts at the right
            // place.
            const std::string* parts[kStringFields];
            for (const std::string*& part : parts)
                part = next();
            if (parts[0] != nullptr)
                v.string.id = ToInt64(*parts[0]);
            if (parts[1] != nullptr)
                v.string.english = *parts[1];
            if (parts[2] != nullptr)
                v.string.chinese = *parts[2];
            for (int r = 0; r < 5; ++r)
            {
                if (parts[3 + r] != nullptr)
                    v.string.reserved[r] = *parts[3 + r];
            }
            continue;
        }
        const std::string* field = next();
        if (field == nullptr)
            continue;
        switch (columns[i].kind)
        {
        case K::Int:
        case K::Int64:
            v.integer = ToInt64(*field);
            break;
        case K::Bool:
            // Only the exact word "True" counts; "true" and "1" both read as 0.
            v.integer = *field == "True" ? 1 : 0;
            break;
        case K::Real:
            v.real = ToReal(*field);
            break;
        case K::Text:
            v.text = *field;
            break;
        case K::IdList:
            v.ids = SplitIDs(*field);
            break;
        // Not reached: string references were dealt with before the switch.
        case K::StringRef:
            break;
        }
    }
    return true;
}

std::string JoinIDs(const std::vector<std::int64_t>& ids)
{
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i)
    {
        if (i > 0)
            text += ',';
        text += std::to_string(ids[i]);
    }
    return text;
}

// Traced for "3,15": the comma at 1 gives 3, the search from 2 finds no comma and gives 15, and
// begin = 5 ends the loop. A piece that ParseInt64 refuses is left out, so the result can be
// shorter than the list in the text.
std::vector<std::int64_t> SplitIDs(const std::string& text)
{
    std::vector<std::int64_t> ids;
    size_t begin = 0;
    while (begin < text.size())
    {
        size_t end = text.find(',', begin);
        if (end == std::string::npos)
            end = text.size();
        std::int64_t id = 0;
        if (VornEngine::ParseInt64(text.substr(begin, end - begin).c_str(), id))
            ids.push_back(id);
        begin = end + 1;
    }
    return ids;
}

} // namespace VornInfoCenter
