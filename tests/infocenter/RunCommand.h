#pragma once

#include <cstdio>
#include <string>

namespace VornTest
{

// Standard output of a shell command (for checks with outside tools such as sqlite3).
inline std::string RunCommand(const std::string& command)
{
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

} // namespace VornTest
