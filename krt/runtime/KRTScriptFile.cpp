#include "krt/runtime/KRTScriptFile.h"

#include "core/files/CVornFile.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{

bool ReadKRTScriptFile(const std::string& path, std::string& text)
{
    CVornFile file;
    if (!file.OpenFile(path.c_str()))
        return false;
    text.assign(file.getBuffer() != nullptr ? file.getBuffer() : "", file.getSize());
    return true;
}

void LogWithText(const char* before, const std::string& text, const char* after)
{
    WriteLogText(before);
    WriteLogText(text.c_str());
    WriteLogText(after);
}

} // namespace VornEngine
