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
    // One write, so that the log sees the whole line (and can fold its repeats).
    std::string line = before;
    line.append(text.c_str());
    line += after;
    WriteLogText(line.c_str());
}

} // namespace VornEngine
