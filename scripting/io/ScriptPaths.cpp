#include "scripting/io/ScriptPaths.h"

#include <cstring>
#include <vector>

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
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = path;; ++p)
    {
        if (*p == '/' || *p == '\\' || *p == '\0')
        {
            if (part == "..")
            {
                if (parts.empty())
                    return false;
                parts.pop_back();
            }
            else if (!part.empty() && part != ".")
                parts.push_back(part);
            part.clear();
            if (*p == '\0')
                break;
        }
        else
            part += *p;
    }
    if (parts.empty())
        return false;
    std::string result;
    for (size_t i = 0; i < parts.size(); ++i)
        result += (i > 0 ? "/" : "") + parts[i];
    char last = path[std::strlen(path) - 1];
    if (last == '/' || last == '\\')
        result += '/';
    out = result;
    return true;
}

bool CheckWritePath(const char* path, const char* action, std::string& out)
{
    if (CanonicalWritePath(path, out))
        return true;
    LogRefusal(action, path);
    return false;
}

bool CheckReadPath(const char* path, const char* action)
{
    if (path != nullptr && std::strchr(path, ':') == nullptr)
        return true;
    LogRefusal(action, path);
    return false;
}

} // namespace VornScripting
