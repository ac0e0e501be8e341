/*
 * Decides which paths scripts may hand to the file functions. Write paths are reduced to a
 * canonical relative form and then shown to the file layer, while read paths are only tested for
 * ':'. A refusal made here is logged with the action the caller names.
 */
#include "scripting/io/ScriptPaths.h"

#include <cstring>
#include <vector>

#include "core/files/DiskFiles.h"
#include "platform/log/OutputLog.h"

namespace VornScripting
{
namespace
{
void LogRefusal(const char* action, const char* path)
{
    VornEngine::OutputLog("security alert: some one is telling the engine to %s ", action);
    VornEngine::WriteLogText(path != nullptr ? path : "(nil)");
    VornEngine::OutputLog(" which is not allowed\r\n");
}
} // namespace

bool CanonicalWritePath(const char* path, std::string& out)
{
    if (path == nullptr || path[0] == '\0' || std::strchr(path, ':') != nullptr)
        return false;
    if (path[0] == '/' || path[0] == '\\')
        return false;
    std::string result;
    // The empty test catches paths that are relative but reduce to nothing, such as "maps/..".
    if (!VornEngine::DiskFiles::CanonicalRelativePath(path, result) || result.empty())
        return false;
    out = result;
    return true;
}

bool CheckWritePath(const char* path, const char* action, std::string& out)
{
    std::string canonical;
    if (!CanonicalWritePath(path, canonical))
    {
        LogRefusal(action, path);
        return false;
    }
    // Links are checked where the file layer resolves them (it logs its own alert).
    if (!VornEngine::DiskFiles::IsWritePathAllowed(canonical, action))
        return false;
    // Set only after both checks have passed, so a caller never receives a refused path.
    out = canonical;
    return true;
}

bool CheckReadPath(const char* path, const char* action)
{
    if (path != nullptr && std::strchr(path, ':') == nullptr)
        return true;
    LogRefusal(action, path);
    return false;
}

} // namespace VornScripting
