#pragma once

#include <set>
#include <string>

namespace VornEngine
{

// Records the names of the files the engine reads while enabled, for making mirror lists;
// saved as "temp/filelog.txt" at shutdown when enabled.
class CFileLogger
{
public:
    static CFileLogger* GetInstance();

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // Records a name while enabled; the flag is kept for script callers and unused.
    void AddFile(const char* name, bool flag);
    void Clear() { m_files.clear(); }
    int GetCount() const { return static_cast<int>(m_files.size()); }
    bool SaveLog(const char* fileName);

private:
    std::set<std::string> m_files;
    bool m_enabled = false;
};

} // namespace VornEngine
