/*
 * Keeps one entry per name in a sorted map, where a later set replaces an earlier one and may
 * change its kind.
 */
#include "core/report/Report.h"

#include <string_view>

#include "platform/text/NumberText.h"

namespace VornEngine
{

void CReport::SetValue(const char* name, double value)
{
    if (name == nullptr)
        return;
    Entry& e = m_entries[name];
    e.kind = 1;
    e.value = value;
    e.text.clear();
}

void CReport::SetString(const char* name, const char* text)
{
    if (name == nullptr)
        return;
    Entry& e = m_entries[name];
    // The old number stays stored, but kind 0 hides it from GetValue and GetAllReport.
    e.kind = 0;
    e.text = text != nullptr ? text : "";
}

double CReport::GetValue(const char* name) const
{
    if (name == nullptr)
        return 0;
    auto it = m_entries.find(std::string_view(name));
    return it != m_entries.end() && it->second.kind == 1 ? it->second.value : 0;
}

void CReport::GetAllReport(std::string& out) const
{
    out.clear();
    for (const auto& [name, e] : m_entries)
    {
        out += name;
        out += '=';
        // An entry "fps" of 59.94 gives the line "fps=59.940".
        out += e.kind == 1 ? FormatFixed(e.value, 3) : e.text;
        out += '\n';
    }
}

} // namespace VornEngine
