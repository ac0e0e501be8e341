#pragma once

#include <cstdlib>
#include <string>

#include <vector>

#include "core/files/CFileManager.h"
#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"

namespace VornTest
{

// Runs a shell command in the test's working folder; true on exit status 0.
inline bool RunShell(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

// Makes a zip with Python's zipfile: entries given as name:stored|deflate pairs of a Python
// dict literal, e.g. {"A.txt": ("hello", "deflate")}.
inline bool MakePythonZip(const std::string& zipName, const std::string& entriesLiteral,
                          const std::string& comment = "")
{
    const std::string script = "import os, zipfile\n"
                               "entries = " +
                               entriesLiteral +
                               "\n"
                               "os.makedirs(os.path.dirname('" +
                               zipName +
                               "') or '.', exist_ok=True)\n"
                               "with zipfile.ZipFile('" +
                               zipName +
                               "', 'w') as z:\n"
                               "    z.comment = b'" +
                               comment +
                               "'\n"
                               "    for name, (data, how) in entries.items():\n"
                               "        c = zipfile.ZIP_DEFLATED if how == 'deflate' else "
                               "zipfile.ZIP_STORED\n"
                               "        z.writestr(name, data, compress_type=c)\n";
    WriteFile("make_zip.py", script);
    return RunShell("/usr/bin/python3 make_zip.py");
}

// Opens archives for one test and closes them when it ends: the file manager lives for the
// whole process, and an archive left open would answer for the next test's names.
class ScopedArchives
{
public:
    ScopedArchives() = default;
    ScopedArchives(const ScopedArchives&) = delete;
    ScopedArchives& operator=(const ScopedArchives&) = delete;
    ~ScopedArchives()
    {
        for (const std::string& name : m_names)
            VornEngine::CFileManager::GetInstance()->CloseArchive(name);
    }
    bool Open(const std::string& name, bool useRelativePath = false)
    {
        m_names.push_back(name);
        return VornEngine::CFileManager::GetInstance()->OpenArchive(name, useRelativePath);
    }

private:
    std::vector<std::string> m_names;
};

// The whole log so far.
inline std::string LogText()
{
    return ReadFile(VornEngine::GetLogFileName());
}

} // namespace VornTest
