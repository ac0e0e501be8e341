#pragma once

#include <string>

#include "tests/support/TestPaths.h"

namespace VornTest
{

// Text the engine log received since the capture was made (or last read).
class LogCapture
{
public:
    LogCapture() : m_mark(ReadLog().size()) {}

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
