#pragma once

#include <string>

#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"

namespace VornTest
{

// Text the engine log received since the capture was made (or last read). Lines logged before
// the capture do not fold the ones logged after it.
class LogCapture
{
public:
    LogCapture() : m_mark((VornEngine::ForgetLogRepeats(), ReadLog().size())) {}

    std::string Take()
    {
        const std::string log = ReadLog();
        std::string text = log.size() > m_mark ? log.substr(m_mark) : std::string();
        m_mark = log.size();
        return text;
    }

private:
    static std::string ReadLog() { return ReadFile("log.txt"); }
    size_t m_mark;
};

} // namespace VornTest
