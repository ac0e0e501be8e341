#pragma once

#include <map>
#include <string>

// The statistics report: named numbers and texts that the render loop can show on screen.
namespace VornEngine
{

class CReport
{
public:
    // Creates or changes the entry to a number (its text emptied) or to a text.
    void SetValue(const char* name, double value);
    void SetString(const char* name, const char* text);
    // 0 when absent or a text.
    double GetValue(const char* name) const;
    // "name=value\n" for every entry in name order, numbers as "%.3f"; out is replaced.
    void GetAllReport(std::string& out) const;
    void Clear() { m_entries.clear(); }

private:
    struct Entry
    {
        int kind = 1; // 0 text, 1 number
        std::string text;
        double value = 0;
    };
    std::map<std::string, Entry, std::less<>> m_entries;
};

} // namespace VornEngine
